// Whom the library trusts on POSIX: the uid that listens at the endpoint,
// against agents under this process's account (root in the tests) and under
// another one.
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/endpoint.h"
#include "support/posix_endpoint_path.h"
#include "support/posix_socket.h"
#include "tests/support/held_answer.h"
#include "tests/support/library_fixture.h"
#include "tests/support/named_case.h"

namespace vexo_test {
namespace {

using Vexo::detail::invalid_pipe_handle;
using Vexo::detail::is_open;

// An agent that listens under another account. This process binds the
// socket (the endpoint's directory is its own); a forked child takes on the
// account and then listens, so the socket's credentials are the account's.
// The child answers every request with OK and, each time a connection ends,
// reports how many requests came over it. It allocates nothing, as the
// parent's other threads may hold the allocator's locks at the fork.
class ForeignAgent {
  public:
    ForeignAgent(uid_t uid, gid_t gid) {
        const std::string problem = vexo_support::bind_socket(
            vexo_support::endpoint_path(Vexo::detail::kConfigPipeName), SOCK_SEQPACKET, bound_);
        if (!problem.empty()) throw std::runtime_error("cannot bind: " + problem);
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(report_, O_CLOEXEC) != 0) {
            throw std::runtime_error("cannot make pipes");
        }
        child_ = ::fork();
        if (child_ == 0) serve(uid, gid, ready[1]);
        ::close(ready[1]);
        ::close(report_[1]);
        char byte = 0;
        const bool listening = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        if (!listening) throw std::runtime_error("the agent's child could not listen");
    }
    ~ForeignAgent() {
        ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
        ::close(report_[0]);
        vexo_support::remove_if_ours(bound_);
    }
    ForeignAgent(const ForeignAgent&) = delete;
    ForeignAgent& operator=(const ForeignAgent&) = delete;

    // The requests of the next connection that ends; -1 when none ends in 5 s.
    int requests_of_ended_connection() const {
        pollfd polled{report_[0], POLLIN, 0};
        int count = -1;
        if (::poll(&polled, 1, 5000) != 1 ||
            ::read(report_[0], &count, sizeof count) != sizeof count) {
            return -1;
        }
        return count;
    }

  private:
    [[noreturn]] void serve(uid_t uid, gid_t gid, int ready) {
        const int listener = bound_.fd.get();
        if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 ||
            ::setresuid(uid, uid, uid) != 0 || ::listen(listener, 4) != 0 ||
            ::write(ready, "r", 1) != 1) {
            ::_exit(1);
        }
        for (;;) {
            const int connection = ::accept(listener, nullptr, nullptr);
            if (connection < 0) ::_exit(1);
            int count = 0;
            unsigned char request[64];
            unsigned char response[20] = {};
            while (::recv(connection, request, sizeof request, 0) >= 12) {
                ++count;
                for (int i = 0; i < 4; ++i) response[i] = request[i];  // the item asked
                if (::send(connection, response, sizeof response, MSG_NOSIGNAL) < 0) break;
            }
            ::close(connection);
            if (::write(report_[1], &count, sizeof count) != sizeof count) ::_exit(1);
        }
    }

    vexo_support::BoundSocket bound_;
    int report_[2] = {-1, -1};
    pid_t child_ = -1;
};

// VEXO_AGENT_ACCOUNTS for the length of a test.
class AccountsSetting {
  public:
    explicit AccountsSetting(const char* value) {
        if (value != nullptr) {
            ::setenv("VEXO_AGENT_ACCOUNTS", value, 1);
        } else {
            ::unsetenv("VEXO_AGENT_ACCOUNTS");
        }
    }
    ~AccountsSetting() { ::unsetenv("VEXO_AGENT_ACCOUNTS"); }
    AccountsSetting(const AccountsSetting&) = delete;
    AccountsSetting& operator=(const AccountsSetting&) = delete;
};

std::string refused(const std::string& account) {
    return "Could not use pipe: the agent's account " + account + " is not trusted.\n";
}

class AgentAccounts : public LibraryTest {
  protected:
    void SetUp() override {
        LibraryTest::SetUp();
        if (::geteuid() != 0) GTEST_SKIP() << "an agent under another account needs root";
        const passwd* nobody = ::getpwnam("nobody");
        ASSERT_NE(nobody, nullptr);
        uid_ = nobody->pw_uid;
        gid_ = nobody->pw_gid;
    }
    uid_t uid_ = 0;
    gid_t gid_ = 0;
};

struct ForeignCase {
    const char* name;
    const char* accounts;  // VEXO_AGENT_ACCOUNTS; "%u" stands for the agent's uid
    bool trusted;
};
VEXO_NAMED_CASE(ForeignCase)

class AnotherAccount : public AgentAccounts, public ::testing::WithParamInterface<ForeignCase> {};

