/*
 * Parses decimal text into a 64-bit number and words the reason when it refuses. parse_decimal
 * checks the characters, builds the magnitude without its sign, then applies the sign and the
 * range; the helpers below shape its messages.
 */
#include "tools/common/numbers.h"

namespace vexo_tools {

std::optional<int64_t> parse_decimal(std::string_view text, NumberRange range,
                                     std::string& problem) {
    std::string_view digits = text;
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative) digits.remove_prefix(1);
    // Refuses an empty text, a lone "-", a plus sign and spaces. The messages quote the whole
    // text, sign included.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
        problem = quoted(text) + " is not a decimal number";
        return std::nullopt;
    }
    // The magnitude, saturated once it is beyond every 64-bit value.
    constexpr uint64_t kBeyond = uint64_t{1} << 63;
    uint64_t magnitude = 0;
    for (const char c : digits) {
        magnitude = magnitude > (kBeyond - 9) / 10
                        ? kBeyond + 1
                        : magnitude * 10 + static_cast<uint64_t>(c - '0');
    }
    const bool representable = negative ? magnitude <= kBeyond : magnitude < kBeyond;
    // The 0 is only a filler, as the next test refuses the number anyway. Negating while unsigned
    // avoids signed overflow: for "-5", 0 - 5 wraps and converts to -5.
    const int64_t value = !representable ? 0
                          : negative     ? static_cast<int64_t>(0 - magnitude)
                                         : static_cast<int64_t>(magnitude);
    if (!representable || value < range.min || value > range.max) {
        problem = quoted(text) + " is out of range (" + range_text(range) + ")";
        return std::nullopt;
    }
    return value;
}

std::string quoted(std::string_view text) {
    // Appended, not inserted: g++ 12 warns falsely about an insert before a string.
    std::string out(1, '\'');
    out.append(text);
    out += '\'';
    return out;
}

// Both ends are included, as in the test above.
std::string range_text(NumberRange range) {
    return std::to_string(range.min) + " to " + std::to_string(range.max);
}

}  // namespace vexo_tools
