#include "tools/vexoctl/modes.h"

#include <CLI/CLI.hpp>
#include <functional>
#include <memory>
#include <set>

#include "tools/vexoctl/agent_session.h"
#include "tools/vexoctl/completion.h"
#include "tools/vexoctl/readings.h"
#include "tools/vexoctl/records.h"
#include "tools/vexoctl/settings.h"
#include "tools/vexoctl/units.h"

namespace vexoctl {

using Vexo::AgentConnect;

namespace {

std::span<const FieldMeaning> meanings_of(const VEXO_NIGHTTIME_MODE_CLR&) {
    return kNighttimeMeanings;
}
std::span<const FieldMeaning> meanings_of(const VEXO_WEEKEND_MODE_CLR&) {
    return kWeekendMeanings;
}

uint32_t read_view(VEXO_NIGHTTIME_MODE_CLR& mode) {
    return read_nighttime_mode(mode);
}
uint32_t read_view(VEXO_WEEKEND_MODE_CLR& mode) {
    return read_weekend_mode(mode);
}

// Why a field's value is none of its meaning's values, or an empty text.
std::string field_problem(Meaning meaning, uint32_t value) {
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

std::optional<uint32_t> days_from_json(const Json& value, std::string& problem) {
    if (value.is_string()) return parse_days(value.get<std::string>(), problem);
    if (value.is_array()) {
        uint32_t days = 0;
        for (const Json& day : value) {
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
    if (value.is_object() && value.contains("value") && value["value"].is_number_unsigned()) {
        const uint64_t days = value["value"].get<uint64_t>();
        if (days > kAllDays) {
            problem = "value " + value["value"].dump() + " holds bits that name no day (0x7F)";
            return std::nullopt;
        }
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

template <typename View>
int show_mode(const Invocation& invocation) {
    AgentSession session;
    Report report;
    Json& json = report.document[Mode<View>::kKey];
    if (const std::optional<View> mode = read_mode<View>(report, json)) {
        report.lines = show_record(*mode, meanings_of(*mode), report).lines;
    } else {
        report.lines.emplace_back(Mode<View>::kName, "unavailable");
    }
    return report.finish(invocation);
}

// Reads the mode, changes what the arguments name, and writes it back.
template <typename View, typename Change>
int configure(const Invocation& invocation, Change change) {
    AgentSession session;
    Report report;
    Json& json = report.document[Mode<View>::kKey];
    std::optional<View> mode = read_mode<View>(report, json);
    if (mode) {
        change(*mode);
        if (const uint32_t status = Mode<View>::put(*mode); status == Vexo::VEXO_CONFIG_STATUS_OK) {
            json = mode_json(*mode);
            report.lines.emplace_back(Mode<View>::kName, mode_summary(*mode));
            return report.finish(invocation);
        } else {
            json = report.fail(Mode<View>::kName, status_failure(status));
        }
    }
    report.lines.emplace_back(Mode<View>::kName, "not changed");
    return report.finish(invocation);
}

// The option's value in its unit, when given; a wrong one names the option.
std::optional<uint32_t> option_value(const CLI::App& command, const char* option,
                                     const std::string& text, Unit unit) {
    if (command.get_option(option)->count() == 0) return std::nullopt;
    std::string problem;
    const std::optional<uint32_t> value = parse_unit(unit, text, problem);
    if (!value) throw UsageError(std::string(option) + ": " + problem);
    return value;
}

// A mode's change as `configure` was given it.
template <typename View>
using Edit = std::function<void(View&)>;

// What `configure` was asked, from its parsed options; throws UsageError
// for a wrong value.
template <typename View>
using ReadEdit = std::function<Edit<View>(const CLI::App& change)>;

// `nighttime [show]`, `weekend [show]` and their `configure`, with --on,
// --off and --sleep; `add_options` adds the rest and reads what they ask.
template <typename View>
void add_mode_command(CLI::App& app, Invocation& invocation, const char* name,
                      const std::function<ReadEdit<View>(CLI::App& change)>& add_options) {
    const std::string mode = Mode<View>::kName;
    CLI::App* command = app.add_subcommand(name, "Show or configure the " + mode);
    add_common_options(*command, invocation);
    command->require_subcommand(0, 1);
    add_common_options(*command->add_subcommand("show", "Show the " + mode + " (the default)"),
                       invocation);
    CLI::App* change = command->add_subcommand(
        "configure", "Change the " + mode + "; what is not named stays as it is");
    add_common_options(*change, invocation);
    struct Common {
        bool on = false, off = false;
        std::string sleep;
    };
    const auto common = std::make_shared<Common>();
    change->add_flag("--on", common->on, "Turn the mode on")
        ->excludes(change->add_flag("--off", common->off, "Turn the mode off"));
    change->add_option("--sleep", common->sleep, "Sleep duration: 90s, 15m, 2h, 1h30m or seconds")
        ->type_name("DURATION");
    const ReadEdit<View> read_edit = add_options(*change);

    command->callback([&invocation, name, change, common, read_edit] {
        if (!change->parsed()) {
            invocation.run = [&invocation] { return show_mode<View>(invocation); };
            return;
        }
        const bool on = common->on, off = common->off;
        const auto sleep = option_value(*change, "--sleep", common->sleep, Unit::Duration);
        const Edit<View> more = read_edit(*change);
        if (!on && !off && !sleep && !more) {
            std::string options;
            for (const CLI::Option* option : change->get_options()) {
                for (const std::string& spelled : option->get_lnames()) {
                    if (spelled == "help" || spelled == "json") continue;
                    options += (options.empty() ? "--" : ", --") + spelled;
                }
            }
            throw UsageError(std::string(name) + " configure: give one of " + options);
        }
        invocation.run = [&invocation, on, off, sleep, more] {
            return configure<View>(invocation, [&](View& mode) {
                if (on || off) mode.EnableState = on;
                if (sleep) mode.SleepDuration = *sleep;
                if (more) more(mode);
            });
        };
    });
}

}  // namespace

uint32_t Mode<VEXO_NIGHTTIME_MODE_CLR>::put(const VEXO_NIGHTTIME_MODE_CLR& mode) {
    return AgentConnect::ConfigureNighttimeMode(&mode);
}

uint32_t Mode<VEXO_WEEKEND_MODE_CLR>::put(const VEXO_WEEKEND_MODE_CLR& mode) {
    return AgentConnect::ConfigureWeekendMode(&mode);
}

template <typename View>
std::optional<View> read_mode(Report& report, Json& json) {
    View mode;
    const uint32_t status = read_view(mode);
    if (status != Vexo::VEXO_CONFIG_STATUS_OK) {
        json = report.fail(Mode<View>::kName, status_failure(status));
        return std::nullopt;
    }
    std::string problem;
    vexo_tools::for_each_field(mode, [&](const char* name, const auto& value) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(value)>, bool>) {
            const auto number = static_cast<uint32_t>(value);
            const std::string why = field_problem(meaning_of(meanings_of(mode), name), number);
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
    Report unused;  // the modes hold no value whose text the agent is asked for
    return show_record(mode, meanings_of(mode), unused).json;
}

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
std::optional<View> mode_from_json(const Json& value, std::string& problem) {
    if (!value.is_object()) {
        problem = "must be an object";
        return std::nullopt;
    }
    View mode;
    std::set<std::string> fields;
    vexo_tools::for_each_field(mode, [&](const char* name, auto& field) {
        fields.insert(name);
        if (!problem.empty()) return;
        if (!value.contains(name)) {
            problem = std::string("lacks \"") + name + "\"";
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
        if (!why.empty()) problem = std::string(name) + " " + why;
    });
    for (const auto& [key, ignored] : value.items()) {
        if (problem.empty() && !fields.count(key)) problem = "has an unknown key \"" + key + "\"";
    }
    if (!problem.empty()) return std::nullopt;
    return mode;
}

template std::optional<VEXO_NIGHTTIME_MODE_CLR> read_mode(Report&, Json&);
template std::optional<VEXO_WEEKEND_MODE_CLR> read_mode(Report&, Json&);
template Json mode_json(const VEXO_NIGHTTIME_MODE_CLR&);
template Json mode_json(const VEXO_WEEKEND_MODE_CLR&);
template std::optional<VEXO_NIGHTTIME_MODE_CLR> mode_from_json(const Json&, std::string&);
template std::optional<VEXO_WEEKEND_MODE_CLR> mode_from_json(const Json&, std::string&);

void add_mode_commands(CLI::App& app, Invocation& invocation) {
    // nighttime configure [--on|--off] [--sleep D] [--dusk T] [--dawn T]
    add_mode_command<VEXO_NIGHTTIME_MODE_CLR>(app, invocation, "nighttime", [](CLI::App& change) {
        const auto times = std::make_shared<std::pair<std::string, std::string>>();
        change
            .add_option("--dusk", times->first,
                        "When night begins: HH:MM or minutes after midnight")
            ->type_name("TIME");
        change
            .add_option("--dawn", times->second, "When night ends: HH:MM or minutes after midnight")
            ->type_name("TIME");
        return ReadEdit<VEXO_NIGHTTIME_MODE_CLR>([times](const CLI::App& parsed) {
            const auto dusk = option_value(parsed, "--dusk", times->first, Unit::TimeOfDay);
            const auto dawn = option_value(parsed, "--dawn", times->second, Unit::TimeOfDay);
            if (!dusk && !dawn) return Edit<VEXO_NIGHTTIME_MODE_CLR>();
            return Edit<VEXO_NIGHTTIME_MODE_CLR>([dusk, dawn](VEXO_NIGHTTIME_MODE_CLR& mode) {
                if (dusk) mode.DuskMinutes = *dusk;
                if (dawn) mode.DawnMinutes = *dawn;
            });
        });
    });
    // weekend configure [--on|--off] [--days sat,sun] [--sleep D]
    add_mode_command<VEXO_WEEKEND_MODE_CLR>(app, invocation, "weekend", [](CLI::App& change) {
        const auto days_text = std::make_shared<std::string>();
        complete_with(
            change
                .add_option("--days", *days_text, "Weekend days: a list such as sat,sun; none; all")
                ->type_name("DAYS"),
            {"none", "all", "mon", "tue", "wed", "thu", "fri", "sat", "sun"});
        return ReadEdit<VEXO_WEEKEND_MODE_CLR>([days_text](const CLI::App& parsed) {
            if (parsed.get_option("--days")->count() == 0) return Edit<VEXO_WEEKEND_MODE_CLR>();
            std::string problem;
            const std::optional<uint32_t> days = parse_days(*days_text, problem);
            if (!days) throw UsageError("--days: " + problem);
            return Edit<VEXO_WEEKEND_MODE_CLR>([days](VEXO_WEEKEND_MODE_CLR& mode) {
                mode.DaysSelected = static_cast<Vexo::VEXO_WEEKDAY_SELECT>(*days);
            });
        });
    });
}

}  // namespace vexoctl
