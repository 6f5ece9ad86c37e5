// How vexoctl reads and writes values: durations, times of day, switches,
// weekdays, bit sets and time stamps.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vexoctl {

// The largest duration the tool sends: the getters' failure value is one more.
constexpr uint32_t kMaxDurationSeconds = 0xFFFFFFFE;
constexpr uint32_t kMinutesPerDay = 24 * 60;

// Seconds as plain digits ("3600") or as amounts with units s, m and h
// ("90s", "15m", "2h", "1h30m").
std::optional<uint32_t> parse_duration(std::string_view text);
// "1h30m", "45s", "0s".
std::string format_duration(uint32_t seconds);

// A time of day as "HH:MM" (00:00 to 23:59) or as minutes after midnight.
std::optional<uint32_t> parse_time_of_day(std::string_view text);
// "07:30"; a value past the day prints as "1500 min".
std::string format_time_of_day(uint32_t minutes);

// on/off, true/false, yes/no, 1/0, enable(d)/disable(d), in any case.
std::optional<bool> parse_switch(std::string_view text);

struct BitName {
    int32_t bit;
    std::string_view name;
};

// The names of a bit set's members, in the table's order; bits the table
// does not name appear as hexadecimal numbers ("0x100").
std::vector<std::string> bit_names(int32_t value, std::span<const BitName> table);
std::string join(const std::vector<std::string>& names, std::string_view separator = ",");

std::span<const BitName> feature_bits();           // periodic-wake, net-detect, remote-wake
std::span<const BitName> launch_condition_bits();  // any, ac, dc, daily, ...
std::span<const BitName> weekday_bits();           // mon ... sun

// Days as "sat,sun" (three-letter or full names, any case), "none" or "all".
std::optional<int32_t> parse_days(std::string_view text);
std::optional<int32_t> parse_day(std::string_view name);

// "2026-12-22 21:03:11 UTC", reading the number as seconds since 1970; the
// agent's own unit may differ, so callers show the number too.
std::string format_time_stamp(int64_t seconds);

}  // namespace vexoctl
