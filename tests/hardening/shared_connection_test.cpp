// Several threads exchange on the one shared connection, and each gets the
// answer to its own request: the agent derives every answer from the request.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/library_fixture.h"

namespace vexo_test {
namespace {

// Each thread t asks about t * 100000 + round, so kRounds must stay below 100000 or two threads
// would share values and a swapped answer could go unseen.
constexpr int kThreads = 8;
constexpr int kRounds = 300;

// The agent's text for a code, and its status for a sleep duration.
std::u16string text_for(uint32_t code) {
    const std::string digits = "code " + std::to_string(code);
    return std::u16string(digits.begin(), digits.end());
}
// XOR with a constant is reversible, so distinct durations give distinct statuses.
uint32_t status_for(uint32_t seconds) {
    return seconds ^ 0x5A000000;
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

}  // namespace
}  // namespace vexo_test