TEST_P(AnotherAccount, IsTrustedOnlyWhenTheSettingNamesIt) {
    const ForeignCase& c = GetParam();
    std::string accounts = c.accounts != nullptr ? c.accounts : "";
    if (const size_t at = accounts.find("%u"); at != std::string::npos) {
        accounts.replace(at, 2, std::to_string(uid_));
    }
    const AccountsSetting setting(c.accounts != nullptr ? accounts.c_str() : nullptr);
    ForeignAgent agent(uid_, gid_);

    if (!c.trusted) {
        Internals::set_clients(2);
        EXPECT_EQ(AgentConnect::vexoConnect(), 4u);
        EXPECT_EQ(traces(), (Messages{kConnectRequest,
                                      refused("nobody (uid " + std::to_string(uid_) + ")")}));
        EXPECT_EQ(Internals::pipe(), invalid_pipe_handle());
        EXPECT_EQ(AgentConnect::vexoGetNumberOfClients(), 2u);
        EXPECT_EQ(agent.requests_of_ended_connection(), 0);  // closed with nothing sent
        return;
    }
    EXPECT_EQ(AgentConnect::vexoConnect(), 0u);
    EXPECT_EQ(traces(), Messages{kConnectRequest});
    EXPECT_TRUE(is_open(Internals::pipe()));
    EXPECT_EQ(AgentConnect::vexoRestoreDefaults(), 0u);
    AgentConnect::vexoDisconnect();
    EXPECT_EQ(agent.requests_of_ended_connection(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Setting, AnotherAccount,
    ::testing::Values(ForeignCase{"Unset", nullptr, false},
                      ForeignCase{"OnlyCommasAndBlanksKeepTheDefault", " , ,", false},
                      ForeignCase{"OtherAccountsOnly", "root,0,daemon", false},
                      ForeignCase{"ItsUserName", "nobody", true}, ForeignCase{"ItsUid", "%u", true},
                      ForeignCase{"AmongOthersWithBlanks", " root ,\tnobody , daemon", true}),
    [](const auto& info) { return info.param.name; });

// The test agents run as this process's account, root.
struct OwnCase {
    const char* name;
    const char* accounts;
    bool trusted;
};
VEXO_NAMED_CASE(OwnCase)

class OwnAccount : public AgentAccounts, public ::testing::WithParamInterface<OwnCase> {};

TEST_P(OwnAccount, IsTrustedByDefaultAndWhenNamed) {
    const OwnCase& c = GetParam();
    const AccountsSetting setting(c.accounts);
    FakeAgent& agent = start_agent();
    if (c.trusted) {
        EXPECT_EQ(AgentConnect::vexoConnect(), 0u);
        EXPECT_EQ(traces(), Messages{kConnectRequest});
        EXPECT_EQ(AgentConnect::vexoRestoreDefaults(), 0u);
        EXPECT_EQ(agent.requests().size(), 1u);
    } else {
        EXPECT_EQ(AgentConnect::vexoConnect(), 4u);
        EXPECT_EQ(traces(), (Messages{kConnectRequest, refused("root (uid 0)")}));
        EXPECT_EQ(Internals::pipe(), invalid_pipe_handle());
        EXPECT_TRUE(agent.requests().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Setting, OwnAccount,
                         ::testing::Values(OwnCase{"Unset", nullptr, true},
                                           OwnCase{"Empty", "", true},
                                           OwnCase{"ItsUserName", "root", true},
                                           OwnCase{"ItsUid", "0", true},
                                           OwnCase{"AnotherAccountOnly", "nobody", false},
                                           OwnCase{"AUserThatDoesNotExist", "no-such-user", false}),
                         [](const auto& info) { return info.param.name; });

// The connection that takes the place of one given up after a time-out is
// judged as the first: to an agent no longer trusted nothing is sent. The
// agent holds its answer until the client has given up, so the limit always
// runs out first.
TEST_F(AgentAccounts, TheConnectionThatReplacesATimedOutOneIsJudgedToo) {
    FakeAgent& agent = start_agent(4);
    ASSERT_EQ(AgentConnect::vexoConnect(), 0u);
    traces();
    ASSERT_EQ(AgentConnect::vexoSetExchangeTimeout(200), 0u);
    {
        HeldAnswer held(agent, Reply::ok(VEXO_CONFIG_ID_DUSK_MINUTES, le32(1111)));
        EXPECT_EQ(AgentConnect::vexoGetDuskMinutes(), 0xFFFFFFFFu);
        EXPECT_EQ(traces(), Messages{transact_failed(ETIMEDOUT)});
        ASSERT_TRUE(held.await_request());
    }
    {
        const AccountsSetting setting("nobody");
        EXPECT_EQ(AgentConnect::vexoRestoreDefaults(), 1u);
        EXPECT_EQ(traces(), Messages{transact_failed(EACCES)});
        EXPECT_EQ(agent.requests().size(), 1u);
    }
    // A replacement does not wait for a busy agent: the next one opens once
    // the agent has taken the refused connection off its queue, and its
    // exchange runs within a limit the agent meets however loaded the machine.
    while (agent.connections() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(AgentConnect::vexoSetExchangeTimeout(60000), 0u);
    EXPECT_EQ(AgentConnect::vexoRestoreDefaults(), 0u);
    EXPECT_TRUE(traces().empty());
    EXPECT_EQ(agent.requests().size(), 2u);
    EXPECT_EQ(agent.connections(), 3);
}

}  // namespace
}  // namespace vexo_test
