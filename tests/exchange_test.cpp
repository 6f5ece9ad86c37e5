// The exchange: argument checks, framing, capacity, statuses and failures.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/allocation_hooks.h"
#include "tests/support/library_fixture.h"
#include "tests/support/named_case.h"

namespace vexo_test {
namespace {

constexpr auto GET = VEXO_CONFIG_DIR_GET;
constexpr auto PUT = VEXO_CONFIG_DIR_PUT;

class Exchange : public LibraryTest {};

// The id and direction are plain integers that the test casts, so a row can hold values outside
// the enumerations, such as id 47 or direction 7. Each length stands apart from its pointer flag,
// so a row can pair a null pointer with a length of 4.
struct ArgumentCase {
    const char* name;
    int32_t id;
    bool with_input;
    int32_t input_length;
    bool with_output;
    int32_t output_length;
    int32_t direction;
};
VEXO_NAMED_CASE(ArgumentCase)

class ExchangeArguments : public Exchange, public ::testing::WithParamInterface<ArgumentCase> {};

// One refused call is followed by one valid one. The agent's list of requests then shows whether
// the refused call sent something, without waiting for a message that should not come.
TEST_P(ExchangeArguments, AreRefusedWithNothingSentAndNothingTraced) {
    const ArgumentCase& c = GetParam();
    FakeAgent& agent = connected_agent();
    // The longest length in the table is 4, so a row that wrongly passed the checks with a
    // positive length would still stay inside these buffers.
    uint8_t input[16] = {};
    uint8_t output[16] = {};
    EXPECT_EQ(
        Internals::vexoAccess(static_cast<_Vexo_CONFIG_ID>(c.id), c.with_input ? input : nullptr,
                              c.input_length, c.with_output ? output : nullptr, c.output_length,
                              static_cast<_VEXO_CONFIG_DIR>(c.direction)),
        2u);
    EXPECT_EQ(AgentConnect::vexoRestoreDefaults(), 0u);  // the next exchange is the first sent
    // The one request belongs to vexoRestoreDefaults. A refused call that still sent its message
    // would make it two.
    EXPECT_EQ(agent.requests().size(), 1u);
    EXPECT_TRUE(traces().empty());
}

// Every row must give status 2. Id 47 is one past 46, the highest id that the framing table sends.
// Direction 7 with a null input of length 4 is refused just as a put is, while the framing table
// shows the same direction being sent once the input is real.
INSTANTIATE_TEST_SUITE_P(
    Checks, ExchangeArguments,
    ::testing::Values(ArgumentCase{"GetWithoutOutput", 2, false, 0, false, 4, GET},
                      ArgumentCase{"GetWithoutOutputBeforeTheIdCheck", 47, false, 0, false, 4, GET},
                      ArgumentCase{"GetExpectingNothing", 2, false, 0, true, 0, GET},
                      ArgumentCase{"GetOfIdCount", 47, false, 0, true, 4, GET},
                      ArgumentCase{"PutOfNullWithLength", 3, false, 4, false, 0, PUT},
                      ArgumentCase{"PutOfIdCount", 47, true, 4, false, 0, PUT},
                      ArgumentCase{"OtherDirectionTakesThePutChecks", 3, false, 4, false, 0, 7},
                      ArgumentCase{"NegativeInputLength", 3, true, -1, false, 0, PUT},
                      ArgumentCase{"NegativeOutputLength", 3, false, 0, true, -4, GET},
                      ArgumentCase{"GetNamingInputItDoesNotPass", 18, false, 4, true, 4, GET}),
    [](const auto& info) { return info.param.name; });

// The message size is the 12-byte header plus the payload, but at least 20. So 4 payload bytes
// give 20, 9 give 21 and 20 give 32.
struct FramingCase {
    const char* name;
    int32_t id;
    int32_t input_length;
    int32_t direction;
    size_t message_size;
};
VEXO_NAMED_CASE(FramingCase)

class ExchangeFraming : public Exchange, public ::testing::WithParamInterface<FramingCase> {};

TEST_P(ExchangeFraming, SendsTheHeaderAndThePayloadInlineOrAfterTheHeader) {
    const FramingCase& c = GetParam();
    FakeAgent& agent = connected_agent();
    agent.script({Reply::ok(c.id)});
    Bytes payload(static_cast<size_t>(c.input_length));
    // Each byte differs from its neighbours, so a shifted, cut or reordered payload fails the
    // comparison. The 20-byte row runs from 0xA0 to 0xB3.
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(0xA0 + i);

    // An empty vector may return a null or a non-null data(), so the row without payload passes
    // nullptr explicitly.
    EXPECT_EQ(Internals::vexoAccess(static_cast<_Vexo_CONFIG_ID>(c.id),
                                    payload.empty() ? nullptr : payload.data(), c.input_length,
                                    nullptr, 0, static_cast<_VEXO_CONFIG_DIR>(c.direction)),
              0u);
    const std::vector<Bytes> sent = agent.requests();
    ASSERT_EQ(sent.size(), 1u);
    // The size is compared with the number written in the table first, so a size mistake that
    // request_bytes shared with the library would still show.
    EXPECT_EQ(sent[0].size(), c.message_size);
    EXPECT_EQ(sent[0], request_bytes(c.id, c.direction, payload));
}

// Eight bytes are the most that fit the 20-byte message, and nine are the first to lengthen it. Id
// -1 goes out as it is, because the id check refuses only from 47 upwards in these tables. A
// direction other than get or put also reaches the agent unchanged.
INSTANTIATE_TEST_SUITE_P(Sizes, ExchangeFraming,
                         ::testing::Values(FramingCase{"NoPayload", 1, 0, PUT, 20},
                                           FramingCase{"FourBytes", 3, 4, PUT, 20},
                                           FramingCase{"EightBytesInline", 40, 8, PUT, 20},
                                           FramingCase{"NineBytesBehindTheHeader", 40, 9, PUT, 21},
                                           FramingCase{"RecordPayload", 15, 20, PUT, 32},
                                           FramingCase{"DirectionPassedThrough", 3, 4, 7, 20},
                                           FramingCase{"HighestId", 46, 0, PUT, 20},
                                           FramingCase{"NegativeIdSentUnchanged", -1, 0, PUT, 20}),
                         [](const auto& info) { return info.param.name; });

// Both calls must produce the same bytes, and those must equal the request built by hand, so the
// two cannot agree on a wrong message. The scripted status 9 shows that each call returns the
// agent's status and not a fixed 0.
TEST_F(Exchange, PutIsAccessWithoutOutput) {
    FakeAgent& agent = connected_agent();
    const uint32_t value = 77;
    agent.script({Reply::answer(3, 9), Reply::answer(3, 9)});
    EXPECT_EQ(Internals::vexoPut(VEXO_CONFIG_ID_DAYTIME_SLEEP_DURATION, &value, 4), 9u);
    EXPECT_EQ(
        Internals::vexoAccess(VEXO_CONFIG_ID_DAYTIME_SLEEP_DURATION, &value, 4, nullptr, 0, PUT),
        9u);
    const std::vector<Bytes> sent = agent.requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], sent[1]);
    EXPECT_EQ(sent[0], request_bytes(3, PUT, le32(77)));
}

