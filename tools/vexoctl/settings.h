// The scalar settings: one table row per value the agent holds in a 32-bit
// item, with its item, its unit and its setter (when it has one). `get`,
// `set`, `enable`, `disable`, `status`, `update status`, `isv
// launch-condition` and `export`/`import` all read it.
#pragma once

#include <vexo/AgentConnect.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/common/names.h"
#include "tools/vexoctl/report.h"
#include "tools/vexoctl/units.h"

namespace vexoctl {

enum class Unit {
    Switch,        // 1 on, 0 off
    DisabledFlag,  // on while the item holds 0 (the hibernate option)
    Flag,          // non-zero: yes
    Duration,      // seconds
    TimeOfDay,     // minutes after midnight
    Count,         // an unsigned number
    AgentNumber,   // an unsigned number whose meaning the agent defines
    AgentSigned,   // a signed number whose meaning the agent defines
    Bits,          // a bit set
};

struct ScalarSetting {
    std::string_view name;   // on the command line
    std::string_view key;    // in JSON documents
    std::string_view label;  // for people
    _Vexo_CONFIG_ID item;
    Unit unit;
    uint32_t (*set)(uint32_t value) = nullptr;  // nullptr: read-only
    // The name `enable` and `disable` know a switch by; empty when they do not.
    std::string_view switch_name = {};
    // Unit::Bits: the members, and their short names for people.
    const vexo_tools::BitSetNames* bits = nullptr;
    std::span<const ShortName> (*short_bits)() = nullptr;
};

std::span<const ScalarSetting> scalar_settings();
const ScalarSetting& setting_named(std::string_view name);  // a name of the table

// The setting a command-line word names; a UsageError that suggests the
// closest names otherwise. `writable` limits the choice to the settings
// that can be written.
const ScalarSetting& find_setting(std::string_view name, bool writable);

std::vector<std::string> setting_names(bool writable);

// Why a delivered value is not a value of the setting (a time of day past
// the day, a switch of 2, bits no member names); nothing when it is one.
std::optional<Failure> check_value(const ScalarSetting& setting, uint32_t raw);

// A setting's value (for switches 1 on, 0 off) as JSON: a boolean, seconds,
// "HH:MM", a number, or a bit set.
Json value_json(const ScalarSetting& setting, uint32_t value);
// The value for people, with its unit.
std::string value_text(const ScalarSetting& setting, uint32_t value);

// A value of a writable unit (switch, duration, time of day) from the
// command line; nothing, with `problem` set, when it is not one.
std::optional<uint32_t> parse_unit(Unit unit, std::string_view text, std::string& problem);
// The same from JSON: what value_json writes, or the command-line forms as
// a string.
std::optional<uint32_t> unit_from_json(Unit unit, const Json& value, std::string& problem);

// Reads one setting: its value (for switches 1 on, 0 off), checked, with
// its JSON in `json`; or nothing, with the failure reported and its JSON in
// `json`.
std::optional<uint32_t> read_setting(const ScalarSetting& setting, Report& report, Json& json);

// Reads settings into `values` by key and into the report's lines.
void read_settings(std::span<const ScalarSetting* const> settings, Report& report, Json& values);

// `get`: the settings named (all of them when none is), checked.
int run_get(const Invocation& invocation, const std::vector<std::string>& names);

// `set`, `enable` and `disable`: writes one setting.
int write_setting(const Invocation& invocation, const ScalarSetting& setting, uint32_t value);

// The names `enable` and `disable` know the switches by.
std::vector<std::string> switch_names();

// "a, b, c".
std::string joined(const std::vector<std::string>& names);

}  // namespace vexoctl
