// The agent's texts in both forms, for every text operation of the operation
// table, and the library's version.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/allocation_hooks.h"
#include "tests/support/library_fixture.h"
#include "tests/support/operation_oracle.h"
#include "tests/support/wire.h"

namespace vexo_test {
namespace {

using namespace Vexo;

// The mark is non-zero, so an untouched unit differs from one the library cleared.
std::vector<WideChar> filled_buffer() {
    return std::vector<WideChar>(kTextChars, 0x2222);
}

class Texts : public LibraryTest, public ::testing::WithParamInterface<TextGetRow> {};

TEST_P(Texts, SendTheValueAndReturnTheAgentsText) {
    const TextGetRow& c = GetParam();
    FakeAgent& agent = connected_agent();
    // The accented letter is one UTF-16 unit and two UTF-8 bytes (C3 A9); U+1F321 is a surrogate
    // pair and must become a single four-byte sequence (F0 9F 8C A1).
    const std::u16string text = u"Th\u00e9rmal \U0001F321";
    agent.script(
        {Reply::ok(c.item, full_text_payload(text)), Reply::ok(c.item, full_text_payload(text))});

    EXPECT_EQ(c.object_form(c.value), "Th\xC3\xA9rmal \xF0\x9F\x8C\xA1");
    std::vector<WideChar> buffer = filled_buffer();
    EXPECT_EQ(c.record_form(c.value, buffer.data()), 0u);
    const Bytes payload = full_text_payload(text);
    // Compares all 4084 bytes, so the zeroes after the text must have replaced the marks as well.
    EXPECT_EQ(Bytes(reinterpret_cast<const uint8_t*>(buffer.data()),
                    reinterpret_cast<const uint8_t*>(buffer.data()) + payload.size()),
              payload);

    const std::vector<Bytes> sent = agent.requests();
    ASSERT_EQ(sent.size(), 2u);
    // Both forms must send the same request: a 12-byte header and the 4-byte value, zero-filled to
    // 20 bytes.
    for (const Bytes& request : sent) {
        EXPECT_EQ(request, request_bytes(c.item, VEXO_CONFIG_DIR_GET, le32(c.value)));
    }
    EXPECT_TRUE(traces().empty());
}

TEST_P(Texts, TheLongestTextIsReturnedWholeAndOneByteMoreFails) {
    const TextGetRow& c = GetParam();
    FakeAgent& agent = connected_agent();
    const std::u16string longest(kTextChars - 1, u'w');
    Bytes too_long = response_bytes(c.item, 0, full_text_payload(longest));
    // The full answer is 12 + 4084 = 4096 bytes; this makes it 4097.
    too_long.push_back(0);
    agent.script({Reply::ok(c.item, full_text_payload(longest)), Reply::raw(too_long),
                  Reply::raw(too_long)});

    EXPECT_EQ(c.object_form(c.value), std::string(kTextChars - 1, 'w'));
    EXPECT_EQ(c.object_form(c.value), "");
    std::vector<WideChar> buffer = filled_buffer();
    EXPECT_EQ(c.record_form(c.value, buffer.data()), 1u);
    EXPECT_EQ(buffer, filled_buffer());
    EXPECT_EQ(traces(), (Messages{transact_failed(kErrorAnswerTooLong),
                                  transact_failed(kErrorAnswerTooLong)}));
}

TEST_P(Texts, AnEmptyTextIsStatusOkButAnEmptyString) {
    const TextGetRow& c = GetParam();
    FakeAgent& agent = connected_agent();
    agent.script(
        {Reply::ok(c.item, full_text_payload(u"")), Reply::ok(c.item, full_text_payload(u""))});
    EXPECT_EQ(c.object_form(c.value), "");
    std::vector<WideChar> buffer = filled_buffer();
    EXPECT_EQ(c.record_form(c.value, buffer.data()), 0u);
    EXPECT_EQ(buffer[0], 0);
}

TEST_P(Texts, AShortAnswerEndsWithZeroes) {
    const TextGetRow& c = GetParam();
    FakeAgent& agent = connected_agent();
    agent.script({Reply::ok(c.item, wide_text(u"ok")), Reply::ok(c.item, wide_text(u"ok"))});
    EXPECT_EQ(c.object_form(c.value), "ok");
    std::vector<WideChar> buffer = filled_buffer();
    EXPECT_EQ(c.record_form(c.value, buffer.data()), 0u);
    // The payload is only 6 bytes, yet the record form must clear the remaining units up to 2042
    // instead of leaving the marks.
    std::vector<WideChar> expected(kTextChars, 0);
    expected[0] = u'o';
    expected[1] = u'k';
    EXPECT_EQ(buffer, expected);
}

TEST_P(Texts, FailuresGiveAnEmptyTextOrTheStatusAndLeaveTheBuffer) {
    const TextGetRow& c = GetParam();
    FakeAgent& agent = connected_agent();
    const Bytes payload = full_text_payload(u"text");
    // One pair per kind of failure, since each form consumes one reply: first status 12, then
    // status 0 under the wrong item number.
    agent.script({Reply::answer(c.item, 12, payload), Reply::answer(c.item, 12, payload),
                  Reply::ok(c.item + 1, payload), Reply::ok(c.item + 1, payload)});

    std::vector<WideChar> buffer = filled_buffer();
    EXPECT_EQ(c.object_form(c.value), "");
    EXPECT_EQ(c.record_form(c.value, buffer.data()), 12u);
    EXPECT_EQ(buffer, filled_buffer());
    EXPECT_EQ(c.object_form(c.value), "");  // OK for another item: nothing was filled
    // The status alone does not reveal the mismatch: it is still 0, and only the unchanged buffer
    // shows that nothing was delivered.
    EXPECT_EQ(c.record_form(c.value, buffer.data()), 0u);
    EXPECT_EQ(buffer, filled_buffer());

    // A null buffer is refused with 2 before anything is sent, so the agent's count stays at the
    // four requests above.
    EXPECT_EQ(c.record_form(c.value, nullptr), 2u);
    EXPECT_EQ(agent.requests().size(), 4u);
    EXPECT_TRUE(traces().empty());
}

TEST_P(Texts, WithoutAConnection) {
    const TextGetRow& c = GetParam();
    EXPECT_EQ(c.object_form(c.value), "");
    std::vector<WideChar> buffer = filled_buffer();
    EXPECT_EQ(c.record_form(c.value, buffer.data()), 1u);
    EXPECT_EQ(buffer, filled_buffer());
    EXPECT_EQ(traces(), (Messages{transact_failed(kErrorInvalidHandle),
                                  transact_failed(kErrorInvalidHandle)}));
}

TEST_P(Texts, NoMemoryForTheTextGivesAnEmptyText) {
    const TextGetRow& c = GetParam();
    FakeAgent& agent = connected_agent();
    // A hundred characters exceed what std::string stores inside itself, so building the result
    // has to allocate.
    agent.script({Reply::ok(c.item, full_text_payload(std::u16string(100, u'n')))});
    fail_allocation_on_this_thread(1);  // the receive block succeeds, the string fails
    EXPECT_EQ(c.object_form(c.value), "");
    fail_allocation_on_this_thread(-1);
}

INSTANTIATE_TEST_SUITE_P(Every, Texts, ::testing::ValuesIn(operations().text_gets),
                         [](const auto& info) { return info.param.name; });

TEST(Version, IsOneConstantAndNeedsNoConnection) {
    const char* version = AgentConnect::vexoGetVersion();
    EXPECT_STREQ(version, "5.0.10.2719");
    // Compares the pointers, not the text: both calls must return the same address.
    EXPECT_EQ(AgentConnect::vexoGetVersion(), version);
    EXPECT_EQ(AgentConnect::vexoGetVersionClr(), "5.0.10.2719");
    EXPECT_STREQ(VEXO_VERSION_STRING, "5.0.10.2719");
}

}  // namespace
}  // namespace vexo_test
