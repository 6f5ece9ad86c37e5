// The checked reads of the C++ interface, every <getter>Checked form, for
// each outcome of the exchange: OK only for an OK answer for the item asked
// with its whole payload; the agent's refusal as it came; another item or a
// short answer 1; a failed transaction 1 with its trace; a null output 2 with
// nothing sent. The output is untouched on every status but 0.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "tests/support/allocation_hooks.h"
#include "tests/support/case_name.h"
#include "tests/support/library_fixture.h"
#include "tests/support/named_case.h"
#include "tests/support/operation_oracle.h"
#include "tests/support/wire.h"
#include "vocabulary/conversions.h"
#include "vocabulary/record_fields.h"

namespace vexo_test {
namespace {

using namespace Vexo;

// An answer of exactly the header and these payload bytes.
Reply exactly(int32_t item, Bytes payload) {
    // The resize cuts the answer back to its 12-byte header, so nothing that response_bytes puts
    // behind the header reaches the library. The payload {7, 0, 0} thus makes an answer of exactly
    // 15 bytes, and {} one of 12.
    Bytes answer = response_bytes(item, 0);
    answer.resize(12);
    answer.insert(answer.end(), payload.begin(), payload.end());
    return Reply::raw(answer);
}

// --- Values ----------------------------------------------------------------

constexpr uint32_t kMark = 0xA5A5A5A5;

class CheckedValues : public LibraryTest, public ::testing::WithParamInterface<ScalarGetRow> {};

// The plain getters report a failure through the value itself, as vexoGetDuskMinutes does with
// 0xFFFFFFFF. The checked form has its own status, so such a value must arrive as a reading with
// status 0.
TEST_P(CheckedValues, EveryDeliveredValueIsAReadingTheFailureValuesToo) {
    const ScalarGetRow& c = GetParam();
    FakeAgent& agent = connected_agent();
    // For the boolean getters, 0x80, 0x8000 and 2 are set values other than 1. 0x8000 has a low
    // byte of zero, so a read that looked at one byte alone would take it for false.
    for (const uint32_t delivered : {0x12345678u, 0u, 0xFFFFFFFFu, 0x80u, 0x8000u, 2u}) {
        agent.script({Reply::ok(c.item, le32(delivered))});
        uint32_t value = kMark;
        // Counting starts once the reply is scripted and is read straight after the call, which
        // keeps the test's own allocations out of it.
        AllocationCount count;
        EXPECT_EQ(c.checked(&value), 0u);
        EXPECT_EQ(count.made(), 0u);
        // A boolean item turns every nonzero word into 1, so 0x8000 gives 1 and 2 gives 1. The
        // other items must come through bit for bit.
        EXPECT_EQ(value, c.boolean ? uint32_t{delivered != 0} : delivered);
        EXPECT_EQ(agent.requests().back(), request_bytes(c.item, VEXO_CONFIG_DIR_GET));
    }
    EXPECT_TRUE(traces().empty());
}

TEST_P(CheckedValues, EveryOtherOutcomeLeavesTheOutputAsItWas) {
    const ScalarGetRow& c = GetParam();
    FakeAgent& agent = connected_agent();
    // Nine payload bytes after the 12-byte header make 21, one more than the library's record can
    // take.
    Bytes too_long = response_bytes(c.item, 0, Bytes(9, 0));
    // The agent uses these up in order, one for each call below, so the two lists must be kept in
    // step. The close stands last because a call after it would need a new connection.
    agent.script({
        Reply::answer(c.item, 9, le32(7)),  // refused: the agent's status
        Reply::answer(c.item, 1, le32(7)),  // the agent's 1 is 1 too
        Reply::ok(c.item + 1, le32(7)),     // another item
        exactly(c.item, {}),                // OK without the value
        exactly(c.item, {7, 0, 0}),         // three bytes of it
        Reply::raw(Bytes(11, 0)),           // shorter than a header
        Reply::raw(too_long),               // longer than the 20-byte record
        Reply::close(),                     // the agent goes away
    });
    // Set once and not reset between the calls: the one comparison at the end shows that none of
    // the eight outcomes wrote to it.
    uint32_t value = kMark;
    EXPECT_EQ(c.checked(&value), 9u);
    EXPECT_EQ(c.checked(&value), 1u);
    EXPECT_EQ(c.checked(&value), 1u);
    EXPECT_EQ(c.checked(&value), 1u);
    EXPECT_EQ(c.checked(&value), 1u);
    EXPECT_EQ(c.checked(&value), 1u);
    // Six calls so far got an answer and failed on its content, which traces nothing. Only the two
    // failed transactions that follow have a trace each.
    EXPECT_TRUE(traces().empty());
    EXPECT_EQ(c.checked(&value), 1u);
    EXPECT_EQ(traces(), Messages{transact_failed(kErrorAnswerTooLong)});
    EXPECT_EQ(c.checked(&value), 1u);
    EXPECT_EQ(traces(), Messages{transact_failed(kErrorAgentGone)});
    EXPECT_EQ(value, kMark);
}

TEST_P(CheckedValues, ANullOutputSendsNothingAndNoConnectionFails) {
    const ScalarGetRow& c = GetParam();
    uint32_t value = kMark;
    // No agent has been started yet, so this call has a good output but no connection: it gets as
    // far as the transaction and fails there with 1.
    EXPECT_EQ(c.checked(&value), 1u);
    EXPECT_EQ(traces(), Messages{transact_failed(kErrorInvalidHandle)});
    FakeAgent& agent = connected_agent();
    // Now there is a connection, so the 2 comes from the null output alone, and the empty request
    // list shows that it is refused before anything is sent.
    EXPECT_EQ(c.checked(nullptr), 2u);
    EXPECT_TRUE(agent.requests().empty());
    EXPECT_TRUE(traces().empty());
    EXPECT_EQ(value, kMark);
}

// The rows come from the operation table, so a scalar getter added there runs through all three
// tests with no change here.
INSTANTIATE_TEST_SUITE_P(Every, CheckedValues, ::testing::ValuesIn(operations().scalar_gets),
                         case_name<ScalarGetRow>);

// --- Records and views -----------------------------------------------------

#define VEXO_FIELD_EQUAL(field) &&a.field == b.field
// Each field of the list expands to "&& a.field == b.field", and the leading true gives the chain
// something to follow. A field added to the list is compared without an edit here.
bool same(const VEXO_ERROR_DATA_CLR& a, const VEXO_ERROR_DATA_CLR& b) {
    return true VEXO_ERROR_DATA_FIELDS(VEXO_FIELD_EQUAL);
}
bool same(const VEXO_CYCLE_DATA_CLR& a, const VEXO_CYCLE_DATA_CLR& b) {
    // KARate is compared by hand and starts the chain in place of true.
    return a.KARate == b.KARate VEXO_CYCLE_DATA_FIELDS(VEXO_FIELD_EQUAL);
}
bool same(const VEXO_CUSTOMER_REPORT_METHOD_CLR& a, const VEXO_CUSTOMER_REPORT_METHOD_CLR& b) {
    return true VEXO_CUSTOMER_REPORT_METHOD_FIELDS(VEXO_FIELD_EQUAL);
}
bool same(const VEXO_NIGHTTIME_MODE_CLR& a, const VEXO_NIGHTTIME_MODE_CLR& b) {
    return true VEXO_NIGHTTIME_MODE_FIELDS(VEXO_FIELD_EQUAL);
}
bool same(const VEXO_WEEKEND_MODE_CLR& a, const VEXO_WEEKEND_MODE_CLR& b) {
    return true VEXO_WEEKEND_MODE_FIELDS(VEXO_FIELD_EQUAL);
}
bool same(const VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR& a,
          const VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR& b) {
    return true VEXO_SOFTWARE_UPDATE_FIELDS(VEXO_FIELD_EQUAL);
}
#undef VEXO_FIELD_EQUAL

class CheckedRecords : public LibraryTest {
  protected:
    // Takes one getter through success, the answered failures, the null outputs and the failed
    // transactions, in its raw record form and its view form. It ends with the connection closed
    // by the agent, so a further call needs a fresh library first.
    template <typename Record, typename View>
    void check(const RecordGetRow<Record, View>& op) {
        SCOPED_TRACE(op.name);
        const size_t size = sizeof(Record);
        const Bytes payload = pattern(size, static_cast<uint8_t>(op.item));
        // One byte less than the record, the nearest miss below a whole payload; too_long is the
        // nearest one above.
        Bytes short_payload = payload;
        short_payload.pop_back();
        Bytes too_long = response_bytes(op.item, 0, payload);
        too_long.push_back(0);

        // A view whose every field is set, to see that a failure keeps it.
        Record marker;
        std::memcpy(&marker, pattern(size, 0x33).data(), size);
        View marked;
        detail::to_view(marker, marked);

        FakeAgent& agent = connected_agent();
        // Three equal answers: for the raw record, for the checked view, and for the plain object
        // form whose result serves as the expected view.
        agent.script({Reply::ok(op.item, payload), Reply::ok(op.item, payload),
                      Reply::ok(op.item, payload)});
        Record record;
        std::memset(&record, 0xCC, size);
        EXPECT_EQ(op.checked_record(&record), 0u);
        EXPECT_EQ(bytes_of(record), payload);  // reserved bytes included
        // Both views start from the same marked state, so they differ only if the two forms
        // convert differently.
        View converted = marked;
        View expected = marked;
        EXPECT_EQ(op.checked_object(&converted), 0u);
        EXPECT_EQ(op.object_form(&expected), 0u);
        EXPECT_TRUE(same(converted, expected));  // converted as the object form converts
        for (const Bytes& request : agent.requests()) {
            EXPECT_EQ(request, request_bytes(op.item, VEXO_CONFIG_DIR_GET));
        }

        // Paired by index with the statuses below: the agent's refusal keeps its 9, while another
        // item, a payload one byte short and a missing payload each become 1.
        const std::vector<Reply> failures = {Reply::answer(op.item, 9, payload),
                                             Reply::ok(op.item + 1, payload),
                                             exactly(op.item, short_payload), exactly(op.item, {})};
        const uint32_t statuses[] = {9, 1, 1, 1};
        for (size_t i = 0; i < failures.size(); ++i) {
            // Each answer is scripted twice, once for the record form and once for the view form.
            agent.script({failures[i], failures[i]});
            // Both outputs are set anew in each round, so a write is reported under the outcome
            // that made it.
            std::memset(&record, 0xCC, size);
            View view = marked;
            EXPECT_EQ(op.checked_record(&record), statuses[i]) << "outcome " << i;
            EXPECT_EQ(op.checked_object(&view), statuses[i]) << "outcome " << i;
            EXPECT_EQ(bytes_of(record), Bytes(size, 0xCC)) << "outcome " << i;
            EXPECT_TRUE(same(view, marked)) << "outcome " << i;
        }
        EXPECT_TRUE(traces().empty());

        const size_t sent = agent.requests().size();
        EXPECT_EQ(op.checked_record(static_cast<Record*>(nullptr)), 2u);
        EXPECT_EQ(op.checked_object(static_cast<View*>(nullptr)), 2u);
        EXPECT_EQ(agent.requests().size(), sent);

        // The record still holds the 0xCC bytes of the loop's last round, and the comparison after
        // these calls relies on that. The over-long answer goes to the record form and the close
        // to the view form.
        agent.script({Reply::raw(too_long), Reply::close()});
        View view = marked;
        EXPECT_EQ(op.checked_record(&record), 1u);
        EXPECT_EQ(traces(), Messages{transact_failed(kErrorAnswerTooLong)});
        EXPECT_EQ(op.checked_object(&view), 1u);
        EXPECT_EQ(traces(), Messages{transact_failed(kErrorAgentGone)});
        EXPECT_EQ(bytes_of(record), Bytes(size, 0xCC));
        EXPECT_TRUE(same(view, marked));
    }
};

// Every record get of the oracle, each in a fresh library. Unlike the
// plain object forms of the modes and the update detail, every checked
// form refuses a null view too.
TEST_F(CheckedRecords, EveryRecordGet) {
    // The visitor is called with tables of different record and view types, hence the generic
    // lambda. The reset after each row is needed because check leaves a connection that the agent
    // has closed.
    operations().visit_record_gets([this](const auto& rows) {
        for (const auto& op : rows) {
            check(op);
            reset_library();
        }
    });
}

TEST_F(CheckedRecords, NoMemoryForAViewsTextsLeavesTheView) {
    FakeAgent& agent = connected_agent();
    _VEXO_CYCLE_DATA cycle{};
    std::memset(cycle.WakeRequestURI, 'u', 100);  // longer than any string's inline room
    agent.script({Reply::ok(27, bytes_of(cycle))});
    VEXO_CYCLE_DATA_CLR view;
    // A field that needs no memory to convert. If it kept its old value after the failure, the
    // view was not filled in part before the text ran out of memory.
    view.WakeReason = 0x5EE5;

    // Armed only after the script and the view are ready, so that their allocations don't use up
    // the one that may succeed. It is disarmed before the checks, which may allocate themselves.
    fail_allocation_on_this_thread(1);  // the receive block succeeds, the first text fails
    EXPECT_EQ(AgentConnect::vexoGetLastCycleChecked(&view), 10u);
    fail_allocation_on_this_thread(-1);
    EXPECT_EQ(view.WakeReason, 0x5EE5);
    EXPECT_EQ(view.WakeRequestURI, "");
}

// --- Texts -----------------------------------------------------------------

class CheckedTexts : public LibraryTest, public ::testing::WithParamInterface<TextGetRow> {
  protected:
    // The row's value is the argument of the text getter, and the request must carry it as its
    // payload.
    uint32_t read(std::string* text) { return GetParam().checked(GetParam().value, text); }
};

TEST_P(CheckedTexts, TheWholeTextAsUtf8AlsoWhenTheAnswerEndsAfterItsNul) {
    const TextGetRow& c = GetParam();
    FakeAgent& agent = connected_agent();
    // The longest text that leaves room for its NUL. The euro sign is one UTF-16 unit but three
    // UTF-8 bytes, the most that a single unit can grow to, hence the expected size of 3 *
    // (kTextChars - 1).
    const std::u16string longest(kTextChars - 1, u'\u20AC');
    agent.script({Reply::ok(c.item, full_text_payload(u"Th\u00e9rmal \U0001F321")),
                  Reply::ok(c.item, wide_text(u"ok")), Reply::ok(c.item, full_text_payload(u"")),
                  Reply::ok(c.item, full_text_payload(longest))});
    std::string text = "untouched";
    EXPECT_EQ(read(&text), 0u);
    // The accented letter becomes two bytes, and the surrogate pair of U+1F321 becomes one
    // four-byte sequence, not two of three bytes.
    EXPECT_EQ(text, "Th\xC3\xA9rmal \xF0\x9F\x8C\xA1");
    EXPECT_EQ(read(&text), 0u);
    EXPECT_EQ(text, "ok");
    EXPECT_EQ(read(&text), 0u);  // an empty text is a reading
    EXPECT_EQ(text, "");
    EXPECT_EQ(read(&text), 0u);
    EXPECT_EQ(text.size(), 3 * (kTextChars - 1));
    for (const Bytes& request : agent.requests()) {
        EXPECT_EQ(request, request_bytes(c.item, VEXO_CONFIG_DIR_GET, le32(c.value)));
    }
    EXPECT_TRUE(traces().empty());
}

TEST_P(CheckedTexts, EveryOtherOutcomeLeavesTheTextAsItWas) {
    const TextGetRow& c = GetParam();
    FakeAgent& agent = connected_agent();
    const Bytes payload = full_text_payload(u"text");
    Bytes too_long = response_bytes(c.item, 0, payload);
    too_long.push_back(0);
    // The unterminated "ok" is built with exactly, so that no zero bytes follow it which could
    // pass for its NUL.
    agent.script({
        Reply::answer(c.item, 12, payload),  // refused
        Reply::ok(c.item + 1, payload),      // another item
        exactly(c.item, {'o', 0, 'k', 0}),   // stops before its NUL
        exactly(c.item, {}),                 // OK without any text
        Reply::raw(too_long),
        Reply::close(),
    });
    // Kept through all six calls, so a text that was cleared or partly filled by any of them shows
    // at the end.
    std::string text = "untouched";
    EXPECT_EQ(read(&text), 12u);
    EXPECT_EQ(read(&text), 1u);
    EXPECT_EQ(read(&text), 1u);
    EXPECT_EQ(read(&text), 1u);
    EXPECT_TRUE(traces().empty());
    EXPECT_EQ(read(&text), 1u);
    EXPECT_EQ(traces(), Messages{transact_failed(kErrorAnswerTooLong)});
    EXPECT_EQ(read(&text), 1u);
    EXPECT_EQ(traces(), Messages{transact_failed(kErrorAgentGone)});
    EXPECT_EQ(text, "untouched");

    // The count is taken after the failures, so the null output is shown to add no request of its
    // own.
    const size_t sent = agent.requests().size();
    EXPECT_EQ(read(nullptr), 2u);
    EXPECT_EQ(agent.requests().size(), sent);
}

INSTANTIATE_TEST_SUITE_P(Every, CheckedTexts, ::testing::ValuesIn(operations().text_gets),
                         case_name<TextGetRow>);

}  // namespace
}  // namespace vexo_test
