// Every setting operation of the operation oracle: its exact request and its
// result for each outcome.
#include <gtest/gtest.h>

#include "tests/support/allocation_hooks.h"
#include "tests/support/case_name.h"
#include "tests/support/library_fixture.h"
#include "tests/support/named_case.h"
#include "tests/support/operation_oracle.h"

namespace vexo_test {
namespace {

using namespace Vexo;

class Puts : public LibraryTest, public ::testing::WithParamInterface<ScalarPutRow> {};

TEST_P(Puts, SendOneTwentyByteRequestWithoutAllocating) {
    const ScalarPutRow& c = GetParam();
    FakeAgent& agent = connected_agent();
    // Counting starts once the agent is connected, so the setup is left out, and it is read before
    // `requests()` returns a vector that needs memory itself.
    AllocationCount count;
    EXPECT_EQ(c.call(), 0u);
    EXPECT_EQ(count.made(), 0u);
    ASSERT_EQ(agent.requests().size(), 1u);
    EXPECT_EQ(agent.requests()[0], request_bytes(c.item, VEXO_CONFIG_DIR_PUT, c.sent));
    EXPECT_TRUE(traces().empty());
}

TEST_P(Puts, ReturnTheAgentsStatusWhateverItEchoesOrCarries) {
    const ScalarPutRow& c = GetParam();
    FakeAgent& agent = connected_agent();
    // The second answer carries a payload and the fourth a nonzero Reserved as well; a put looks
    // at neither, only at the status.
    agent.script({Reply::answer(c.item, 9), Reply::answer(c.item, 13, le32(5)),
                  Reply::ok(c.item + 1), Reply::raw(response_bytes(c.item, 0, le32(7), 0xFFFF))});
    EXPECT_EQ(c.call(), 9u);
    EXPECT_EQ(c.call(), 13u);
    EXPECT_EQ(c.call(), 0u);  // OK for another item is still OK
    EXPECT_EQ(c.call(), 0u);
    EXPECT_TRUE(traces().empty());
}

TEST_P(Puts, FailWithOneTraceWhenTheTransactionFails) {
    const ScalarPutRow& c = GetParam();
    // Without a connection the transaction fails on the handle; further down it fails because the
    // agent closes. Both give 1, and only the trace tells them apart.
    EXPECT_EQ(c.call(), 1u);
    EXPECT_EQ(traces(), Messages{transact_failed(kErrorInvalidHandle)});

    FakeAgent& agent = connected_agent();
    agent.script({Reply::close()});
    EXPECT_EQ(c.call(), 1u);
    EXPECT_EQ(traces(), Messages{transact_failed(kErrorAgentGone)});
}

TEST_P(Puts, FailOnAnAnswerShorterThanTheHeader) {
    const ScalarPutRow& c = GetParam();
    FakeAgent& agent = connected_agent();
    // Eight zero bytes, where the header needs 12. A status taken from them regardless would be 0
    // and look like success, so the length has to be checked first. The transaction itself
    // succeeded, hence no trace.
    agent.script({Reply::raw(Bytes{0, 0, 0, 0, 0, 0, 0, 0})});
    EXPECT_EQ(c.call(), 1u);
    EXPECT_TRUE(traces().empty());
}

INSTANTIATE_TEST_SUITE_P(Every, Puts, ::testing::ValuesIn(operations().scalar_puts),
                         case_name<ScalarPutRow>);

class Getters : public LibraryTest, public ::testing::WithParamInterface<ScalarGetRow> {};

TEST_P(Getters, SendOneTwentyByteRequestAndReturnTheValue) {
    const ScalarGetRow& c = GetParam();
    FakeAgent& agent = connected_agent();
    agent.script({Reply::ok(c.item, le32(0x12345678)), Reply::ok(c.item, le32(2))});
    AllocationCount count;
    // A boolean getter turns any nonzero value into 1, so both 0x12345678 and 2 give 1, while the
    // others return the number unchanged.
    EXPECT_EQ(c.call(), c.boolean ? 1u : 0x12345678u);
    EXPECT_EQ(c.call(), c.boolean ? 1u : 2u);
    EXPECT_EQ(count.made(), 0u);
    const std::vector<Bytes> sent = agent.requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], request_bytes(c.item, VEXO_CONFIG_DIR_GET));
    EXPECT_TRUE(traces().empty());
}

TEST_P(Getters, FoldEveryOtherOutcome) {
    const ScalarGetRow& c = GetParam();
    FakeAgent& agent = connected_agent();
    Bytes header_only = response_bytes(c.item, 0);
    // Cut to exactly the 12-byte header, the shortest answer accepted; the 11-byte one above it in
    // the script falls on the other side of that limit.
    header_only.resize(12);
    agent.script({
        Reply::answer(c.item, 9, le32(0x12345678)),                  // not OK: the failure value
        Reply::ok(c.item + 1, le32(0x12345678)),                     // another item: 0
        Reply::ok(c.item, le32(0)),                                  // a delivered 0
        Reply::raw(response_bytes(c.item, 0, le32(3), 0xFFFFFFFF)),  // Reserved has no effect
        Reply::raw(Bytes(11, 0)),                                    // shorter than the header
        Reply::raw(header_only),                                     // no payload: zero-filled
    });
    EXPECT_EQ(c.call(), c.failure);
    // An answer for another item is not a failure here: it gives 0, the same as a delivered 0, so
    // a caller cannot tell the two apart.
    EXPECT_EQ(c.call(), 0u);
    EXPECT_EQ(c.call(), 0u);
    EXPECT_EQ(c.call(), c.boolean ? 1u : 3u);
    EXPECT_EQ(c.call(), c.failure);
    EXPECT_EQ(c.call(), 0u);
    EXPECT_TRUE(traces().empty());
}

TEST_P(Getters, ReturnTheFailureValueWithOneTraceWhenTheTransactionFails) {
    const ScalarGetRow& c = GetParam();
    // The failure value comes from the row, since it is not the same thing for every getter as the
    // plain 1 that a put returns.
    EXPECT_EQ(c.call(), c.failure);
    EXPECT_EQ(traces(), Messages{transact_failed(kErrorInvalidHandle)});

    FakeAgent& agent = connected_agent();
    agent.script({Reply::close()});
    EXPECT_EQ(c.call(), c.failure);
    EXPECT_EQ(traces(), Messages{transact_failed(kErrorAgentGone)});
}

INSTANTIATE_TEST_SUITE_P(Every, Getters, ::testing::ValuesIn(operations().scalar_gets),
                         case_name<ScalarGetRow>);

}  // namespace
}  // namespace vexo_test
