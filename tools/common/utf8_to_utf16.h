// UTF-8 to UTF-16, for the reference agent's wide texts.
#pragma once

#include <string>
#include <string_view>

namespace vexo_tools {

// UTF-8 to UTF-16; a byte that starts no valid sequence becomes U+FFFD.
std::u16string utf8_to_utf16(std::string_view text);

}  // namespace vexo_tools
