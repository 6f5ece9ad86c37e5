// The one parser of numbers that the tools take from a command line or a
// document: decimal digits only, with a minus sign where the range allows
// one, checked against the range.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vexo_tools {

struct NumberRange {
    int64_t min;
    int64_t max;
};

inline constexpr NumberRange kUint32Range{0, UINT32_MAX};
inline constexpr NumberRange kInt32Range{INT32_MIN, INT32_MAX};

// The number that `text` spells, within `range`; nothing, with `problem`
// saying why ("'0x10' is not a decimal number", "'1440' is out of range (0
// to 1439)"), when it spells none.
std::optional<int64_t> parse_decimal(std::string_view text, NumberRange range,
                                     std::string& problem);

// "0 to 1439".
std::string range_text(NumberRange range);

// The text in single quotes, as messages show what was given: "'0x10'".
std::string quoted(std::string_view text);

}  // namespace vexo_tools
