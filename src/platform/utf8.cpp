/*
 * Copies well-formed UTF-8 through and puts U+FFFD in place of the rest, in one pass that never
 * looks back. Each round consumes at least the lead byte, so the loop ends on every input.
 */
#include "platform/utf8.h"

namespace Vexo::detail {

namespace {

bool is_continuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

}  // namespace

std::string sanitize_utf8(const char* text, size_t length) {
    std::string out;
    out.reserve(length);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t i = 0;
    while (i < length) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        // Sequence length and the allowed range of the second byte (RFC 3629).
        size_t need = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            need = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            need = 2;
            // The narrowed second byte shuts out overlong forms (E0, F0), surrogates (ED) and
            // values above U+10FFFF (F4).
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            need = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        }
        // Counts the lead and the continuations accepted so far. For E2 82 41 it stops at 2: one
        // U+FFFD replaces E2 82, and 41 is read afresh as a letter.
        size_t taken = 1;
        bool valid = need > 0;
        for (size_t k = 1; valid && k <= need; ++k) {
            if (i + k >= length) {
                valid = false;
                break;
            }
            const unsigned char b = bytes[i + k];
            const bool in_range = k == 1 ? (b >= low && b <= high) : is_continuation(b);
            if (!in_range) {
                valid = false;
                break;
            }
            ++taken;
        }
        if (valid) {
            out.append(text + i, taken);
        } else {
            append_utf8(out, kReplacementCharacter);
        }
        i += taken;
    }
    return out;
}

}  // namespace Vexo::detail
