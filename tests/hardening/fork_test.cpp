// A child forked while a thread of its parent is inside an exchange never
// disturbs the parent's connection, never reads an answer meant for the
// parent and never hangs on the inherited socket, whatever it does: it
// disconnects, exchanges without connecting, or connects and exchanges, with
// every family of operation.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/support/library_fixture.h"
#include "tests/support/operation_probes.h"

namespace vexo_test {
namespace {

// The agent answers a put of the day-time sleep with a status made of the
// value, so that an answer for another request shows; the parent's puts
// take a while, so that the fork finds one under way.
uint32_t status_for(uint32_t seconds) {
    return seconds ^ 0x5A000000;
}
constexpr uint32_t kParentValues = 0x00A00000;
constexpr uint32_t kChildValues = 0x00F00000;
constexpr uint32_t kValueRange = 0xFFF00000;
constexpr std::chrono::milliseconds kParentsAnswerTakes{30};

enum class ChildDoes { Disconnects, ExchangesWithoutConnecting, ConnectsAndExchanges };

const char* name_of(ChildDoes does) {
    switch (does) {
        case ChildDoes::Disconnects:
            return "Disconnects";
        case ChildDoes::ExchangesWithoutConnecting:
            return "ExchangesWithoutConnecting";
        case ChildDoes::ConnectsAndExchanges:
            break;
    }
    return "ConnectsAndExchanges";
}

// What a child found, as one byte through a pipe: its exit status is not its
// own under valgrind, which finds the parent's threads gone.
constexpr char kChildOk = 'k';

// The child's part: returns kChildOk or the letter of what went wrong.
char run_child(ChildDoes does) {
    if (does == ChildDoes::Disconnects) {
        if (AgentConnect::vexoDisconnect() != 0 || AgentConnect::vexoGetNumberOfClients() != 0) {
            return 'd';
        }
        // Without a connection an exchange fails at once.
        return AgentConnect::vexoGetDuskMinutes() == 0xFFFFFFFFu ? kChildOk : 'n';
    }
    if (does == ChildDoes::ConnectsAndExchanges && AgentConnect::vexoConnect() != 0) return 'c';
    for (const auto& probe : all_probes()) {
        if (!probe->check(default_answer(*probe)).empty()) return 'p';
    }
    for (uint32_t value = kChildValues; value < kChildValues + 50; ++value) {
        if (AgentConnect::vexoSetDaytimeSleepDuration(value) != status_for(value)) return 'x';
    }
    if (does == ChildDoes::ConnectsAndExchanges && AgentConnect::vexoDisconnect() != 0) return 'c';
    return kChildOk;
}

// Waits until the condition holds; false after the patience.
template <typename Condition>
bool eventually(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

class ForkedChild : public LibraryTest, public ::testing::WithParamInterface<ChildDoes> {};

TEST_P(ForkedChild, NeverDisturbsTheParentNorHangsNorGetsItsAnswers) {
    FakeAgent& agent = start_agent(4);
    std::atomic<int> parents_requests{0};
    agent.on_request([&parents_requests](const Bytes& request) {
        const auto item = static_cast<int32_t>(read_le32(request, 0));
        const uint32_t value = read_le32(request, 12);
        const uint32_t range = value & kValueRange;
        if (item != VEXO_CONFIG_ID_DAYTIME_SLEEP_DURATION || read_le32(request, 4) != 1 ||
            (range != kParentValues && range != kChildValues)) {
            return default_reply(request);
        }
        const Reply reply = Reply::answer(item, status_for(value));
        if (range == kChildValues) return reply;
        ++parents_requests;
        return reply.after(kParentsAnswerTakes);
    });
    ASSERT_EQ(AgentConnect::vexoConnect(), 0u);

    std::atomic<bool> stop{false};
    std::atomic<int> crossed{0};
    std::atomic<uint32_t> rounds{0};
    std::thread parent([&] {
        for (uint32_t value = kParentValues; !stop; ++value) {
            if (AgentConnect::vexoSetDaytimeSleepDuration(value) != status_for(value)) ++crossed;
            ++rounds;
        }
    });

    constexpr int kChildren = 4;
    for (int child_number = 0; child_number < kChildren; ++child_number) {
        // Fork while the parent's thread waits for an answer.
        const int seen = parents_requests.load();
        if (!eventually([&] { return parents_requests.load() != seen; })) {
            ADD_FAILURE() << "the parent's exchanges no longer reach the agent";
            break;
        }
        int report[2];
        ASSERT_EQ(::pipe2(report, O_CLOEXEC), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const char found = run_child(GetParam());
            ::_exit(::write(report[1], &found, 1) == 1 ? 0 : 1);
        }
        ::close(report[1]);
        pollfd done{report[0], POLLIN, 0};
        const bool answered = ::poll(&done, 1, 30000) == 1;
        char found = 0;
        if (answered) {
            EXPECT_EQ(::read(report[0], &found, 1), 1);
        }
        ::close(report[0]);
        if (!answered) ::kill(child, SIGKILL);
        EXPECT_TRUE(answered) << "the child hangs";
        EXPECT_EQ(found, kChildOk) << "child " << child_number;
        ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    }
    const uint32_t before = rounds.load();
    EXPECT_TRUE(eventually([&] { return rounds.load() >= before + 3; }));
    stop = true;
    parent.join();

    EXPECT_EQ(crossed.load(), 0);
    EXPECT_EQ(AgentConnect::vexoGetNumberOfClients(), 1u);
    for (const auto& probe : all_probes()) {
        EXPECT_EQ(probe->check(default_answer(*probe)), "") << probe->name;
    }
}

INSTANTIATE_TEST_SUITE_P(Each, ForkedChild,
                         ::testing::Values(ChildDoes::Disconnects,
                                           ChildDoes::ExchangesWithoutConnecting,
                                           ChildDoes::ConnectsAndExchanges),
                         [](const ::testing::TestParamInfo<ChildDoes>& info) {
                             return std::string(name_of(info.param));
                         });

}  // namespace
}  // namespace vexo_test
