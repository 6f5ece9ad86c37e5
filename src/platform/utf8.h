// UTF-8: encoding one character, and making a byte run valid UTF-8.
#pragma once

#include <cstddef>
#include <string>

namespace Vexo::detail {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The number of bytes of the UTF-8 encoding of c (at most U+10FFFF, not a
// surrogate): 1 to 4.
inline size_t utf8_length(char32_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// Writes the UTF-8 encoding of c to out and returns its length.
inline size_t encode_utf8(char32_t c, char* out) {
    static constexpr unsigned char kLead[] = {0, 0, 0xC0, 0xE0, 0xF0};
    const size_t length = utf8_length(c);
    for (size_t i = length - 1; i > 0; --i) {
        out[i] = static_cast<char>(0x80 | (c & 0x3F));
        c >>= 6;
    }
    out[0] = static_cast<char>(kLead[length] | c);
    return length;
}

// Appends the UTF-8 encoding of c. Runs once per character of every text.
inline void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
        return;
    }
    char bytes[4];
    out.append(bytes, encode_utf8(c, bytes));
}

// Valid UTF-8 is kept; every maximal invalid subsequence becomes U+FFFD.
std::string sanitize_utf8(const char* text, size_t length);

}  // namespace Vexo::detail
