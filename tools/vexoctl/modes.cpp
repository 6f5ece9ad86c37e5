#include "tools/vexoctl/modes.h"

#include <set>

#include "tools/vexoctl/agent_session.h"
#include "tools/vexoctl/readings.h"
#include "tools/vexoctl/records.h"
#include "tools/vexoctl/settings.h"
#include "tools/vexoctl/units.h"

namespace vexoctl {

using Vexo::AgentConnect;

namespace {

// Overload resolution on the view's type picks the table; the argument is unnamed because its
// contents are not read.
std::span<const FieldMeaning> meanings_of(const VEXO_NIGHTTIME_MODE_CLR&) {
    return kNighttimeMeanings;
}
std::span<const FieldMeaning> meanings_of(const VEXO_WEEKEND_MODE_CLR&) {
    return kWeekendMeanings;
}

// Gives the templates one name for both readings. The status comes back as it is, for read_mode to
// judge.
uint32_t read_view(VEXO_NIGHTTIME_MODE_CLR& mode) {
    return read_nighttime_mode(mode);
}
uint32_t read_view(VEXO_WEEKEND_MODE_CLR& mode) {
    return read_weekend_mode(mode);
}

// Why a field's value is none of its meaning's values, or an empty text.
std::string field_problem(Meaning meaning, uint32_t value) {
    // An empty text means the value is in range. Minute 1439 (23:59) passes and 1440 does not; the
    // days 65 (0x41) pass, while 128 leaves a bit outside 0x7F and is refused.
    switch (meaning) {
        case Meaning::Seconds:
            return value > kMaxDurationSeconds ? "is no duration (0 to 4294967294 s)" : "";
        case Meaning::TimeOfDay:
            return value >= kMinutesPerDay ? "is no time of day (0 to 1439 minutes)" : "";
        case Meaning::Weekdays:
            return (value & ~kAllDays) != 0 ? "holds bits that name no day (the days: 0x7F)" : "";
        default:
            return "";
    }
}

// The fields as the view holds them, numbers as numbers.
template <typename View>
Json raw_json(const View& mode) {
    // Serves values that failed the range check: the report then shows the very number the agent
    // gave, such as 1440, where the usual form would need a valid time of day.
    Json json = Json::object();
    vexo_tools::for_each_field(mode, [&](const char* name, const auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, bool>) {
            json[name] = value;
        } else {
            json[name] = static_cast<uint32_t>(value);
        }
    });
    return json;
}

// Accepts three forms: a text, a list, or an object with the bits as a number. Nothing is returned
// when the value fits none of them, and `problem` then says why.
std::optional<uint32_t> days_from_json(const Json& value, std::string& problem) {
    if (value.is_string()) return parse_days(value.get<std::string>(), problem);
    if (value.is_array()) {
        // Days are joined with OR, so a day listed twice counts once and an empty list gives 0,
        // meaning no days.
        uint32_t days = 0;
        for (const Json& day : value) {
            // The type is checked first because get<std::string>() throws on an element that is no
            // string, such as 6; here that becomes an ordinary problem text.
            const std::optional<uint32_t> bit =
                day.is_string() ? parse_day(day.get<std::string>()) : std::nullopt;
            if (!bit) {
                problem = "holds " + day.dump() + ", which is not a day such as \"sat\"";
                return std::nullopt;
            }
            days |= *bit;
        }
        return days;
    }
    // A negative or fractional number is not unsigned and falls through to the general message at
    // the end.
    if (value.is_object() && value.contains("value") && value["value"].is_number_unsigned()) {
        // Read in 64 bits so that the range check sees the full number: 4294967361 would shrink to
        // a valid 65 in 32 bits.
        const uint64_t days = value["value"].get<uint64_t>();
        if (days > kAllDays) {
            problem = "value " + value["value"].dump() + " holds bits that name no day (0x7F)";
            return std::nullopt;
        }
        // The names are optional, but when given they must equal the list derived from the number,
        // in the same order. A document edited in one place and not the other is refused instead
        // of one side silently winning.
        if (value.contains("names") &&
            value["names"] !=
                bits_json(vexo_tools::kWeekdays, static_cast<uint32_t>(days))["names"]) {
            problem = "names do not match its value " + value["value"].dump();
            return std::nullopt;
        }
        return static_cast<uint32_t>(days);
    }
    problem =
        "must be a bit set {\"value\": 65, \"names\": [...]}, a list of days such as "
        "[\"sat\", \"sun\"], or \"sat,sun\"";
    return std::nullopt;
}

}  // namespace

