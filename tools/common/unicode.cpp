/*
 * Converts between UTF-8 and UTF-16 and turns a text file's bytes into checked UTF-8.
 * decode_text_file picks the encoding by the byte order mark, or tries UTF-8 when there is none,
 * and hands the rest to checked_utf8 or from_utf16. Those two refuse bad input with nullopt and a
 * message in `problem`, whereas utf8_to_utf16 and utf16_to_utf8 carry on and put U+FFFD in place
 * of what is malformed. utf8_sequence_length decides what valid UTF-8 is, for the check and for
 * the conversion alike.
 */
#include "tools/common/unicode.h"

#include <cstdio>

#include "platform/utf8.h"

namespace vexo_tools {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
// Ends the messages about a wrong encoding. Those about a NUL or damaged UTF-16 go without it,
// since there the encoding itself was an accepted one.
constexpr char kWanted[] = "; give UTF-8, or UTF-16 with a byte order mark";

bool is_high_surrogate(char32_t unit) {
    return unit >= 0xD800 && unit < 0xDC00;
}

bool is_low_surrogate(char32_t unit) {
    return unit >= 0xDC00 && unit < 0xE000;
}

// The scalar value of the sequence of `length` bytes at the start of `text`.
char32_t decode_sequence(std::string_view text, size_t length) {
    // Indexed by sequence length, 1 to 4; the mask strips the length bits from the lead byte. E2
    // 82 AC: 0xE2 & 0x0F = 2, then 2 << 6 | 0x02 = 0x82, then 0x82 << 6 | 0x2C = 0x20AC. Nothing
    // is checked here, so the caller must know that `length` bytes are there.
    static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t c = static_cast<unsigned char>(text[0]) & kLeadBits[length];
    for (size_t i = 1; i < length; ++i) c = c << 6 | (static_cast<unsigned char>(text[i]) & 0x3F);
    return c;
}

std::string offset_text(size_t offset) {
    return "offset " + std::to_string(offset);
}

// A NUL would end the text for a parser that stops at it, which would then
// take only what stands before it.
std::string nul_problem(size_t offset) {
    return "a NUL character at " + offset_text(offset) + ", which no text file holds";
}

enum class Encoding { Utf8, Utf16Le, Utf16Be, Utf32 };

// `bytes` is matched and cut off, and its size is added back to offsets so that messages count
// from the start of the file. A mark with NUL bytes needs a view of explicit length, as a view of
// a plain literal ends at the first NUL.
struct ByteOrderMark {
    std::string_view bytes;
    const char* name;
    Encoding encoding;
};

// UTF-32's marks first: the one of UTF-32LE starts with that of UTF-16LE.
constexpr ByteOrderMark kMarks[] = {
    {std::string_view("\xFF\xFE\0\0", 4), "UTF-32LE", Encoding::Utf32},
    {std::string_view("\0\0\xFE\xFF", 4), "UTF-32BE", Encoding::Utf32},
    {"\xEF\xBB\xBF", "UTF-8", Encoding::Utf8},
    {"\xFF\xFE", "UTF-16LE", Encoding::Utf16Le},
    {"\xFE\xFF", "UTF-16BE", Encoding::Utf16Be},
};

// `text` when it is UTF-8; `start` is its offset in the file, `how` the
// words for what was expected.
std::optional<std::string> checked_utf8(std::string_view text, size_t start, const std::string& how,
                                        std::string& problem) {
    for (size_t i = 0; i < text.size();) {
        // Must come before the ASCII shortcut, which would let a NUL through as a byte below 0x80.
        if (text[i] == '\0') {
            problem = nul_problem(start + i);
            return std::nullopt;
        }
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        // Gets all the remaining text, so a sequence cut off by the end of the file also comes
        // back as 0 and is refused.
        const size_t length = utf8_sequence_length(text.substr(i));
        if (length == 0) {
            char byte[8];
            std::snprintf(byte, sizeof byte, "0x%02x", static_cast<unsigned char>(text[i]));
            problem = how + "the byte " + byte + " at " + offset_text(start + i) +
                      " is no part of a UTF-8 character" + kWanted;
            return std::nullopt;
        }
        i += length;
    }
    return std::string(text);
}

std::optional<std::string> from_utf16(std::string_view bytes, const ByteOrderMark& mark,
                                      std::string& problem) {
    const std::string how = std::string(mark.name) + " by its byte order mark, but ";
    // Also keeps bytes[i + 1] in range in the loop below, which reads two bytes at a time.
    if (bytes.size() % 2 != 0) {
        problem = how + "it ends in half a character (an odd number of bytes)";
        return std::nullopt;
    }
    const bool big = mark.encoding == Encoding::Utf16Be;
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (size_t i = 0; i < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        // The bytes 20 AC make 0x20AC in big-endian order, AC 20 in little-endian.
        units += static_cast<char16_t>(big ? first << 8 | second : second << 8 | first);
    }
    for (size_t i = 0; i < units.size(); ++i) {
        if (units[i] == 0) {
            // From unit index back to file offset: unit 5 after a mark of 2 bytes is at 2 + 2 * 5
            // = 12.
            problem = nul_problem(mark.bytes.size() + 2 * i);
            return std::nullopt;
        }
        const bool paired =
            is_high_surrogate(units[i]) && i + 1 < units.size() && is_low_surrogate(units[i + 1]);
        if (paired) {
            // Steps over the low half, which would otherwise be taken for a lone surrogate on the
            // next round.
            ++i;
        } else if (is_high_surrogate(units[i]) || is_low_surrogate(units[i])) {
            problem = how + "the character at " + offset_text(mark.bytes.size() + 2 * i) +
                      " is half a surrogate pair";
            return std::nullopt;
        }
    }
    // Each surrogate is known to be paired by now, so this conversion puts in no U+FFFD of its
    // own.
    return utf16_to_utf8(units);
}

}  // namespace

