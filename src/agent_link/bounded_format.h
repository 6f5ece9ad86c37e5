// Bounded formatting into a caller's buffer, with the results of the two
// formatters whose results the trace matches. The same code on every platform.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Vexo::detail {

constexpr int32_t kFormatInvalidParameter = static_cast<int32_t>(0x80070057);
constexpr int32_t kFormatInsufficientBuffer = static_cast<int32_t>(0x8007007A);
constexpr size_t kFormatMaxSize = 0x7FFFFFFF;

// StringCbPrintfA's rules: a size outside 1..0x7FFFFFFF returns
// kFormatInvalidParameter and leaves the buffer alone; a text longer than
// size - 1 characters (or a formatter error) leaves the first size - 1
// characters and a NUL and returns kFormatInsufficientBuffer; otherwise the
// whole text and its NUL are written and the result is 0.
int32_t string_cb_printf(char* dest, size_t dest_size, const char* format, ...);

// sprintf_s's rules: the number of characters written, or -1 (with an empty
// buffer) when the text does not fit, the size is 0 or the formatter fails.
int sprintf_bounded(char* buffer, size_t size, const char* format, ...);

}  // namespace Vexo::detail
