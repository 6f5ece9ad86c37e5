// A connection that outlives its agent: once the agent has broken the pipe
// (it went, or it restarted on the same endpoint) or a time-out has given the
// connection up, the exchange that meets it fails as before, nothing is sent
// again, and the next exchange opens the endpoint anew under the same handle
// value, with the client count unchanged, so that a caller that stays
// connected for days goes on working once the agent is itself again.
//
// Each thread notes why its latest failed exchange failed, for the bindings
// to tell a broken pipe from an answer that failed the exchange.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include <vexo/vexo.h>

#include "tests/support/held_answer.h"
#include "tests/support/library_fixture.h"

namespace vexo_test {
namespace {

// The errors of an exchange on a pipe that the agent broke.
#if defined(_WIN32)
// BROKEN_PIPE, NO_DATA, PIPE_NOT_CONNECTED, and BAD_PIPE, as Wine reports a
// pipe whose server has gone.
const int32_t kBrokenPipeErrors[] = {109, 232, 233, 230};
#else
const int32_t kBrokenPipeErrors[] = {32, 104,
                                     107};  // EPIPE (end of file too), ECONNRESET, ENOTCONN
#endif

bool is_broken_pipe_trace(const Messages& messages) {
    return messages.size() == 1 &&
           std::any_of(std::begin(kBrokenPipeErrors), std::end(kBrokenPipeErrors),
                       [&](int32_t error) { return messages[0] == transact_failed(error); });
}

// The answers that fail an exchange the agent answered, each with its call.
struct AnsweredFailure {
    const char* name;
    Reply answer;
    std::function<uint32_t()> call;
};

uint32_t get_dusk_minutes() {
    uint32_t minutes = 0;
    return vexo_get_dusk_minutes(&minutes);
}

const AnsweredFailure kAnsweredFailures[] = {
    {"a refusal", Reply::answer(VEXO_CONFIG_ID_DUSK_MINUTES, 1), get_dusk_minutes},
    {"an answer for another item", Reply::ok(VEXO_CONFIG_ID_DAWN_MINUTES, le32(420)),
     get_dusk_minutes},
    {"an answer shorter than its header", Reply::raw(Bytes(8, 0)),
     [] { return vexo_set_dusk_minutes(1320); }},
    {"a record without its whole payload", Reply::ok(VEXO_CONFIG_ID_LAST_CYCLE, Bytes(10, 0x5A)),
     [] {
         vexo_cycle_data cycle;
         return vexo_get_last_cycle(&cycle);
     }},
    {"a text without its end", Reply::ok(VEXO_CONFIG_ID_ERROR_STRING, Bytes(10, 0x41)),
     [] {
         char text[VEXO_TEXT_SIZE];
         return vexo_get_error_string_by_code(1, text, sizeof text);
     }},
};

class BrokenConnection : public LibraryTest, public ::testing::WithParamInterface<uint32_t> {
  protected:
    void SetUp() override {
        LibraryTest::SetUp();
        ASSERT_EQ(AgentConnect::vexoSetExchangeTimeout(GetParam()), 0u);
    }