// A get can carry input: the code 1020 travels as the payload of the first request. The shorter
// overload sends a get with no payload, which the second comparison checks.
TEST_F(Exchange, GetWithInputSendsTheInput) {
    FakeAgent& agent = connected_agent();
    const int32_t code = 1020;
    // 4084 payload bytes and the 12-byte header make room for an answer of 4096 bytes.
    uint8_t text[4084];
    EXPECT_EQ(Internals::vexoGet(VEXO_CONFIG_ID_ERROR_STRING, &code, 4, text, sizeof text), 0u);
    EXPECT_EQ(Internals::vexoGet(VEXO_CONFIG_ID_LAST_ERROR, text, 16), 0u);
    const std::vector<Bytes> sent = agent.requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], request_bytes(18, GET, le32(1020)));
    EXPECT_EQ(sent[1], request_bytes(19, GET));
}

// An answer is taken up to 12 bytes plus the expected payload, with a floor of 20. With 8 bytes
// expected, 20 fit and 21 are too many.
struct CapacityCase {
    const char* name;
    int32_t expected;  // payload bytes asked for
    size_t answer;     // bytes the agent sends
    bool taken;
};
VEXO_NAMED_CASE(CapacityCase)

class ExchangeCapacity : public Exchange, public ::testing::WithParamInterface<CapacityCase> {};

