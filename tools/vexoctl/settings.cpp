/*
 * Reads, checks, formats, parses and writes 32-bit agent values, driven by the rows of one
 * constant table. A read fetches the raw item, runs check_value on that raw form, flips it for
 * Unit::DisabledFlag, and passes the result to value_json and value_text. A write goes the other
 * way, from text or JSON through parse_unit to the row's setter. Formatting, parsing and setters
 * share one convention, 1 for on and 0 for off, so the flip has to come after the check and before
 * the formatting.
 */
#include "tools/vexoctl/settings.h"

#include <cstdio>

#include "tools/common/numbers.h"
#include "tools/vexoctl/agent_session.h"
#include "tools/vexoctl/readings.h"

namespace vexoctl {

using A = Vexo::AgentConnect;

namespace {

// clang-format off
const ScalarSetting kSettings[] = {
    {"enabled", "enabled", "Agent", VEXO_CONFIG_ID_ENABLE_STATE, Unit::Switch,
     [](uint32_t on) { return on ? A::vexoEnable() : A::vexoDisable(); }, "agent"},
    {"daytime-sleep", "daytime_sleep", "Day-time sleep", VEXO_CONFIG_ID_DAYTIME_SLEEP_DURATION,
     Unit::Duration, [](uint32_t seconds) { return A::vexoSetDaytimeSleepDuration(seconds); }},
    {"nighttime-sleep", "nighttime_sleep", "Night-time sleep", VEXO_CONFIG_ID_NIGHTTIME_SLEEP_DURATION,
     Unit::Duration, [](uint32_t seconds) { return A::vexoSetNighttimeSleepDuration(seconds); }},
    {"dusk", "dusk", "Dusk", VEXO_CONFIG_ID_DUSK_MINUTES, Unit::TimeOfDay,
     [](uint32_t minutes) { return A::vexoSetDuskMinutes(minutes); }},
    {"dawn", "dawn", "Dawn", VEXO_CONFIG_ID_DAWN_MINUTES, Unit::TimeOfDay,
     [](uint32_t minutes) { return A::vexoSetDawnMinutes(minutes); }},
    {"remote-wake", "remote_wake", "Remote wake", VEXO_CONFIG_ID_REMOTE_WAKE_STATE, Unit::Switch,
     [](uint32_t on) { return on ? A::vexoEnableRemoteWake() : A::vexoDisableRemoteWake(); },
     "remote-wake"},
    {"enterprise-mode", "enterprise_mode", "Enterprise mode", VEXO_CONFIG_ID_ENTERPRISE_MODE,
     Unit::Switch,
     [](uint32_t on) { return on ? A::vexoEnableEnterpriseMode() : A::vexoDisableEnterpriseMode(); },
     "enterprise-mode"},
    {"hibernate-option", "hibernate_option", "Hibernate option", VEXO_CONFIG_ID_HIBERNATE_OPTION,
     Unit::DisabledFlag,
     [](uint32_t on) { return on ? A::vexoEnableHibernateOption() : A::vexoDisableHibernateOption(); },
     "hibernate"},
    {"bios-password", "bios_password", "BIOS or disk password",
     VEXO_CONFIG_ID_BIOS_OR_DISK_PASSWORD_STATE, Unit::Switch,
     [](uint32_t on) { return A::vexoSetBiosOrDiskPasswordState(on ? 1 : 0); }},
    {"cycles", "cycles", "Cycles", VEXO_CONFIG_ID_NUMBER_OF_CYCLES, Unit::Count},
    {"error-count", "error_count", "Errors", VEXO_CONFIG_ID_NUMBER_OF_ERRORS, Unit::Count},
    {"feature-availability", "feature_availability", "Features available",
     VEXO_CONFIG_ID_FEATURE_AVAILABILITY, Unit::Bits, nullptr, {},
     &vexo_tools::kFeatureAvailability, feature_short_names},
    {"feature-capability", "feature_capability", "Features capable",
     VEXO_CONFIG_ID_FEATURE_CAPABILITY, Unit::Bits, nullptr, {},
     &vexo_tools::kFeatureCapability, feature_short_names},
    {"rw-on-s4-capability", "rw_on_s4_capability", "Remote wake from S4 capability",
     VEXO_CONFIG_ID_PLATFORM_RW_ON_S4_CAPABILITY, Unit::AgentNumber},
    {"wake-from-s4", "wake_from_s4", "Wake from S4 supported", VEXO_CONFIG_ID_WAKE_FROM_S4_SUPPORTED,
     Unit::Flag},
    {"hibernate-timeout", "hibernate_timeout", "Hibernate timeout",
     VEXO_CONFIG_ID_HIBERNATE_TIMEOUT_VALUE, Unit::AgentNumber},
    {"outlook-connect-time", "outlook_connect_time", "Mail client connect time",
     VEXO_CONFIG_ID_OUTLOOK_CONNECT_TIME, Unit::AgentNumber},
    {"launch-condition", "launch_condition", "ISV launch condition",
     VEXO_CONFIG_ID_ISV_APP_LAUNCH_CONDITION, Unit::Bits, nullptr, {},
     &vexo_tools::kLaunchConditions, launch_condition_short_names},
    {"check-update-state", "check_update_state", "Update check state",
     VEXO_CONFIG_ID_CHECK_UPDATE_STATE, Unit::AgentNumber},
    {"software-update-status", "software_update_status", "Software update status",
     VEXO_CONFIG_ID_SOFTWARE_UPDATE_STATUS, Unit::AgentSigned},
};
// clang-format on

std::string hex(uint32_t value) {
    // The prefix takes two characters, 32 bits at most eight digits and the terminator one: 11 in
    // all, so 0xFFFFFFFF fits uncut.
    char text[12];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

}  // namespace

// Names are resolved before the session is created, so an unknown name throws UsageError without
// one. A name given twice is read twice and printed on two lines, but leaves one JSON member, that
// of the second reading.
int run_get(const Invocation& invocation, const std::vector<std::string>& names) {
    std::vector<const ScalarSetting*> chosen;
    for (const std::string& name : names) chosen.push_back(&find_setting(name, false));
    // An empty list stands for the whole table in its own order, read-only rows included.
    if (chosen.empty()) {
        for (const ScalarSetting& setting : kSettings) chosen.push_back(&setting);
    }
    AgentSession session;
    Report report;
    // The loop that follows relies on read_settings appending one line for each setting, failed
    // ones included, in the order of chosen; only then does line i belong to chosen[i].
    read_settings(chosen, report, report.document);
    // Commands name the settings as the command line does.
    for (size_t i = 0; i < chosen.size(); ++i) report.lines[i].first = chosen[i]->name;
    return report.finish(invocation);
}

// The setter is called without a null test, so the setting must be a writable row, as find_setting
// returns when writable is true. The value gets no range check here and is in the on/off
// convention even for the hibernate option: 1 calls vexoEnableHibernateOption, although that item
// holds 0 while the option is on.
int write_setting(const Invocation& invocation, const ScalarSetting& setting, uint32_t value) {
    AgentSession session;
    Report report;
    const uint32_t status = setting.set(value);
    if (status == Vexo::VEXO_CONFIG_STATUS_OK) {
        // Document and line show the value that was asked for; it is not read back from the agent.
        report.document[setting.key] = value_json(setting, value);
        report.lines.emplace_back(setting.name, value_text(setting, value));
    } else {
        // The failure's JSON takes the place of the value under the same key.
        report.document[setting.key] =
            report.fail(std::string(setting.name), status_failure(status));
        report.lines.emplace_back(setting.name, "not changed");
    }
    return report.finish(invocation);
}

// Membership goes by switch_name, not by unit: the hibernate option is listed as "hibernate"
// though its unit is DisabledFlag, while bios-password is a Switch without such a name and is left
// out.
std::vector<std::string> switch_names() {
    std::vector<std::string> names;
    for (const ScalarSetting& setting : kSettings) {
        if (!setting.switch_name.empty()) names.emplace_back(setting.switch_name);
    }
    return names;
}

// The separator goes in front of a name once the text holds something, so a single name gets no
// comma and an empty list gives an empty string.
std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// The array has static lifetime, so pointers to its rows stay valid and their addresses follow the
// table's order. The settings document sorts by those addresses.
std::span<const ScalarSetting> scalar_settings() {
    return kSettings;
}

// Meant for names fixed in the code: a miss is a logic_error, a mistake in the program, where
// find_setting throws a UsageError for a word somebody typed.
const ScalarSetting& setting_named(std::string_view name) {
    for (const ScalarSetting& setting : kSettings) {
        if (setting.name == name) return setting;
    }
    throw std::logic_error("no setting " + std::string(name));
}

const ScalarSetting& find_setting(std::string_view name, bool writable) {
    for (const ScalarSetting& setting : kSettings) {
        if (setting.name != name) continue;
        // Keeps a read-only name apart from an unknown one: a request to write cycles is told that
        // it is read-only and which settings can be set.
        if (writable && setting.set == nullptr) {
            throw UsageError(std::string(name) + " is read-only; the settings that can be set: " +
                             joined(setting_names(true)));
        }
        return setting;
    }
    // Suggestions and list are filtered by the same flag, so a misspelt name in a write is not
    // answered with a read-only setting.
    throw UsageError("no setting '" + std::string(name) + "'" +
                     vexo_tools::did_you_mean(name, setting_names(writable)) +
                     "; the settings: " + joined(setting_names(writable)));
}

std::vector<std::string> setting_names(bool writable) {
    std::vector<std::string> names;
    for (const ScalarSetting& setting : kSettings) {
        if (!writable || setting.set != nullptr) names.emplace_back(setting.name);
    }
    return names;
}

// Works on the raw item, before read_setting flips a DisabledFlag. Units in the default branch
// accept all 32-bit values; the flags among them count any non-zero value as set.
std::optional<Failure> check_value(const ScalarSetting& setting, uint32_t raw) {
    const std::string answered = "the agent answered " + std::to_string(raw) + ", which ";
    switch (setting.unit) {
        case Unit::Switch:
            if (raw > 1) return value_failure(answered + "is neither 0 (off) nor 1 (on)", raw);
            break;
        case Unit::Duration:
            if (raw > kMaxDurationSeconds) {
                return value_failure(answered + "is no duration (0 to 4294967294 s)", raw);
            }
            break;
        case Unit::TimeOfDay:
            // 1439 is 23:59 and passes; 1440 would already be the next midnight.
            if (raw >= kMinutesPerDay) {
                return value_failure(answered + "is no time of day (0 to 1439 minutes)", raw);
            }
            break;
        case Unit::Bits:
            // Clearing the named bits leaves the unknown ones: with a mask of 0x7, a raw 0x9
            // leaves 0x8 and fails, while 0x5 leaves 0 and passes. The pointer is not tested, so a
            // Bits row must have its bits filled in.
            if ((raw & ~setting.bits->mask()) != 0) {
                return value_failure("the agent answered " + hex(raw) +
                                         ", which holds bits that no member names (the members: " +
                                         hex(setting.bits->mask()) + ")",
                                     raw);
            }
            break;
        default:
            break;
    }
    return std::nullopt;
}

// Expects a DisabledFlag to be flipped already, so 1 means on. Duration, Count and AgentNumber
// take the default branch and come out as unsigned numbers.
Json value_json(const ScalarSetting& setting, uint32_t raw) {
    switch (setting.unit) {
        case Unit::Switch:
        case Unit::DisabledFlag:
        case Unit::Flag:
            return raw != 0;
        case Unit::TimeOfDay:
            return format_time_of_day(raw);
        case Unit::AgentSigned:
            // Reads the same 32 bits as a signed number: 0xFFFFFFFF becomes -1 instead of
            // 4294967295.
            return static_cast<int32_t>(raw);
        case Unit::Bits:
            return bits_json(*setting.bits, raw);
        default:
            return raw;
    }
}

std::string value_text(const ScalarSetting& setting, uint32_t raw) {
    switch (setting.unit) {
        case Unit::Switch:
        case Unit::DisabledFlag:
            return raw != 0 ? "on" : "off";
        case Unit::Flag:
            return raw != 0 ? "yes" : "no";
        case Unit::Duration:
            return duration_text(raw);
        case Unit::TimeOfDay:
            return format_time_of_day(raw);
        case Unit::Count:
            return std::to_string(raw);
        case Unit::AgentNumber:
            return std::to_string(raw) + " (a number the agent defines)";
        case Unit::AgentSigned:
            return std::to_string(static_cast<int32_t>(raw)) + " (a number the agent defines)";
        case Unit::Bits:
            // Calls short_bits without a null test, so a Bits row needs that function as well as
            // its bits.
            return short_names(raw, setting.short_bits(), "none") + " (" + hex(raw) + ")";
    }
    // The switch returns for each enumerator, so this is reached only by a Unit value outside the
    // enum.
    return std::to_string(raw);
}

// Produces what the row's setter takes. A DisabledFlag is parsed like a Switch, with on as 1,
// because its setter chooses between enabling and disabling and no inversion is needed here.
std::optional<uint32_t> parse_unit(Unit unit, std::string_view text, std::string& problem) {
    switch (unit) {
        case Unit::Switch:
        case Unit::DisabledFlag:
            // The outer test asks whether the word was understood, the inner one what it said, so
            // "off" is a success that holds 0.
            if (const std::optional<bool> on = parse_switch(text)) return *on ? 1 : 0;
            problem = vexo_tools::quoted(text) + " is not on or off";
            return std::nullopt;
        case Unit::Duration:
            return parse_duration(text, problem);
        case Unit::TimeOfDay:
            return parse_time_of_day(text, problem);
        default:
            // The units that reach this branch belong to rows without a setter.
            problem = "cannot be written";
            return std::nullopt;
    }
}

std::optional<uint32_t> unit_from_json(Unit unit, const Json& value, std::string& problem) {
    // Switches take a JSON boolean and nothing else: 1, 0 and the string "on" are refused.
    if (unit == Unit::Switch || unit == Unit::DisabledFlag) {
        if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
        problem = "must be true or false";
        return std::nullopt;
    }
    if (value.is_string()) return parse_unit(unit, value.get<std::string>(), problem);
    // A whole number is turned back into text, 900 into "900", so that numbers and strings go
    // through one parser. A number written as 900.0 is not an integer to the JSON library and
    // falls through to the message below.
    if (value.is_number_integer()) {
        return parse_unit(unit, value.dump(), problem);
    }
    problem = unit == Unit::Duration ? "must be a number of seconds or a duration such as \"15m\""
                                     : "must be a time of day such as \"22:00\" or minutes";
    return std::nullopt;
}

std::optional<uint32_t> read_setting(const ScalarSetting& setting, Report& report, Json& json) {
    uint32_t raw = 0;
    const uint32_t status = read_scalar(setting.item, raw);
    if (status != Vexo::VEXO_CONFIG_STATUS_OK) {
        json = report.fail(std::string(setting.name), status_failure(status));
        return std::nullopt;
    }
    // Has to see the raw value, since the flip below would turn any non-zero flag into 0.
    if (const std::optional<Failure> failure = check_value(setting, raw)) {
        json = report.fail(std::string(setting.name), *failure);
        return std::nullopt;
    }
    // The option is on while the item's flag is 0.
    if (setting.unit == Unit::DisabledFlag) raw = raw == 0 ? 1 : 0;
    // The value is now in the convention the setters use: for the hibernate option a raw 0 has
    // become 1 and a raw 1 has become 0. What is exported can therefore be imported without
    // another inversion.
    json = value_json(setting, raw);
    return raw;
}

// A failed reading does not end the loop: its JSON holds the failure, its line says "unavailable",
// and the next setting is read.
void read_settings(std::span<const ScalarSetting* const> settings, Report& report, Json& values) {
    for (const ScalarSetting* setting : settings) {
        // Indexing creates the member, and read_setting fills it on each of its paths. The
        // reference is used up before the next key is inserted.
        Json& json = values[std::string(setting->key)];
        const std::optional<uint32_t> raw = read_setting(*setting, report, json);
        report.lines.emplace_back(setting->label,
                                  raw ? value_text(*setting, *raw) : std::string("unavailable"));
    }
}

}  // namespace vexoctl
