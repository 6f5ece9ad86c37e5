// The connection's state table against the fake agent on the real endpoint.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "tests/support/library_fixture.h"
#include "tests/support/platform_seam.h"

namespace vexo_test {
namespace {

using Vexo::detail::invalid_pipe_handle;
using Vexo::detail::is_open;
using Vexo::detail::kErrorPipeBusy;
using Clock = std::chrono::steady_clock;

class ConnectAndDisconnect : public LibraryTest {};

// The comparison is with the whole list of messages, so any further trace on a successful connect
// fails the test.
TEST_F(ConnectAndDisconnect, FirstConnectOpensAndTracesOnlyTheRequest) {
    start_agent();
    EXPECT_EQ(AgentConnect::vexoConnect(), 0u);
    EXPECT_EQ(AgentConnect::vexoGetNumberOfClients(), 1u);
    EXPECT_TRUE(is_open(Internals::pipe()));
    EXPECT_EQ(traces(), Messages{kConnectRequest});
}

TEST_F(ConnectAndDisconnect, SecondConnectOnlyCounts) {
    // The agent has two instances, so a second open would succeed and be counted. That makes the
    // single connection at the end proof that the second connect opened nothing.
    FakeAgent& agent = start_agent(2);
    ASSERT_EQ(AgentConnect::vexoConnect(), 0u);
    void* pipe = Internals::pipe();
    traces();

    EXPECT_EQ(AgentConnect::vexoConnect(), 0u);
    EXPECT_EQ(AgentConnect::vexoGetNumberOfClients(), 2u);
    EXPECT_EQ(Internals::pipe(), pipe);
    EXPECT_EQ(traces(), (Messages{kConnectRequest, "Outstanding clients = 2.\n"}));
    EXPECT_EQ(AgentConnect::vexoRestoreDefaults(), 0u);  // served, so accepted
    EXPECT_EQ(agent.connections(), 1);
}

TEST_F(ConnectAndDisconnect, OutstandingCountPrintsSigned) {
    start_agent();
    ASSERT_EQ(AgentConnect::vexoConnect(), 0u);
    // One more client makes this 0xFFFFFFFF, which the trace prints as -1.
    Internals::set_clients(0xFFFFFFFE);
    traces();
    EXPECT_EQ(AgentConnect::vexoConnect(), 0u);
    EXPECT_EQ(traces(), (Messages{kConnectRequest, "Outstanding clients = -1.\n"}));
}

TEST_F(ConnectAndDisconnect, NoEndpointFailsWithTheErrorNumberAndLeavesTheInvalidHandle) {
    // A count other than zero, so that both a reset and an increment by the failed connect would
    // show.
    Internals::set_clients(3);
    EXPECT_EQ(AgentConnect::vexoConnect(), 4u);
    EXPECT_EQ(traces(), (Messages{kConnectRequest, "Could not open pipe. GLE=" +
                                                       std::to_string(kErrorNoEndpoint) + "\n"}));
    // A failed open leaves the invalid handle, whereas the last disconnect leaves null. Exchanges
    // fail alike on both.
    EXPECT_EQ(Internals::pipe(), invalid_pipe_handle());
    EXPECT_EQ(AgentConnect::vexoGetNumberOfClients(), 3u);

    // An exchange on the invalid handle fails at the transaction.
    EXPECT_EQ(AgentConnect::vexoRestoreDefaults(), 1u);
    EXPECT_EQ(traces(), Messages{transact_failed(kErrorInvalidHandle)});
}

// The invalid handle left by the first connect must not count as an open pipe, or the second would
// only raise the count. The final count of 1 is the successful connect alone.
TEST_F(ConnectAndDisconnect, AFailedOpenIsRetriedByTheNextConnect) {
    ASSERT_EQ(AgentConnect::vexoConnect(), 4u);
    start_agent();
    EXPECT_EQ(AgentConnect::vexoConnect(), 0u);
    EXPECT_TRUE(is_open(Internals::pipe()));
    EXPECT_EQ(AgentConnect::vexoGetNumberOfClients(), 1u);
}

// The instances come free as the library begins to wait for one.
TEST_F(ConnectAndDisconnect, BusyPipeFreedWithinTheWaitConnects) {
    FakeAgent& agent = start_agent();
    agent.hold_busy();
    PlatformSeam seam;
    // The hook frees the instances and then runs the real wait, so the order is fixed by the calls
    // and not by timing. The two opens are the busy one and the one after the wait.
    seam.wait_pipe = [&](const char* name, uint32_t ms) {
        agent.end_busy();
        return PlatformSeam::native().wait_pipe(name, ms);
    };
    EXPECT_EQ(AgentConnect::vexoConnect(), 0u);
    EXPECT_EQ(seam.waits, 1);
    EXPECT_EQ(seam.opens, 2);
    EXPECT_EQ(traces(), Messages{kConnectRequest});
    EXPECT_EQ(AgentConnect::vexoGetNumberOfClients(), 1u);
    EXPECT_EQ(AgentConnect::vexoRestoreDefaults(), 0u);
}

// Busy until the connect has returned: the one wait runs out.
TEST_F(ConnectAndDisconnect, BusyPastTheWaitFails) {
    FakeAgent& agent = start_agent();
    agent.hold_busy();
    // No hook is set: the seam only counts here, and the real wait runs its full time.
    PlatformSeam seam;
    const auto start = Clock::now();
    EXPECT_EQ(AgentConnect::vexoConnect(), 4u);
    // Allows 100 ms below the two seconds for differences between the wait's timer and this clock.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(1900));
    agent.end_busy();
    EXPECT_EQ(seam.waits, 1);
    EXPECT_EQ(traces(),
              (Messages{kConnectRequest, "Could not open pipe: 2 second wait timed out."}));
    EXPECT_EQ(Internals::pipe(), invalid_pipe_handle());
    EXPECT_EQ(AgentConnect::vexoGetNumberOfClients(), 0u);
}

// A wait that succeeds but loses the instance to another client before the
// open: the open is busy again and the library waits again.
TEST_F(ConnectAndDisconnect, BusyAgainAfterASuccessfulWaitWaitsAgain) {
    start_agent();
    PlatformSeam seam;
    // The first two opens find 2 and 1 and are refused as busy; the third finds 0 and goes to the
    // real pipe. That gives three opens with a wait after each of the two refusals.
    int busy_opens = 2;
    seam.open_pipe = [&](const char* name) {
        if (busy_opens-- > 0) {
            // The error number the library is to see for the refused open. It is set back to 0
            // before the real open, so that the number doesn't outlast the refusal it belongs to.
            seam.forced_error = kErrorPipeBusy;
            return invalid_pipe_handle();
        }
        seam.forced_error = 0;
        return PlatformSeam::native().open_pipe(name);
    };
    // Succeeds only when asked for 2000 ms, so a wait of any other length would fail the connect.
    seam.wait_pipe = [](const char*, uint32_t ms) { return ms == 2000; };

    EXPECT_EQ(AgentConnect::vexoConnect(), 0u);
    EXPECT_EQ(seam.opens, 3);
    EXPECT_EQ(seam.waits, 2);
    EXPECT_EQ(traces(), Messages{kConnectRequest});
}

// An agent whose account is not trusted: the pipe is closed before anything
// is sent, and the connect fails as a failed open does.
TEST_F(ConnectAndDisconnect, AnUntrustedAgentIsClosedBeforeAnythingIsSent) {
    FakeAgent& agent = start_agent();
    PlatformSeam seam;
    // Records whether the connect went on to set the message mode, which must not happen once the
    // account has been refused.
    bool mode_set = false;
    seam.set_message_mode = [&](Vexo::detail::PipeHandle pipe) {
        mode_set = true;
        return PlatformSeam::native().set_message_mode(pipe);
    };
    // Stands in for the account check: the verdict goes into trusted, and the text is what the
    // trace quotes.
    seam.check_agent = [](Vexo::detail::PipeHandle, Vexo::detail::AgentAccount* account) {
        account->trusted = false;
        std::snprintf(account->text, sizeof account->text, "mallory (uid 1234)");
    };
    Internals::set_clients(3);

    EXPECT_EQ(AgentConnect::vexoConnect(), 4u);
    EXPECT_EQ(traces(),
              (Messages{kConnectRequest,
                        "Could not use pipe: the agent's account mallory (uid 1234) is not "
                        "trusted.\n"}));
    EXPECT_EQ(Internals::pipe(), invalid_pipe_handle());
    EXPECT_EQ(AgentConnect::vexoGetNumberOfClients(), 3u);
    EXPECT_EQ(seam.closes, 1);
    EXPECT_FALSE(mode_set);
    EXPECT_EQ(AgentConnect::vexoRestoreDefaults(), 1u);  // no connection
    EXPECT_TRUE(agent.requests().empty());

    // The next connect opens and checks anew; one on the open pipe checks nothing.
    seam.check_agent = nullptr;
    // The count was set to 3 by hand above and the refused connect left it so; it starts from zero
    // again for the connects below.
    Internals::set_clients(0);
    traces();
    EXPECT_EQ(AgentConnect::vexoConnect(), 0u);
    EXPECT_EQ(AgentConnect::vexoConnect(), 0u);
    // One check for the refused connect and one for the connect that opened the pipe. The second
    // successful connect found it open and added none.
    EXPECT_EQ(seam.checks, 2);
    EXPECT_EQ(AgentConnect::vexoRestoreDefaults(), 0u);
    EXPECT_EQ(agent.requests().size(), 1u);
}

// While the connect judges the agent, the handle is not yet published: an
// exchange that another thread makes meanwhile fails as without a
// connection, and nothing reaches the agent that is then refused.
TEST_F(ConnectAndDisconnect, NoExchangeReachesTheAgentWhileItsAccountIsJudged) {
    FakeAgent& agent = start_agent();
    PlatformSeam seam;
    uint32_t meanwhile = 0;
    // Starts as an address that no pipe has, so the null expected below can only have been read by
    // the other thread.
    void* handle_meanwhile = &meanwhile;
    seam.check_agent = [&](Vexo::detail::PipeHandle, Vexo::detail::AgentAccount* account) {
        // This runs inside vexoConnect, and the join waits for the other thread's exchange. An
        // exchange that waited for the connect to finish would therefore hang the test.
        std::thread other([&] {
            handle_meanwhile = Internals::pipe();
            meanwhile = AgentConnect::vexoRestoreDefaults();
        });
        other.join();
        account->trusted = false;
        std::snprintf(account->text, sizeof account->text, "nobody (uid 65534)");
    };

    EXPECT_EQ(AgentConnect::vexoConnect(), 4u);
    // Null is the state before any open: neither the new handle nor the invalid one has been
    // stored while the account is being judged.
    EXPECT_EQ(handle_meanwhile, nullptr);
    EXPECT_EQ(meanwhile, 1u);
    // The other thread's failed exchange is traced between the request and the refusal, which
    // places it within the judging.
    EXPECT_EQ(traces(), (Messages{kConnectRequest, transact_failed(kErrorInvalidHandle),
                                  "Could not use pipe: the agent's account nobody (uid 65534) is "
                                  "not trusted.\n"}));
    EXPECT_TRUE(agent.requests().empty());
    EXPECT_EQ(Internals::pipe(), invalid_pipe_handle());

    // Once the agent is accepted the handle is there for every thread.
    seam.check_agent = [&](Vexo::detail::PipeHandle pipe, Vexo::detail::AgentAccount* account) {
        PlatformSeam::native().check_agent(pipe, account);
        std::thread other([&] { meanwhile = AgentConnect::vexoRestoreDefaults(); });
        other.join();
    };
    traces();
    EXPECT_EQ(AgentConnect::vexoConnect(), 0u);
    EXPECT_EQ(meanwhile, 1u);
    EXPECT_TRUE(agent.requests().empty());
    std::thread after([&] { meanwhile = AgentConnect::vexoRestoreDefaults(); });
    after.join();
    EXPECT_EQ(meanwhile, 0u);
    EXPECT_EQ(agent.requests().size(), 1u);
}

// vexoGetConnectError: what the thread's latest connect met, as its trace told it.
TEST_F(ConnectAndDisconnect, ConnectErrorTellsWhyTheLatestConnectFailed) {
    // Filled beforehand, to show that a thread without a failed connect gets an empty text written
    // and not just a 0.
    char account[64] = "left over";
    EXPECT_EQ(AgentConnect::vexoGetConnectError(account, sizeof account), 0u);
    EXPECT_STREQ(account, "");

    ASSERT_EQ(AgentConnect::vexoConnect(), 4u);
    EXPECT_EQ(AgentConnect::vexoGetConnectError(account, sizeof account), kErrorNoEndpoint);
    EXPECT_STREQ(account, "");

    start_agent();
    PlatformSeam seam;
    // The open is busy and the wait fails at once, so the busy outcome is reached without spending
    // two seconds.
    seam.wait_pipe = [](const char*, uint32_t) { return false; };
    seam.open_pipe = [&](const char*) {
        seam.forced_error = kErrorPipeBusy;
        return invalid_pipe_handle();
    };
    ASSERT_EQ(AgentConnect::vexoConnect(), 4u);
    // With no buffer at all the call still returns the error number.
    EXPECT_EQ(AgentConnect::vexoGetConnectError(nullptr, 0), kErrorPipeBusy);

    // The open has to succeed again, because the account is judged only on an opened pipe.
    seam.open_pipe = nullptr;
    seam.wait_pipe = nullptr;
    seam.forced_error = 0;
    seam.check_agent = [](Vexo::detail::PipeHandle, Vexo::detail::AgentAccount* agent) {
        agent->trusted = false;
        std::snprintf(agent->text, sizeof agent->text, "mallory (uid 1234)");
    };
    ASSERT_EQ(AgentConnect::vexoConnect(), 4u);
    EXPECT_EQ(AgentConnect::vexoGetConnectError(account, sizeof account),
              Vexo::detail::kErrorAccessDenied);
    EXPECT_STREQ(account, "mallory (uid 1234)");
    // Room for the seven letters of "mallory" and the NUL: a longer text is cut to fit and still
    // terminated.
    char short_room[8];
    EXPECT_EQ(AgentConnect::vexoGetConnectError(short_room, sizeof short_room),
              Vexo::detail::kErrorAccessDenied);
    EXPECT_STREQ(short_room, "mallory");

    // A successful connect must clear both the number and the account text that the refusal left.
    seam.check_agent = nullptr;
    traces();
    ASSERT_EQ(AgentConnect::vexoConnect(), 0u);
    EXPECT_EQ(AgentConnect::vexoGetConnectError(account, sizeof account), 0u);
    EXPECT_STREQ(account, "");
    EXPECT_EQ(traces(), Messages{kConnectRequest});  // asking traces nothing
}

TEST_F(ConnectAndDisconnect, ModeFailureKeepsTheHandleForTheNextConnectAndTheLastDisconnect) {
    FakeAgent& agent = start_agent();
    PlatformSeam seam;
    // The open succeeds and only the step after it fails, which gives 5 instead of 4 and, unlike a
    // failed open, leaves an open handle behind.
    seam.set_message_mode = [](Vexo::detail::PipeHandle) { return false; };

    EXPECT_EQ(AgentConnect::vexoConnect(), 5u);
    EXPECT_EQ(traces(), (Messages{kConnectRequest, "SetNamedPipeHandleState failed. \n"}));
    void* kept = Internals::pipe();
    EXPECT_TRUE(is_open(kept));
    EXPECT_EQ(AgentConnect::vexoGetNumberOfClients(), 0u);

    // Counted like a connected handle; the mode is not set again.
    seam.set_message_mode = [](Vexo::detail::PipeHandle) {
        ADD_FAILURE() << "message mode set again";
        return true;
    };
    // The failed connect was not counted, so this one takes the count from 0 to 1, by the path
    // that otherwise serves second clients; hence the trace of outstanding clients.
    EXPECT_EQ(AgentConnect::vexoConnect(), 0u);
    EXPECT_EQ(traces(), (Messages{kConnectRequest, "Outstanding clients = 1.\n"}));
    EXPECT_EQ(Internals::pipe(), kept);
    EXPECT_EQ(seam.opens, 1);
    EXPECT_EQ(AgentConnect::vexoRestoreDefaults(), kResultWithoutMessageMode);
    EXPECT_EQ(agent.connections(), 1);

    // A single disconnect brings the count back to 0 and closes the kept handle, so the failed
    // connect needs no disconnect of its own.
    EXPECT_EQ(AgentConnect::vexoDisconnect(), 0u);
    EXPECT_EQ(seam.closes, 1);
    EXPECT_EQ(Internals::pipe(), nullptr);
}

TEST_F(ConnectAndDisconnect, TheLastOfTwoDisconnectsCloses) {
    start_agent();
    ASSERT_EQ(AgentConnect::vexoConnect(), 0u);
    ASSERT_EQ(AgentConnect::vexoConnect(), 0u);
    traces();
    // Created after both connects, so its counts cover the disconnects alone.
    PlatformSeam seam;

    EXPECT_EQ(AgentConnect::vexoDisconnect(), 0u);
    EXPECT_EQ(traces(), Messages{"Still has 1 client(s), don't close the pipe.\n"});
    EXPECT_TRUE(is_open(Internals::pipe()));
    EXPECT_EQ(seam.closes, 0);

    EXPECT_EQ(AgentConnect::vexoDisconnect(), 0u);
    EXPECT_EQ(traces(), Messages{"No more client, so close the pipe.\n"});
    // Null, not the invalid handle: the state is the one before the first connect.
    EXPECT_EQ(Internals::pipe(), nullptr);
    EXPECT_EQ(AgentConnect::vexoGetNumberOfClients(), 0u);
    EXPECT_EQ(seam.closes, 1);

    // Closed for real: exchanges fail until the next connect.
    EXPECT_EQ(AgentConnect::vexoRestoreDefaults(), 1u);
}

// The count is unsigned, so one below 0 is 4294967295, printed as -1. As that is not zero, the
// disconnect takes the path of remaining clients and leaves the pipe alone.
TEST_F(ConnectAndDisconnect, DisconnectBelowZeroWrapsAndClosesNothing) {
    start_agent();
    PlatformSeam seam;
    EXPECT_EQ(AgentConnect::vexoDisconnect(), 0u);
    EXPECT_EQ(AgentConnect::vexoGetNumberOfClients(), 4294967295u);
    EXPECT_EQ(traces(), Messages{"Still has -1 client(s), don't close the pipe.\n"});
    EXPECT_EQ(seam.closes, 0);
}

TEST_F(ConnectAndDisconnect, ClientCountNeedsNoPipeAndTracesNothing) {
    Internals::set_clients(7);
    EXPECT_EQ(AgentConnect::vexoGetNumberOfClients(), 7u);
    // With no agent started this connect fails, and the count of 7 must come through it unchanged.
    EXPECT_EQ(AgentConnect::vexoConnect(), 4u);
    traces();
    EXPECT_EQ(AgentConnect::vexoGetNumberOfClients(), 7u);
    EXPECT_TRUE(traces().empty());
}

TEST_F(ConnectAndDisconnect, ConnectAfterTheLastDisconnectOpensAgain) {
    FakeAgent& agent = start_agent();
    // Each round must take the count from 0 to 1 and back. A client left over from one round would
    // keep the pipe open, and the agent would then see fewer than three connections.
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(AgentConnect::vexoConnect(), 0u);
        EXPECT_EQ(AgentConnect::vexoRestoreDefaults(), 0u);
        ASSERT_EQ(AgentConnect::vexoDisconnect(), 0u);
    }
    EXPECT_EQ(agent.connections(), 3);
}

}  // namespace
}  // namespace vexo_test
