// Every allocation of an exchange failing in turn, for every operation.
#include <gtest/gtest.h>

#include "tests/hardening/hardening_fixture.h"
#include "tests/support/allocation_hooks.h"

namespace vexo_test {
namespace {

// Counts the allocations of the operation's call and, when asked, makes the
// one with the given index fail.
class AllocationsOfTheCall : public AroundCall {
  public:
    explicit AllocationsOfTheCall(long failing = -1) : failing_(failing) {}
    void before() override {
        start_ = allocations_on_this_thread();
        fail_allocation_on_this_thread(failing_);
    }
    void after() override {
        fail_allocation_on_this_thread(-1);
        made_ = allocations_on_this_thread() - start_;
    }
    size_t made() const { return made_; }

  private:
    long failing_;
    size_t start_ = 0;
    size_t made_ = 0;
};

class AllocationFailure : public FamilyTest {};

TEST_P(AllocationFailure, OfEachExchangeBlockReturnsOutOfMemoryWithNothingSentTracedOrLeaked) {
    FakeAgent& agent = connected_agent();
    for (const Probe* probe : probes()) {
        SCOPED_TRACE(probe->name);
        // Unhindered, the operation allocates exactly the blocks of its exchange.
        AllocationsOfTheCall unhindered;
        ASSERT_EQ(probe->check(default_answer(*probe), unhindered), "");
        EXPECT_EQ(unhindered.made(), static_cast<size_t>(probe->exchange_blocks()));
        const size_t sent = agent.requests().size();

        for (long failing = 0; failing < probe->exchange_blocks(); ++failing) {
            SCOPED_TRACE("failing allocation " + std::to_string(failing));
            const long live = live_blocks_of_this_thread();
            AllocationsOfTheCall failed(failing);
            EXPECT_EQ(
                probe->check(Expected::failure(Vexo::VEXO_CONFIG_STATUS_OUT_OF_MEMORY), failed),
                "");
            EXPECT_EQ(failed.made(), static_cast<size_t>(failing + 1));
            EXPECT_EQ(live_blocks_of_this_thread(), live);
            EXPECT_EQ(agent.requests().size(), sent);
            EXPECT_EQ(traces(), Messages{});
        }
        // An operation without blocks allocates nothing that could fail.
        if (probe->exchange_blocks() == 0) {
            AllocationsOfTheCall armed(0);
            EXPECT_EQ(probe->check(default_answer(*probe), armed), "");
        }
        // The connection carries on.
        EXPECT_EQ(probe->check(default_answer(*probe)), "");
    }
    EXPECT_EQ(traces(), Messages{});
}

INSTANTIATE_TEST_SUITE_P(Families, AllocationFailure, ::testing::ValuesIn(kFamilies),
                         family_test_name);

}  // namespace
}  // namespace vexo_test
