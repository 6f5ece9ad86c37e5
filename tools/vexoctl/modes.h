// The night-time and weekend modes as vexoctl reads, shows, exports and
// imports them: their views' fields, with times of day as "HH:MM" and the
// weekend days as a bit set.
//
//   {"EnableState": true, "SleepDuration": 3600, "DuskMinutes": "22:00", "DawnMinutes": "06:30"}
//   {"EnableState": false, "DaysSelected": {"value": 65, "names": [...]}, "SleepDuration": 7200}
#pragma once

#include <vexo/AgentConnect.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/vexoctl/report.h"

namespace vexoctl {

using Vexo::VEXO_NIGHTTIME_MODE_CLR;
using Vexo::VEXO_WEEKEND_MODE_CLR;

// What sets a mode apart: its JSON key, its name for people, its exchanges.
template <typename View>
struct Mode;

template <>
struct Mode<VEXO_NIGHTTIME_MODE_CLR> {
    static constexpr char kKey[] = "nighttime_mode";
    static constexpr char kName[] = "night-time mode";
    static uint32_t put(const VEXO_NIGHTTIME_MODE_CLR& mode);
};

template <>
struct Mode<VEXO_WEEKEND_MODE_CLR> {
    static constexpr char kKey[] = "weekend_mode";
    static constexpr char kName[] = "weekend mode";
    static uint32_t put(const VEXO_WEEKEND_MODE_CLR& mode);
};

// Reads the mode, checking that it holds values of its fields; its JSON (or
// the failure's) in `json`. Nothing on a failure, which is reported.
template <typename View>
std::optional<View> read_mode(Report& report, Json& json);

template <typename View>
Json mode_json(const View& mode);

// "on, sleep 1h, 22:00 to 06:30"; "off, sat,sun, sleep 2h".
std::string mode_summary(const VEXO_NIGHTTIME_MODE_CLR& mode);
std::string mode_summary(const VEXO_WEEKEND_MODE_CLR& mode);

// From the JSON form, every field present; the times also as minutes, the
// sleep also as "1h", the days also as ["sat", "sun"] or "sat,sun".
// Nothing when the document is wrong, with each of its problems added to
// `problems` (every missing field named in one).
template <typename View>
std::optional<View> mode_from_json(const Json& value, std::vector<std::string>& problems);

// `nighttime [show]`, `weekend [show]`: the mode's fields.
template <typename View>
int show_mode(const Invocation& invocation);

// `configure`: reads the mode, changes what the arguments name, and writes it
// back.
template <typename View>
int configure_mode(const Invocation& invocation, const std::function<void(View&)>& change);

}  // namespace vexoctl
