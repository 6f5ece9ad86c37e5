// The exchange time limit, which a caller opts in to: with it, an agent that
// answers too late makes every form of every operation fail within the
// limit with VEXO_CONFIG_STATUS_TIMEOUT (7), the getter's failure value or
// an empty text, traced as a failed transaction; the late answer is never
// taken by a later exchange. Without it, the same agent's answer is taken.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <type_traits>

#include <vexo/vexo.h>

#include "tests/support/library_fixture.h"
#include "tests/support/operation_oracle.h"
#include "tests/support/operation_probes.h"

namespace vexo_test {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using Vexo::VEXO_CONFIG_STATUS_TIMEOUT;

constexpr uint32_t kLimitMs = 200;
constexpr milliseconds kLate{1500};
// What a call cut by the limit may take at most.
constexpr milliseconds kCutWithin{1000};

// Instances enough for a connection per cut exchange while the agent still
// sits on the late answers of the ones before.
constexpr int kInstances = 12;

// An answer the next exchange must never take for its own: the item's
// payload filled with a mark.
Reply late_answer(const Probe& probe) {
    return Reply::ok(probe.item, Bytes(static_cast<size_t>(probe.answer_payload()), 0x5A))
        .after(kLate);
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

TEST_F(TimeLimit, EveryFormFailsWithinTheLimitAndTheNextExchangeGetsItsOwnAnswer) {
    FakeAgent& agent = connected_agent_of_instances();
    ASSERT_EQ(AgentConnect::vexoSetExchangeTimeout(kLimitMs), 0u);
    for (const auto& probe : all_probes()) {
        agent.script({late_answer(*probe)});
        const Clock::time_point start = Clock::now();
        EXPECT_EQ(probe->check(Expected::failure(VEXO_CONFIG_STATUS_TIMEOUT)), "") << probe->name;
        EXPECT_LT(Clock::now() - start, kCutWithin) << probe->name;
        EXPECT_EQ(traces(), Messages{transact_failed(kErrorTimedOut)}) << probe->name;

        EXPECT_EQ(probe->check(default_answer(*probe)), "") << probe->name << ", next exchange";
        EXPECT_TRUE(traces().empty()) << probe->name;
    }
}

TEST_F(TimeLimit, EveryCheckedReadReturnsTimeoutAndLeavesItsOutput) {
    FakeAgent& agent = connected_agent_of_instances();
    ASSERT_EQ(AgentConnect::vexoSetExchangeTimeout(kLimitMs), 0u);
    const OperationOracle& oracle = operations();
    for (const ScalarGetRow& row : oracle.scalar_gets) {
        agent.script({Reply::ok(row.item, le32(7)).after(kLate)});
        uint32_t value = 0xA5A5A5A5;
        EXPECT_EQ(row.checked(&value), uint32_t{VEXO_CONFIG_STATUS_TIMEOUT}) << row.name;
        EXPECT_EQ(value, 0xA5A5A5A5u) << row.name;
    }
    for (const TextGetRow& row : oracle.text_gets) {
        agent.script({Reply::ok(row.item, wide_text(u"late")).after(kLate)});
        std::string text = "kept";
        EXPECT_EQ(row.checked(row.value, &text), uint32_t{VEXO_CONFIG_STATUS_TIMEOUT}) << row.name;
        EXPECT_EQ(text, "kept") << row.name;
    }
    oracle.visit_record_gets([&](const auto& rows) {
        for (const auto& row : rows) {
            using Record = typename std::decay_t<decltype(row)>::Record;
            agent.script({Reply::ok(row.item, Bytes(sizeof(Record), 0x5A)).after(kLate)});
            Record record;
            std::memset(&record, 0xA5, sizeof record);
            const Record before = record;
            EXPECT_EQ(row.checked_record(&record), uint32_t{VEXO_CONFIG_STATUS_TIMEOUT})
                << row.name;
            EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0) << row.name;
        }
    });
    // The C functions are the checked reads.
    agent.script({Reply::ok(VEXO_CONFIG_ID_DUSK_MINUTES, le32(7)).after(kLate)});
    uint32_t minutes = 0xA5A5A5A5;
    EXPECT_EQ(vexo_get_dusk_minutes(&minutes), uint32_t{VEXO_CONFIG_STATUS_TIMEOUT});
    EXPECT_EQ(minutes, 0xA5A5A5A5u);
    agent.script({Reply::ok(VEXO_CONFIG_ID_DUSK_MINUTES).after(kLate)});
    EXPECT_EQ(vexo_set_dusk_minutes(1320), uint32_t{VEXO_CONFIG_STATUS_TIMEOUT});
}

// The late answer arrives while the library waits for nothing; the next
// exchange, on the same item, still gets the answer to its own request.
TEST_F(TimeLimit, ALateAnswerThatHasArrivedIsNeverTaken) {
    FakeAgent& agent = connected_agent_of_instances();
    ASSERT_EQ(AgentConnect::vexoSetExchangeTimeout(kLimitMs), 0u);
    agent.script({Reply::ok(VEXO_CONFIG_ID_DUSK_MINUTES, le32(1111)).after(kLate)});
    EXPECT_EQ(AgentConnect::vexoGetDuskMinutes(), 0xFFFFFFFFu);
    EXPECT_EQ(traces(), Messages{transact_failed(kErrorTimedOut)});
    std::this_thread::sleep_for(kLate + milliseconds(300));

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
    for (const uint32_t limit : {0u, 10000u}) {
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
