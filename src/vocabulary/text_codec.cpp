#include "vocabulary/text_codec.h"

#include "platform/utf8.h"

namespace Vexo::detail {

namespace {

// Calls emit(c) for each character of the UTF-16 text up to its first NUL
// (or max_length units); an unpaired surrogate becomes U+FFFD.
template <typename Emit>
void for_each_character(const WideChar* text, size_t max_length, Emit emit) {
    for (size_t i = 0; i < max_length && text[i] != 0; ++i) {
        const char32_t unit = static_cast<char16_t>(text[i]);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < max_length) {
            const char32_t next = static_cast<char16_t>(text[i + 1]);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                emit(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                ++i;
                continue;
            }
        }
        emit(unit >= 0xD800 && unit <= 0xDFFF ? kReplacementCharacter : unit);
    }
}

}  // namespace

std::string utf16_to_utf8(const WideChar* text, size_t max_length) {
    // One allocation: a unit gives at most 3 bytes, a surrogate pair 4.
    size_t length = 0;
    while (length < max_length && text[length] != 0) ++length;
    std::string out;
    out.reserve(3 * length);
    for_each_character(text, max_length, [&out](char32_t c) { append_utf8(out, c); });
    return out;
}

bool utf16_to_utf8(const WideChar* text, size_t max_length, char* out, size_t size) {
    size_t needed = 0;
    for_each_character(text, max_length, [&needed](char32_t c) { needed += utf8_length(c); });
    if (needed >= size) return false;
    char* next = out;
    for_each_character(text, max_length, [&next](char32_t c) { next += encode_utf8(c, next); });
    *next = '\0';
    return true;
}

}  // namespace Vexo::detail
