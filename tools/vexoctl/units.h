// How vexoctl reads and writes values: durations, times of day, switches,
// weekdays, bit sets and time stamps. Every parser names what is wrong in
// `problem` when it gives nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vexoctl {

// The largest duration: one less than what the library's plain getters
// return when they fail.
constexpr uint32_t kMaxDurationSeconds = 0xFFFFFFFE;
constexpr uint32_t kMinutesPerDay = 24 * 60;

// Seconds as plain digits ("3600") or as amounts with the units h, m and s,
// each at most once and in that order ("90s", "15m", "2h", "1h30m").
std::optional<uint32_t> parse_duration(std::string_view text, std::string& problem);
// "1h30m", "45s", "0s".
std::string format_duration(uint32_t seconds);
// For people: "1h30m (5400 s)", "45 s".
std::string duration_text(uint32_t seconds);

// A time of day as "HH:MM" (00:00 to 23:59) or as minutes after midnight.
std::optional<uint32_t> parse_time_of_day(std::string_view text, std::string& problem);
// "07:30"; only for minutes within the day.
std::string format_time_of_day(uint32_t minutes);

// on/off, true/false, yes/no, 1/0, enable(d)/disable(d), in any case.
std::optional<bool> parse_switch(std::string_view text);

struct ShortName {
    uint32_t bit;
    std::string_view name;
};

// The short names of a bit set's members for people, in the order shown.
std::span<const ShortName> feature_short_names();           // periodic-wake, net-detect, ...
std::span<const ShortName> launch_condition_short_names();  // any, ac, dc, daily, ...
std::span<const ShortName> weekday_short_names();           // mon ... sun

// "periodic-wake, net-detect", or `none` for 0.
std::string short_names(uint32_t value, std::span<const ShortName> names, std::string_view none,
                        std::string_view separator = ", ");

// Days as "sat,sun" (three-letter, full or member names, in any case),
// "none" or "all".
std::optional<uint32_t> parse_days(std::string_view text, std::string& problem);
std::optional<uint32_t> parse_day(std::string_view name);
constexpr uint32_t kAllDays = 0x7F;

// "2026-12-22 21:03:11 UTC (1766437391)", reading the number as seconds
// since 1970; the number is shown as well, since the agent's unit may differ.
std::string format_time_stamp(int64_t seconds);

}  // namespace vexoctl
