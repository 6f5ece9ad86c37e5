#include "tools/common/names.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace vexo_tools {

namespace {

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::optional<std::string_view> name_of(NameTable table, int32_t value) {
    for (const NamedValue& entry : table) {
        if (entry.value == value) return entry.name;
    }
    return std::nullopt;
}

std::optional<int32_t> parse_member(NameTable table, std::string_view text,
                                    std::string_view prefix) {
    if (const std::optional<int64_t> number = parse_integer(text)) {
        if (*number < INT32_MIN || *number > INT32_MAX) return std::nullopt;
        return static_cast<int32_t>(*number);
    }
    for (const NamedValue& entry : table) {
        if (entry.name == text) return entry.value;
        if (!prefix.empty() && entry.name.substr(0, prefix.size()) == prefix &&
            equal_ignoring_case(entry.name.substr(prefix.size()), text)) {
            return entry.value;
        }
    }
    return std::nullopt;
}

std::string status_text(uint32_t status) {
    const std::optional<std::string_view> name =
        name_of(kStatusNames, static_cast<int32_t>(status));
    if (!name) return "status " + std::to_string(status);
    return std::string(*name) + " (" + std::to_string(status) + ")";
}

std::optional<int64_t> parse_integer(std::string_view text) {
    if (text.empty() || text.size() > 12) return std::nullopt;
    int64_t value = 0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
}

}  // namespace vexo_tools
