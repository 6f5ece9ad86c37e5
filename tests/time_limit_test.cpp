// The exchange time limit, which a caller opts in to: with it, an agent that
// answers too late makes every form of every operation fail with
// VEXO_CONFIG_STATUS_TIMEOUT (7), the getter's failure value or an empty
// text, traced as a failed transaction; the late answer is never taken by a
// later exchange. Without it, the same agent's answer is taken.
//
// Every form meets the time-out at the platform seam, where the transaction
// fails with the platform's time-out error as the transport's does. A real
// limit against an agent that holds its answer until the client has given up
// cuts one exchange of each of the library's paths: a 20-byte get and put,
// and gets and puts in blocks of their own.
#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX  // the C++ runtime of mingw-w64 may have defined it
#define NOMINMAX
#endif
#include <windows.h>
#endif

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <type_traits>

#include <vexo/vexo.h>

#include "tests/support/held_answer.h"
#include "tests/support/library_fixture.h"
#include "tests/support/operation_oracle.h"
#include "tests/support/operation_probes.h"
#include "tests/support/platform_seam.h"

namespace vexo_test {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using Vexo::VEXO_CONFIG_STATUS_TIMEOUT;

// An answer later than kLimitMs, for an exchange without that limit.
constexpr milliseconds kLate{3 * kLimitMs};
// How far beyond its limit a cut exchange may end here: far more than the
// library takes (the benchmark measures that), but short of the held
// answer's longest hold, so that an exchange that misses its limit shows.
constexpr milliseconds kGenerousOvershoot{10000};

// Instances enough for a connection per cut exchange while the agent still
// serves the ones given up before.
constexpr int kInstances = 12;

// An answer the library must never take for its own: the item's payload
// filled with a mark.
Reply late_answer(const Probe& probe) {
    return Reply::ok(probe.item, Bytes(static_cast<size_t>(probe.answer_payload()), 0x5A));
}

// How long the operation's call alone took.
class TimedCall : public AroundCall {
  public:
    void before() override { start_ = Clock::now(); }
    void after() override { took_ = Clock::now() - start_; }
    Clock::duration took() const { return took_; }

