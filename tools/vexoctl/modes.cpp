#include "tools/vexoctl/modes.h"

#include <CLI/CLI.hpp>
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

struct ModeArguments {
    bool on = false, off = false;
    std::string sleep, dusk, dawn, days;
};

void add_switch_options(CLI::App* command, ModeArguments& args) {
    CLI::Option* on = command->add_flag("--on", args.on, "Turn the mode on");
    CLI::Option* off = command->add_flag("--off", args.off, "Turn the mode off");
    on->excludes(off);
}

// The option's value in its unit, when given; a wrong one names the option.
std::optional<uint32_t> option_value(const std::string& text, const char* option, Unit unit,
                                     const CLI::App* command) {
    if (command->get_option(option)->count() == 0) return std::nullopt;
    std::string problem;
    const std::optional<uint32_t> value = parse_unit(unit, text, problem);
    if (!value) throw UsageError(std::string(option) + ": " + problem);
    return value;
}

// `nighttime [show]`, `weekend [show]` and their `configure`.
template <typename View>
CLI::App* add_mode_command(CLI::App& app, Invocation& invocation, const char* name,
                           const char* description, CLI::App*& change) {
    CLI::App* command = app.add_subcommand(name, description);
    add_common_options(*command, invocation);
    command->require_subcommand(0, 1);
    CLI::App* show = command->add_subcommand(
        "show", std::string("Show the ") + Mode<View>::kName + " (the default)");
    add_common_options(*show, invocation);
    change = command->add_subcommand("configure", std::string("Change the ") + Mode<View>::kName +
                                                      "; what is not named stays as it is");
    add_common_options(*change, invocation);
    (void)show;
    return command;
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
    // nighttime [show] | nighttime configure [--on|--off] [--sleep D] [--dusk T] [--dawn T]
    {
        const auto args = std::make_shared<ModeArguments>();
        CLI::App* change = nullptr;
        CLI::App* night = add_mode_command<VEXO_NIGHTTIME_MODE_CLR>(
            app, invocation, "nighttime", "Show or configure the night-time mode", change);
        add_switch_options(change, *args);
        change->add_option("--sleep", args->sleep, "Sleep duration: 90s, 15m, 2h, 1h30m or seconds")
            ->type_name("DURATION");
        change
            ->add_option("--dusk", args->dusk, "When night begins: HH:MM or minutes after midnight")
            ->type_name("TIME");
        change->add_option("--dawn", args->dawn, "When night ends: HH:MM or minutes after midnight")
            ->type_name("TIME");
        night->callback([&invocation, change, args] {
            if (!change->parsed()) {
                invocation.run = [&invocation] {
                    return show_mode<VEXO_NIGHTTIME_MODE_CLR>(invocation);
                };
                return;
            }
            const auto sleep = option_value(args->sleep, "--sleep", Unit::Duration, change);
            const auto dusk = option_value(args->dusk, "--dusk", Unit::TimeOfDay, change);
            const auto dawn = option_value(args->dawn, "--dawn", Unit::TimeOfDay, change);
            const bool on = args->on, off = args->off;
            if (!on && !off && !sleep && !dusk && !dawn) {
                throw UsageError(
                    "nighttime configure: give --on, --off, --sleep, --dusk or --dawn");
            }
            invocation.run = [&invocation, on, off, sleep, dusk, dawn] {
                return configure<VEXO_NIGHTTIME_MODE_CLR>(invocation,
                                                          [&](VEXO_NIGHTTIME_MODE_CLR& mode) {
                                                              if (on || off) mode.EnableState = on;
                                                              if (sleep)
                                                                  mode.SleepDuration = *sleep;
                                                              if (dusk) mode.DuskMinutes = *dusk;
                                                              if (dawn) mode.DawnMinutes = *dawn;
                                                          });
            };
        });
    }
    // weekend [show] | weekend configure [--on|--off] [--days sat,sun] [--sleep D]
    {
        const auto args = std::make_shared<ModeArguments>();
        CLI::App* change = nullptr;
        CLI::App* weekend = add_mode_command<VEXO_WEEKEND_MODE_CLR>(
            app, invocation, "weekend", "Show or configure the weekend mode", change);
        add_switch_options(change, *args);
        complete_with(change
                          ->add_option("--days", args->days,
                                       "Weekend days: a list such as sat,sun; none; all")
                          ->type_name("DAYS"),
                      {"none", "all", "mon", "tue", "wed", "thu", "fri", "sat", "sun"});
        change->add_option("--sleep", args->sleep, "Sleep duration: 90s, 15m, 2h, 1h30m or seconds")
            ->type_name("DURATION");
        weekend->callback([&invocation, change, args] {
            if (!change->parsed()) {
                invocation.run = [&invocation] {
                    return show_mode<VEXO_WEEKEND_MODE_CLR>(invocation);
                };
                return;
            }
            const auto sleep = option_value(args->sleep, "--sleep", Unit::Duration, change);
            std::optional<uint32_t> days;
            if (change->get_option("--days")->count() > 0) {
                std::string problem;
                days = parse_days(args->days, problem);
                if (!days) throw UsageError("--days: " + problem);
            }
            const bool on = args->on, off = args->off;
            if (!on && !off && !sleep && !days) {
                throw UsageError("weekend configure: give --on, --off, --days or --sleep");
            }
            invocation.run = [&invocation, on, off, sleep, days] {
                return configure<VEXO_WEEKEND_MODE_CLR>(
                    invocation, [&](VEXO_WEEKEND_MODE_CLR& mode) {
                        if (on || off) mode.EnableState = on;
                        if (days) mode.DaysSelected = static_cast<Vexo::VEXO_WEEKDAY_SELECT>(*days);
                        if (sleep) mode.SleepDuration = *sleep;
                    });
            };
        });
    }
}

}  // namespace vexoctl
