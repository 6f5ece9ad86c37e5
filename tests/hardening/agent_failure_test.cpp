// Agents that die, vanish or answer garbage: every operation fails cleanly,
// the connection stays usable where it can, a broken one is opened anew by
// the next exchange, and a new agent can be reached after the last
// disconnect.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cerrno>

#include <thread>

#include "tests/hardening/agent_process.h"
#include "tests/hardening/hardening_fixture.h"

namespace vexo_test {
namespace {

using Behaviour = AgentProcess::Behaviour;

class AgentTest : public LibraryTest {
  protected:
    // After the last disconnect, a connect reaches a new agent and the operation works.
    void expect_a_new_agent_is_reached(const Probe& probe) {
        EXPECT_EQ(AgentConnect::vexoDisconnect(), 0u);
        EXPECT_EQ(AgentConnect::vexoGetNumberOfClients(), 0u);
        FakeAgent& fresh = start_agent();
        // A failed ASSERT_EQ returns only from this helper, not from the test that called it. The
        // new agent has to be listening by now, hence the start before the connect.
        ASSERT_EQ(AgentConnect::vexoConnect(), 0u);
        EXPECT_EQ(probe.check(default_answer(probe)), "");
        // Exactly one request at the new agent proves that the operation went there and was sent
        // once.
        EXPECT_EQ(fresh.requests(), std::vector<Bytes>{probe.request()});
    }
};

struct DeathCase {
    const char* name;
    Behaviour behaviour;
};
void PrintTo(const DeathCase& death, std::ostream* out) {
    *out << death.name;
}

// Each operation family meets both kinds of death: the agent that kills itself on a request, and
// the one that hangs until the test kills it.
class AgentKilled : public AgentTest,
                    public ::testing::WithParamInterface<std::tuple<Family, DeathCase>> {};

TEST_P(AgentKilled, MidExchangeFailsWithoutSigpipeOrHangAndANewAgentIsReachedAfterwards) {
    const auto& [family, death] = GetParam();
    const Probe& probe = *probes_of(family).front();
    ::signal(SIGPIPE, SIG_DFL);  // a SIGPIPE would end the test process
    Watchdog watchdog(30);

    AgentProcess agent(death.behaviour);
    ASSERT_EQ(AgentConnect::vexoConnect(), 0u);
    traces();
    std::thread killer;
    if (death.behaviour == Behaviour::HangAfterRequest) {
        killer = std::thread([&agent] {
            agent.wait_for_request();
            agent.kill();
        });
    }
    EXPECT_EQ(probe.check(Expected::failure(Vexo::VEXO_CONFIG_STATUS_FAILED)), "");
    if (killer.joinable()) killer.join();
    const int status = agent.wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(traces(), Messages{transact_failed(kErrorAgentGone)});

    // The next exchange opens the endpoint anew, where nobody listens now.
    EXPECT_EQ(probe.check(Expected::failure(Vexo::VEXO_CONFIG_STATUS_FAILED)), "");
    EXPECT_EQ(traces(), Messages{transact_failed(ECONNREFUSED)});

    expect_a_new_agent_is_reached(probe);
}

INSTANTIATE_TEST_SUITE_P(
    Families, AgentKilled,
    ::testing::Combine(::testing::ValuesIn(kFamilies),
                       ::testing::Values(DeathCase{"KillsItself", Behaviour::DieAfterRequest},
                                         DeathCase{"IsKilled", Behaviour::HangAfterRequest})),
    [](const auto& info) {
        return std::string(family_name(std::get<0>(info.param))) + "_" +
               std::get<1>(info.param).name;
    });

class AgentClosesAtOnce : public AgentTest, public ::testing::WithParamInterface<Family> {};

TEST_P(AgentClosesAtOnce, FailsEveryOperationUntilANewAgentIsReached) {
    const std::vector<const Probe*> probes = probes_of(GetParam());
    ::signal(SIGPIPE, SIG_DFL);
    Watchdog watchdog(30);
    AgentProcess agent(Behaviour::CloseAtOnce);
    ASSERT_EQ(AgentConnect::vexoConnect(), 0u);
    const int status = agent.wait();  // it has accepted and closed
    EXPECT_TRUE(WIFEXITED(status));
    traces();

    // The first exchange finds the connection closed, the later ones nobody
    // listening when they open the endpoint anew.
    for (const Probe* probe : probes) {
        SCOPED_TRACE(probe->name);
        EXPECT_EQ(probe->check(Expected::failure(Vexo::VEXO_CONFIG_STATUS_FAILED)), "");
        EXPECT_EQ(traces(), Messages{transact_failed(probe == probes.front() ? kErrorAgentGone
                                                                             : ECONNREFUSED)});
    }
    expect_a_new_agent_is_reached(*probes.front());
}

INSTANTIATE_TEST_SUITE_P(Families, AgentClosesAtOnce, ::testing::ValuesIn(kFamilies),
                         family_test_name);

// A bad answer, what the operation yields for it, and then a good answer read
// in step: nothing of the bad answer is left to be taken for the next one. An
// empty packet counts as the agent closing the connection, so the good answer
// comes on a connection of its own.
struct GarbageCase {
    const char* name;
    // A function and not a fixed message, because the item and payload size differ from probe to
    // probe. The capacity is the longest message that the probe's operation accepts, so capacity +
    // 1 is the shortest one that is too long.
    Bytes (*answer)(const Probe& probe, size_t capacity);
    Expected (*expected)(const Probe& probe);
    int32_t traced_error;  // 0: nothing traced
};
void PrintTo(const GarbageCase& garbage, std::ostream* out) {
    *out << garbage.name;
}

Bytes filled(size_t size, uint8_t byte) {
    return Bytes(size, byte);
}
Bytes prefix(const Bytes& bytes, size_t size) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
}
size_t payload_of(const Probe& probe) {
    return static_cast<size_t>(probe.answer_payload());
}
Expected failed(const Probe&) {
    return Expected::failure(Vexo::VEXO_CONFIG_STATUS_FAILED);
}

// An empty message is received as length 0, which looks like a closed connection and so traces the
// same error. Eleven bytes are one short of the header and fail without a trace. An OK for the
// next item returns OK, yet counts as a failure because there is no data to hand out.
const GarbageCase kGarbage[] = {
    {"EmptyMessage", [](const Probe&, size_t) { return Bytes{}; }, failed, kErrorAgentGone},
    {"ShorterThanTheHeader", [](const Probe&, size_t) { return filled(11, 0); }, failed, 0},
    {"OversizedByOneByte", [](const Probe&, size_t capacity) { return filled(capacity + 1, 0); },
     failed, kErrorAnswerTooLong},
    {"OversizedByMuch", [](const Probe&, size_t) { return filled(60000, 0xEE); }, failed,
     kErrorAnswerTooLong},
    {"ForAnotherItem",
     [](const Probe& p, size_t) { return response_bytes(p.item + 1, 0, filled(payload_of(p), 7)); },
     [](const Probe&) { return Expected::failure(Vexo::VEXO_CONFIG_STATUS_OK); }, 0},
    {"UnknownStatus",
     [](const Probe& p, size_t) {
         return response_bytes(p.item, 0xDEADBEEF, filled(payload_of(p), 7));
     },
     [](const Probe&) { return Expected::failure(0xDEADBEEF); }, 0},
    {"HeaderOnly", [](const Probe& p, size_t) { return prefix(response_bytes(p.item, 0), 12); },
     [](const Probe& p) { return Expected::answered(filled(payload_of(p), 0)); }, 0},
    {"HalfThePayload",
     [](const Probe& p, size_t) {
         const Bytes whole = response_bytes(p.item, 0, filled(payload_of(p), 0x21));
         return prefix(whole, 12 + payload_of(p) / 2);
     },
     [](const Probe& p) {
         // The missing half reads as zeros. A 16-byte payload is sent as 12 + 8 = 20 bytes, and
         // the operation must see eight bytes of 0x21 followed by eight zeros.
         Bytes half = filled(payload_of(p) / 2, 0x21);
         half.resize(payload_of(p), 0);
         return Expected::answered(half);
     },
     0},
};

class AgentSendsGarbage : public LibraryTest, public ::testing::WithParamInterface<GarbageCase> {};

TEST_P(AgentSendsGarbage, EveryOperationReportsItAndTheNextAnswerIsReadInStep) {
    const GarbageCase& garbage = GetParam();
    FakeAgent& agent = connected_agent();
    for (const auto& owned : all_probes()) {
        const Probe& probe = *owned;
        SCOPED_TRACE(probe.name);
        const size_t capacity = message_size(payload_of(probe));
        const Bytes good = filled(payload_of(probe), 0x31);
        agent.script({Reply::raw(garbage.answer(probe, capacity)), Reply::ok(probe.item, good)});

        EXPECT_EQ(probe.check(garbage.expected(probe)), "");
        EXPECT_EQ(traces(), garbage.traced_error != 0
                                ? Messages{transact_failed(garbage.traced_error)}
                                : Messages{});
        EXPECT_EQ(probe.check(probe.direction == VEXO_CONFIG_DIR_GET ? Expected::answered(good)
                                                                     : Expected::answered({})),
                  "");
        EXPECT_EQ(traces(), Messages{});
    }
    const bool closes = garbage.traced_error == kErrorAgentGone;
    EXPECT_EQ(agent.connections(), 1 + (closes ? static_cast<int>(all_probes().size()) : 0));
}

INSTANTIATE_TEST_SUITE_P(Answers, AgentSendsGarbage, ::testing::ValuesIn(kGarbage),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vexo_test