    // The agent closes the connection of the calling thread's next exchange,
    // which fails (1) with the traced error of a broken pipe noted as the
    // thread's.
    void expect_broken_pipe_noted(FakeAgent& agent) {
        agent.script({Reply::close()});
        EXPECT_EQ(vexo_enable(), 1u);
        const uint32_t noted = vexo_get_transaction_error();
        EXPECT_EQ(traces(), Messages{transact_failed(static_cast<int32_t>(noted))});
        EXPECT_EQ(std::count(std::begin(kBrokenPipeErrors), std::end(kBrokenPipeErrors),
                             static_cast<int32_t>(noted)),
                  1)
            << noted;
    }
};

// Stopped, then started again on the same endpoint.
TEST_P(BrokenConnection, AnAgentThatRestartsIsReachedAgainByTheNextExchange) {
    FakeAgent& first = connected_agent();
    first.script({Reply::ok(VEXO_CONFIG_ID_DUSK_MINUTES, le32(1111))});
    EXPECT_EQ(AgentConnect::vexoGetDuskMinutes(), 1111u);
    const void* const handle = Internals::pipe();

    stop_agent();
    EXPECT_EQ(AgentConnect::vexoGetDuskMinutes(), 0xFFFFFFFFu);
    const Messages broken = traces();
    EXPECT_TRUE(is_broken_pipe_trace(broken)) << ::testing::PrintToString(broken);
    // While the agent is away, each exchange tries to open its endpoint.
    EXPECT_EQ(AgentConnect::vexoSetDawnMinutes(420), 1u);
    EXPECT_EQ(traces(), Messages{transact_failed(kErrorNoEndpoint)});

    FakeAgent& second = start_agent();
    second.script({Reply::ok(VEXO_CONFIG_ID_DUSK_MINUTES, le32(2222))});
    EXPECT_EQ(AgentConnect::vexoGetDuskMinutes(), 2222u);
    EXPECT_EQ(AgentConnect::vexoSetDawnMinutes(420), 0u);
    EXPECT_TRUE(traces().empty());
    EXPECT_EQ(second.requests(),
              (std::vector<Bytes>{
                  request_bytes(VEXO_CONFIG_ID_DUSK_MINUTES, VEXO_CONFIG_DIR_GET),
                  request_bytes(VEXO_CONFIG_ID_DAWN_MINUTES, VEXO_CONFIG_DIR_PUT, le32(420))}));
    EXPECT_EQ(second.connections(), 1);
    EXPECT_EQ(Internals::pipe(), handle);
    EXPECT_EQ(AgentConnect::vexoGetNumberOfClients(), 1u);
}

// The agent closes the connection instead of answering: the request is not
// sent again, and the next exchange has a connection of its own.
TEST_P(BrokenConnection, AConnectionTheAgentClosedIsReplacedByTheNextExchange) {
    FakeAgent& agent = start_agent(2);
    ASSERT_EQ(AgentConnect::vexoConnect(), 0u);
    traces();
    agent.script({Reply::close(), Reply::ok(VEXO_CONFIG_ID_DUSK_MINUTES, le32(3333))});
    EXPECT_EQ(AgentConnect::vexoEnable(), 1u);
    const Messages broken = traces();
    EXPECT_TRUE(is_broken_pipe_trace(broken)) << ::testing::PrintToString(broken);
    ASSERT_EQ(agent.requests().size(), 1u);

    EXPECT_EQ(AgentConnect::vexoGetDuskMinutes(), 3333u);
    EXPECT_TRUE(traces().empty());
    EXPECT_EQ(agent.requests(),
              (std::vector<Bytes>{
                  request_bytes(VEXO_CONFIG_ID_ENABLE_STATE, VEXO_CONFIG_DIR_PUT, le32(1)),
                  request_bytes(VEXO_CONFIG_ID_DUSK_MINUTES, VEXO_CONFIG_DIR_GET)}));
    EXPECT_EQ(agent.connections(), 2);
    EXPECT_EQ(AgentConnect::vexoGetNumberOfClients(), 1u);
}

// After a broken pipe, an exchange that fails on the agent's answer notes 0:
// whatever came before on the thread, the value read after a failure is that
// failure's.
TEST_P(BrokenConnection, TheThreadNotesTheErrorOfItsLatestFailedExchange) {
    FakeAgent& agent = start_agent(2);
    ASSERT_EQ(AgentConnect::vexoConnect(), 0u);
    traces();
    for (const AnsweredFailure& failure : kAnsweredFailures) {
        expect_broken_pipe_noted(agent);
        agent.script({Reply::ok(VEXO_CONFIG_ID_DUSK_MINUTES, le32(1111)), failure.answer});
        EXPECT_EQ(get_dusk_minutes(), 0u) << failure.name;
        EXPECT_EQ(failure.call(), 1u) << failure.name;
        EXPECT_EQ(vexo_get_transaction_error(), 0u) << failure.name;
        EXPECT_TRUE(traces().empty()) << failure.name;
    }
    EXPECT_EQ(agent.requests().size(), 3 * std::size(kAnsweredFailures));
}

// Each thread reads its own exchanges' failures, never another thread's.
TEST_P(BrokenConnection, EachThreadNotesItsOwnFailedExchanges) {
    FakeAgent& agent = start_agent(2);
    ASSERT_EQ(AgentConnect::vexoConnect(), 0u);
    traces();
    expect_broken_pipe_noted(agent);
    const uint32_t broken = vexo_get_transaction_error();

    uint32_t noted_first = 1;
    std::thread([&] {
        noted_first = vexo_get_transaction_error();
        agent.script({Reply::answer(VEXO_CONFIG_ID_DUSK_MINUTES, 1)});
        EXPECT_EQ(get_dusk_minutes(), 1u);
    }).join();
    EXPECT_EQ(noted_first, 0u) << "a new thread has had no failed exchange";
    EXPECT_EQ(vexo_get_transaction_error(), broken) << "another thread's answered failure";

    agent.script({Reply::answer(VEXO_CONFIG_ID_DUSK_MINUTES, 1)});
    EXPECT_EQ(get_dusk_minutes(), 1u);
    std::thread([&] { expect_broken_pipe_noted(agent); }).join();
    EXPECT_EQ(vexo_get_transaction_error(), 0u) << "another thread's broken pipe";
}

INSTANTIATE_TEST_SUITE_P(Limits, BrokenConnection, ::testing::Values(0u, kPatientLimitMs),
                         [](const ::testing::TestParamInfo<uint32_t>& info) {
                             return info.param == 0 ? std::string("WithoutALimit")
                                                    : std::string("WithinALimit");
                         });

class GivenUpConnection : public LibraryTest {};

// An agent that serves one instance at a time has none for a new open while
// the connection given up at the time-out holds it: that connection goes
// before the pipe is opened anew, and the agent, once it serves again, is
// reached.
TEST_F(GivenUpConnection, FreesTheAgentsOnlyInstanceForTheNextOpen) {
    FakeAgent& agent = start_agent(1);
    ASSERT_EQ(AgentConnect::vexoConnect(), 0u);
    traces();
    ASSERT_EQ(AgentConnect::vexoSetExchangeTimeout(kLimitMs), 0u);
    {
        HeldAnswer held(agent, Reply::ok(VEXO_CONFIG_ID_DUSK_MINUTES, le32(1111)));
        EXPECT_EQ(AgentConnect::vexoGetDuskMinutes(), 0xFFFFFFFFu);
        EXPECT_TRUE(held.await_request());
    }
    EXPECT_EQ(traces(), Messages{transact_failed(kErrorTimedOut)});

    ASSERT_EQ(AgentConnect::vexoSetExchangeTimeout(kPatientLimitMs), 0u);
    agent.script({Reply::ok(VEXO_CONFIG_ID_DAWN_MINUTES, le32(2222))});
    const uint32_t dawn = AgentConnect::vexoGetDawnMinutes();
    if (dawn != 2222u) {
        // The open came before the agent had taken its instance back.
        EXPECT_EQ(dawn, 0xFFFFFFFFu);
        EXPECT_EQ(traces(), Messages{transact_failed(231)});
        ASSERT_TRUE(agent.await_free_instance()) << "the agent's instance is still held";
        EXPECT_EQ(AgentConnect::vexoGetDawnMinutes(), 2222u);
    }
    EXPECT_TRUE(traces().empty());
    EXPECT_EQ(agent.connections(), 2);
    EXPECT_EQ(AgentConnect::vexoGetNumberOfClients(), 1u);
}

}  // namespace
}  // namespace vexo_test
