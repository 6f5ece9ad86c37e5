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
#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#endif

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/hardening/agent_process.h"
#include "tests/hardening/derived_status.h"
#include "tests/hardening/hardening_fixture.h"
#include "tests/support/held_answer.h"
#include "tests/support/library_fixture.h"
#include "tests/support/operation_probes.h"
#include "tests/support/platform_seam.h"

namespace vexo_test {
namespace {

// The agent answers a put of the day-time sleep with status_for(value); it
// holds the answer to the parent's put until the child is done, so that the
// fork finds that exchange under way.
constexpr uint32_t kParentValues = 0x00A00000;
constexpr uint32_t kChildValues = 0x00F00000;
constexpr uint32_t kValueRange = 0xFFF00000;

Reply status_answer(const Bytes& request) {
    const auto item = static_cast<int32_t>(read_le32(request, 0));
    const uint32_t value = read_le32(request, 12);
    const uint32_t range = value & kValueRange;
    if (item != VEXO_CONFIG_ID_DAYTIME_SLEEP_DURATION || read_le32(request, 4) != 1 ||
        (range != kParentValues && range != kChildValues)) {
        return default_reply(request);
    }
    return Reply::answer(item, status_for(value));
}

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

class ForkedChild : public LibraryTest, public ::testing::WithParamInterface<ChildDoes> {};

TEST_P(ForkedChild, NeverDisturbsTheParentNorHangsNorGetsItsAnswers) {
    FakeAgent& agent = start_agent(4);
    agent.on_request(status_answer);
    ASSERT_EQ(AgentConnect::vexoConnect(), 0u);
    ASSERT_EQ(AgentConnect::vexoSetExchangeTimeout(kPatientLimitMs), 0u);

    constexpr int kChildren = 4;
    for (int child_number = 0; child_number < kChildren; ++child_number) {
        const uint32_t value = kParentValues + static_cast<uint32_t>(child_number);
        HeldAnswer held(agent,
                        status_answer(request_bytes(VEXO_CONFIG_ID_DAYTIME_SLEEP_DURATION,
                                                    VEXO_CONFIG_DIR_PUT, le32(value))),
                        status_answer);
        uint32_t parents_status = 0;
        std::thread parent(
            [&] { parents_status = AgentConnect::vexoSetDaytimeSleepDuration(value); });
        // Fork while the parent's thread waits for its answer.
        if (!held.await_request()) {
            held.let_go();
            parent.join();
            FAIL() << "the parent's exchange does not reach the agent";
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

        held.let_go();
        parent.join();
        EXPECT_EQ(parents_status, status_for(value)) << "child " << child_number;
    }

    EXPECT_EQ(AgentConnect::vexoGetNumberOfClients(), 1u);
    for (const auto& probe : all_probes()) {
        EXPECT_EQ(probe->check(default_answer(*probe)), "") << probe->name;
    }
}

// In each child one thread makes the child's first exchange while the main
// thread disconnects as soon as that exchange has begun: whatever the child's
// threads meet, the socket it shares with its parent is neither shut down nor
// closed under the parent, and each exchange of the parent is answered. The
// parent has no thread of its own at the forks (the agent is a process, no
// trace monitor reads), so that no lock of the sanitizers' allocators is
// held in a child that starts a thread.
bool running_on_valgrind() {
#if __has_include(<valgrind/valgrind.h>)
    return RUNNING_ON_VALGRIND != 0;
#else
    return false;
#endif
}

class ForkedChildWithThreads : public ::testing::Test {
  protected:
    void SetUp() override { reset_library(); }
    void TearDown() override { reset_library(); }
};

TEST_F(ForkedChildWithThreads, ThatDisconnectsDuringItsFirstExchangeLeavesTheParentsSocketAlone) {
    Watchdog watchdog(100);
    AgentProcess agent(AgentProcess::Behaviour::Answer);  // serves the parent's connection alone
    ASSERT_EQ(AgentConnect::vexoConnect(), 0u);
    ASSERT_EQ(AgentConnect::vexoSetExchangeTimeout(kPatientLimitMs), 0u);
    PlatformSeam seam;
    static std::atomic<bool> exchange_began{false};
    seam.transact = [](Vexo::detail::PipeHandle pipe, const void* request, uint32_t length,
                       void* response, uint32_t capacity, uint32_t* bytes_read, uint32_t limit_ms) {
        exchange_began = true;
        return PlatformSeam::native().transact(pipe, request, length, response, capacity,
                                               bytes_read, limit_ms);
    };

    // Under valgrind, which runs one thread at a time, each child takes a
    // hundred times as long.
    const int children = running_on_valgrind() ? 10 : 100;
    for (int child_number = 0; child_number < children; ++child_number) {
        exchange_began = false;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child's exchange is never answered: the disconnect ends it.
            std::thread exchange([] { AgentConnect::vexoGetDuskMinutes(); });
            while (!exchange_began) std::this_thread::yield();
            AgentConnect::vexoDisconnect();
            exchange.join();
            ::_exit(0);
        }
        ASSERT_EQ(::waitpid(child, nullptr, 0), child);
        ASSERT_EQ(AgentConnect::vexoRestoreDefaults(), 0u) << "after child " << child_number;
    }
    EXPECT_EQ(AgentConnect::vexoGetNumberOfClients(), 1u);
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