  private:
    Clock::time_point start_;
    Clock::duration took_{};
};

// Until the agent's late answer is in the pipe of the library's connection,
// unread. On POSIX the library has shut its socket down at the time-out, so
// no answer can arrive on it.
void await_late_answer_on_connection() {
#if defined(_WIN32)
    const auto pipe = static_cast<HANDLE>(Internals::pipe());
    DWORD waiting = 0;
    while (::PeekNamedPipe(pipe, nullptr, 0, nullptr, &waiting, nullptr) && waiting == 0) {
        ::Sleep(1);
    }
    EXPECT_GT(waiting, 0u) << "the late answer never arrived, error " << ::GetLastError();
#endif
}

class TimeLimit : public LibraryTest {
  protected:
    FakeAgent& connected_agent_of_instances() {
        FakeAgent& agent = start_agent(kInstances);
        EXPECT_EQ(AgentConnect::vexoConnect(), 0u);
        traces();
        return agent;
    }
};

TEST_F(TimeLimit, ReadsBackAsSetInCppAndC) {
    EXPECT_EQ(AgentConnect::vexoGetExchangeTimeout(), 0u);
    EXPECT_EQ(vexo_get_exchange_timeout(), 0u);
    for (const uint32_t limit : {kLimitMs, 1u, 0xFFFFFFFFu, 0u}) {
        EXPECT_EQ(AgentConnect::vexoSetExchangeTimeout(limit), 0u);
        EXPECT_EQ(AgentConnect::vexoGetExchangeTimeout(), limit);
        EXPECT_EQ(vexo_get_exchange_timeout(), limit);
    }
    EXPECT_EQ(vexo_set_exchange_timeout(kLimitMs), 0u);
    EXPECT_EQ(AgentConnect::vexoGetExchangeTimeout(), kLimitMs);
    EXPECT_TRUE(traces().empty());
}

TEST_F(TimeLimit, EveryFormFailsOnATimeOutAndTheNextExchangeGetsItsOwnAnswer) {
    FakeAgent& agent = connected_agent_of_instances();
    ASSERT_EQ(AgentConnect::vexoSetExchangeTimeout(kPatientLimitMs), 0u);
    PlatformSeam seam;
    for (const auto& probe : all_probes()) {
        const size_t asked = agent.requests().size();
        agent.script({late_answer(*probe)});
        seam.time_out_next();
        EXPECT_EQ(probe->check(Expected::failure(VEXO_CONFIG_STATUS_TIMEOUT)), "") << probe->name;
        EXPECT_EQ(traces(), Messages{transact_failed(kErrorTimedOut)}) << probe->name;
        const std::vector<Bytes> requests = agent.requests();
        ASSERT_EQ(requests.size(), asked + 1) << probe->name;
        EXPECT_EQ(requests.back(), probe->request()) << probe->name;

        EXPECT_EQ(probe->check(default_answer(*probe)), "") << probe->name << ", next exchange";
        EXPECT_TRUE(traces().empty()) << probe->name;
    }
    EXPECT_EQ(seam.transactions, 2 * static_cast<int>(all_probes().size()));
}

// The limit reaches the platform as the transaction's own: every form gives
// its transaction the limit in force, none included.
TEST_F(TimeLimit, EveryFormGivesItsTransactionTheLimitInForce) {
    connected_agent_of_instances();
    PlatformSeam seam;
    for (const uint32_t limit : {kPatientLimitMs, 0u, kPatientLimitMs + 1}) {
        ASSERT_EQ(vexo_set_exchange_timeout(limit), 0u);
        for (const auto& probe : all_probes()) {
            seam.last_limit_ms = limit + 7;  // a value no transaction is given
            EXPECT_EQ(probe->check(default_answer(*probe)), "") << probe->name;
            EXPECT_EQ(seam.last_limit_ms, limit) << probe->name << ", limit " << limit;
        }
    }
    EXPECT_EQ(seam.transactions, 3 * static_cast<int>(all_probes().size()));
    EXPECT_TRUE(traces().empty());
}

// A real limit cuts one form of each of the library's paths while the agent
// holds the answer: a get and a put in the 20-byte records, a record get and
// a text get in a receive block, a record put in a request block.
TEST_F(TimeLimit, ARealLimitCutsTheExchangeOfEachPathAndTheNextOneGetsItsOwnAnswer) {
    FakeAgent& agent = connected_agent_of_instances();
    int connections = 1;  // the connect's
    for (const Family family : {Family::ScalarGet, Family::ScalarPut, Family::RecordGet,
                                Family::TextObjectGet, Family::RecordPut}) {
        const Probe& probe = *probes_of(family).front();
        ASSERT_EQ(AgentConnect::vexoSetExchangeTimeout(kLimitMs), 0u);
        {
            HeldAnswer held(agent, late_answer(probe));
            TimedCall call;
            EXPECT_EQ(probe.check(Expected::failure(VEXO_CONFIG_STATUS_TIMEOUT), call), "")
                << probe.name;
            // The limit was waited out, give or take the rounding of its clocks,
            // and the exchange ended without waiting for the answer.
            EXPECT_GE(call.took(), milliseconds(kLimitMs - kLimitMs / 32)) << probe.name;
            EXPECT_LT(call.took(), milliseconds(kLimitMs) + kGenerousOvershoot) << probe.name;
            EXPECT_TRUE(held.await_request()) << probe.name;
        }
        EXPECT_EQ(traces(), Messages{transact_failed(kErrorTimedOut)}) << probe.name;
        EXPECT_EQ(agent.requests().back(), probe.request()) << probe.name;

        ASSERT_EQ(AgentConnect::vexoSetExchangeTimeout(kPatientLimitMs), 0u);
        EXPECT_EQ(probe.check(default_answer(probe)), "") << probe.name << ", next exchange";
        EXPECT_TRUE(traces().empty()) << probe.name;
        EXPECT_EQ(agent.connections(), ++connections) << probe.name << ": a connection of its own";
    }
    EXPECT_EQ(AgentConnect::vexoGetNumberOfClients(), 1u);
}

TEST_F(TimeLimit, EveryCheckedReadReturnsTimeoutAndLeavesItsOutput) {
    FakeAgent& agent = connected_agent_of_instances();
    ASSERT_EQ(AgentConnect::vexoSetExchangeTimeout(kPatientLimitMs), 0u);
    PlatformSeam seam;
    const OperationOracle& oracle = operations();
    for (const ScalarGetRow& row : oracle.scalar_gets) {
        agent.script({Reply::ok(row.item, le32(7))});
        seam.time_out_next();
        uint32_t value = 0xA5A5A5A5;
        EXPECT_EQ(row.checked(&value), uint32_t{VEXO_CONFIG_STATUS_TIMEOUT}) << row.name;
        EXPECT_EQ(value, 0xA5A5A5A5u) << row.name;
    }
    for (const TextGetRow& row : oracle.text_gets) {
        agent.script({Reply::ok(row.item, wide_text(u"late"))});
        seam.time_out_next();
        std::string text = "kept";
        EXPECT_EQ(row.checked(row.value, &text), uint32_t{VEXO_CONFIG_STATUS_TIMEOUT}) << row.name;
        EXPECT_EQ(text, "kept") << row.name;
    }
    oracle.visit_record_gets([&](const auto& rows) {
        for (const auto& row : rows) {
            using Record = typename std::decay_t<decltype(row)>::Record;
            agent.script({Reply::ok(row.item, Bytes(sizeof(Record), 0x5A))});
            seam.time_out_next();
            Record record;
            std::memset(&record, 0xA5, sizeof record);
            const Record before = record;
            EXPECT_EQ(row.checked_record(&record), uint32_t{VEXO_CONFIG_STATUS_TIMEOUT})
                << row.name;
            EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0) << row.name;
        }
    });
    // The C functions are the checked reads.
    agent.script({Reply::ok(VEXO_CONFIG_ID_DUSK_MINUTES, le32(7))});
    seam.time_out_next();
    uint32_t minutes = 0xA5A5A5A5;
    EXPECT_EQ(vexo_get_dusk_minutes(&minutes), uint32_t{VEXO_CONFIG_STATUS_TIMEOUT});
    EXPECT_EQ(minutes, 0xA5A5A5A5u);
    agent.script({Reply::ok(VEXO_CONFIG_ID_DUSK_MINUTES)});
    seam.time_out_next();
    EXPECT_EQ(vexo_set_dusk_minutes(1320), uint32_t{VEXO_CONFIG_STATUS_TIMEOUT});
    EXPECT_EQ(agent.requests().size(), static_cast<size_t>(seam.transactions));
}

