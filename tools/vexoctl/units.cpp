#include "tools/vexoctl/units.h"

#include <vexo/AgentConnect.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>

namespace vexoctl {

using namespace Vexo;

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool all_digits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Digits to a number no larger than `limit`.
std::optional<uint64_t> number(std::string_view digits, uint64_t limit) {
    if (!all_digits(digits) || digits.size() > 12) return std::nullopt;
    uint64_t value = 0;
    for (char c : digits) value = value * 10 + static_cast<uint64_t>(c - '0');
    if (value > limit) return std::nullopt;
    return value;
}

constexpr BitName kFeatureBits[] = {
    {E_VEXO_FEATURE_AVAILABLE_PW, "periodic-wake"},
    {E_VEXO_FEATURE_AVAILABLE_ND, "net-detect"},
    {E_VEXO_FEATURE_AVAILABLE_RW, "remote-wake"},
};
// The same bits name the same features in both sets.
static_assert(int{E_VEXO_FEATURE_AVAILABLE_PW} == int{E_VEXO_FEATURE_CAPABLE_PW} &&
              int{E_VEXO_FEATURE_AVAILABLE_ND} == int{E_VEXO_FEATURE_CAPABLE_ND} &&
              int{E_VEXO_FEATURE_AVAILABLE_RW} == int{E_VEXO_FEATURE_CAPABLE_RW});

constexpr BitName kLaunchConditionBits[] = {
    {E_VEXO_ISV_APP_LAUNCH_CONDITION_ANY, "any"},
    {E_VEXO_ISV_APP_LAUNCH_CONDITION_AC, "ac"},
    {E_VEXO_ISV_APP_LAUNCH_CONDITION_DC, "dc"},
    {E_VEXO_ISV_APP_LAUNCH_CONDITION_DAILY, "daily"},
    {E_VEXO_ISV_APP_LAUNCH_CONDITION_WEEKLY, "weekly"},
    {E_VEXO_ISV_APP_LAUNCH_CONDITION_MONTHLY, "monthly"},
    {E_VEXO_ISV_APP_LAUNCH_CONDITION_QUARTERLY, "quarterly"},
};

// Monday first, as people read a week.
constexpr BitName kWeekdayBits[] = {
    {E_VEXO_WEEKDAY_MONDAY, "mon"},     {E_VEXO_WEEKDAY_TUESDAY, "tue"},
    {E_VEXO_WEEKDAY_WENDNESDAY, "wed"}, {E_VEXO_WEEKDAY_THURSDAY, "thu"},
    {E_VEXO_WEEKDAY_FRIDAY, "fri"},     {E_VEXO_WEEKDAY_SATURDAY, "sat"},
    {E_VEXO_WEEKDAY_SUNDAY, "sun"},
};

constexpr std::string_view kFullDayNames[] = {"monday", "tuesday",  "wednesday", "thursday",
                                              "friday", "saturday", "sunday"};

}  // namespace

std::optional<uint32_t> parse_duration(std::string_view text) {
    if (all_digits(text)) {
        const auto seconds = number(text, kMaxDurationSeconds);
        if (!seconds) return std::nullopt;
        return static_cast<uint32_t>(*seconds);
    }
    uint64_t total = 0;
    std::string_view rest = text;
    if (rest.empty()) return std::nullopt;
    while (!rest.empty()) {
        const size_t digits = std::min(rest.find_first_not_of("0123456789"), rest.size());
        if (digits == 0 || digits == rest.size()) return std::nullopt;
        const auto amount = number(rest.substr(0, digits), kMaxDurationSeconds);
        if (!amount) return std::nullopt;
        const char unit = static_cast<char>(std::tolower(static_cast<unsigned char>(rest[digits])));
        const uint64_t scale = unit == 's' ? 1 : unit == 'm' ? 60 : unit == 'h' ? 3600 : 0;
        if (scale == 0) return std::nullopt;
        total += *amount * scale;
        if (total > kMaxDurationSeconds) return std::nullopt;
        rest.remove_prefix(digits + 1);
    }
    return static_cast<uint32_t>(total);
}

