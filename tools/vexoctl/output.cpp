/*
 * Sends text to standard output and remembers the first failure, so that it is reported once and
 * still counts when the stream is closed at the end. JSON documents and aligned lines are each
 * built as one complete text before being written. Escaping is a separate step that the printing
 * functions do not apply: callers do it for text from outside.
 */
#include "tools/vexoctl/output.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/common/standard_streams.h"
#include "tools/common/unicode.h"
#include "tools/vexoctl/cli.h"

namespace vexoctl {

namespace {

// Set by the first failed write; later writes then return quietly, and close_out gives false
// without a second message.
bool g_output_failed = false;

std::string hex_escape(unsigned char byte) {
    // Room for the backslash, the x, two digits and the terminating zero: byte 0x1B becomes
    // "\x1b".
    char text[5];
    std::snprintf(text, sizeof text, "\\x%02x", byte);
    return text;
}

}  // namespace

void write_out(std::string_view text) {
    if (g_output_failed) return;
    if (vexo_tools::write_text(stdout, text)) return;
    // Saved at once, since building the message could change errno.
    const int error = errno;
    g_output_failed = true;
    throw LocalError(std::string("cannot write to standard output: ") +
                     (error != 0 ? std::strerror(error) : "short write"));
}

bool close_out() {
    if (g_output_failed) return false;
    // Cleared so that the message cannot carry an error from an earlier call.
    errno = 0;
    if (std::fclose(stdout) == 0) return true;
    complain(std::string("cannot write to standard output: ") + std::strerror(errno));
    return false;
}

void print_json(const Json& document) {
    // With `replace`, bytes that are not UTF-8 become U+FFFD; the default handler would throw.
    write_out(document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
}

void print_lines(const Lines& lines) {
    size_t width = 0;
    for (const auto& [label, value] : lines) width = std::max(width, label.size());
    std::string text;
    for (const auto& [label, value] : lines) {
        // Values start at column width + 2. With the labels "a" and "sleep" the width is 5, so
        // "a:" gets five spaces and "sleep:" one.
        const std::string head = label.empty() ? std::string(width + 1, ' ') : label + ":";
        text += head + std::string(width + 2 - head.size(), ' ') + value + "\n";
    }
    write_out(text);
}

std::string escaped(std::string_view text) {
    static constexpr std::pair<char, const char*> kNamed[] = {
        {'\a', "\\a"}, {'\b', "\\b"}, {'\t', "\\t"}, {'\n', "\\n"},
        {'\v', "\\v"}, {'\f', "\\f"}, {'\r', "\\r"}, {'\\', "\\\\"}};
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.front());
        // Looked up before the control range, so a newline becomes "\n" and not "\x0a".
        const auto named =
            std::find_if(std::begin(kNamed), std::end(kNamed),
                         [&](const auto& entry) { return entry.first == text.front(); });
        if (named != std::end(kNamed)) {
            out += named->second;
        } else if (byte < 0x20 || byte == 0x7F) {
            out += hex_escape(byte);
        } else if (byte < 0x80) {
            out += text.front();
        } else if (const size_t length = vexo_tools::utf8_sequence_length(text); length == 0) {
            // Just this byte is consumed; decoding resumes at the next one.
            out += hex_escape(byte);
        } else if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0) {
            // A C1 control character, U+0080 to U+009F.
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned char>(text[1]));
            out += code;
            text.remove_prefix(1);
        } else {
            out.append(text.substr(0, length));
            // Leaves the last byte of the sequence to the shared step below.
            text.remove_prefix(length - 1);
        }
        text.remove_prefix(1);
    }
    return out;
}

}  // namespace vexoctl