template <typename View>
int show_mode(const Invocation& invocation) {
    AgentSession session;
    Report report;
    // The subscript creates the key, and read_mode then fills it with either the mode or the
    // failure.
    Json& json = report.document[Mode<View>::kKey];
    if (const std::optional<View> mode = read_mode<View>(report, json)) {
        report.lines = show_record(*mode, meanings_of(*mode), report).lines;
    } else {
        report.lines.emplace_back(Mode<View>::kName, "unavailable");
    }
    return report.finish(invocation);
}

template <typename View>
int configure_mode(const Invocation& invocation, const std::function<void(View&)>& change) {
    // The session is declared first and so outlives both exchanges, the reading and the writing.
    AgentSession session;
    Report report;
    Json& json = report.document[Mode<View>::kKey];
    std::optional<View> mode = read_mode<View>(report, json);
    if (mode) {
        // The view already holds the agent's values, so a field that `change` does not touch goes
        // back as it was. Without a successful reading nothing is sent.
        change(*mode);
        if (const uint32_t status = Mode<View>::put(*mode); status == Vexo::VEXO_CONFIG_STATUS_OK) {
            // Replaces the JSON of the mode as read with that of the mode as sent; the agent is
            // not asked again.
            json = mode_json(*mode);
            report.lines.emplace_back(Mode<View>::kName, mode_summary(*mode));
            return report.finish(invocation);
        } else {
            json = report.fail(Mode<View>::kName, status_failure(status));
        }
    }
    // Reached after a failed reading as well as after a refused write; the JSON holds the failure
    // in both cases.
    report.lines.emplace_back(Mode<View>::kName, "not changed");
    return report.finish(invocation);
}

uint32_t Mode<VEXO_NIGHTTIME_MODE_CLR>::put(const VEXO_NIGHTTIME_MODE_CLR& mode) {
    return AgentConnect::ConfigureNighttimeMode(&mode);
}

uint32_t Mode<VEXO_WEEKEND_MODE_CLR>::put(const VEXO_WEEKEND_MODE_CLR& mode) {
    return AgentConnect::ConfigureWeekendMode(&mode);
}

template <typename View>
std::optional<View> read_mode(Report& report, Json& json) {
    // Filled by read_view; its fields are looked at only once the status is VEXO_CONFIG_STATUS_OK.
    View mode;
    const uint32_t status = read_view(mode);
    if (status != Vexo::VEXO_CONFIG_STATUS_OK) {
        json = report.fail(Mode<View>::kName, status_failure(status));
        return std::nullopt;
    }
    std::string problem;
    vexo_tools::for_each_field(mode, [&](const char* name, const auto& value) {
        // Booleans have no range to check, and the cast gives the other fields one number type for
        // field_problem.
        if constexpr (!std::is_same_v<std::decay_t<decltype(value)>, bool>) {
            const auto number = static_cast<uint32_t>(value);
            const std::string why = field_problem(meaning_of(meanings_of(mode), name), number);
            // The walk goes on over the remaining fields, so this keeps the first problem found.
            // DuskMinutes 1440 gives "the agent answered DuskMinutes 1440, which is no time of day
            // (0 to 1439 minutes)".
            if (problem.empty() && !why.empty()) {
                problem = "the agent answered " + std::string(name) + " " + std::to_string(number) +
                          ", which " + why;
            }
        }
    });
    if (!problem.empty()) {
        json = report.fail(Mode<View>::kName, value_failure(problem, raw_json(mode)));
        return std::nullopt;
    }
    json = mode_json(mode);
    return mode;
}

