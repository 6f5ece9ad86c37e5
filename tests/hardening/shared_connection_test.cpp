// Several threads exchange on the one shared connection, and each gets the
// answer to its own request: the agent derives every answer from the request.
// Threads of every family of operation exchange while another connects and
// disconnects: each reads the handle as the others write it.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "tests/hardening/derived_status.h"
#include "tests/support/library_fixture.h"
#include "tests/support/operation_probes.h"

namespace vexo_test {
namespace {

// Each thread t asks about t * 100000 + round, so kRounds must stay below 100000 or two threads
// would share values and a swapped answer could go unseen.
constexpr int kThreads = 8;
constexpr int kRounds = 300;

// The agent's text for a code (its status for a sleep duration is
// status_for's).
std::u16string text_for(uint32_t code) {
    const std::string digits = "code " + std::to_string(code);
    return std::u16string(digits.begin(), digits.end());
}

// Works from the request bytes alone: the item at offset 0 selects the kind of answer, the value
// at offset 12 its content. Thread 2 in round 5 sends 200005 and must get "code 200005" back.
Reply derived_answer(const Bytes& request) {
    const auto item = static_cast<int32_t>(read_le32(request, 0));
    const uint32_t value = read_le32(request, 12);
    if (item == VEXO_CONFIG_ID_ERROR_STRING) return Reply::ok(item, wide_text(text_for(value)));
    if (item == VEXO_CONFIG_ID_DAYTIME_SLEEP_DURATION) {
        return Reply::answer(item, status_for(value));
    }
    return Reply::answer(item, 0xBAD);
}

std::string utf8(const std::u16string& text) {
    // Narrows each UTF-16 unit to one char, which would garble anything beyond ASCII.
    return std::string(text.begin(), text.end());  // the texts are ASCII
}

class SharedConnection : public LibraryTest {};

TEST_F(SharedConnection, EveryThreadGetsTheAnswerToItsOwnRequest) {
    FakeAgent& agent = connected_agent();
    agent.on_request(derived_answer);

    // Holds the threads back until all have been created, so that their exchanges overlap.
    std::atomic<bool> go{false};
    // Each thread writes only its own element, so no lock is needed; the counts are read after the
    // joins.
    std::vector<int> crossed(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &go, &crossed] {
            while (!go) std::this_thread::yield();
            for (int round = 0; round < kRounds; ++round) {
                const uint32_t mine = static_cast<uint32_t>(t * 100000 + round);
                const std::string want = utf8(text_for(mine));

                if (AgentConnect::vexoGetErrorStringByCode(static_cast<VEXO_ERROR_CODE>(mine)) !=
                    want) {
                    ++crossed[t];
                }
                Vexo::WideChar buffer[2042];
                // The int32_t argument goes with the overload that fills a caller's buffer and
                // returns 0 on success.
                if (AgentConnect::vexoGetErrorStringByCode(static_cast<int32_t>(mine), buffer) !=
                        0 ||
                    utf8(std::u16string(buffer)) != want) {
                    ++crossed[t];
                }
                if (AgentConnect::vexoSetDaytimeSleepDuration(mine) != status_for(mine)) {
                    ++crossed[t];
                }
            }
        });
    }
    go = true;
    for (std::thread& thread : threads) thread.join();

    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(crossed[t], 0) << "thread " << t;
    // Three calls a round make 8 * 300 * 3 = 7200 requests; a lost or repeated one changes the
    // total.
    EXPECT_EQ(agent.requests().size(), size_t{kThreads} * kRounds * 3);
    EXPECT_EQ(agent.connections(), 1);
    EXPECT_EQ(traces(), Messages{});
}

// Every family, an action and a put of a value among them, exchanges while
// the main thread connects and disconnects: each exchange has its answer or
// fails cleanly (its failure result, with its output untouched).
TEST_F(SharedConnection, EveryFamilyExchangesWhileAnotherThreadConnectsAndDisconnects) {
    FakeAgent& agent = start_agent(2);
    std::vector<const Probe*> operations;
    for (const Family family : kFamilies) operations.push_back(probes_of(family).front());
    for (const Probe* put : probes_of(Family::ScalarPut)) {
        if (put->sent.empty()) {
            operations.push_back(put);  // an action
            break;
        }
    }

    constexpr int kCycles = 100;
    std::atomic<bool> stop{false};
    std::atomic<int> calls{0};
    std::vector<std::string> unclean(operations.size());
    std::vector<std::thread> threads;
    for (size_t t = 0; t < operations.size(); ++t) {
        threads.emplace_back([&, t] {
            const Probe& operation = *operations[t];
            while (!stop) {
                const std::string found = operation.check(default_answer(operation));
                if (!found.empty() && found.rfind("result ", 0) != 0) unclean[t] = found;
                ++calls;
            }
        });
    }
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        ASSERT_EQ(AgentConnect::vexoConnect(), 0u);
        // Until each thread has had a turn, on average, while connected.
        const int seen = calls.load();
        while (calls.load() < seen + static_cast<int>(operations.size())) std::this_thread::yield();
        ASSERT_EQ(AgentConnect::vexoDisconnect(), 0u);
    }
    stop = true;
    for (std::thread& thread : threads) thread.join();

    for (size_t t = 0; t < operations.size(); ++t) {
        EXPECT_EQ(unclean[t], "") << operations[t]->name;
    }
    EXPECT_GT(agent.requests().size(), 0u);
    EXPECT_EQ(AgentConnect::vexoGetNumberOfClients(), 0u);
}

}  // namespace
}  // namespace vexo_test
