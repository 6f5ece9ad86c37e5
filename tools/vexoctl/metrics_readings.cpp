/*
 * Turns the agent's settings and history into metric samples, driven by constant tables that pair
 * an item, or a field of a record, with a metric. The status of each reading passes through one
 * Reader, which lets samples be written only on success and carries what it knows of time-outs and
 * the deadline from item to item, so a single Reader has to serve the whole run. A value then
 * becomes a scaled number, a number with its name as a label, a state set or a bit set. The
 * failures and the count of skipped items go back to the caller, who passes them on to be summed
 * up as metrics of their own.
 */
#include "tools/vexoctl/metrics_readings.h"

#include <vexo/AgentConnect.h>

#include <cctype>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <type_traits>

#include "config_interface/catalogue.h"
#include "tools/common/names.h"
#include "tools/common/record_visit.h"
#include "tools/vexoctl/cli.h"
#include "tools/vexoctl/platform.h"
#include "tools/vexoctl/readings.h"

namespace vexoctl::metrics {

namespace {

using Vexo::VEXO_CYCLE_DATA_CLR;
using Vexo::VEXO_ERROR_DATA_CLR;
using vexo_tools::NamedValue;
using vexo_tools::NameTable;

constexpr Type kGauge = Type::Gauge;
constexpr Type kCounter = Type::Counter;
// Dusk and dawn are held in minutes, while the metrics use seconds: 1320 minutes (22:00) become
// 79200.
constexpr int64_t kSecondsPerMinute = 60;

// A name after its prefix, in lower case.
std::string lower_word(std::string_view name, std::string_view prefix) {
    // A name that lacks the prefix is kept whole. The cast to unsigned char is needed because
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative.
    std::string word(name.starts_with(prefix) ? name.substr(prefix.size()) : name);
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

// "rtc_timer" for WAKEUP_RTC_TIMER: a member's name after its family's
// prefix, in lower case; the number for a value that no member names.
std::string word_of(NameTable names, std::string_view prefix, int32_t value) {
    // The fallback keeps a value that the table does not know visible in the label instead of
    // dropping it.
    const std::optional<std::string_view> name = vexo_tools::name_of(names, value);
    return name ? lower_word(*name, prefix) : std::to_string(value);
}

// "nighttime_mode" for VEXO_CONFIG_ID_NIGHTTIME_MODE.
std::string item_word(_Vexo_CONFIG_ID item) {
    // The ID itself is the index, so the catalogue has to be ordered by ID and item must be one of
    // its entries.
    return lower_word(Vexo::detail::kCatalogue[item].name, "VEXO_CONFIG_ID_");
}

// One sample per member of an enumeration: 1 for the value, 0 for the
// others, and 1 for a value that no member names, under its number.
void add_state_set(Exposition& out, const Metric& metric, const Labels& labels,
                   std::string_view label, NameTable names, std::string_view prefix,
                   int32_t value) {
    // Works on a copy, because each sample owns its labels. The caller's labels come first and the
    // state's label last.
    const auto with = [&](std::string word) {
        Labels all = labels;
        all.push_back({label, std::move(word)});
        return all;
    };
    // The zeros are written too, so that a series drops from 1 to 0 when the state changes instead
    // of vanishing. With members 1, 2 and 3, the value 2 gives 0, 1, 0. The table may name each
    // number only once: two members with the same number would give two samples with the same
    // labels.
    for (const NamedValue& member : names) {
        out.add(metric, with(word_of(names, prefix, member.value)), member.value == value);
    }
    // The value 9 in a table of 1, 2 and 3 gives three zeros above and then one sample labelled
    // "9" here.
    if (!vexo_tools::name_of(names, value)) out.add(metric, with(std::to_string(value)), 1);
}

// Pairs a mask with its label word. The mask should have a single bit: add_bits() tests for any
// overlap, so an entry with two bits would count as set when just one of them is.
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
// kFeatureWords is built from the AVAILABLE values but serves the capability item as well. This
// stops the build if the two enumerations no longer agree.
static_assert(int{Vexo::E_VEXO_FEATURE_AVAILABLE_PW} == int{Vexo::E_VEXO_FEATURE_CAPABLE_PW} &&
              int{Vexo::E_VEXO_FEATURE_AVAILABLE_ND} == int{Vexo::E_VEXO_FEATURE_CAPABLE_ND} &&
              int{Vexo::E_VEXO_FEATURE_AVAILABLE_RW} == int{Vexo::E_VEXO_FEATURE_CAPABLE_RW});
// The launch condition is read as a bit set, not as one choice among several, so more than one of
// these words can have a 1 at the same time.
constexpr BitWord kLaunchConditionWords[] = {
    {Vexo::E_VEXO_ISV_APP_LAUNCH_CONDITION_ANY, "any"},
    {Vexo::E_VEXO_ISV_APP_LAUNCH_CONDITION_AC, "ac"},
    {Vexo::E_VEXO_ISV_APP_LAUNCH_CONDITION_DC, "dc"},
    {Vexo::E_VEXO_ISV_APP_LAUNCH_CONDITION_DAILY, "daily"},
    {Vexo::E_VEXO_ISV_APP_LAUNCH_CONDITION_WEEKLY, "weekly"},
    {Vexo::E_VEXO_ISV_APP_LAUNCH_CONDITION_MONTHLY, "monthly"},
    {Vexo::E_VEXO_ISV_APP_LAUNCH_CONDITION_QUARTERLY, "quarterly"},
};
// The words are written out instead of being derived from the member names, so the enumeration's
// spelling WENDNESDAY does not reach the label.
constexpr BitWord kWeekdayWords[] = {
    {Vexo::E_VEXO_WEEKDAY_SUNDAY, "sunday"},       {Vexo::E_VEXO_WEEKDAY_MONDAY, "monday"},
    {Vexo::E_VEXO_WEEKDAY_TUESDAY, "tuesday"},     {Vexo::E_VEXO_WEEKDAY_WENDNESDAY, "wednesday"},
    {Vexo::E_VEXO_WEEKDAY_THURSDAY, "thursday"},   {Vexo::E_VEXO_WEEKDAY_FRIDAY, "friday"},
    {Vexo::E_VEXO_WEEKDAY_SATURDAY, "saturday"},
};
// clang-format on

// One sample per named bit of a bit set, 1 when it is set, and 1 for each
// set bit that no member names, under its hexadecimal value ("0x80").
void add_bits(Exposition& out, const Metric& metric, const Labels& labels, std::string_view label,
              std::span<const BitWord> words, int64_t value) {
    const auto with = [&](std::string word) {
        Labels all = labels;
        all.push_back({label, std::move(word)});
        return all;
    };
    // Unsigned, so that the masks and the shift through the top bit below are well defined. The
    // low 32 bits are kept.
    const auto bits = static_cast<uint32_t>(value);
    // Collects every bit the table names, so that the second loop can tell which set bits are left
    // over.
    uint32_t named = 0;
    for (const BitWord& word : words) {
        named |= static_cast<uint32_t>(word.bit);
        out.add(metric, with(std::string(word.word)), (bits & word.bit) != 0);
    }
    // Walks the 32 bits from the lowest; shifting the top bit out gives 0 and ends the loop. If
    // the table names 0x1, 0x2 and 0x4 and the value is 0x85, the first loop writes 1, 0, 1 and
    // this one adds a single sample, "0x80".
    for (uint32_t bit = 1; bit != 0; bit <<= 1) {
        if ((bits & ~named & bit) == 0) continue;
        char hex[16];
        // The longest text, "0x80000000", takes ten characters and the terminator, which fits the
        // buffer.
        std::snprintf(hex, sizeof hex, "0x%X", bit);
        out.add(metric, with(hex), 1);
    }
}

// Tells a reading from a failure, and keeps the failures.
class Reader {
  public:
    // True when the reading succeeded; a failure is written on standard
    // error and kept.
    // Once an exchange has had no answer within the time limit, the items
    // after it are not read (they fail as it did), and said so once.
    // After the run's deadline the items are skipped, and said so once.
    bool read(_Vexo_CONFIG_ID item, uint32_t status) {
        // Success is settled first, so a reading that was completed is used even if the deadline
        // has passed since.
        if (status == Vexo::VEXO_CONFIG_STATUS_OK) return true;
        const std::string word = item_word(item);
        // Both conditions are needed: an item refused with another status after the deadline is
        // still a failure, and a time-out before the deadline is a stalled agent. This test has to
        // precede the stall handling, which would otherwise record skipped items as failures.
        if (timed_out(status) && read_deadline_passed()) {
            // The increment runs for each skipped item, the message only for the first: three
            // skipped items give one line and a count of 3. They are not put into failures_.
            if (skipped_++ == 0) {
                complain("metrics: " + word +
                         ": the deadline has passed; it and the items after "
                         "it are skipped");
            }
            return false;
        }
        // A refusal concerns its own item, so each one is reported, whereas a time-out concerns
        // the agent and is reported once.
        if (!timed_out(status)) {
            complain("metrics: " + word + ": no reading: " + vexo_tools::status_text(status));
        } else if (!stalled_) {
            stalled_ = true;
            complain("metrics: " + word + ": no answer from the agent at " + endpoint_name() +
                     " within " + time_limit_text() + "; the items after it are not read");
        }
        // Reached by silent time-outs as well: if five items time out before the deadline, one
        // line is printed but five failures are kept.
        failures_.push_back({word, status});
        return false;
    }
    // As read(), for a history entry, which the agent need not have.
    bool read_entry(_Vexo_CONFIG_ID item, uint32_t status) {
        // NO_MORE_DATA stops before read(), so an absent entry gives neither a message nor a
        // failure. The caller just gets false and writes no samples for it.
        return status != Vexo::VEXO_CONFIG_STATUS_NO_MORE_DATA && read(item, status);
    }
    // Moves the list out, which is why it can be called only on a Reader that is being given up
    // with std::move.
    std::vector<ReadFailure> failures() && { return std::move(failures_); }
    size_t skipped() const { return skipped_; }

  private:
    std::vector<ReadFailure> failures_;
    // Counted apart from failures_, since the summary reports the two as separate metrics.
    size_t skipped_ = 0;
    // Set by the first time-out that is not a skip and not reset afterwards, which keeps the
    // message to one per Reader.
    bool stalled_ = false;
};

// An item that holds one number, and the metric it becomes. The sample is the number times scale;
// an entry that leaves scale out is written unchanged.
struct ScalarMetric {
    _Vexo_CONFIG_ID item;
    Metric metric;
    int64_t scale = 1;  // minutes to seconds
};

// clang-format off
constexpr ScalarMetric kScalars[] = {
    {VEXO_CONFIG_ID_ENABLE_STATE, {"vexo_enabled", kGauge,
      "The agent's enable state: 1 enabled, 0 disabled."}},
    {VEXO_CONFIG_ID_DAYTIME_SLEEP_DURATION, {"vexo_daytime_sleep_duration_seconds", kGauge,
      "How long the platform sleeps between two wakes in the day-time."}},
    {VEXO_CONFIG_ID_NIGHTTIME_SLEEP_DURATION, {"vexo_nighttime_sleep_duration_seconds", kGauge,
      "How long the platform sleeps between two wakes at night."}},
    {VEXO_CONFIG_ID_DUSK_MINUTES, {"vexo_dusk_seconds", kGauge,
      "When night begins, in seconds after midnight."}, kSecondsPerMinute},
    {VEXO_CONFIG_ID_DAWN_MINUTES, {"vexo_dawn_seconds", kGauge,
      "When night ends, in seconds after midnight."}, kSecondsPerMinute},
    {VEXO_CONFIG_ID_REMOTE_WAKE_STATE, {"vexo_remote_wake_enabled", kGauge,
      "The remote wake state: 1 enabled, 0 disabled."}},
    {VEXO_CONFIG_ID_ENTERPRISE_MODE, {"vexo_enterprise_mode_enabled", kGauge,
      "Enterprise mode: 1 enabled, 0 disabled."}},
    {VEXO_CONFIG_ID_HIBERNATE_OPTION, {"vexo_hibernate_policy_disabled", kGauge,
      "1 when the system's hibernate policy is disabled (the hibernate option is off), else 0."}},
    {VEXO_CONFIG_ID_BIOS_OR_DISK_PASSWORD_STATE, {"vexo_bios_or_disk_password_set", kGauge,
      "1 when a BIOS or disk password is set, else 0."}},
    {VEXO_CONFIG_ID_PLATFORM_RW_ON_S4_CAPABILITY, {"vexo_platform_remote_wake_on_s4_capability", kGauge,
      "The platform's capability for remote wake from hibernation (S4), as the agent reports it."}},
    {VEXO_CONFIG_ID_WAKE_FROM_S4_SUPPORTED, {"vexo_wake_from_s4_supported", kGauge,
      "Non-zero when waking from hibernation (S4) is supported."}},
    {VEXO_CONFIG_ID_HIBERNATE_TIMEOUT_VALUE, {"vexo_hibernate_timeout_seconds", kGauge,
      "The hibernate timeout."}},
    {VEXO_CONFIG_ID_OUTLOOK_CONNECT_TIME, {"vexo_outlook_connect_time_seconds", kGauge,
      "How long the mail client takes to connect."}},
    {VEXO_CONFIG_ID_CHECK_UPDATE_STATE, {"vexo_check_update_state", kGauge,
      "The state of the agent's update checks, as it reports it."}},
    {VEXO_CONFIG_ID_SOFTWARE_UPDATE_STATUS, {"vexo_software_update_status", kGauge,
      "The status of the software update on offer, as the agent reports it."}},
    {VEXO_CONFIG_ID_NUMBER_OF_CYCLES, {"vexo_cycles_total", kCounter,
      "Sleep/wake cycles the agent has counted."}},
    {VEXO_CONFIG_ID_NUMBER_OF_ERRORS, {"vexo_errors_total", kCounter,
      "Errors the agent has counted."}},
};
// clang-format on

struct BitSetMetric {
    // Read through read_number() like a scalar, but then split into one sample per bit.
    _Vexo_CONFIG_ID item;
    Metric metric;
    std::string_view label;
    // A view, not a copy: the table behind it must outlive the entry, as the constant tables above
    // do.
    std::span<const BitWord> words;
};

// clang-format off
constexpr BitSetMetric kBitSets[] = {
    {VEXO_CONFIG_ID_FEATURE_AVAILABILITY, {"vexo_feature_available", kGauge,
      "1 for each wake feature that is available now, else 0."}, "feature", kFeatureWords},
    {VEXO_CONFIG_ID_FEATURE_CAPABILITY, {"vexo_feature_capable", kGauge,
      "1 for each wake feature that the platform is capable of, else 0."}, "feature", kFeatureWords},
    {VEXO_CONFIG_ID_ISV_APP_LAUNCH_CONDITION, {"vexo_isv_app_launch_condition", kGauge,
      "1 for each condition under which a cooperating application is launched, else 0."},
     "condition", kLaunchConditionWords},
};
// clang-format on

void read_scalars(Reader& reader, Exposition& out) {
    // One item's failure costs only its own metric; the loop goes on to the next.
    for (const ScalarMetric& scalar : kScalars) {
        // Only a starting value. After a failure no sample is written, so this 0 cannot be
        // mistaken for a reading.
        int64_t value = 0;
        if (reader.read(scalar.item, read_number(scalar.item, value))) {
            // The product is formed in 64 bits: even the largest 32-bit number times 60 fits.
            out.add(scalar.metric, {}, value * scalar.scale);
        }
    }
    for (const BitSetMetric& set : kBitSets) {
        int64_t value = 0;
        if (reader.read(set.item, read_number(set.item, value))) {
            add_bits(out, set.metric, {}, set.label, set.words, value);
        }
    }
}

// How a field of a record becomes samples.
enum class Shape {
    Number,       // its value, times `scale`; with the fixed label `label`=`label_value`
    NamedNumber,  // its value, with its member's name in `label`
    StateSet,     // one sample per member of its enumeration, in `label`
    Bits,         // one sample per bit of its bit set, in `label`
};

// Tells how one field of a record is written; shape decides which of the later members are used,
// and the rest keep their defaults. The field's name must match the record's exactly, because
// add_fields() pairs them by text and a name that matches nothing gives no sample.
struct FieldMetric {
    std::string_view field;
    Metric metric;
    Shape shape = Shape::Number;
    std::string_view label = {};
    std::string_view label_value = {};
    NameTable names = {};                 // NamedNumber and StateSet: the members,
    std::string_view prefix = {};         // and the prefix their words go without
    std::span<const BitWord> words = {};  // Bits
    // Applies to Shape::Number alone; add_field() ignores it for the other shapes.
    int64_t scale = 1;
};

void add_field(Exposition& out, const FieldMetric& field, const Labels& labels, int64_t value) {
    // A copy for the two shapes that write a single sample. The state set and the bit set get the
    // caller's labels instead and add their own label to each sample.
    Labels all = labels;
    switch (field.shape) {
        case Shape::Number:
            // Lets several fields share one metric: the wake substates differ only in
            // network="lan", "wlan" or "other". Without a label name nothing is added.
            if (!field.label.empty()) all.push_back({field.label, std::string(field.label_value)});
            out.add(field.metric, std::move(all), value * field.scale);
            break;
        case Shape::NamedNumber:
            // The number stays the sample's value and its name goes into a label, so a changed
            // value gives a sample with another label and not a row of zeros and ones.
            all.push_back(
                {field.label, word_of(field.names, field.prefix, static_cast<int32_t>(value))});
            out.add(field.metric, std::move(all), value);
            break;
        case Shape::StateSet:
            // The name tables are keyed by 32-bit numbers, hence the cast.
            add_state_set(out, field.metric, labels, field.label, field.names, field.prefix,
                          static_cast<int32_t>(value));
            break;
        case Shape::Bits:
            add_bits(out, field.metric, labels, field.label, field.words, value);
            break;
    }
}

// The samples of every numeric field of a record that the table names, in
// the record's order; its texts and its GUID are no metrics.
template <typename Record>
void add_fields(Exposition& out, std::span<const FieldMetric> table, const Labels& labels,
                const Record& record) {
    // The visitor is compiled for each field's type. The test has to be "if constexpr", since the
    // cast to int64_t would not compile for a text even if it were never run.
    vexo_tools::for_each_field(record, [&](const char* name, const auto& value) {
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_arithmetic_v<Value> || std::is_enum_v<Value>) {
            // The whole table is searched without a break, so two entries may turn the same field
            // into two metrics. The comparison is by content, as the entry's name is a
            // string_view.
            for (const FieldMetric& field : table) {
                if (field.field == name) add_field(out, field, labels, static_cast<int64_t>(value));
            }
        }
    });
}

// clang-format off
constexpr FieldMetric kNighttimeMetrics[] = {
    {"EnableState", {"vexo_nighttime_mode_enabled", kGauge, "Night-time mode: 1 on, 0 off."}},
    {"SleepDuration", {"vexo_nighttime_mode_sleep_duration_seconds", kGauge,
      "How long the platform sleeps between two wakes in night-time mode."}},
    {.field = "DuskMinutes", .metric = {"vexo_nighttime_mode_dusk_seconds", kGauge,
      "When night-time mode begins, in seconds after midnight."}, .scale = kSecondsPerMinute},
    {.field = "DawnMinutes", .metric = {"vexo_nighttime_mode_dawn_seconds", kGauge,
      "When night-time mode ends, in seconds after midnight."}, .scale = kSecondsPerMinute},
};

// DaysSelected is the bit set here: with two days selected it gives seven samples for the named
// days, two of them 1.
constexpr FieldMetric kWeekendMetrics[] = {
    {"EnableState", {"vexo_weekend_mode_enabled", kGauge, "Weekend mode: 1 on, 0 off."}},
    {.field = "DaysSelected", .metric = {"vexo_weekend_mode_day", kGauge,
      "1 for each day of the week that weekend mode applies to, else 0."},
     .shape = Shape::Bits, .label = "day", .words = kWeekdayWords},
    {"SleepDuration", {"vexo_weekend_mode_sleep_duration_seconds", kGauge,
      "How long the platform sleeps between two wakes in weekend mode."}},
};
// clang-format on
static_assert(vexo_tools::names_fields(kNighttimeMetrics, vexo_tools::kNighttimeFieldNames));
// The tables give field names as plain text. Checking them at compile time turns a misspelt name
// into a build error, where at run time its metric would silently be missing.
static_assert(vexo_tools::names_fields(kWeekendMetrics, vexo_tools::kWeekendFieldNames));

// The two modes are read independently, so a failure of one leaves the other's metrics in place.
// There is one record of each, so their samples need no label to tell records apart.
void read_modes(Reader& reader, Exposition& out) {
    Vexo::VEXO_NIGHTTIME_MODE_CLR night;
    if (reader.read(VEXO_CONFIG_ID_NIGHTTIME_MODE, read_nighttime_mode(night))) {
        add_fields(out, kNighttimeMetrics, {}, night);
    }
    Vexo::VEXO_WEEKEND_MODE_CLR weekend;
    if (reader.read(VEXO_CONFIG_ID_WEEKEND_MODE, read_weekend_mode(weekend))) {
        add_fields(out, kWeekendMetrics, {}, weekend);
    }
}

// clang-format off
constexpr Metric kSubstates{"vexo_cycle_platform_wake_substate", kGauge,
    "The platform's wake substate of each network in the cycle, as the agent reports it."};

// The names follow the record's fields letter by letter, PerioidicWakeEnabled included, because
// they are matched as text. In the state set entries the empty braces stand for label_value, which
// that shape does not use. The metrics' own labels come on top of the "cycle" label that
// read_cycles() gives to every sample.
constexpr FieldMetric kCycleMetrics[] = {
    {"SleepTimeStamp", {"vexo_cycle_sleep_timestamp_seconds", kGauge,
      "When the platform went to sleep, in seconds since 1970-01-01 UTC."}},
    {"WakeTimeStamp", {"vexo_cycle_wake_timestamp_seconds", kGauge,
      "When the platform woke, in seconds since 1970-01-01 UTC."}},
    {"WakeDuration", {"vexo_cycle_wake_duration_seconds", kGauge,
      "How long the platform stayed awake."}},
    {"WakeReason", {"vexo_cycle_wake_reason", kGauge,
      "1 for the reason why the platform woke, else 0."},
     Shape::StateSet, "reason", {}, vexo_tools::kWakeReasonNames, "WAKEUP_"},
    {"SleepReason", {"vexo_cycle_suspend_reason", kGauge,
      "1 for the reason why the platform was suspended, else 0."},
     Shape::StateSet, "reason", {}, vexo_tools::kSuspendReasonNames, "SUSPEND_"},
    {"IPConnectionSeconds", {"vexo_cycle_ip_connection_seconds", kGauge,
      "How long the platform had an IP connection during the wake."}},
    {"OutlookEmailReceived", {"vexo_cycle_outlook_emails_received", kGauge,
      "Mails the mail client received during the wake."}},
    {"OutlookEmailSent", {"vexo_cycle_outlook_emails_sent", kGauge,
      "Mails the mail client sent during the wake."}},
    {"POP3PacketReceived", {"vexo_cycle_pop3_packets_received", kGauge,
      "POP3 packets received during the wake."}},
    {"IMAPPacketReceived", {"vexo_cycle_imap_packets_received", kGauge,
      "IMAP packets received during the wake."}},
    {"MediaTrafficDetected", {"vexo_cycle_media_traffic_detected", kGauge,
      "Media traffic seen during the wake, as the agent reports it."}},
    {"HasNetworkConnection", {"vexo_cycle_network_connection", kGauge,
      "1 when a network connection existed during the wake, else 0."}},
    {"HasInternetConnection", {"vexo_cycle_internet_connection", kGauge,
      "1 when an internet connection existed during the wake, else 0."}},
    {"RadioStateOn", {"vexo_cycle_radio_on", kGauge,
      "1 when the wireless radio was on, else 0."}},
    {"SystemPowerStateBeforeWakeup", {"vexo_cycle_system_power_state_before_wakeup", kGauge,
      "The platform's power state before the wake, as the agent reports it."}},
    {"VEXOStateBeforeSuspend", {"vexo_cycle_state_before_suspend", kGauge,
      "1 for the agent's state before the suspend, else 0."},
     Shape::StateSet, "state", {}, vexo_tools::kStateNames, "STATE_"},
    {"NicSelectedForRW", {"vexo_cycle_remote_wake_adapter", kGauge,
      "1 for the network adapter selected for remote wake, else 0."},
     Shape::StateSet, "adapter", {}, vexo_tools::kNicSelectionNames, "E_VEXO_RW_NIC_SELECT_"},
    {"PowerSource", {"vexo_cycle_power_source", kGauge,
      "1 for the platform's power source in the cycle, else 0."},
     Shape::StateSet, "source", {}, vexo_tools::kPowerSourceNames, "E_VEXO_POWER_SOURCE_"},
    {"RemoteWakeEnabled", {"vexo_cycle_remote_wake_enabled", kGauge,
      "1 when remote wake was enabled in the cycle, else 0."}},
    {"NetDetectEnabled", {"vexo_cycle_net_detect_enabled", kGauge,
      "1 when net detect was enabled in the cycle, else 0."}},
    {"PerioidicWakeEnabled", {"vexo_cycle_periodic_wake_enabled", kGauge,
      "1 when periodic wake was enabled in the cycle, else 0."}},
    {"OverTemperatureDetected", {"vexo_cycle_over_temperature_detected", kGauge,
      "1 when over-temperature was detected in the cycle, else 0."}},
    {"BatteryLevel", {"vexo_cycle_battery_level_percent", kGauge,
      "The battery level in percent, as the agent reports it."}},
    {"TimeToRegisterSession", {"vexo_cycle_time_to_register_session_seconds", kGauge,
      "The time the session took to register, in seconds as the agent reports it."}},
    {"PlatformWakeState", {"vexo_cycle_platform_wake_state", kGauge,
      "The platform's wake state in the cycle, as the agent reports it."}},
    {"PlatformWakeSubstateLAN", kSubstates, Shape::Number, "network", "lan"},
    {"PlatformWakeSubstateWLAN", kSubstates, Shape::Number, "network", "wlan"},
    {"PlatformWakeSubstateOther", kSubstates, Shape::Number, "network", "other"},
};
// clang-format on
static_assert(vexo_tools::names_fields(kCycleMetrics, vexo_tools::kCycleFieldNames));

// A history item and the value its samples carry in the "cycle" label.
struct CycleSlot {
    _Vexo_CONFIG_ID item;
    std::string_view cycle;
};

// Both cycles write to the same metric families, so these words must differ to keep their samples
// apart.
constexpr CycleSlot kCycleSlots[] = {
    {VEXO_CONFIG_ID_LAST_CYCLE, "last"},
    {VEXO_CONFIG_ID_PREVIOUS_CYCLE, "previous"},
};

void read_cycles(Reader& reader, Exposition& out) {
    for (const CycleSlot& slot : kCycleSlots) {
        // Declared inside the loop, so that nothing from the last cycle can be left in the record
        // of the previous one.
        VEXO_CYCLE_DATA_CLR cycle;
        // An agent that has only one cycle gives samples with cycle="last" alone, and the run
        // still counts as complete.
        if (reader.read_entry(slot.item, read_cycle(slot.item, cycle))) {
            add_fields(out, kCycleMetrics, {{"cycle", std::string(slot.cycle)}}, cycle);
        }
    }
}

// clang-format off
constexpr FieldMetric kErrorMetrics[] = {
    {"ErrorTimeStamp", {"vexo_error_timestamp_seconds", kGauge,
      "When the error was recorded, in seconds since 1970-01-01 UTC."}},
    {.field = "ErrorCode", .metric = {"vexo_error_code", kGauge, "The error's code, with its name."},
     .shape = Shape::NamedNumber, .label = "name", .names = vexo_tools::kErrorCodeNames},
};
// clang-format on
static_assert(vexo_tools::names_fields(kErrorMetrics, vexo_tools::kErrorFieldNames));

// One error entry of one history. The two words become labels, and each pair of them must be
// unique, since all slots share the same metric families.
struct ErrorSlot {
    _Vexo_CONFIG_ID item;
    std::string_view history;
    std::string_view entry;
};

// clang-format off
constexpr ErrorSlot kErrorSlots[] = {
    {VEXO_CONFIG_ID_LAST_ERROR, "all", "last"},
    {VEXO_CONFIG_ID_PREVIOUS_ERROR, "all", "previous"},
    {VEXO_CONFIG_ID_LAST_PW_ERROR, "periodic-wake", "last"},
    {VEXO_CONFIG_ID_PREVIOUS_PW_ERROR, "periodic-wake", "previous"},
    {VEXO_CONFIG_ID_LAST_ND_ERROR, "net-detect", "last"},
    {VEXO_CONFIG_ID_PREVIOUS_ND_ERROR, "net-detect", "previous"},
    {VEXO_CONFIG_ID_LAST_RW_ERROR, "remote-wake", "last"},
    {VEXO_CONFIG_ID_PREVIOUS_RW_ERROR, "remote-wake", "previous"},
};
// clang-format on

void read_errors(Reader& reader, Exposition& out) {
    for (const ErrorSlot& slot : kErrorSlots) {
        VEXO_ERROR_DATA_CLR error;
        // An absent or failed entry is passed over and the remaining slots are still read. With
        // all eight present, each of the two error metrics gets eight samples, told apart by
        // history and entry.
        if (!reader.read_entry(slot.item, read_error(slot.item, error))) continue;
        add_fields(out, kErrorMetrics,
                   {{"history", std::string(slot.history)}, {"entry", std::string(slot.entry)}},
                   error);
    }
}

}  // namespace

// run_metrics() calls this while its AgentSession is open. The order of the four steps is also the
// order of the output, because an Exposition writes its families in the order of their first
// samples.
Readings read_agent(Exposition& out) {
    Reader reader;
    read_scalars(reader, out);
    read_modes(reader, out);
    read_cycles(reader, out);
    read_errors(reader, out);
    // Taken out before the next line gives the reader up, so that it is not used after the move.
    const size_t skipped = reader.skipped();
    return {std::move(reader).failures(), skipped};
}

// Serves both outcomes: run_metrics() passes the result of the readings, or false and empty
// Readings when no agent could be reached.
void add_summary(Exposition& out, bool reachable, const Readings& readings) {
    const std::vector<ReadFailure>& failures = readings.failures;
    // Stricter than vexo_agent_reachable below: a connected agent with a single failed item gives
    // vexo_up 0, vexo_agent_reachable 1 and vexo_read_failures 1.
    out.add({"vexo_up", kGauge, "1 when the agent answered and every reading succeeded, else 0."},
            {}, reachable && failures.empty() && readings.skipped == 0);
    out.add({"vexo_agent_reachable", kGauge,
             "1 when the agent's endpoint took the connection, else 0."},
            {}, reachable);
    // Without a connection nothing was read, so the count is left out; a 0 would look like a run
    // in which every reading succeeded.
    if (reachable) {
        out.add({"vexo_read_failures", kGauge,
                 "Readings that failed: the agent refused the item or the exchange failed. Their "
                 "metrics are left out."},
                {}, static_cast<int64_t>(failures.size()));
    }
    // The value is a constant 1 and the information is in the labels: VEXO_CONFIG_STATUS_FAILED
    // appears as status="failed", and a status without a name as its number.
    for (const ReadFailure& failure : failures) {
        out.add({"vexo_read_failure_info", kGauge,
                 "1 for each item whose reading failed, with the status of the exchange."},
                {{"item", std::string(failure.item)},
                 {"status", word_of(vexo_tools::kStatusNames, "VEXO_CONFIG_STATUS_",
                                    static_cast<int32_t>(failure.status))}},
                1);
    }
    // Skipped items are not among the failures above, but they too bring vexo_up to 0 and make
    // run_metrics() return kExitRefused.
    if (reachable) {
        out.add({"vexo_readings_skipped", kGauge,
                 "Readings skipped because the run's deadline (--deadline) had passed."},
                {}, static_cast<int64_t>(readings.skipped));
    }
    // Outside the test for reachable, since the version is the client library's and is worth
    // having when the agent is down too.
    out.add({"vexo_library_info", kGauge, "The version of the agent's client library."},
            {{"version", Vexo::AgentConnect::vexoGetVersionClr()}}, 1);
}

// Written after add_summary() when the connection failed. The reason goes into the label
// unchanged, so a new reason has to be added to the help text here as well.
void add_unreachable(Exposition& out, const std::string& reason) {
    out.add({"vexo_agent_unreachable", kGauge,
             "1, with the reason, when the agent could not be reached: absent, not_listening, "
             "busy (every instance busy or not answering), untrusted, access_denied, timeout, "
             "failed; absent otherwise."},
            {{"reason", reason}}, 1);
}

// Goes with add_unreachable() and does not replace it; run_metrics() calls it only when the
// exception carries an account.
void add_untrusted_agent(Exposition& out, const std::string& account) {
    out.add({"vexo_agent_untrusted", kGauge,
             "1 when the agent's endpoint is served under an account the library does not "
             "trust (VEXO_AGENT_ACCOUNTS); absent otherwise."},
            {{"account", account}}, 1);
}

}  // namespace vexoctl::metrics
