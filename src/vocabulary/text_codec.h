// Record texts to UTF-8.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

#include <vexo/WideChar.h>

#include "platform/platform.h"

namespace Vexo::detail {

// A fixed-width 8-bit text field up to its first NUL, decoded from the
// platform's code page: at most Width - 1 characters. A field that holds no
// NUL is no text of at most that length, and gives an empty text. Never
// reads past the field.
template <size_t Width>
std::string decode_8bit_field(const char (&field)[Width]) {
    const void* nul = std::memchr(field, '\0', Width);
    if (nul == nullptr) return {};
    return decode_8bit(field, static_cast<size_t>(static_cast<const char*>(nul) - field));
}

// UTF-16 up to the first NUL (or max_length characters) to UTF-8; an
// unpaired surrogate becomes U+FFFD.
std::string utf16_to_utf8(const WideChar* text, size_t max_length);

// The same into a buffer of size bytes, with a NUL; allocates nothing. False,
// with nothing written, when the text and its NUL do not fit.
bool utf16_to_utf8(const WideChar* text, size_t max_length, char* out, size_t size);

}  // namespace Vexo::detail
