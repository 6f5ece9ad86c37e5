/*
 * Converts between the text people type and the integers behind it: seconds, minutes after
 * midnight and bit sets. The numeric parsers leave digits and limits to vexo_tools::parse_decimal,
 * but replace its reason with a message of their own that names the accepted forms or range. Day,
 * feature and launch-condition names come from constant tables, whose order is also the order of
 * the output. A parser that refuses its input returns an empty optional, and the functions share
 * no changing state.
 */
#include "tools/vexoctl/units.h"

#include <vexo/AgentConnect.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>

#include "tools/common/names.h"
#include "tools/common/numbers.h"

namespace vexoctl {

using namespace Vexo;
using vexo_tools::equal_ignoring_case;

namespace {

constexpr ShortName kFeatureNames[] = {
    {E_VEXO_FEATURE_AVAILABLE_PW, "periodic-wake"},
    {E_VEXO_FEATURE_AVAILABLE_ND, "net-detect"},
    {E_VEXO_FEATURE_AVAILABLE_RW, "remote-wake"},
};
// The same bits name the same features in both sets.
static_assert(int{E_VEXO_FEATURE_AVAILABLE_PW} == int{E_VEXO_FEATURE_CAPABLE_PW} &&
              int{E_VEXO_FEATURE_AVAILABLE_ND} == int{E_VEXO_FEATURE_CAPABLE_ND} &&
              int{E_VEXO_FEATURE_AVAILABLE_RW} == int{E_VEXO_FEATURE_CAPABLE_RW});

constexpr ShortName kLaunchConditionNames[] = {
    {E_VEXO_ISV_APP_LAUNCH_CONDITION_ANY, "any"},
    {E_VEXO_ISV_APP_LAUNCH_CONDITION_AC, "ac"},
    {E_VEXO_ISV_APP_LAUNCH_CONDITION_DC, "dc"},
    {E_VEXO_ISV_APP_LAUNCH_CONDITION_DAILY, "daily"},
    {E_VEXO_ISV_APP_LAUNCH_CONDITION_WEEKLY, "weekly"},
    {E_VEXO_ISV_APP_LAUNCH_CONDITION_MONTHLY, "monthly"},
    {E_VEXO_ISV_APP_LAUNCH_CONDITION_QUARTERLY, "quarterly"},
};

// Monday first, as people read a week.
constexpr ShortName kWeekdayNames[] = {
    {E_VEXO_WEEKDAY_MONDAY, "mon"},     {E_VEXO_WEEKDAY_TUESDAY, "tue"},
    {E_VEXO_WEEKDAY_WENDNESDAY, "wed"}, {E_VEXO_WEEKDAY_THURSDAY, "thu"},
    {E_VEXO_WEEKDAY_FRIDAY, "fri"},     {E_VEXO_WEEKDAY_SATURDAY, "sat"},
    {E_VEXO_WEEKDAY_SUNDAY, "sun"},
};

// Must keep the order of kWeekdayNames, because parse_day reads both with one index. Reordering
// only one of them would make a full name stand for another day.
constexpr std::string_view kFullDayNames[] = {"monday", "tuesday",  "wednesday", "thursday",
                                              "friday", "saturday", "sunday"};

constexpr vexo_tools::NumberRange kDurationRange{0, kMaxDurationSeconds};

}  // namespace

// Adds up amounts with units, so "1h30m" gives 3600 + 30 * 60 = 5400. Wrong form and excessive
// size get different messages, and `problem` is left alone on success.
std::optional<uint32_t> parse_duration(std::string_view text, std::string& problem) {
    const std::string form = vexo_tools::quoted(text) +
                             " is not a duration (plain seconds, or amounts with the units h, "
                             "m and s in that order, such as 90s, 15m or 1h30m)";
    const std::string out_of_range =
        vexo_tools::quoted(text) + " is out of range (0 to 4294967294 s)";
    // Plain digits are handled first because the loop below demands a unit after each number. The
    // empty test is needed here, since a search in empty text also finds no other character.
    if (!text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos) {
        std::string why;
        const auto seconds = vexo_tools::parse_decimal(text, kDurationRange, why);
        if (!seconds) problem = out_of_range;
        return seconds ? std::optional<uint32_t>(static_cast<uint32_t>(*seconds)) : std::nullopt;
    }
    constexpr struct {
        char unit;
        uint64_t seconds;
    } kUnits[] = {{'h', 3600}, {'m', 60}, {'s', 1}};
    if (text.empty()) {
        problem = form;
        return std::nullopt;
    }
    uint64_t total = 0;
    std::string_view rest = text;
    size_t next_unit = 0;
    while (!rest.empty()) {
        // The minimum turns "not found" into the length of the rest. No digits means a unit
        // without an amount, as in "h"; digits up to the end mean an amount without a unit, as in
        // "1h30".
        const size_t digits = std::min(rest.find_first_not_of("0123456789"), rest.size());
        if (digits == 0 || digits == rest.size()) {
            problem = form;
            return std::nullopt;
        }
        // Lower case is compared, so "2H" works too. The search only moves forward from the last
        // unit used, which enforces the order: in "30m1h" the h is no longer found after m, and in
        // "1h1h" the second h is refused likewise.
        const char unit = static_cast<char>(std::tolower(static_cast<unsigned char>(rest[digits])));
        while (next_unit < std::size(kUnits) && kUnits[next_unit].unit != unit) ++next_unit;
        if (next_unit == std::size(kUnits)) {
            problem = form;
            return std::nullopt;
        }
        std::string why;
        const auto amount = vexo_tools::parse_decimal(rest.substr(0, digits), kDurationRange, why);
        // The sum is kept in 64 bits and checked after each amount, so it cannot wrap before the
        // test. For example, 1193047h is 4294969200 s, just over the limit, and is refused.
        if (amount) total += static_cast<uint64_t>(*amount) * kUnits[next_unit].seconds;
        if (!amount || total > kMaxDurationSeconds) {
            problem = out_of_range;
            return std::nullopt;
        }
        // Moves past the unit just used, so that it cannot match again.
        ++next_unit;
        rest.remove_prefix(digits + 1);
    }
    return static_cast<uint32_t>(total);
}

// Leaves out parts that are zero, so 3605 gives "1h5s". Zero needs its own case, or the text would
// be empty. For durations up to the limit, parse_duration reads the result back to the same
// number.
std::string format_duration(uint32_t seconds) {
    if (seconds == 0) return "0s";
    std::string out;
    const uint32_t hours = seconds / 3600, minutes = seconds / 60 % 60, rest = seconds % 60;
    if (hours > 0) out += std::to_string(hours) + "h";
    if (minutes > 0) out += std::to_string(minutes) + "m";
    if (rest > 0) out += std::to_string(rest) + "s";
    return out;
}

// Below a minute the two forms would say the same thing, so only the seconds are shown.
std::string duration_text(uint32_t seconds) {
    const std::string in_seconds = std::to_string(seconds) + " s";
    return seconds < 60 ? in_seconds : format_duration(seconds) + " (" + in_seconds + ")";
}

std::optional<uint32_t> parse_time_of_day(std::string_view text, std::string& problem) {
    const std::string form = vexo_tools::quoted(text) +
                             " is not a time of day (HH:MM from 00:00 to 23:59, or minutes "
                             "after midnight from 0 to 1439)";
    std::string why;
    const size_t colon = text.find(':');
    // Without a colon the number counts minutes from midnight, so "730" means 12:10 and not 7:30.
    if (colon == std::string_view::npos) {
        const auto minutes = vexo_tools::parse_decimal(text, {0, kMinutesPerDay - 1}, why);
        if (!minutes) problem = form;
        return minutes ? std::optional<uint32_t>(static_cast<uint32_t>(*minutes)) : std::nullopt;
    }
    const std::string_view hour_text = text.substr(0, colon);
    const std::string_view minute_text = text.substr(colon + 1);
    // The hour may have one digit but the minutes need two: "7:30" gives 450, while "7:5" is
    // refused. The length test also rejects a second colon, since "07:30:00" leaves "30:00" for
    // the minutes.
    const auto hours =
        hour_text.size() <= 2 ? vexo_tools::parse_decimal(hour_text, {0, 23}, why) : std::nullopt;
    const auto minutes = minute_text.size() == 2
                             ? vexo_tools::parse_decimal(minute_text, {0, 59}, why)
                             : std::nullopt;
    if (!hours || !minutes) {
        problem = form;
        return std::nullopt;
    }
    return static_cast<uint32_t>(*hours * 60 + *minutes);
}

std::string format_time_of_day(uint32_t minutes) {
    char text[16];
    // Does not limit the hours, so 1440 would appear as "24:00". The buffer holds the text of any
    // 32-bit value.
    std::snprintf(text, sizeof text, "%02u:%02u", minutes / 60, minutes % 60);
    return text;
}

// Takes no `problem`, so the caller has to word the complaint when the text matches neither list.
std::optional<bool> parse_switch(std::string_view text) {
    for (std::string_view on : {"on", "true", "yes", "1", "enable", "enabled"}) {
        if (equal_ignoring_case(text, on)) return true;
    }
    for (std::string_view off : {"off", "false", "no", "0", "disable", "disabled"}) {
        if (equal_ignoring_case(text, off)) return false;
    }
    return std::nullopt;
}

std::span<const ShortName> feature_short_names() {
    return kFeatureNames;
}
std::span<const ShortName> launch_condition_short_names() {
    return kLaunchConditionNames;
}
std::span<const ShortName> weekday_short_names() {
    return kWeekdayNames;
}

// Lists names in the table's order, whatever the value. A bit without an entry is dropped
// silently, so a value made up only of such bits reads as `none`, just as 0 does.
std::string short_names(uint32_t value, std::span<const ShortName> names, std::string_view none,
                        std::string_view separator) {
    std::string out;
    for (const ShortName& entry : names) {
        if ((value & entry.bit) == 0) continue;
        if (!out.empty()) out += separator;
        out += entry.name;
    }
    return out.empty() ? std::string(none) : out;
}

// Tries three spellings for each day: the short name, the full name and the enumeration member's
// own name. The last may be absent from the table, hence the test before it is used.
std::optional<uint32_t> parse_day(std::string_view name) {
    for (size_t i = 0; i < std::size(kWeekdayNames); ++i) {
        const auto member = vexo_tools::name_of(vexo_tools::kWeekdays.bits,
                                                static_cast<int32_t>(kWeekdayNames[i].bit));
        if (equal_ignoring_case(name, kWeekdayNames[i].name) ||
            equal_ignoring_case(name, kFullDayNames[i]) ||
            (member && equal_ignoring_case(name, *member))) {
            return kWeekdayNames[i].bit;
        }
    }
    return std::nullopt;
}

std::optional<uint32_t> parse_days(std::string_view text, std::string& problem) {
    // "none" and "all" count only as the whole text; inside a list such as "sat,none" they are
    // refused as unknown days.
    if (equal_ignoring_case(text, "none")) return 0;
    if (equal_ignoring_case(text, "all")) return kAllDays;
    uint32_t days = 0;
    size_t start = 0;
    for (;;) {
        // With no further comma the name runs to the end of the text. A trailing comma, as in
        // "sat,", leaves an empty last name, which is refused.
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view name = text.substr(start, comma - start);
        const std::optional<uint32_t> day = parse_day(name);
        if (!day) {
            problem = vexo_tools::quoted(name) +
                      " is not a day (mon to sun, monday to sunday, or a list such as "
                      "sat,sun; also none or all)";
            return std::nullopt;
        }
        // Combining with OR makes a repeated day harmless: "sat,sat" is the same as "sat".
        days |= *day;
        if (comma == text.size()) return days;
        start = comma + 1;
    }
}

std::string format_time_stamp(int64_t seconds) {
    // Built first because every result ends with it, including those for numbers that are not a
    // valid time.
    const std::string number = " (" + std::to_string(seconds) + ")";
    // Within the years 1970 to 9999.
    if (seconds < 0 || seconds > 253402300799) return "not a time since 1970" + number;
    const std::time_t time = static_cast<std::time_t>(seconds);
    const std::tm* utc = std::gmtime(&time);
    if (utc == nullptr) return "not a time since 1970" + number;
    char text[32];
    // The range check above keeps the year at four digits, so the text is 23 characters long and
    // fits the buffer. If it did not fit, strftime would leave the contents unspecified.
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", utc);
    return text + number;
}

}  // namespace vexoctl
