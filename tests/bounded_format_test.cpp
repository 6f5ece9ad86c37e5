/*
 * Pins down two bounded formatters that differ when the text does not fit. string_cb_printf keeps
 * the part that fits and returns an error code, while sprintf_bounded empties the buffer and
 * returns -1.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "agent_link/bounded_format.h"
#include "tests/support/named_case.h"

namespace {

using Vexo::detail::kFormatInsufficientBuffer;
using Vexo::detail::kFormatInvalidParameter;
using Vexo::detail::sprintf_bounded;
using Vexo::detail::string_cb_printf;

struct StrsafeCase {
    const char* name;
    // The size the call is told, not that of the real 64-byte buffer; AboveTheLimit therefore
    // relies on a refusal before any write.
    size_t size;
    int32_t expected;
    const char* buffer_after;  // nullptr: untouched
};
VEXO_NAMED_CASE(StrsafeCase)

// "Count = 12345" is 13 characters.
class StringCbPrintf : public ::testing::TestWithParam<StrsafeCase> {};

TEST_P(StringCbPrintf, FollowsTheStrsafeRules) {
    const StrsafeCase& c = GetParam();
    char buffer[64];
    std::memset(buffer, '#', sizeof buffer);
    // Ends the filler, so the buffer reads as 63 '#' characters if the call writes nothing.
    buffer[sizeof buffer - 1] = '\0';
    const std::string before(buffer);

    EXPECT_EQ(string_cb_printf(buffer, c.size, "Count = %d", 12345), c.expected);
    EXPECT_EQ(std::string(buffer), c.buffer_after ? std::string(c.buffer_after) : before);
}

// Size 14 holds the 13 characters and the NUL; size 13 leaves room for 12, hence "Count = 1234".
INSTANTIATE_TEST_SUITE_P(
    Sizes, StringCbPrintf,
    ::testing::Values(
        StrsafeCase{"Roomy", 64, 0, "Count = 12345"},
        StrsafeCase{"ExactlySizeMinusOne", 14, 0, "Count = 12345"},
        StrsafeCase{"OneCharacterShort", 13, kFormatInsufficientBuffer, "Count = 1234"},
        StrsafeCase{"SizeOne", 1, kFormatInsufficientBuffer, ""},
        StrsafeCase{"SizeZero", 0, kFormatInvalidParameter, nullptr},
        StrsafeCase{"AboveTheLimit", size_t{0x80000000}, kFormatInvalidParameter, nullptr}),
    [](const auto& info) { return info.param.name; });

TEST(StringCbPrintfResults, AreNegativeHresults) {
    // The cast compares bit patterns, as these literals exceed the int32_t range.
    EXPECT_EQ(static_cast<uint32_t>(kFormatInvalidParameter), 0x80070057u);
    EXPECT_EQ(static_cast<uint32_t>(kFormatInsufficientBuffer), 0x8007007Au);
    EXPECT_LT(kFormatInvalidParameter, 0);
    EXPECT_LT(kFormatInsufficientBuffer, 0);
}

TEST(SprintfBounded, ReturnsCharactersWrittenOrFailsWhole) {
    char buffer[16];
    EXPECT_EQ(sprintf_bounded(buffer, sizeof buffer, "e = %d.", -7), 7);
    EXPECT_STREQ(buffer, "e = -7.");
    EXPECT_EQ(sprintf_bounded(buffer, 8, "e = %d.", -7), 7);  // 7 characters and the NUL
    EXPECT_EQ(sprintf_bounded(buffer, 7, "e = %d.", -7), -1);
    EXPECT_STREQ(buffer, "");
    // With size 0 there is no room even for a NUL, so only the result is checked.
    EXPECT_EQ(sprintf_bounded(buffer, 0, "e = %d.", -7), -1);
}

}  // namespace