template <typename View>
Json mode_json(const View& mode) {
    // Uses the same walk as show_mode, so the JSON and the lines for people come from one
    // rendering.
    Report unused;  // the modes hold no value whose text the agent is asked for
    return show_record(mode, meanings_of(mode), unused).json;
}

// EnableState true, SleepDuration 3600, DuskMinutes 1320 and DawnMinutes 390 give "on, sleep 1h,
// 22:00 to 06:30".
std::string mode_summary(const VEXO_NIGHTTIME_MODE_CLR& mode) {
    return std::string(mode.EnableState ? "on" : "off") + ", sleep " +
           format_duration(mode.SleepDuration) + ", " + format_time_of_day(mode.DuskMinutes) +
           " to " + format_time_of_day(mode.DawnMinutes);
}

std::string mode_summary(const VEXO_WEEKEND_MODE_CLR& mode) {
    return std::string(mode.EnableState ? "on" : "off") + ", " +
           short_names(static_cast<uint32_t>(mode.DaysSelected), weekday_short_names(), "no days",
                       ",") +
           ", sleep " + format_duration(mode.SleepDuration);
}

template <typename View>
std::optional<View> mode_from_json(const Json& value, std::vector<std::string>& problems) {
    if (!value.is_object()) {
        problems.push_back("must be an object");
        return std::nullopt;
    }
    View mode;
    std::set<std::string> fields;
    std::vector<std::string> missing, wrong;
    vexo_tools::for_each_field(mode, [&](const char* name, auto& field) {
        fields.insert(name);
        if (!value.contains(name)) {
            missing.push_back(std::string("\"") + name + "\"");
            return;
        }
        const Json& given = value.at(name);
        std::string why;
        using Field = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, bool>) {
            if (given.is_boolean()) {
                field = given.get<bool>();
            } else {
                why = "must be true or false";
            }
        } else {
            const Meaning meaning = meaning_of(meanings_of(mode), name);
            const std::optional<uint32_t> parsed =
                meaning == Meaning::Weekdays    ? days_from_json(given, why)
                : meaning == Meaning::TimeOfDay ? unit_from_json(Unit::TimeOfDay, given, why)
                                                : unit_from_json(Unit::Duration, given, why);
            if (parsed) field = static_cast<Field>(*parsed);
        }
        if (!why.empty()) wrong.push_back(std::string(name) + " " + why);
    });
    const size_t before = problems.size();
    if (!missing.empty()) {
        // The agent takes a mode whole: a part of it would leave the rest to chance.
        std::string named = missing.front();
        for (size_t i = 1; i < missing.size(); ++i) {
            named += (i + 1 == missing.size() ? " and " : ", ") + missing[i];
        }
        problems.push_back("lacks " + named + "; a mode is given whole, with all of its fields");
    }
    problems.insert(problems.end(), wrong.begin(), wrong.end());
    for (const auto& [key, ignored] : value.items()) {
        if (!fields.count(key)) problems.push_back("has an unknown key \"" + key + "\"");
    }
    if (problems.size() != before) return std::nullopt;
    return mode;
}

template std::optional<VEXO_NIGHTTIME_MODE_CLR> read_mode(Report&, Json&);
template std::optional<VEXO_WEEKEND_MODE_CLR> read_mode(Report&, Json&);
template Json mode_json(const VEXO_NIGHTTIME_MODE_CLR&);
template Json mode_json(const VEXO_WEEKEND_MODE_CLR&);
template std::optional<VEXO_NIGHTTIME_MODE_CLR> mode_from_json(const Json&,
                                                               std::vector<std::string>&);
template std::optional<VEXO_WEEKEND_MODE_CLR> mode_from_json(const Json&,
                                                             std::vector<std::string>&);
template int show_mode<VEXO_NIGHTTIME_MODE_CLR>(const Invocation&);
template int show_mode<VEXO_WEEKEND_MODE_CLR>(const Invocation&);
template int configure_mode(const Invocation&,
                            const std::function<void(VEXO_NIGHTTIME_MODE_CLR&)>&);
template int configure_mode(const Invocation&, const std::function<void(VEXO_WEEKEND_MODE_CLR&)>&);

}  // namespace vexoctl
