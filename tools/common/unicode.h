// UTF-8 and UTF-16 for the tools: the reference agent's wide texts, the
// wide names and arguments of the Windows calls, and the text files the
// tools read.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vexo_tools {

// The length of the shortest-form UTF-8 sequence of one scalar value at the
// start of `text`; 0 when it starts with none.
size_t utf8_sequence_length(std::string_view text);

// UTF-8 to UTF-16; a byte that starts no valid sequence becomes U+FFFD.
std::u16string utf8_to_utf16(std::string_view text);

// UTF-16 to UTF-8; a surrogate without its pair becomes U+FFFD.
std::string utf16_to_utf8(std::u16string_view text);

// A text file's bytes as UTF-8 without a byte order mark. UTF-8 is taken
// with or without its byte order mark, UTF-16 in either byte order with
// one. Anything else gives nothing, and `problem` says which encoding was
// wrong and where ("not UTF-8: the byte 0xe9 at offset 12 ..."); so does a
// NUL character, which no text holds ("a NUL character at offset 40 ...").
std::optional<std::string> decode_text_file(std::string_view bytes, std::string& problem);

}  // namespace vexo_tools
