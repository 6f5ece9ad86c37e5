/*
 * Both formatters run vsnprintf, which returns the length the whole text needs without its NUL,
 * and differ in what an overflow leaves: one keeps the truncated text, the other empties the
 * buffer.
 */
#include "agent_link/bounded_format.h"

#include <cstdarg>
#include <cstdio>

namespace Vexo::detail {

int32_t string_cb_printf(char* dest, size_t dest_size, const char* format, ...) {
    if (dest_size == 0 || dest_size > kFormatMaxSize) return kFormatInvalidParameter;
    va_list args;
    va_start(args, format);
    const int needed = std::vsnprintf(dest, dest_size, format, args);
    va_end(args);
    if (needed < 0) {
        dest[dest_size - 1] = '\0';
        return kFormatInsufficientBuffer;
    }
    // With dest_size 8, a text of 8 characters gives 8 > 7: its first 7 and a NUL stay in dest.
    if (static_cast<size_t>(needed) > dest_size - 1) return kFormatInsufficientBuffer;
    return 0;
}

int sprintf_bounded(char* buffer, size_t size, const char* format, ...) {
    if (buffer == nullptr || size == 0 || size > kFormatMaxSize) return -1;
    va_list args;
    va_start(args, format);
    const int needed = std::vsnprintf(buffer, size, format, args);
    va_end(args);
    if (needed < 0 || static_cast<size_t>(needed) >= size) {
        buffer[0] = '\0';
        return -1;
    }
    return needed;
}

}  // namespace Vexo::detail
