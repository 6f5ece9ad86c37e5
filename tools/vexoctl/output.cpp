#include "tools/vexoctl/output.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/vexoctl/cli.h"

namespace vexoctl {

namespace {

bool g_output_failed = false;

std::string hex_escape(unsigned char byte) {
    char text[5];
    std::snprintf(text, sizeof text, "\\x%02x", byte);
    return text;
}

// The length of the UTF-8 sequence at the start of `text`, or 0 when it is
// not a valid shortest-form sequence.
size_t sequence_length(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = code << 6 | (byte(i) & 0x3F);
    }
    const bool shortest =
        (length == 3 && code >= 0x800) || (length == 4 && code >= 0x10000) || length == 2;
    const bool scalar = code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    return shortest && scalar ? length : 0;
}

}  // namespace

void write_out(std::string_view text) {
    if (g_output_failed) return;
    const size_t written = std::fwrite(text.data(), 1, text.size(), stdout);
    if (written == text.size() && std::fflush(stdout) == 0) return;
    const int error = errno;
    g_output_failed = true;
    throw LocalError(std::string("cannot write to standard output: ") +
                     (error != 0 ? std::strerror(error) : "short write"));
}

bool close_out() {
    if (g_output_failed) return false;
    errno = 0;
    if (std::fclose(stdout) == 0) return true;
    complain(std::string("cannot write to standard output: ") + std::strerror(errno));
    return false;
}

void print_json(const Json& document) {
    write_out(document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
}

void print_lines(const Lines& lines) {
    size_t width = 0;
    for (const auto& [label, value] : lines) width = std::max(width, label.size());
    std::string text;
    for (const auto& [label, value] : lines) {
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
        const auto named =
            std::find_if(std::begin(kNamed), std::end(kNamed),
                         [&](const auto& entry) { return entry.first == text.front(); });
        if (named != std::end(kNamed)) {
            out += named->second;
        } else if (byte < 0x20 || byte == 0x7F) {
            out += hex_escape(byte);
        } else if (byte < 0x80) {
            out += text.front();
        } else if (const size_t length = sequence_length(text); length == 0) {
            out += hex_escape(byte);
        } else if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0) {
            // A C1 control character, U+0080 to U+009F.
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned char>(text[1]));
            out += code;
            text.remove_prefix(1);
        } else {
            out.append(text.substr(0, length));
            text.remove_prefix(length - 1);
        }
        text.remove_prefix(1);
    }
    return out;
}

}  // namespace vexoctl