// The late answer arrives while the library waits for nothing; the next
// exchange, on the same item, still gets the answer to its own request.
TEST_F(TimeLimit, ALateAnswerThatHasArrivedIsNeverTaken) {
    FakeAgent& agent = connected_agent_of_instances();
    ASSERT_EQ(AgentConnect::vexoSetExchangeTimeout(kLimitMs), 0u);
    {
        HeldAnswer held(agent, Reply::ok(VEXO_CONFIG_ID_DUSK_MINUTES, le32(1111)));
        EXPECT_EQ(AgentConnect::vexoGetDuskMinutes(), 0xFFFFFFFFu);
        EXPECT_EQ(traces(), Messages{transact_failed(kErrorTimedOut)});
        EXPECT_TRUE(held.await_request());
    }
    await_late_answer_on_connection();

    ASSERT_EQ(AgentConnect::vexoSetExchangeTimeout(kPatientLimitMs), 0u);
    agent.script({Reply::ok(VEXO_CONFIG_ID_DUSK_MINUTES, le32(2222))});
    EXPECT_EQ(AgentConnect::vexoGetDuskMinutes(), 2222u);
    ASSERT_EQ(AgentConnect::vexoSetExchangeTimeout(0), 0u);
    agent.script({Reply::ok(VEXO_CONFIG_ID_DUSK_MINUTES, le32(3333))});
    EXPECT_EQ(AgentConnect::vexoGetDuskMinutes(), 3333u);
    EXPECT_TRUE(traces().empty());
    EXPECT_EQ(agent.requests().size(), 3u);
    EXPECT_EQ(AgentConnect::vexoGetNumberOfClients(), 1u);
}

// Without a limit, or with one longer than the agent takes, the late answer
// is the answer.
TEST_F(TimeLimit, WithoutALimitOrWithALongerOneTheLateAnswerIsTaken) {
    FakeAgent& agent = connected_agent_of_instances();
    for (const uint32_t limit : {0u, kPatientLimitMs}) {
        ASSERT_EQ(AgentConnect::vexoSetExchangeTimeout(limit), 0u);
        agent.script({Reply::ok(VEXO_CONFIG_ID_DUSK_MINUTES, le32(1111)).after(kLate)});
        const Clock::time_point start = Clock::now();
        EXPECT_EQ(AgentConnect::vexoGetDuskMinutes(), 1111u) << limit;
        EXPECT_GE(Clock::now() - start, kLate - milliseconds(50)) << limit;
        agent.script({Reply::ok(VEXO_CONFIG_ID_DAWN_MINUTES, le32(2222)).after(kLate)});
        EXPECT_EQ(AgentConnect::vexoGetDawnMinutes(), 2222u) << limit;
    }
    EXPECT_TRUE(traces().empty());
    EXPECT_EQ(agent.connections(), 1);
}

// An exchange without a connection fails as it does without a limit.
TEST_F(TimeLimit, WithoutAConnectionTheExchangeFailsAsBefore) {
    ASSERT_EQ(AgentConnect::vexoSetExchangeTimeout(kLimitMs), 0u);
    EXPECT_EQ(AgentConnect::vexoEnable(), 1u);
    EXPECT_EQ(traces(), Messages{transact_failed(kErrorInvalidHandle)});
}

}  // namespace
}  // namespace vexo_test