size_t utf8_sequence_length(std::string_view text) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only start overlong forms, and
    // leads from 0xF5 up would pass 0x10FFFF.
    const size_t length = lead < 0x80                    ? 1
                          : lead >= 0xC2 && lead <= 0xDF ? 2
                          : lead >= 0xE0 && lead <= 0xEF ? 3
                          : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                         : 0;
    if (length == 0 || text.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
    }
    const char32_t c = decode_sequence(text, length);
    // Overlong forms of two bytes fell with their lead byte, and those of four fall to the 0x10000
    // bound below, which leaves three: E0 9F BF decodes to 0x7FF and is refused.
    const bool shortest = length != 3 || c >= 0x800;
    // F4 90 80 80 decodes to 0x110000 and ED A0 80 to the surrogate 0xD800; both have well-formed
    // bytes and are refused only here.
    const bool scalar = (length != 4 || (c >= 0x10000 && c <= 0x10FFFF)) && !is_high_surrogate(c) &&
                        !is_low_surrogate(c);
    return shortest && scalar ? length : 0;
}

std::u16string utf8_to_utf16(std::string_view text) {
    std::u16string out;
    // Enough for any input: one to three bytes give one unit, four give two, and a bad byte gives
    // one.
    out.reserve(text.size());
    while (!text.empty()) {
        const size_t length = utf8_sequence_length(text);
        const char32_t c = length == 0 ? kReplacement : decode_sequence(text, length);
        // A bad byte is dropped alone, so that valid text right after it survives: E2 41 becomes
        // U+FFFD and then 'A'.
        text.remove_prefix(length == 0 ? 1 : length);
        if (c >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600; its upper bits 0x3D give 0xD83D and its lower ten
            // bits 0x200 give 0xDE00.
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string utf16_to_utf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (is_high_surrogate(c) && i + 1 < text.size() && is_low_surrogate(text[i + 1])) {
            // Undoes the split, 0x10000 + 0xF400 + 0x200 = 0x1F600 for D83D DE00, and moves `i`
            // past the low half as it reads it.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (is_high_surrogate(c) || is_low_surrogate(c)) {
            c = kReplacement;
        }
        Vexo::detail::append_utf8(out, c);
    }
    return out;
}

std::optional<std::string> decode_text_file(std::string_view bytes, std::string& problem) {
    for (const ByteOrderMark& mark : kMarks) {
        if (!bytes.starts_with(mark.bytes)) continue;
        const std::string_view rest = bytes.substr(mark.bytes.size());
        switch (mark.encoding) {
            case Encoding::Utf8:
                return checked_utf8(rest, mark.bytes.size(), "UTF-8 by its byte order mark, but ",
                                    problem);
            case Encoding::Utf32:
                problem =
                    std::string(mark.name) + " by its byte order mark, which is not read" + kWanted;
                return std::nullopt;
            default:
                return from_utf16(rest, mark, problem);
        }
    }
    // UTF-16 without a mark: every other byte of the first characters is 0.
    if (bytes.size() >= 2 && (bytes[0] == '\0') != (bytes[1] == '\0')) {
        // Exactly one of the first two bytes is 0, and which one tells the byte order: '{' is 00
        // 7B in UTF-16BE and 7B 00 in UTF-16LE. Without this case such a file would be refused
        // merely for a NUL character. Two NULs at the start go on to checked_utf8 and are reported
        // as that.
        problem = std::string(bytes[0] == '\0' ? "UTF-16BE" : "UTF-16LE") +
                  " without a byte order mark, it seems (a NUL byte beside each character)" +
                  kWanted;
        return std::nullopt;
    }
    return checked_utf8(bytes, 0, "not UTF-8: ", problem);
}

}  // namespace vexo_tools
