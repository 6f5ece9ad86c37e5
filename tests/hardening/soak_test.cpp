// Long runs against an agent in another process: exchanges on one connection,
// and connect/exchange/disconnect cycles. Neither may leave a descriptor, a
// heap block or resident memory behind. Sizes come from SOAK_EXCHANGES and
// SOAK_CYCLES; SOAK_RSS_SLACK_KB bounds the growth of resident memory.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "tests/hardening/agent_process.h"
#include "tests/hardening/hardening_fixture.h"
#include "tests/hardening/process_resources.h"
#include "tests/support/allocation_hooks.h"

namespace vexo_test {
namespace {

long setting(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atol(text) : fallback;
}

// What the process holds, taken after a warm-up and again at the end.
struct Holdings {
    size_t descriptors = open_descriptors().size();
    long resident_kb = resident_kilobytes();
    long live_blocks = live_blocks_of_this_thread();
};

class Soak : public ::testing::Test {
  protected:
    void SetUp() override { reset_library(); }
    void TearDown() override { reset_library(); }

    // Runs `count` steps after a warm-up of `warm_up`, then compares holdings.
    template <typename Step>
    void run(const char* what, long count, long warm_up, Step step) {
        for (long i = 0; i < warm_up; ++i) ASSERT_TRUE(step(i)) << what << " warm-up " << i;
        const Holdings start;
        const auto began = std::chrono::steady_clock::now();
        long failures = 0;
        for (long i = 0; i < count; ++i) failures += step(i) ? 0 : 1;
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
        const Holdings end;

        std::printf(
            "soak: %ld %s in %.1f s (%.0f/s), %ld failed; descriptors %zu -> %zu, "
            "VmRSS %ld -> %ld kB, live heap blocks %ld -> %ld\n",
            count, what, took.count(), count / took.count(), failures, start.descriptors,
            end.descriptors, start.resident_kb, end.resident_kb, start.live_blocks,
            end.live_blocks);
        EXPECT_EQ(failures, 0);
        EXPECT_EQ(end.descriptors, start.descriptors);
        EXPECT_EQ(end.live_blocks, start.live_blocks);
        EXPECT_LE(end.resident_kb - start.resident_kb, setting("SOAK_RSS_SLACK_KB", 1024));
    }

    const std::vector<std::unique_ptr<Probe>>& probes_ = all_probes();
    bool exchange(long i) {
        const Probe& probe = *probes_[static_cast<size_t>(i) % probes_.size()];
        return probe.check(default_answer(probe)).empty();
    }
};

TEST_F(Soak, ExchangesOnOneConnection) {
    AgentProcess agent(AgentProcess::Behaviour::Answer);
    ASSERT_EQ(AgentConnect::vexoConnect(), 0u);
    run("exchanges", setting("SOAK_EXCHANGES", 1000000), 10000,
        [this](long i) { return exchange(i); });
    EXPECT_EQ(AgentConnect::vexoDisconnect(), 0u);
}

TEST_F(Soak, ConnectExchangeDisconnectCycles) {
    AgentProcess agent(AgentProcess::Behaviour::Answer);
    run("connect/disconnect cycles", setting("SOAK_CYCLES", 100000), 1000, [this](long i) {
        const bool connected = AgentConnect::vexoConnect() == 0;
        const bool answered = connected && exchange(i);
        AgentConnect::vexoDisconnect();
        return answered && AgentConnect::vexoGetNumberOfClients() == 0 &&
               Internals::pipe() == nullptr;
    });
}

}  // namespace
}  // namespace vexo_test
