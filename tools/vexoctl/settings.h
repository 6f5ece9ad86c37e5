// The scalar settings: one table row per value the agent holds in a 32-bit
// item, with its getter, its setter (when it has one) and its unit. `get`,
// `set`, `enable`, `disable`, `status` and `export`/`import` all read it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tools/vexoctl/cli.h"

namespace vexoctl {

enum class Unit {
    Switch,            // on or off
    Duration,          // seconds
    TimeOfDay,         // minutes after midnight
    Count,             // an unsigned number
    Signed,            // a signed number
    Features,          // a FeatureAvailability or FeatureCapability bit set
    LaunchConditions,  // an IsvAppLaunchCondition bit set
};

struct ScalarSetting {
    std::string_view name;   // on the command line
    std::string_view key;    // in JSON documents
    std::string_view label;  // for people
    Unit unit;
    uint32_t (*get)();
    // What get() returns when the exchange fails or the agent refuses ...
    uint32_t failure;
    // ... and whether the agent may also really hold that value, so that a
    // reading of it is uncertain rather than a failure.
    bool failure_is_value;
    uint32_t (*set)(uint32_t value);  // nullptr: read-only
    // The name `enable` and `disable` know a switch by; empty when they do not.
    std::string_view switch_name;
};

std::span<const ScalarSetting> scalar_settings();
const ScalarSetting* find_setting(std::string_view name);
const ScalarSetting* find_switch(std::string_view switch_name);

struct Reading {
    const ScalarSetting* setting;
    uint32_t raw;
    bool failed() const { return raw == setting->failure && !setting->failure_is_value; }
    bool uncertain() const { return raw == setting->failure && setting->failure_is_value; }
};

Reading read_setting(const ScalarSetting& setting);

// The value as JSON: a boolean, seconds, "HH:MM", a number, or bit names.
Json value_json(const ScalarSetting& setting, uint32_t raw);
// The value for people.
std::string value_text(const ScalarSetting& setting, uint32_t raw);

// A command-line value of a unit that can be written (switch, duration,
// time of day); nothing when it is not one.
std::optional<uint32_t> parse_unit(Unit unit, std::string_view text);
// What parse_unit accepts, in words.
std::string expected_form(Unit unit);
// A command-line value for the setting; throws UsageError naming the setting.
uint32_t parse_value(const ScalarSetting& setting, std::string_view text);
// A JSON value of a unit that can be written: what value_json writes, or
// the command-line forms as a string; nothing, with `problem` set, when wrong.
std::optional<uint32_t> unit_from_json(Unit unit, const Json& value, std::string& problem);

// Reads settings for `get` and `status`: their JSON values by key, with
// null for a failed reading and the keys of uncertain readings listed under
// "uncertain", and lines for people. Writes a message for each failure.
struct SettingsReport {
    Json values = Json::object();
    Lines lines;
    bool failed = false;
    bool uncertain = false;
};
SettingsReport read_settings(std::span<const ScalarSetting* const> settings);

// The note that explains the mark of an uncertain reading.
extern const char kUncertainMark[];
extern const char kUncertainNote[];

}  // namespace vexoctl
