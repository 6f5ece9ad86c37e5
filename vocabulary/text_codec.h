// Record texts to UTF-8.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

#include <vexo/Guid.h>

namespace Vexo::detail {

// 8-bit text of the platform's default code page (UTF-8 on POSIX, the ANSI
// code page on Windows) to UTF-8; what is not valid becomes U+FFFD.
std::string decode_8bit(const char* text, size_t length);

// A fixed-width text field up to its first NUL, or the whole field when it
// holds none. Never reads past the field.
template <size_t Width>
std::string decode_8bit_field(const char (&field)[Width]) {
    const void* nul = std::memchr(field, '\0', Width);
    const size_t length =
        nul != nullptr ? static_cast<size_t>(static_cast<const char*>(nul) - field) : Width;
    return decode_8bit(field, length);
}

// UTF-16 up to the first NUL (or max_length characters) to UTF-8; an
// unpaired surrogate becomes U+FFFD.
std::string utf16_to_utf8(const WideChar* text, size_t max_length);

// Valid UTF-8 is kept; every maximal invalid subsequence becomes U+FFFD.
std::string sanitize_utf8(const char* text, size_t length);

}  // namespace Vexo::detail
