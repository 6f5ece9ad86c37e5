// UTF-8 and UTF-16 (the agent's wide texts), both ways.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vexo_tools {

// UTF-16 code units, up to the first NUL or `length` units, to UTF-8. An
// unpaired surrogate becomes U+FFFD.
std::string utf16_to_utf8(const char16_t* text, size_t length);

// UTF-8 to UTF-16; a byte that starts no valid sequence becomes U+FFFD.
std::u16string utf8_to_utf16(std::string_view text);

}  // namespace vexo_tools
