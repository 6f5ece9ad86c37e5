// What only the POSIX stand-in for the pipe shows.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <dirent.h>

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "platform/endpoint.h"
#include "support/posix_endpoint_path.h"
#include "support/posix_socket.h"
#include "tests/support/held_answer.h"
#include "tests/support/library_fixture.h"

namespace vexo_test {
namespace {

using Vexo::detail::kNativePlatform;

class PosixPlatform : public LibraryTest {};

TEST_F(PosixPlatform, ASocketFileWithNobodyListeningIsRefused) {
    vexo_support::BoundSocket unserved;
    ASSERT_EQ(vexo_support::bind_socket(vexo_support::endpoint_path(Vexo::detail::kConfigPipeName),
                                        SOCK_SEQPACKET, unserved),
              "");

    EXPECT_EQ(AgentConnect::vexoConnect(), 4u);
    EXPECT_EQ(traces(), (Messages{kConnectRequest, "Could not open pipe. GLE=111\n"}));
    vexo_support::remove_if_ours(unserved);
}

TEST_F(PosixPlatform, AnEmptyPacketCountsAsTheAgentClosing) {
    FakeAgent& agent = connected_agent();
    agent.script({Reply::raw({})});
    EXPECT_EQ(AgentConnect::vexoGetEnableState(), 0xFFFFFFFFu);
    EXPECT_EQ(traces(), Messages{transact_failed(32)});
}

TEST_F(PosixPlatform, AVanishedAgentRaisesNoSigpipe) {
    connected_agent();
    // The agent's side is gone; a send now would raise SIGPIPE without MSG_NOSIGNAL.
    stop_agent();
    EXPECT_EQ(AgentConnect::vexoEnable(), 1u);
    // The next exchange opens the endpoint anew and reaches the agent that is there.
    start_agent();
    EXPECT_EQ(AgentConnect::vexoEnable(), 0u);
}

// The sockets of the process, each with whether it is close-on-exec.
std::vector<std::pair<int, bool>> sockets_and_close_on_exec() {
    std::vector<std::pair<int, bool>> sockets;
    DIR* fds = ::opendir("/proc/self/fd");
    if (fds == nullptr) return sockets;
    while (dirent* entry = ::readdir(fds)) {
        const int fd = std::atoi(entry->d_name);
        struct stat info;
        if (fd <= 2 || fd == ::dirfd(fds) || ::fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode)) {
            continue;
        }
        sockets.emplace_back(fd, (::fcntl(fd, F_GETFD) & FD_CLOEXEC) != 0);
    }
    ::closedir(fds);
    return sockets;
}

TEST_F(PosixPlatform, EveryDescriptorOfTheConnectionIsCloseOnExec) {
    connected_agent();
    const auto sockets = sockets_and_close_on_exec();
    for (const auto& [fd, close_on_exec] : sockets) EXPECT_TRUE(close_on_exec) << fd;
    EXPECT_GE(sockets.size(), 2u);  // at least the library's end and the agent's end
}

// The socket that replaces one given up after a time-out is close-on-exec
// too. The agent holds its answer until the client has given up; the next
// exchange runs within a limit that no load reaches.
TEST_F(PosixPlatform, TheSocketThatReplacesATimedOutOneIsCloseOnExec) {
    FakeAgent& agent = start_agent(4);
    ASSERT_EQ(AgentConnect::vexoConnect(), 0u);
    ASSERT_EQ(AgentConnect::vexoSetExchangeTimeout(200), 0u);
    {
        HeldAnswer held(agent, Reply::ok(VEXO_CONFIG_ID_DUSK_MINUTES));
        EXPECT_EQ(AgentConnect::vexoGetDuskMinutes(), 0xFFFFFFFFu);
        EXPECT_TRUE(held.await_request());
    }
    ASSERT_EQ(AgentConnect::vexoSetExchangeTimeout(60000), 0u);
    EXPECT_EQ(AgentConnect::vexoRestoreDefaults(), 0u);
    EXPECT_EQ(agent.connections(), 2);
    for (const auto& [fd, close_on_exec] : sockets_and_close_on_exec()) {
        EXPECT_TRUE(close_on_exec) << fd;
    }
}

// A handle used after its close reaches no descriptor, not even the one that
// took over the closed socket's number; closing it again closes nothing.
TEST_F(PosixPlatform, AClosedHandleNeverReachesTheDescriptorThatReusedItsNumber) {
    FakeAgent& agent = start_agent();
    const Vexo::detail::PipeHandle pipe = kNativePlatform.open_pipe(FakeAgent::pipe_name().c_str());
    ASSERT_TRUE(Vexo::detail::is_open(pipe));
    kNativePlatform.close_pipe(pipe);
    int stranger[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, stranger), 0);

    const Bytes request = request_bytes(VEXO_CONFIG_ID_ENABLE_STATE, VEXO_CONFIG_DIR_GET);
    uint8_t response[20];
    uint32_t bytes_read = 0;
    EXPECT_FALSE(kNativePlatform.transact(pipe, request.data(), 20, response, 20, &bytes_read, 0));
    EXPECT_EQ(kNativePlatform.last_error(), static_cast<uint32_t>(kErrorInvalidHandle));
    kNativePlatform.close_pipe(pipe);

    EXPECT_EQ(::recv(stranger[1], response, sizeof response, MSG_DONTWAIT), -1);
    EXPECT_EQ(errno, EAGAIN);
    EXPECT_EQ(::fcntl(stranger[0], F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
    EXPECT_TRUE(agent.requests().empty());
    ::close(stranger[0]);
    ::close(stranger[1]);
}

// Threads that share the handle each get the answer to their own request:
// a transaction holds the connection from its send to its receive.
TEST_F(PosixPlatform, ATransactionIsAtomicAmongThreadsOnTheHandle) {
    FakeAgent& agent = connected_agent();
    agent.on_request([](const Bytes& request) {
        const auto item = static_cast<int32_t>(read_le32(request, 0));
        return Reply::ok(item, le32(static_cast<uint32_t>(item) * 1000));
    });
    using Getter = uint32_t (*)();
    const Getter getters[] = {AgentConnect::vexoGetDaytimeSleepDuration,
                              AgentConnect::vexoGetNighttimeSleepDuration,
                              AgentConnect::vexoGetDuskMinutes, AgentConnect::vexoGetDawnMinutes};
    const uint32_t items[] = {3, 4, 5, 6};
    int wrong[4] = {};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 300; ++i) wrong[t] += getters[t]() != items[t] * 1000;
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong[0] + wrong[1] + wrong[2] + wrong[3], 0);
    EXPECT_EQ(agent.requests().size(), 1200u);
}

}  // namespace
}  // namespace vexo_test
