#include "tools/vexoctl/settings.h"

#include <vexo/AgentConnect.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <memory>

#include "tools/vexoctl/connection.h"
#include "tools/vexoctl/units.h"

namespace vexoctl {

using A = Vexo::AgentConnect;

const char kUncertainMark[] = " [?]";
const char kUncertainNote[] =
    "[?] the library returns this same value when the agent refuses the item or the exchange "
    "fails";

namespace {

constexpr uint32_t kAllOnes = 0xFFFFFFFF;

// clang-format off
constexpr ScalarSetting kSettings[] = {
    {"enabled", "enabled", "Agent", Unit::Switch,
     [] { return A::vexoGetEnableState(); }, kAllOnes, false,
     [](uint32_t on) { return on ? A::vexoEnable() : A::vexoDisable(); }, "agent"},
    {"daytime-sleep", "daytime_sleep", "Day-time sleep", Unit::Duration,
     [] { return A::vexoGetDaytimeSleepDuration(); }, kAllOnes, false,
     [](uint32_t seconds) { return A::vexoSetDaytimeSleepDuration(seconds); }, ""},
    {"nighttime-sleep", "nighttime_sleep", "Night-time sleep", Unit::Duration,
     [] { return A::vexoGetNighttimeSleepDuration(); }, kAllOnes, false,
     [](uint32_t seconds) { return A::vexoSetNighttimeSleepDuration(seconds); }, ""},
    {"dusk", "dusk", "Dusk", Unit::TimeOfDay,
     [] { return A::vexoGetDuskMinutes(); }, kAllOnes, false,
     [](uint32_t minutes) { return A::vexoSetDuskMinutes(minutes); }, ""},
    {"dawn", "dawn", "Dawn", Unit::TimeOfDay,
     [] { return A::vexoGetDawnMinutes(); }, kAllOnes, false,
     [](uint32_t minutes) { return A::vexoSetDawnMinutes(minutes); }, ""},
    {"remote-wake", "remote_wake", "Remote wake", Unit::Switch,
     [] { return A::vexoGetRemoteWakeState(); }, kAllOnes, false,
     [](uint32_t on) { return on ? A::vexoEnableRemoteWake() : A::vexoDisableRemoteWake(); },
     "remote-wake"},
    {"enterprise-mode", "enterprise_mode", "Enterprise mode", Unit::Switch,
     [] { return A::vexoGetEnterpriseMode(); }, kAllOnes, false,
     [](uint32_t on) { return on ? A::vexoEnableEnterpriseMode() : A::vexoDisableEnterpriseMode(); },
     "enterprise-mode"},
    // The item holds a "disabled" flag; the option is on when it is 0. A
    // failed read gives 0 as well, so "on" is uncertain.
    {"hibernate-option", "hibernate_option", "Hibernate option", Unit::Switch,
     [] { return A::isSystemHibernatePolicyDisabled() != 0 ? 0u : 1u; }, 1, true,
     [](uint32_t on) { return on ? A::vexoEnableHibernateOption() : A::vexoDisableHibernateOption(); },
     "hibernate"},
    {"bios-password", "bios_password", "BIOS or disk password", Unit::Switch,
     [] { return A::vexoGetBiosOrDiskPasswordState(); }, kAllOnes, false,
     [](uint32_t on) { return A::vexoSetBiosOrDiskPasswordState(on ? 1 : 0); }, ""},
    {"cycles", "cycles", "Cycles", Unit::Count,
     [] { return A::vexoGetNumberOfCycles(); }, kAllOnes, false, nullptr, ""},
    {"error-count", "error_count", "Errors", Unit::Count,
     [] { return A::vexoGetNumberOfErrors(); }, kAllOnes, false, nullptr, ""},
    {"feature-availability", "feature_availability", "Features available", Unit::Features,
     [] { return static_cast<uint32_t>(A::GetFeatureAvailability()); },
     Vexo::E_VEXO_FEATURE_AVAILABLE_ERROR, false, nullptr, ""},
    {"feature-capability", "feature_capability", "Features capable", Unit::Features,
     [] { return static_cast<uint32_t>(A::GetFeatureCapability()); },
     Vexo::E_VEXO_FEATURE_CAPABLE_ERROR, false, nullptr, ""},
    {"rw-on-s4-capability", "rw_on_s4_capability", "Remote wake from S4", Unit::Count,
     [] { return A::vexoGetPlatformRemoteWakeOnS4Capability(); }, kAllOnes, false, nullptr, ""},
    {"wake-from-s4", "wake_from_s4", "Wake from S4", Unit::Signed,
     [] { return static_cast<uint32_t>(A::IsWakeFromS4Supported()); }, 0, true, nullptr, ""},
    {"hibernate-timeout", "hibernate_timeout", "Hibernate timeout", Unit::Count,
     [] { return A::GetHibernateTimeoutValue(); }, kAllOnes, false, nullptr, ""},
    {"outlook-connect-time", "outlook_connect_time", "Mail client connect time", Unit::Count,
     [] { return A::vexoGetOutlookConnectTime(); }, kAllOnes, false, nullptr, ""},
    {"launch-condition", "launch_condition", "ISV launch condition", Unit::LaunchConditions,
     [] { return static_cast<uint32_t>(A::isvGetAppLaunchCondition()); },
     static_cast<uint32_t>(Vexo::E_VEXO_ISV_APP_LAUNCH_CONDITION_ERROR), false, nullptr, ""},
    {"check-update-state", "check_update_state", "Update check state", Unit::Count,
     [] { return A::vexoGetCheckUpdateState(); }, kAllOnes, false, nullptr, ""},
    {"software-update-status", "software_update_status", "Software update status", Unit::Signed,
     [] { return static_cast<uint32_t>(A::GetSoftwareUpdateStatus()); }, 0, true, nullptr, ""},
};
// clang-format on

std::string hex(uint32_t value) {
    char text[12];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

std::string names_or_none(const std::vector<std::string>& names) {
    return names.empty() ? "none" : join(names, ", ");
}

std::span<const BitName> bits_of(Unit unit) {
    return unit == Unit::Features ? feature_bits() : launch_condition_bits();
}

int run_get(const Context& context, const std::vector<std::string>& names) {
    std::vector<const ScalarSetting*> chosen;
    for (const std::string& name : names) chosen.push_back(find_setting(name));
    if (chosen.empty()) {
        for (const ScalarSetting& setting : kSettings) chosen.push_back(&setting);
    }
    Connection connection;
    const SettingsReport report = read_settings(chosen);
    if (context.json) {
        print_json(report.values);
    } else {
        Lines lines;
        for (size_t i = 0; i < chosen.size(); ++i) {
            lines.emplace_back(chosen[i]->name, report.lines[i].second);
        }
        print_lines(lines);
        if (report.uncertain) std::cout << kUncertainNote << "\n";
    }
    return report.failed ? kExitRefused : kExitOk;
}

int write_setting(const Context& context, const ScalarSetting& setting, uint32_t value) {
    Connection connection;
    const uint32_t status = setting.set(value);
    if (status != Vexo::VEXO_CONFIG_STATUS_OK)
        return report_status(std::string(setting.name), status);
    if (context.json) {
        print_json(Json{{setting.key, value_json(setting, value)}});
    } else {
        print_lines({{std::string(setting.name), value_text(setting, value)}});
    }
    return kExitOk;
}

std::vector<std::string> setting_names() {
    std::vector<std::string> names;
    for (const ScalarSetting& setting : kSettings) names.emplace_back(setting.name);
    return names;
}

std::vector<std::string> switch_names() {
    std::vector<std::string> names;
    for (const ScalarSetting& setting : kSettings) {
        if (!setting.switch_name.empty()) names.emplace_back(setting.switch_name);
    }
    return names;
}

}  // namespace

std::span<const ScalarSetting> scalar_settings() {
    return kSettings;
}

const ScalarSetting* find_setting(std::string_view name) {
    for (const ScalarSetting& setting : kSettings) {
        if (setting.name == name) return &setting;
    }
    return nullptr;
}

const ScalarSetting* find_switch(std::string_view switch_name) {
    for (const ScalarSetting& setting : kSettings) {
        if (!setting.switch_name.empty() && setting.switch_name == switch_name) return &setting;
    }
    return nullptr;
}

Reading read_setting(const ScalarSetting& setting) {
    return {&setting, setting.get()};
}

Json value_json(const ScalarSetting& setting, uint32_t raw) {
    switch (setting.unit) {
        case Unit::Switch:
            return raw != 0;
        case Unit::Duration:
            return raw;
        case Unit::TimeOfDay:
            return raw < kMinutesPerDay ? Json(format_time_of_day(raw)) : Json(raw);
        case Unit::Count:
            return raw;
        case Unit::Signed:
            return static_cast<int32_t>(raw);
        case Unit::Features:
        case Unit::LaunchConditions:
            return bit_names(static_cast<int32_t>(raw), bits_of(setting.unit));
    }
    return raw;
}

std::string value_text(const ScalarSetting& setting, uint32_t raw) {
    switch (setting.unit) {
        case Unit::Switch:
            return raw == 0 ? "off" : raw == 1 ? "on" : "on (" + std::to_string(raw) + ")";
        case Unit::Duration:
            return format_duration(raw) + " (" + std::to_string(raw) + " s)";
        case Unit::TimeOfDay:
            return format_time_of_day(raw);
        case Unit::Count:
            return std::to_string(raw);
        case Unit::Signed:
            return std::to_string(static_cast<int32_t>(raw));
        case Unit::Features:
        case Unit::LaunchConditions:
            return names_or_none(bit_names(static_cast<int32_t>(raw), bits_of(setting.unit)));
    }
    return std::to_string(raw);
}

std::optional<uint32_t> parse_unit(Unit unit, std::string_view text) {
    switch (unit) {
        case Unit::Switch:
            if (const std::optional<bool> on = parse_switch(text)) return *on ? 1 : 0;
            return std::nullopt;
        case Unit::Duration:
            return parse_duration(text);
        case Unit::TimeOfDay:
            return parse_time_of_day(text);
        default:
            return std::nullopt;
    }
}

std::string expected_form(Unit unit) {
    switch (unit) {
        case Unit::Switch:
            return "on or off";
        case Unit::Duration:
            return "a duration such as 90s, 15m, 2h or plain seconds";
        case Unit::TimeOfDay:
            return "a time of day as HH:MM or minutes after midnight (0 to 1439)";
        default:
            return "a number";
    }
}

uint32_t parse_value(const ScalarSetting& setting, std::string_view text) {
    const std::optional<uint32_t> value = parse_unit(setting.unit, text);
    if (!value) {
        throw UsageError(std::string(setting.name) + ": '" + std::string(text) + "' is not " +
                         expected_form(setting.unit));
    }
    return *value;
}

std::optional<uint32_t> unit_from_json(Unit unit, const Json& value, std::string& problem) {
    if (unit == Unit::Switch) {
        if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
        problem = "must be true or false";
        return std::nullopt;
    }
    if (value.is_string()) {
        if (const std::optional<uint32_t> parsed = parse_unit(unit, value.get<std::string>())) {
            return parsed;
        }
    } else if (value.is_number_unsigned()) {
        const uint64_t number = value.get<uint64_t>();
        const uint64_t limit = unit == Unit::TimeOfDay ? kMinutesPerDay - 1 : kMaxDurationSeconds;
        if (number <= limit) return static_cast<uint32_t>(number);
    }
    problem = "must be " + expected_form(unit);
    return std::nullopt;
}

SettingsReport read_settings(std::span<const ScalarSetting* const> settings) {
    SettingsReport report;
    for (const ScalarSetting* setting : settings) {
        const Reading reading = read_setting(*setting);
        std::string text;
        if (reading.failed()) {
            complain(
                std::string(setting->name) + ": no value: the library returned its failure value " +
                hex(setting->failure) +
                " (the agent refused the item or the exchange failed; the library does not say "
                "which)");
            report.values[setting->key] = nullptr;
            text = "unavailable";
            report.failed = true;
        } else {
            report.values[setting->key] = value_json(*setting, reading.raw);
            text = value_text(*setting, reading.raw);
            if (reading.uncertain()) {
                report.values["uncertain"].push_back(setting->key);
                text += kUncertainMark;
                report.uncertain = true;
            }
        }
        report.lines.emplace_back(setting->label, text);
    }
    return report;
}

void add_setting_commands(CLI::App& app, Context& context) {
    struct Arguments {
        std::vector<std::string> names;
        std::string name, value;
    };
    const auto args = std::make_shared<Arguments>();

    CLI::App* get =
        app.add_subcommand("get", "Read scalar settings and values (all without SETTING)");
    get->add_option("setting", args->names, "Settings to read")
        ->check(CLI::IsMember(setting_names()));
    get->callback([&context, args] {
        context.run = [&context, args] { return run_get(context, args->names); };
    });

    CLI::App* set = app.add_subcommand(
        "set",
        "Change a setting: durations as 90s, 15m, 2h or seconds; dusk and dawn as HH:MM or "
        "minutes; switches as on or off");
    set->add_option("setting", args->name, "The setting")
        ->required()
        ->check(CLI::IsMember(setting_names()));
    set->add_option("value", args->value, "The new value")->required();
    set->callback([&context, args] {
        const ScalarSetting& setting = *find_setting(args->name);
        if (setting.set == nullptr) throw UsageError(args->name + " is read-only");
        const uint32_t value = parse_value(setting, args->value);
        context.run = [&context, &setting, value] {
            return write_setting(context, setting, value);
        };
    });

    for (const bool on : {true, false}) {
        CLI::App* command = app.add_subcommand(
            on ? "enable" : "disable",
            std::string(on ? "Turn on" : "Turn off") +
                " the agent, remote wake, enterprise mode or the hibernate option");
        command->add_option("what", args->name, "agent, remote-wake, enterprise-mode or hibernate")
            ->required()
            ->check(CLI::IsMember(switch_names()));
        command->callback([&context, args, on] {
            const ScalarSetting& setting = *find_switch(args->name);
            context.run = [&context, &setting, on] {
                return write_setting(context, setting, on ? 1 : 0);
            };
        });
    }
}

}  // namespace vexoctl