std::string format_duration(uint32_t seconds) {
    if (seconds == 0) return "0s";
    std::string out;
    const uint32_t hours = seconds / 3600, minutes = seconds / 60 % 60, rest = seconds % 60;
    if (hours > 0) out += std::to_string(hours) + "h";
    if (minutes > 0) out += std::to_string(minutes) + "m";
    if (rest > 0) out += std::to_string(rest) + "s";
    return out;
}

std::optional<uint32_t> parse_time_of_day(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        const auto minutes = number(text, kMinutesPerDay - 1);
        if (!minutes) return std::nullopt;
        return static_cast<uint32_t>(*minutes);
    }
    if (colon == 0 || colon > 2 || text.size() != colon + 3) return std::nullopt;
    const auto hours = number(text.substr(0, colon), 23);
    const auto minutes = number(text.substr(colon + 1), 59);
    if (!hours || !minutes) return std::nullopt;
    return static_cast<uint32_t>(*hours * 60 + *minutes);
}

std::string format_time_of_day(uint32_t minutes) {
    if (minutes >= kMinutesPerDay) return std::to_string(minutes) + " min";
    char text[8];
    std::snprintf(text, sizeof text, "%02u:%02u", minutes / 60, minutes % 60);
    return text;
}

std::optional<bool> parse_switch(std::string_view text) {
    const std::string word = lower(text);
    for (std::string_view on : {"on", "true", "yes", "1", "enable", "enabled"}) {
        if (word == on) return true;
    }
    for (std::string_view off : {"off", "false", "no", "0", "disable", "disabled"}) {
        if (word == off) return false;
    }
    return std::nullopt;
}

std::vector<std::string> bit_names(int32_t value, std::span<const BitName> table) {
    std::vector<std::string> names;
    uint32_t rest = static_cast<uint32_t>(value);
    for (const BitName& entry : table) {
        if ((rest & static_cast<uint32_t>(entry.bit)) != 0) {
            names.emplace_back(entry.name);
            rest &= ~static_cast<uint32_t>(entry.bit);
        }
    }
    for (uint32_t bit = 1; bit != 0; bit <<= 1) {
        if ((rest & bit) == 0) continue;
        char text[12];
        std::snprintf(text, sizeof text, "0x%x", bit);
        names.emplace_back(text);
    }
    return names;
}

std::string join(const std::vector<std::string>& names, std::string_view separator) {
    std::string out;
    for (const std::string& name : names) {
        if (!out.empty()) out += separator;
        out += name;
    }
    return out;
}

std::span<const BitName> feature_bits() {
    return kFeatureBits;
}
std::span<const BitName> launch_condition_bits() {
    return kLaunchConditionBits;
}
std::span<const BitName> weekday_bits() {
    return kWeekdayBits;
}

std::optional<int32_t> parse_day(std::string_view name) {
    const std::string word = lower(name);
    for (size_t i = 0; i < std::size(kWeekdayBits); ++i) {
        if (word == kWeekdayBits[i].name || word == kFullDayNames[i]) return kWeekdayBits[i].bit;
    }
    return std::nullopt;
}

std::optional<int32_t> parse_days(std::string_view text) {
    const std::string word = lower(text);
    if (word == "none") return E_VEXO_WEEKDAY_NOT_SELECTED;
    if (word == "all") return 0x7F;
    int32_t days = 0;
    size_t start = 0;
    for (;;) {
        const size_t comma = std::min(word.find(',', start), word.size());
        const std::optional<int32_t> day =
            parse_day(std::string_view(word).substr(start, comma - start));
        if (!day) return std::nullopt;
        days |= *day;
        if (comma == word.size()) return days;
        start = comma + 1;
    }
}

std::string format_time_stamp(int64_t seconds) {
    // Within the years 1970 to 9999.
    if (seconds < 0 || seconds > 253402300799) return "not a time";
    const std::time_t time = static_cast<std::time_t>(seconds);
    const std::tm* utc = std::gmtime(&time);
    if (utc == nullptr) return "not a time";
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", utc);
    return text;
}

}  // namespace vexoctl
