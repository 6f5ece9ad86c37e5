/*
 * Converts bounded UTF-16 to UTF-8 by measuring, reserving once, then joining surrogate pairs
 * while appending.
 */
#include "vocabulary/text_codec.h"

#include "platform/utf8.h"

namespace Vexo::detail {

std::string utf16_to_utf8(const WideChar* text, size_t max_length) {
    // One allocation: a unit gives at most 3 bytes, a surrogate pair 4.
    size_t length = 0;
    while (length < max_length && text[length] != 0) ++length;
    std::string out;
    out.reserve(3 * length);
    for (size_t i = 0; i < max_length && text[i] != 0; ++i) {
        const char32_t unit = static_cast<char16_t>(text[i]);
        // The bound check keeps the lookahead inside max_length; a NUL there fails the
        // low-surrogate test.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < max_length) {
            const char32_t next = static_cast<char16_t>(text[i + 1]);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
                append_utf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                ++i;
                continue;
            }
        }
        // An unpaired half consumes one unit, so the following unit is still decoded.
        append_utf8(out, unit >= 0xD800 && unit <= 0xDFFF ? kReplacementCharacter : unit);
    }
    return out;
}

}  // namespace Vexo::detail
