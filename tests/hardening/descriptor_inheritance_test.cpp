// The connection's descriptor is not inherited by programs the caller starts,
// and a forked child that disconnects leaves the parent's connection working.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <sstream>
#include <string>

#include "tests/hardening/agent_process.h"
#include "tests/hardening/hardening_fixture.h"
#include "tests/hardening/process_resources.h"

extern char** environ;

namespace vexo_test {
namespace {

// The descriptors that `ls /proc/self/fd`, started by this process, holds.
std::set<int> descriptors_of_a_started_program() {
    int out[2];
    EXPECT_EQ(::pipe2(out, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    char ls[] = "/bin/ls";
    char directory[] = "/proc/self/fd";
    char* argv[] = {ls, directory, nullptr};
    pid_t child = -1;
    EXPECT_EQ(::posix_spawn(&child, ls, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);

    std::string listing;
    char buffer[256];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) listing.append(buffer, n);
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    std::set<int> fds;
    std::istringstream words(listing);
    for (int fd; words >> fd;) fds.insert(fd);
    return fds;
}

class DescriptorInheritance : public LibraryTest {};

TEST_F(DescriptorInheritance, TheConnectionIsNotInheritedByAStartedProgram) {
    AgentProcess agent(AgentProcess::Behaviour::Answer);  // its end lives in another process
    const std::set<int> before = open_descriptors();
    ASSERT_EQ(AgentConnect::vexoConnect(), 0u);
    // The connection is the one new socket; a file that another part of the
    // process (a name lookup, the runtime) holds for a moment is not ours.
    std::set<int> sockets;
    std::string opened;
    for (int fd : open_descriptors()) {
        if (before.count(fd) != 0) continue;
        const std::string target = descriptor_target(fd);
        opened += " " + std::to_string(fd) + " -> " + target;
        if (target.rfind("socket:", 0) == 0) sockets.insert(fd);
    }
    ASSERT_EQ(sockets.size(), 1u) << "opened by the connect:" << opened;
    const int connection = *sockets.begin();

    // A copy without close-on-exec shows that the listing sees inherited descriptors.
    const int inheritable = ::fcntl(connection, F_DUPFD, 100);
    ASSERT_GE(inheritable, 0);
    const std::set<int> inherited = descriptors_of_a_started_program();
    ::close(inheritable);
    EXPECT_EQ(inherited.count(inheritable), 1u);
    EXPECT_EQ(inherited.count(connection), 0u);

    const Probe& probe = *all_probes().front();
    EXPECT_EQ(probe.check(default_answer(probe)), "");  // the connection is unharmed
}

TEST_F(DescriptorInheritance, AForkedChildsDisconnectLeavesTheParentsConnection) {
    AgentProcess agent(AgentProcess::Behaviour::Answer);
    ASSERT_EQ(AgentConnect::vexoConnect(), 0u);
    // The child tells through a pipe that it has disconnected: its exit status
    // is not its own under valgrind, which finds the parent's threads gone.
    int done[2];
    ASSERT_EQ(::pipe2(done, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        AgentConnect::vexoDisconnect();
        const char disconnected = AgentConnect::vexoGetNumberOfClients() == 0 ? '0' : '1';
        ::_exit(::write(done[1], &disconnected, 1) == 1 ? 0 : 1);
    }
    ::close(done[1]);
    char disconnected = 0;
    EXPECT_EQ(::read(done[0], &disconnected, 1), 1);
    ::close(done[0]);
    EXPECT_EQ(disconnected, '0');
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);

    for (const auto& probe : all_probes()) {
        EXPECT_EQ(probe->check(default_answer(*probe)), "") << probe->name;
    }
}

}  // namespace
}  // namespace vexo_test
