#include "tools/vexoctl/metrics_readings.h"

#include <vexo/AgentConnect.h>

#include <cctype>
#include <cstdio>
#include <optional>
#include <span>
#include <string>

#include "tools/common/names.h"
#include "tools/vexoctl/cli.h"

namespace vexoctl::metrics {

namespace {

using R = Vexo::AgentConnect;
using Vexo::VEXO_CYCLE_DATA_CLR;
using Vexo::VEXO_ERROR_DATA_CLR;
using vexo_tools::NamedValue;
using vexo_tools::NameTable;

constexpr Type kGauge = Type::Gauge;
constexpr Type kCounter = Type::Counter;
constexpr int64_t kSecondsPerMinute = 60;

// clang-format off
constexpr NamedValue kAdapterNames[] = {
    {Vexo::E_VEXO_RW_NIC_SELECT_NONE, "E_VEXO_RW_NIC_SELECT_NONE"},
    {Vexo::E_VEXO_RW_NIC_SELECT_LAN, "E_VEXO_RW_NIC_SELECT_LAN"},
    {Vexo::E_VEXO_RW_NIC_SELECT_WLAN, "E_VEXO_RW_NIC_SELECT_WLAN"},
    {Vexo::E_VEXO_RW_NIC_SELECT_INVALID, "E_VEXO_RW_NIC_SELECT_INVALID"},
};
constexpr NamedValue kPowerSourceNames[] = {
    {Vexo::E_VEXO_POWER_SOURCE_AC, "E_VEXO_POWER_SOURCE_AC"},
    {Vexo::E_VEXO_POWER_SOURCE_DC, "E_VEXO_POWER_SOURCE_DC"},
};
// clang-format on

// "rtc_timer" for WAKEUP_RTC_TIMER: a member's name after its family's
// prefix, in lower case; the number for a value that no member names.
std::string word_of(NameTable names, std::string_view prefix, int32_t value) {
    const std::optional<std::string_view> name = vexo_tools::name_of(names, value);
    if (!name) return std::to_string(value);
    std::string word(name->starts_with(prefix) ? name->substr(prefix.size()) : *name);
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

// One sample per member of an enumeration: 1 for the value, 0 for the
// others, and 1 for a value that no member names, under its number.
void add_state_set(Exposition& out, const Metric& metric, const Labels& labels,
                   std::string_view label, NameTable names, std::string_view prefix,
                   int32_t value) {
    const auto with = [&](std::string word) {
        Labels all = labels;
        all.push_back({label, std::move(word)});
        return all;
    };
    for (const NamedValue& member : names) {
        out.add(metric, with(word_of(names, prefix, member.value)), member.value == value);
    }
    if (!vexo_tools::name_of(names, value)) out.add(metric, with(std::to_string(value)), 1);
}

struct BitWord {
    int32_t bit;
    std::string_view word;
};

// clang-format off
constexpr BitWord kFeatureWords[] = {
    {Vexo::E_VEXO_FEATURE_AVAILABLE_PW, "periodic-wake"},
    {Vexo::E_VEXO_FEATURE_AVAILABLE_ND, "net-detect"},
    {Vexo::E_VEXO_FEATURE_AVAILABLE_RW, "remote-wake"},
};
static_assert(int{Vexo::E_VEXO_FEATURE_AVAILABLE_PW} == int{Vexo::E_VEXO_FEATURE_CAPABLE_PW} &&
              int{Vexo::E_VEXO_FEATURE_AVAILABLE_ND} == int{Vexo::E_VEXO_FEATURE_CAPABLE_ND} &&
              int{Vexo::E_VEXO_FEATURE_AVAILABLE_RW} == int{Vexo::E_VEXO_FEATURE_CAPABLE_RW});
constexpr BitWord kLaunchConditionWords[] = {
    {Vexo::E_VEXO_ISV_APP_LAUNCH_CONDITION_ANY, "any"},
    {Vexo::E_VEXO_ISV_APP_LAUNCH_CONDITION_AC, "ac"},
    {Vexo::E_VEXO_ISV_APP_LAUNCH_CONDITION_DC, "dc"},
    {Vexo::E_VEXO_ISV_APP_LAUNCH_CONDITION_DAILY, "daily"},
    {Vexo::E_VEXO_ISV_APP_LAUNCH_CONDITION_WEEKLY, "weekly"},
    {Vexo::E_VEXO_ISV_APP_LAUNCH_CONDITION_MONTHLY, "monthly"},
    {Vexo::E_VEXO_ISV_APP_LAUNCH_CONDITION_QUARTERLY, "quarterly"},
};
constexpr BitWord kWeekdayWords[] = {
    {Vexo::E_VEXO_WEEKDAY_SUNDAY, "sunday"},       {Vexo::E_VEXO_WEEKDAY_MONDAY, "monday"},
    {Vexo::E_VEXO_WEEKDAY_TUESDAY, "tuesday"},     {Vexo::E_VEXO_WEEKDAY_WENDNESDAY, "wednesday"},
    {Vexo::E_VEXO_WEEKDAY_THURSDAY, "thursday"},   {Vexo::E_VEXO_WEEKDAY_FRIDAY, "friday"},
    {Vexo::E_VEXO_WEEKDAY_SATURDAY, "saturday"},
};
// clang-format on

// One sample per named bit of a bit set, 1 when it is set, and 1 for each
// set bit that no member names, under its hexadecimal value ("0x80").
void add_bits(Exposition& out, const Metric& metric, std::string_view label,
              std::span<const BitWord> words, int64_t value) {
    const auto bits = static_cast<uint32_t>(value);
    uint32_t named = 0;
    for (const BitWord& word : words) {
        named |= static_cast<uint32_t>(word.bit);
        out.add(metric, {{label, std::string(word.word)}}, (bits & word.bit) != 0);
    }
    for (uint32_t bit = 1; bit != 0; bit <<= 1) {
        if ((bits & ~named & bit) == 0) continue;
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%X", bit);
        out.add(metric, {{label, hex}}, 1);
    }
}

// Tells a reading from a failure, and keeps the failures.
class Reader {
  public:
    // True when the reading succeeded; a failure is written on standard
    // error and kept.
    bool read(std::string_view item, uint32_t status) {
        if (status == Vexo::VEXO_CONFIG_STATUS_OK) return true;
        std::string message = "metrics: ";
        complain(
            message.append(item).append(": no reading: ").append(vexo_tools::status_text(status)));
        failures_.push_back({item, status});
        return false;
    }
    // As read(), for a history entry, which the agent need not have.
    bool read_entry(std::string_view item, uint32_t status) {
        return status != Vexo::VEXO_CONFIG_STATUS_NO_MORE_DATA && read(item, status);
    }
    std::vector<ReadFailure> failures() && { return std::move(failures_); }

  private:
    std::vector<ReadFailure> failures_;
};

// A 4-byte item as a number, times `Scale` (minutes to seconds).
template <typename T, uint32_t (*Read)(T*), int64_t Scale = 1>
uint32_t number(int64_t& value) {
    T raw{};
    const uint32_t status = Read(&raw);
    if (status == Vexo::VEXO_CONFIG_STATUS_OK) value = static_cast<int64_t>(raw) * Scale;
    return status;
}

struct ScalarMetric {
    std::string_view item;
    Metric metric;
    uint32_t (*read)(int64_t& value);
};

// clang-format off
const ScalarMetric kScalars[] = {
    {"enable_state", {"vexo_enabled", kGauge,
      "The agent's enable state: 1 enabled, 0 disabled."},
     number<uint32_t, R::vexoGetEnableStateChecked>},
    {"daytime_sleep_duration", {"vexo_daytime_sleep_duration_seconds", kGauge,
      "How long the platform sleeps between two wakes in the day-time."},
     number<uint32_t, R::vexoGetDaytimeSleepDurationChecked>},
    {"nighttime_sleep_duration", {"vexo_nighttime_sleep_duration_seconds", kGauge,
      "How long the platform sleeps between two wakes at night."},
     number<uint32_t, R::vexoGetNighttimeSleepDurationChecked>},
    {"dusk_minutes", {"vexo_dusk_seconds", kGauge,
      "When night begins, in seconds after midnight."},
     number<uint32_t, R::vexoGetDuskMinutesChecked, kSecondsPerMinute>},
    {"dawn_minutes", {"vexo_dawn_seconds", kGauge,
      "When night ends, in seconds after midnight."},
     number<uint32_t, R::vexoGetDawnMinutesChecked, kSecondsPerMinute>},
    {"remote_wake_state", {"vexo_remote_wake_enabled", kGauge,
      "The remote wake state: 1 enabled, 0 disabled."},
     number<uint32_t, R::vexoGetRemoteWakeStateChecked>},
    {"enterprise_mode", {"vexo_enterprise_mode_enabled", kGauge,
      "Enterprise mode: 1 enabled, 0 disabled."},
     number<uint32_t, R::vexoGetEnterpriseModeChecked>},
    {"hibernate_option", {"vexo_hibernate_policy_disabled", kGauge,
      "1 when the system's hibernate policy is disabled (the hibernate option is off), else 0."},
     number<int32_t, R::isSystemHibernatePolicyDisabledChecked>},
    {"bios_or_disk_password_state", {"vexo_bios_or_disk_password_set", kGauge,
      "1 when a BIOS or disk password is set, else 0."},
     number<uint32_t, R::vexoGetBiosOrDiskPasswordStateChecked>},
    {"platform_rw_on_s4_capability", {"vexo_platform_remote_wake_on_s4_capability", kGauge,
      "The platform's capability for remote wake from hibernation (S4), as the agent reports it."},
     number<uint32_t, R::vexoGetPlatformRemoteWakeOnS4CapabilityChecked>},
    {"wake_from_s4_supported", {"vexo_wake_from_s4_supported", kGauge,
      "Non-zero when waking from hibernation (S4) is supported."},
     number<int32_t, R::IsWakeFromS4SupportedChecked>},
    {"hibernate_timeout_value", {"vexo_hibernate_timeout_seconds", kGauge,
      "The hibernate timeout."},
     number<uint32_t, R::GetHibernateTimeoutValueChecked>},
    {"outlook_connect_time", {"vexo_outlook_connect_time_seconds", kGauge,
      "How long the mail client takes to connect."},
     number<uint32_t, R::vexoGetOutlookConnectTimeChecked>},
    {"check_update_state", {"vexo_check_update_state", kGauge,
      "The state of the agent's update checks, as it reports it."},
     number<uint32_t, R::vexoGetCheckUpdateStateChecked>},
    {"software_update_status", {"vexo_software_update_status", kGauge,
      "The status of the software update on offer, as the agent reports it."},
     number<int32_t, R::GetSoftwareUpdateStatusChecked>},
    {"number_of_cycles", {"vexo_cycles_total", kCounter,
      "Sleep/wake cycles the agent has counted."},
     number<uint32_t, R::vexoGetNumberOfCyclesChecked>},
    {"number_of_errors", {"vexo_errors_total", kCounter,
      "Errors the agent has counted."},
     number<uint32_t, R::vexoGetNumberOfErrorsChecked>},
};
// clang-format on

struct BitSetMetric {
    std::string_view item;
    Metric metric;
    std::string_view label;
    std::span<const BitWord> words;
    uint32_t (*read)(int64_t& value);
};

// clang-format off
const BitSetMetric kBitSets[] = {
    {"feature_availability", {"vexo_feature_available", kGauge,
      "1 for each wake feature that is available now, else 0."},
     "feature", kFeatureWords, number<Vexo::FeatureAvailability, R::GetFeatureAvailabilityChecked>},
    {"feature_capability", {"vexo_feature_capable", kGauge,
      "1 for each wake feature that the platform is capable of, else 0."},
     "feature", kFeatureWords, number<Vexo::FeatureCapability, R::GetFeatureCapabilityChecked>},
    {"isv_app_launch_condition", {"vexo_isv_app_launch_condition", kGauge,
      "1 for each condition under which a cooperating application is launched, else 0."},
     "condition", kLaunchConditionWords,
     number<Vexo::IsvAppLaunchCondition, R::isvGetAppLaunchConditionChecked>},
};
// clang-format on

void read_scalars(Reader& reader, Exposition& out) {
    for (const ScalarMetric& scalar : kScalars) {
        int64_t value = 0;
        if (reader.read(scalar.item, scalar.read(value))) out.add(scalar.metric, {}, value);
    }
    for (const BitSetMetric& set : kBitSets) {
        int64_t value = 0;
        if (reader.read(set.item, set.read(value))) {
            add_bits(out, set.metric, set.label, set.words, value);
        }
    }
}

void read_modes(Reader& reader, Exposition& out) {
    Vexo::VEXO_NIGHTTIME_MODE_CLR night;
    if (reader.read("nighttime_mode", R::GetNighttimeModeChecked(&night))) {
        out.add({"vexo_nighttime_mode_enabled", kGauge, "Night-time mode: 1 on, 0 off."}, {},
                night.EnableState);
        out.add({"vexo_nighttime_mode_sleep_duration_seconds", kGauge,
                 "How long the platform sleeps between two wakes in night-time mode."},
                {}, night.SleepDuration);
        out.add({"vexo_nighttime_mode_dusk_seconds", kGauge,
                 "When night-time mode begins, in seconds after midnight."},
                {}, int64_t{night.DuskMinutes} * kSecondsPerMinute);
        out.add({"vexo_nighttime_mode_dawn_seconds", kGauge,
                 "When night-time mode ends, in seconds after midnight."},
                {}, int64_t{night.DawnMinutes} * kSecondsPerMinute);
    }
    Vexo::VEXO_WEEKEND_MODE_CLR weekend;
    if (reader.read("weekend_mode", R::GetWeekendModeChecked(&weekend))) {
        out.add({"vexo_weekend_mode_enabled", kGauge, "Weekend mode: 1 on, 0 off."}, {},
                weekend.EnableState);
        out.add({"vexo_weekend_mode_sleep_duration_seconds", kGauge,
                 "How long the platform sleeps between two wakes in weekend mode."},
                {}, weekend.SleepDuration);
        add_bits(out,
                 {"vexo_weekend_mode_day", kGauge,
                  "1 for each day of the week that weekend mode applies to, else 0."},
                 "day", kWeekdayWords, weekend.DaysSelected);
    }
}

// A number of a cycle; the platform's wake substates share one family with
// a label for the network.
struct CycleNumber {
    Metric metric;
    std::string_view label;
    std::string_view label_value;
    int64_t (*value)(const VEXO_CYCLE_DATA_CLR& cycle);
};

// clang-format off
#define VEXO_CYCLE_NUMBER(field, name, help) \
    CycleNumber{{name, kGauge, help}, {}, {}, \
                [](const VEXO_CYCLE_DATA_CLR& c) { return static_cast<int64_t>(c.field); }}
#define VEXO_CYCLE_SUBSTATE(field, network) \
    CycleNumber{{"vexo_cycle_platform_wake_substate", kGauge, \
                 "The platform's wake substate of each network in the cycle, as the agent reports it."}, \
                "network", network, \
                [](const VEXO_CYCLE_DATA_CLR& c) { return static_cast<int64_t>(c.field); }}
const CycleNumber kCycleNumbers[] = {
    VEXO_CYCLE_NUMBER(SleepTimeStamp, "vexo_cycle_sleep_timestamp_seconds",
                      "When the platform went to sleep, in seconds since 1970-01-01 UTC."),
    VEXO_CYCLE_NUMBER(WakeTimeStamp, "vexo_cycle_wake_timestamp_seconds",
                      "When the platform woke, in seconds since 1970-01-01 UTC."),
    VEXO_CYCLE_NUMBER(WakeDuration, "vexo_cycle_wake_duration_seconds",
                      "How long the platform stayed awake."),
    VEXO_CYCLE_NUMBER(IPConnectionSeconds, "vexo_cycle_ip_connection_seconds",
                      "How long the platform had an IP connection during the wake."),
    VEXO_CYCLE_NUMBER(OutlookEmailReceived, "vexo_cycle_outlook_emails_received",
                      "Mails the mail client received during the wake."),
    VEXO_CYCLE_NUMBER(OutlookEmailSent, "vexo_cycle_outlook_emails_sent",
                      "Mails the mail client sent during the wake."),
    VEXO_CYCLE_NUMBER(POP3PacketReceived, "vexo_cycle_pop3_packets_received",
                      "POP3 packets received during the wake."),
    VEXO_CYCLE_NUMBER(IMAPPacketReceived, "vexo_cycle_imap_packets_received",
                      "IMAP packets received during the wake."),
    VEXO_CYCLE_NUMBER(MediaTrafficDetected, "vexo_cycle_media_traffic_detected",
                      "Media traffic seen during the wake, as the agent reports it."),
    VEXO_CYCLE_NUMBER(HasNetworkConnection, "vexo_cycle_network_connection",
                      "1 when a network connection existed during the wake, else 0."),
    VEXO_CYCLE_NUMBER(HasInternetConnection, "vexo_cycle_internet_connection",
                      "1 when an internet connection existed during the wake, else 0."),
    VEXO_CYCLE_NUMBER(RadioStateOn, "vexo_cycle_radio_on",
                      "1 when the wireless radio was on, else 0."),
    VEXO_CYCLE_NUMBER(SystemPowerStateBeforeWakeup, "vexo_cycle_system_power_state_before_wakeup",
                      "The platform's power state before the wake, as the agent reports it."),
    VEXO_CYCLE_NUMBER(RemoteWakeEnabled, "vexo_cycle_remote_wake_enabled",
                      "1 when remote wake was enabled in the cycle, else 0."),
    VEXO_CYCLE_NUMBER(NetDetectEnabled, "vexo_cycle_net_detect_enabled",
                      "1 when net detect was enabled in the cycle, else 0."),
    VEXO_CYCLE_NUMBER(PerioidicWakeEnabled, "vexo_cycle_periodic_wake_enabled",
                      "1 when periodic wake was enabled in the cycle, else 0."),
    VEXO_CYCLE_NUMBER(OverTemperatureDetected, "vexo_cycle_over_temperature_detected",
                      "1 when over-temperature was detected in the cycle, else 0."),
    VEXO_CYCLE_NUMBER(BatteryLevel, "vexo_cycle_battery_level",
                      "The battery level, as the agent reports it."),
    VEXO_CYCLE_NUMBER(TimeToRegisterSession, "vexo_cycle_time_to_register_session",
                      "The time the session took to register, as the agent reports it."),
    VEXO_CYCLE_NUMBER(PlatformWakeState, "vexo_cycle_platform_wake_state",
                      "The platform's wake state in the cycle, as the agent reports it."),
    VEXO_CYCLE_SUBSTATE(PlatformWakeSubstateLAN, "lan"),
    VEXO_CYCLE_SUBSTATE(PlatformWakeSubstateWLAN, "wlan"),
    VEXO_CYCLE_SUBSTATE(PlatformWakeSubstateOther, "other"),
};
#undef VEXO_CYCLE_NUMBER
#undef VEXO_CYCLE_SUBSTATE
// clang-format on

// An enumerated field of a cycle, one sample per member.
struct CycleStateSet {
    Metric metric;
    std::string_view label;
    NameTable names;
    std::string_view prefix;
    int32_t (*value)(const VEXO_CYCLE_DATA_CLR& cycle);
};

// clang-format off
const CycleStateSet kCycleStateSets[] = {
    {{"vexo_cycle_wake_reason", kGauge, "1 for the reason why the platform woke, else 0."},
     "reason", vexo_tools::kWakeReasonNames, "WAKEUP_",
     [](const VEXO_CYCLE_DATA_CLR& c) { return c.WakeReason; }},
    {{"vexo_cycle_suspend_reason", kGauge, "1 for the reason why the platform was suspended, else 0."},
     "reason", vexo_tools::kSuspendReasonNames, "SUSPEND_",
     [](const VEXO_CYCLE_DATA_CLR& c) { return c.SleepReason; }},
    {{"vexo_cycle_state_before_suspend", kGauge, "1 for the agent's state before the suspend, else 0."},
     "state", vexo_tools::kStateNames, "STATE_",
     [](const VEXO_CYCLE_DATA_CLR& c) { return c.VEXOStateBeforeSuspend; }},
    {{"vexo_cycle_remote_wake_adapter", kGauge, "1 for the network adapter selected for remote wake, else 0."},
     "adapter", kAdapterNames, "E_VEXO_RW_NIC_SELECT_",
     [](const VEXO_CYCLE_DATA_CLR& c) { return c.NicSelectedForRW; }},
    {{"vexo_cycle_power_source", kGauge, "1 for the platform's power source in the cycle, else 0."},
     "source", kPowerSourceNames, "E_VEXO_POWER_SOURCE_",
     [](const VEXO_CYCLE_DATA_CLR& c) { return c.PowerSource; }},
};
// clang-format on

struct CycleSlot {
    std::string_view item;
    std::string_view cycle;
    uint32_t (*read)(VEXO_CYCLE_DATA_CLR* cycle);
};

const CycleSlot kCycleSlots[] = {
    {"last_cycle", "last", &R::vexoGetLastCycleChecked},
    {"previous_cycle", "previous", &R::vexoGetPreviousCycleChecked},
};

void read_cycles(Reader& reader, Exposition& out) {
    std::vector<std::pair<Labels, VEXO_CYCLE_DATA_CLR>> cycles;
    for (const CycleSlot& slot : kCycleSlots) {
        VEXO_CYCLE_DATA_CLR cycle;
        if (reader.read_entry(slot.item, slot.read(&cycle))) {
            cycles.emplace_back(Labels{{"cycle", std::string(slot.cycle)}}, cycle);
        }
    }
    for (const CycleNumber& number : kCycleNumbers) {
        for (const auto& [labels, cycle] : cycles) {
            Labels all = labels;
            if (!number.label.empty())
                all.push_back({number.label, std::string(number.label_value)});
            out.add(number.metric, std::move(all), number.value(cycle));
        }
    }
    for (const CycleStateSet& set : kCycleStateSets) {
        for (const auto& [labels, cycle] : cycles) {
            add_state_set(out, set.metric, labels, set.label, set.names, set.prefix,
                          set.value(cycle));
        }
    }
}

struct ErrorSlot {
    std::string_view item;
    std::string_view history;
    std::string_view entry;
    uint32_t (*read)(VEXO_ERROR_DATA_CLR* error);
};

// clang-format off
const ErrorSlot kErrorSlots[] = {
    {"last_error", "all", "last", &R::vexoGetLastErrorChecked},
    {"previous_error", "all", "previous", &R::vexoGetPreviousErrorChecked},
    {"last_pw_error", "periodic-wake", "last", &R::vexoGetLastPeriodicWakeErrorChecked},
    {"previous_pw_error", "periodic-wake", "previous", &R::vexoGetPreviousPeriodicWakeErrorChecked},
    {"last_nd_error", "net-detect", "last", &R::vexoGetLastNetDetectErrorChecked},
    {"previous_nd_error", "net-detect", "previous", &R::vexoGetPreviousNetDetectErrorChecked},
    {"last_rw_error", "remote-wake", "last", &R::vexoGetLastRemoteWakeErrorChecked},
    {"previous_rw_error", "remote-wake", "previous", &R::vexoGetPreviousRemoteWakeErrorChecked},
};
// clang-format on

void read_errors(Reader& reader, Exposition& out) {
    for (const ErrorSlot& slot : kErrorSlots) {
        VEXO_ERROR_DATA_CLR error;
        if (!reader.read_entry(slot.item, slot.read(&error))) continue;
        const Labels labels{{"history", std::string(slot.history)},
                            {"entry", std::string(slot.entry)}};
        out.add({"vexo_error_timestamp_seconds", kGauge,
                 "When the error was recorded, in seconds since 1970-01-01 UTC."},
                labels, error.ErrorTimeStamp);
        Labels named = labels;
        named.push_back({"name", word_of(vexo_tools::kErrorCodeNames, "", error.ErrorCode)});
        out.add({"vexo_error_code", kGauge, "The error's code, with its name."}, std::move(named),
                error.ErrorCode);
    }
}

}  // namespace

std::vector<ReadFailure> read_agent(Exposition& out) {
    Reader reader;
    read_scalars(reader, out);
    read_modes(reader, out);
    read_cycles(reader, out);
    read_errors(reader, out);
    return std::move(reader).failures();
}

void add_summary(Exposition& out, bool reachable, const std::vector<ReadFailure>& failures) {
    out.add({"vexo_up", kGauge, "1 when the agent answered and every reading succeeded, else 0."},
            {}, reachable && failures.empty());
    out.add({"vexo_agent_reachable", kGauge,
             "1 when the agent's endpoint took the connection, else 0."},
            {}, reachable);
    if (reachable) {
        out.add({"vexo_read_failures", kGauge,
                 "Readings that failed: the agent refused the item or the exchange failed. Their "
                 "metrics are left out."},
                {}, static_cast<int64_t>(failures.size()));
    }
    for (const ReadFailure& failure : failures) {
        out.add({"vexo_read_failure_info", kGauge,
                 "1 for each item whose reading failed, with the status of the exchange."},
                {{"item", std::string(failure.item)},
                 {"status", word_of(vexo_tools::kStatusNames, "VEXO_CONFIG_STATUS_",
                                    static_cast<int32_t>(failure.status))}},
                1);
    }
    out.add({"vexo_library_info", kGauge, "The version of the agent's client library."},
            {{"version", Vexo::AgentConnect::vexoGetVersionClr()}}, 1);
}

}  // namespace vexoctl::metrics
