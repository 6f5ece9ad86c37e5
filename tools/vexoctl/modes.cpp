#include "tools/vexoctl/modes.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <set>

#include "tools/vexoctl/connection.h"
#include "tools/vexoctl/settings.h"
#include "tools/vexoctl/units.h"

namespace vexoctl {

using Vexo::AgentConnect;
using Vexo::VEXO_NIGHTTIME_MODE_CLR;
using Vexo::VEXO_WEEKEND_MODE_CLR;

namespace {

Json time_of_day_json(uint32_t minutes) {
    return minutes < kMinutesPerDay ? Json(format_time_of_day(minutes)) : Json(minutes);
}

std::vector<std::string> day_names(int32_t days) {
    return bit_names(days, weekday_bits());
}

std::string days_text(int32_t days) {
    const std::vector<std::string> names = day_names(days);
    return names.empty() ? "no days" : join(names);
}

// The object's keys are exactly `keys`; else a problem naming the first odd one.
bool has_exactly(const Json& value, const std::set<std::string>& keys, std::string& problem) {
    if (!value.is_object()) {
        problem = "must be an object";
        return false;
    }
    for (const auto& [key, ignored] : value.items()) {
        if (!keys.count(key)) {
            problem = "has an unknown key \"" + key + "\"";
            return false;
        }
    }
    for (const std::string& key : keys) {
        if (!value.contains(key)) {
            problem = "lacks \"" + key + "\"";
            return false;
        }
    }
    return true;
}

// A field of a mode; the problem names it.
std::optional<uint32_t> field(const Json& mode, const char* key, Unit unit, std::string& problem) {
    std::string why;
    const std::optional<uint32_t> value = unit_from_json(unit, mode.at(key), why);
    if (!value) problem = std::string(key) + " " + why;
    return value;
}

std::optional<int32_t> days_from_json(const Json& value, std::string& problem) {
    if (value.is_string()) {
        if (const std::optional<int32_t> days = parse_days(value.get<std::string>())) return days;
    } else if (value.is_array()) {
        int32_t days = 0;
        bool all_known = true;
        for (const Json& day : value) {
            const std::optional<int32_t> bit =
                day.is_string() ? parse_day(day.get<std::string>()) : std::nullopt;
            all_known = all_known && bit.has_value();
            if (bit) days |= *bit;
        }
        if (all_known) return days;
    }
    problem = "days must be a list of day names such as [\"sat\", \"sun\"], or \"sat,sun\"";
    return std::nullopt;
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
std::optional<uint32_t> option_value(const std::string& text, const char* option, Unit unit) {
    if (text.empty()) return std::nullopt;
    const std::optional<uint32_t> value = parse_unit(unit, text);
    if (!value) {
        throw UsageError(std::string(option) + ": '" + text + "' is not " + expected_form(unit));
    }
    return value;
}

int show_nighttime(const Context& context) {
    Connection connection;
    VEXO_NIGHTTIME_MODE_CLR mode;
    const uint32_t status = AgentConnect::GetNighttimeMode(&mode);
    if (status != Vexo::VEXO_CONFIG_STATUS_OK) return report_status("night-time mode", status);
    if (context.json) {
        print_json(nighttime_json(mode));
    } else {
        print_lines({{"Night-time mode", mode.EnableState ? "on" : "off"},
                     {"Sleep", format_duration(mode.SleepDuration)},
                     {"Dusk", format_time_of_day(mode.DuskMinutes)},
                     {"Dawn", format_time_of_day(mode.DawnMinutes)}});
    }
    return kExitOk;
}

int show_weekend(const Context& context) {
    Connection connection;
    VEXO_WEEKEND_MODE_CLR mode;
    const uint32_t status = AgentConnect::GetWeekendMode(&mode);
    if (status != Vexo::VEXO_CONFIG_STATUS_OK) return report_status("weekend mode", status);
    if (context.json) {
        print_json(weekend_json(mode));
    } else {
        print_lines({{"Weekend mode", mode.EnableState ? "on" : "off"},
                     {"Days", days_text(mode.DaysSelected)},
                     {"Sleep", format_duration(mode.SleepDuration)}});
    }
    return kExitOk;
}

// Reads the mode, changes what the arguments name, and writes it back.
template <typename View, typename Change>
int configure(const Context& context, const char* what, uint32_t (*get)(View*),
              uint32_t (*put)(const View*), Json (*to_json)(const View&),
              std::string (*summary)(const View&), Change change) {
    Connection connection;
    View mode;
    uint32_t status = get(&mode);
    if (status != Vexo::VEXO_CONFIG_STATUS_OK) return report_status(what, status);
    change(mode);
    status = put(&mode);
    if (status != Vexo::VEXO_CONFIG_STATUS_OK) return report_status(what, status);
    if (context.json) {
        print_json(to_json(mode));
    } else {
        print_lines({{what, summary(mode)}});
    }
    return kExitOk;
}

}  // namespace

Json nighttime_json(const VEXO_NIGHTTIME_MODE_CLR& mode) {
    return Json{{"enabled", mode.EnableState},
                {"sleep", mode.SleepDuration},
                {"dusk", time_of_day_json(mode.DuskMinutes)},
                {"dawn", time_of_day_json(mode.DawnMinutes)}};
}

Json weekend_json(const VEXO_WEEKEND_MODE_CLR& mode) {
    return Json{{"enabled", mode.EnableState},
                {"days", day_names(mode.DaysSelected)},
                {"sleep", mode.SleepDuration}};
}

std::string nighttime_summary(const VEXO_NIGHTTIME_MODE_CLR& mode) {
    return std::string(mode.EnableState ? "on" : "off") + ", sleep " +
           format_duration(mode.SleepDuration) + ", " + format_time_of_day(mode.DuskMinutes) +
           " to " + format_time_of_day(mode.DawnMinutes);
}

std::string weekend_summary(const VEXO_WEEKEND_MODE_CLR& mode) {
    return std::string(mode.EnableState ? "on" : "off") + ", " + days_text(mode.DaysSelected) +
           ", sleep " + format_duration(mode.SleepDuration);
}

std::optional<VEXO_NIGHTTIME_MODE_CLR> nighttime_from_json(const Json& value,
                                                           std::string& problem) {
    if (!has_exactly(value, {"enabled", "sleep", "dusk", "dawn"}, problem)) return std::nullopt;
    const auto enabled = field(value, "enabled", Unit::Switch, problem);
    const auto sleep = field(value, "sleep", Unit::Duration, problem);
    const auto dusk = field(value, "dusk", Unit::TimeOfDay, problem);
    const auto dawn = field(value, "dawn", Unit::TimeOfDay, problem);
    if (!enabled || !sleep || !dusk || !dawn) return std::nullopt;
    VEXO_NIGHTTIME_MODE_CLR mode;
    mode.EnableState = *enabled != 0;
    mode.SleepDuration = *sleep;
    mode.DuskMinutes = *dusk;
    mode.DawnMinutes = *dawn;
    return mode;
}

std::optional<VEXO_WEEKEND_MODE_CLR> weekend_from_json(const Json& value, std::string& problem) {
    if (!has_exactly(value, {"enabled", "days", "sleep"}, problem)) return std::nullopt;
    const auto enabled = field(value, "enabled", Unit::Switch, problem);
    const auto sleep = field(value, "sleep", Unit::Duration, problem);
    const auto days = days_from_json(value.at("days"), problem);
    if (!enabled || !sleep || !days) return std::nullopt;
    VEXO_WEEKEND_MODE_CLR mode;
    mode.EnableState = *enabled != 0;
    mode.DaysSelected = static_cast<Vexo::VEXO_WEEKDAY_SELECT>(*days);
    mode.SleepDuration = *sleep;
    return mode;
}

void add_mode_commands(CLI::App& app, Context& context) {
    // nighttime [show] | nighttime configure [--on|--off] [--sleep D] [--dusk T] [--dawn T]
    {
        const auto args = std::make_shared<ModeArguments>();
        CLI::App* night = app.add_subcommand("nighttime", "Show or configure the night-time mode");
        night->require_subcommand(0, 1);
        CLI::App* show = night->add_subcommand("show", "Show the night-time mode (the default)");
        CLI::App* change = night->add_subcommand("configure", "Change the night-time mode");
        add_switch_options(change, *args);
        change->add_option("--sleep", args->sleep, "Sleep duration: 90s, 15m, 2h or seconds");
        change->add_option("--dusk", args->dusk, "When night begins: HH:MM or minutes");
        change->add_option("--dawn", args->dawn, "When night ends: HH:MM or minutes");
        night->callback([&context, show, change, args] {
            if (!change->parsed() || show->parsed()) {
                context.run = [&context] { return show_nighttime(context); };
                return;
            }
            const auto sleep = option_value(args->sleep, "--sleep", Unit::Duration);
            const auto dusk = option_value(args->dusk, "--dusk", Unit::TimeOfDay);
            const auto dawn = option_value(args->dawn, "--dawn", Unit::TimeOfDay);
            const bool on = args->on, off = args->off;
            if (!on && !off && !sleep && !dusk && !dawn) {
                throw UsageError(
                    "nighttime configure: give --on, --off, --sleep, --dusk or --dawn");
            }
            context.run = [&context, on, off, sleep, dusk, dawn] {
                return configure<VEXO_NIGHTTIME_MODE_CLR>(
                    context, "Night-time mode", AgentConnect::GetNighttimeMode,
                    AgentConnect::ConfigureNighttimeMode, nighttime_json, nighttime_summary,
                    [&](VEXO_NIGHTTIME_MODE_CLR& mode) {
                        if (on || off) mode.EnableState = on;
                        if (sleep) mode.SleepDuration = *sleep;
                        if (dusk) mode.DuskMinutes = *dusk;
                        if (dawn) mode.DawnMinutes = *dawn;
                    });
            };
        });
    }
    // weekend [show] | weekend configure [--on|--off] [--days sat,sun] [--sleep D]
    {
        const auto args = std::make_shared<ModeArguments>();
        CLI::App* weekend = app.add_subcommand("weekend", "Show or configure the weekend mode");
        weekend->require_subcommand(0, 1);
        CLI::App* show = weekend->add_subcommand("show", "Show the weekend mode (the default)");
        CLI::App* change = weekend->add_subcommand("configure", "Change the weekend mode");
        add_switch_options(change, *args);
        change->add_option("--days", args->days, "Weekend days: sat,sun (or none, all)");
        change->add_option("--sleep", args->sleep, "Sleep duration: 90s, 15m, 2h or seconds");
        weekend->callback([&context, show, change, args] {
            if (!change->parsed() || show->parsed()) {
                context.run = [&context] { return show_weekend(context); };
                return;
            }
            const auto sleep = option_value(args->sleep, "--sleep", Unit::Duration);
            std::optional<int32_t> days;
            if (!args->days.empty()) {
                days = parse_days(args->days);
                if (!days) {
                    throw UsageError("--days: '" + args->days +
                                     "' is not a list of days such as sat,sun");
                }
            }
            const bool on = args->on, off = args->off;
            if (!on && !off && !sleep && !days) {
                throw UsageError("weekend configure: give --on, --off, --days or --sleep");
            }
            context.run = [&context, on, off, sleep, days] {
                return configure<VEXO_WEEKEND_MODE_CLR>(
                    context, "Weekend mode", AgentConnect::GetWeekendMode,
                    AgentConnect::ConfigureWeekendMode, weekend_json, weekend_summary,
                    [&](VEXO_WEEKEND_MODE_CLR& mode) {
                        if (on || off) mode.EnableState = on;
                        if (days) mode.DaysSelected = static_cast<Vexo::VEXO_WEEKDAY_SELECT>(*days);
                        if (sleep) mode.SleepDuration = *sleep;
                    });
            };
        });
    }
}

}  // namespace vexoctl