TEST_P(ExchangeCapacity, TakesAnAnswerThatFitsAndFailsOneByteLonger) {
    const CapacityCase& c = GetParam();
    FakeAgent& agent = connected_agent();
    // The header stays a good one, OK for item 19, and only the length varies between rows. A
    // refusal can therefore come from the size alone.
    Bytes answer = response_bytes(19, 0);
    answer.resize(c.answer, 0x5A);
    agent.script({Reply::raw(answer)});

    // The fill value makes a partial copy visible: after a refused answer every byte must still be
    // 0x11.
    Bytes output(static_cast<size_t>(c.expected), 0x11);
    const uint32_t status =
        Internals::vexoGet(VEXO_CONFIG_ID_LAST_ERROR, output.data(), c.expected);
    if (c.taken) {
        EXPECT_EQ(status, 0u);
        EXPECT_TRUE(traces().empty());
    } else {
        EXPECT_EQ(status, 1u);
        EXPECT_EQ(traces(), Messages{transact_failed(kErrorAnswerTooLong)});
        EXPECT_EQ(output, Bytes(output.size(), 0x11));
    }
}

// Each expected size comes as a pair, the longest answer that fits and the same plus one byte: 20
// and 21, 21 and 22, 28 and 29.
INSTANTIATE_TEST_SUITE_P(Sizes, ExchangeCapacity,
                         ::testing::Values(CapacityCase{"InlineFits", 8, 20, true},
                                           CapacityCase{"InlineOneLonger", 8, 21, false},
                                           CapacityCase{"NineFits", 9, 21, true},
                                           CapacityCase{"NineOneLonger", 9, 22, false},
                                           CapacityCase{"RecordFits", 16, 28, true},
                                           CapacityCase{"RecordOneLonger", 16, 29, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Exchange, AnOversizedAnswerDoesNotDisturbTheNextExchange) {
    FakeAgent& agent = connected_agent();
    // This message is 12 + 64 = 76 bytes long, while a 16-byte get has room for 28. The excess has
    // to vanish with the refused answer, or the second get would read leftover 0xEE bytes in place
    // of its own 0x42 payload.
    Bytes too_long = response_bytes(19, 0, Bytes(64, 0xEE));
    agent.script({Reply::raw(too_long), Reply::ok(19, Bytes(16, 0x42))});
    uint8_t output[16] = {};
    EXPECT_EQ(Internals::vexoGet(VEXO_CONFIG_ID_LAST_ERROR, output, 16), 1u);
    EXPECT_EQ(Internals::vexoGet(VEXO_CONFIG_ID_LAST_ERROR, output, 16), 0u);
    EXPECT_EQ(Bytes(output, output + 16), Bytes(16, 0x42));
}

TEST_F(Exchange, CopiesThePayloadOfAnOkAnswerForTheItemAsked) {
    FakeAgent& agent = connected_agent();
    Bytes payload(16);
    // The values 1 to 16 are all different, so a copy that starts at the wrong offset cannot pass.
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i + 1);
    agent.script({Reply::raw(response_bytes(19, 0, payload, 0xDEADBEEF))});
    uint8_t output[16] = {};
    EXPECT_EQ(Internals::vexoGet(VEXO_CONFIG_ID_LAST_ERROR, output, 16), 0u);
    EXPECT_EQ(Bytes(output, output + 16), payload);
}

// Each answer arrives without a transaction failure but holds nothing that may be copied for a get
// of item 19. Only the status tells the caller what came back.
struct UntouchedCase {
    const char* name;
    Bytes answer;
    uint32_t expected_status;
};
VEXO_NAMED_CASE(UntouchedCase)

class ExchangeLeavesOutput : public Exchange,
                             public ::testing::WithParamInterface<UntouchedCase> {};

TEST_P(ExchangeLeavesOutput, Untouched) {
    const UntouchedCase& c = GetParam();
    FakeAgent& agent = connected_agent();
    agent.script({Reply::raw(c.answer)});
    Bytes output(16, 0x77);
    EXPECT_EQ(Internals::vexoGet(VEXO_CONFIG_ID_LAST_ERROR, output.data(), 16), c.expected_status);
    EXPECT_EQ(output, Bytes(16, 0x77));
    // Even the two short answers that return 1 leave no trace. A trace marks a failed transaction,
    // and here a message was received each time.
    EXPECT_TRUE(traces().empty());
}

// Status 0 alone does not prove that the output was filled: an OK answer for item 20 to a get of
// item 19 returns 0 and copies nothing. Statuses are not compared with a known set, so 0x12345
// comes back as it is. An answer of 11 bytes, one less than the header, gives 1.
INSTANTIATE_TEST_SUITE_P(
    Answers, ExchangeLeavesOutput,
    ::testing::Values(UntouchedCase{"StatusPassedThrough", response_bytes(19, 9, Bytes(16, 1)), 9},
                      UntouchedCase{"UnknownStatusPassedThrough",
                                    response_bytes(19, 0x12345, Bytes(16, 1)), 0x12345},
                      UntouchedCase{"OkForAnotherItem", response_bytes(20, 0, Bytes(16, 1)), 0},
                      // Shorter than the header: stale buffer bytes must not pass for an answer.
                      UntouchedCase{"ShorterThanTheHeader", Bytes{19, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                    1},
                      UntouchedCase{"OneByte", Bytes{19}, 1}),
    [](const auto& info) { return info.param.name; });

TEST_F(Exchange, AShortOkAnswerIsCopiedAndTheRestZeroed) {
    FakeAgent& agent = connected_agent();
    Bytes answer = response_bytes(19, 0);
    // Cutting back to the 12-byte header makes the five inserted bytes the whole payload. The
    // message is 17 bytes long, below the usual minimum of 20, and must still be accepted.
    answer.resize(12);
    answer.insert(answer.end(), {1, 2, 3, 4, 5});
    agent.script({Reply::raw(answer)});
    Bytes output(16, 0x77);
    EXPECT_EQ(Internals::vexoGet(VEXO_CONFIG_ID_LAST_ERROR, output.data(), 16), 0u);
    // The 11 bytes that the agent did not send must become 0. If they kept 0x77, the caller would
    // take its own old data for part of the answer.
    EXPECT_EQ(output, (Bytes{1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// Twelve bytes are the shortest message that counts as an answer. It has no payload, so all four
// output bytes are filled with zeros and 0xAAAAAAAA becomes 0, while a failed get would have left
// the value alone.
TEST_F(Exchange, HeaderOnlyOkAnswerZeroesTheWholeOutput) {
    FakeAgent& agent = connected_agent();
    Bytes answer = response_bytes(2, 0);
    answer.resize(12);
    agent.script({Reply::raw(answer)});
    uint32_t value = 0xAAAAAAAA;
    EXPECT_EQ(Internals::vexoGet(VEXO_CONFIG_ID_ENABLE_STATE, &value, 4), 0u);
    EXPECT_EQ(value, 0u);
}

// No agent is started and no connect is made, so the handle is invalid for the get and the put
// alike. The value 5 survives because a failed get does not write to its output.
TEST_F(Exchange, WithoutAConnectionFailsWithOneTrace) {
    uint32_t value = 5;
    EXPECT_EQ(Internals::vexoGet(VEXO_CONFIG_ID_ENABLE_STATE, &value, 4), 1u);
    EXPECT_EQ(value, 5u);
    EXPECT_EQ(traces(), Messages{transact_failed(kErrorInvalidHandle)});
    EXPECT_EQ(Internals::vexoPut(VEXO_CONFIG_ID_RESTORE_DEFAULTS, nullptr, 0), 1u);
    // One message again and not two, because traces() hands over what has gathered since the last
    // call and starts afresh.
    EXPECT_EQ(traces(), Messages{transact_failed(kErrorInvalidHandle)});
}

TEST_F(Exchange, AnAgentThatClosesFailsTheTransaction) {
    FakeAgent& agent = connected_agent();
    // The agent closes in place of answering, so the failure comes in the middle of an exchange
    // and traces a different error than a missing connection does.
    agent.script({Reply::close()});
    uint32_t value = 5;
    EXPECT_EQ(Internals::vexoGet(VEXO_CONFIG_ID_ENABLE_STATE, &value, 4), 1u);
    EXPECT_EQ(value, 5u);
    EXPECT_EQ(traces(), Messages{transact_failed(kErrorAgentGone)});
}

TEST_F(Exchange, SuccessfulExchangesTraceNothing) {
    connected_agent();
    uint8_t cycle[904];
    EXPECT_EQ(Internals::vexoGet(VEXO_CONFIG_ID_LAST_CYCLE, cycle, sizeof cycle), 0u);
    EXPECT_EQ(AgentConnect::vexoEnable(), 0u);
    EXPECT_TRUE(traces().empty());
}

// The failing allocation is counted from 0, so 1 lets the first block succeed and fails the
// second.
struct AllocationCase {
    const char* name;
    int32_t input_length;
    int32_t output_length;
    long failing;  // which allocation of the exchange fails
};
VEXO_NAMED_CASE(AllocationCase)

class ExchangeAllocation : public Exchange, public ::testing::WithParamInterface<AllocationCase> {};

TEST_P(ExchangeAllocation, FailureReturnsOutOfMemoryWithNothingSentAndNoLeak) {
    const AllocationCase& c = GetParam();
    FakeAgent& agent = connected_agent();
    Bytes input(static_cast<size_t>(c.input_length), 1);
    Bytes output(static_cast<size_t>(c.output_length), 2);
    // Taken after both buffers exist, so they count as live before and after the call and only a
    // block left behind by the exchange changes the number.
    const long live_before = live_blocks_of_this_thread();

    // Armed directly before the call and disarmed directly after it. Otherwise an allocation made
    // by the test or by the assertions could be the one that fails.
    fail_allocation_on_this_thread(c.failing);
    const uint32_t status = Internals::vexoAccess(
        VEXO_CONFIG_ID_NIGHTTIME_MODE, input.data(), c.input_length, output.data(), c.output_length,
        c.output_length > 0 ? VEXO_CONFIG_DIR_GET : VEXO_CONFIG_DIR_PUT);
    fail_allocation_on_this_thread(-1);

    EXPECT_EQ(status, 10u);
    EXPECT_EQ(live_blocks_of_this_thread(), live_before);
    EXPECT_EQ(output, Bytes(output.size(), 2));
    // This also holds when the receive block fails, so both blocks have to be obtained before the
    // request is sent. An agent never acts on a request whose answer could not be received.
    EXPECT_TRUE(agent.requests().empty());
    EXPECT_TRUE(traces().empty());
}

// Sixteen bytes are over the 8 that fit inline, so each direction needs a block of its own. In the
// last row the request block already exists when the receive block fails, and it has to be
// released on that path.
INSTANTIATE_TEST_SUITE_P(Blocks, ExchangeAllocation,
                         ::testing::Values(AllocationCase{"RequestBlock", 16, 0, 0},
                                           AllocationCase{"ReceiveBlock", 0, 16, 0},
                                           AllocationCase{"ReceiveAfterRequest", 16, 16, 1}),
                         [](const auto& info) { return info.param.name; });

// A 4-byte get fits the inline buffers and must make no allocation. The 904-byte get has no input
// and needs exactly one block, the one for the answer, which must be gone again after the call.
TEST_F(Exchange, InlinePayloadsAllocateNothingAndBlocksAreReleased) {
    connected_agent();
    uint32_t value = 0;
    {
        AllocationCount count;
        EXPECT_EQ(Internals::vexoGet(VEXO_CONFIG_ID_ENABLE_STATE, &value, 4), 0u);
        EXPECT_EQ(count.made(), 0u);
    }
    const long live_before = live_blocks_of_this_thread();
    uint8_t cycle[904];
    AllocationCount count;
    EXPECT_EQ(Internals::vexoGet(VEXO_CONFIG_ID_LAST_CYCLE, cycle, sizeof cycle), 0u);
    EXPECT_EQ(count.made(), 1u);
    EXPECT_EQ(live_blocks_of_this_thread(), live_before);
}

}  // namespace
}  // namespace vexo_test
