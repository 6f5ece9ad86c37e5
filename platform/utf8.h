// UTF-8: encoding one character, and making a byte run valid UTF-8.
#pragma once

#include <cstddef>
#include <string>

namespace Vexo::detail {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Appends the UTF-8 encoding of c (at most U+10FFFF, not a surrogate).
void append_utf8(std::string& out, char32_t c);

// Valid UTF-8 is kept; every maximal invalid subsequence becomes U+FFFD.
std::string sanitize_utf8(const char* text, size_t length);

}  // namespace Vexo::detail
