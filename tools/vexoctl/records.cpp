/*
 * Turns the values of a record's fields into JSON and into text for people. The tables give a
 * field name its meaning, meaning_of looks it up, and show_number chooses the form by that
 * meaning; show_record in the header calls them for each numeric field. For the enumerations in
 * kDescribed, show_number also asks the agent for words, so showing a record can cause further
 * exchanges and can mark the report as failed. The other meanings are shown from the value alone.
 */
#include "tools/vexoctl/records.h"

#include "tools/common/names.h"
#include "tools/vexoctl/readings.h"
#include "tools/vexoctl/units.h"

namespace vexoctl {

namespace {

constexpr FieldMeaning kErrorTable[] = {
    {"ErrorTimeStamp", Meaning::TimeStamp},
    {"ErrorCode", Meaning::ErrorCode},
};

// WakeReason, SleepReason and VEXOStateBeforeSuspend each lead to a text read, so showing one
// cycle can take three exchanges beyond the one that fetched it.
constexpr FieldMeaning kCycleTable[] = {
    {"SleepTimeStamp", Meaning::TimeStamp},
    {"WakeTimeStamp", Meaning::TimeStamp},
    {"WakeDuration", Meaning::Seconds},
    {"WakeReason", Meaning::WakeReason},
    {"SleepReason", Meaning::SuspendReason},
    {"IPConnectionSeconds", Meaning::Seconds},
    {"SystemPowerStateBeforeWakeup", Meaning::AgentDefined},
    {"VEXOStateBeforeSuspend", Meaning::State},
    {"NicSelectedForRW", Meaning::NicSelection},
    {"PowerSource", Meaning::PowerSource},
    {"BatteryLevel", Meaning::AgentDefined},
    {"TimeToRegisterSession", Meaning::AgentDefined},
    {"PlatformWakeState", Meaning::AgentDefined},
    {"PlatformWakeSubstateLAN", Meaning::AgentDefined},
    {"PlatformWakeSubstateWLAN", Meaning::AgentDefined},
    {"PlatformWakeSubstateOther", Meaning::AgentDefined},
};

constexpr FieldMeaning kNighttimeTable[] = {
    {"SleepDuration", Meaning::Seconds},
    {"DuskMinutes", Meaning::TimeOfDay},
    {"DawnMinutes", Meaning::TimeOfDay},
};

constexpr FieldMeaning kWeekendTable[] = {
    {"DaysSelected", Meaning::Weekdays},
    {"SleepDuration", Meaning::Seconds},
};

constexpr FieldMeaning kReportMethodTable[] = {
    {"ReportMethod", Meaning::ReportMethod},
};

// Every meaning names a field of its record.
static_assert(vexo_tools::names_fields(kErrorTable, vexo_tools::kErrorFieldNames));
static_assert(vexo_tools::names_fields(kCycleTable, vexo_tools::kCycleFieldNames));
static_assert(vexo_tools::names_fields(kNighttimeTable, vexo_tools::kNighttimeFieldNames));
static_assert(vexo_tools::names_fields(kWeekendTable, vexo_tools::kWeekendFieldNames));
static_assert(vexo_tools::names_fields(kReportMethodTable, vexo_tools::kReportMethodFieldNames));

// An enumeration whose members the agent describes in words.
struct DescribedEnumeration {
    Meaning meaning;
    _Vexo_CONFIG_ID text_item;
    // The member's name comes from this table and not from the agent, so name and number are shown
    // even when the text read fails.
    vexo_tools::NameTable names;
};

const DescribedEnumeration kDescribed[] = {
    {Meaning::ErrorCode, VEXO_CONFIG_ID_ERROR_STRING, vexo_tools::kErrorCodeNames},
    {Meaning::WakeReason, VEXO_CONFIG_ID_WAKE_REASON_NAME_STRING, vexo_tools::kWakeReasonNames},
    {Meaning::SuspendReason, VEXO_CONFIG_ID_SUSPEND_REASON_NAME_STRING,
     vexo_tools::kSuspendReasonNames},
    {Meaning::State, VEXO_CONFIG_ID_STATE_NAME_STRING, vexo_tools::kStateNames},
};

struct NamedEnumeration {
    Meaning meaning;
    vexo_tools::NameTable names;
};

const NamedEnumeration kNamed[] = {
    {Meaning::NicSelection, vexo_tools::kNicSelectionNames},
    {Meaning::PowerSource, vexo_tools::kPowerSourceNames},
    {Meaning::ReportMethod, vexo_tools::kReportMethodNames},
};

}  // namespace

// The spans refer to arrays of static storage and stay valid throughout. The header's extern
// declarations give these const objects external linkage; without them other files could not link
// to them.
const std::span<const FieldMeaning> kErrorMeanings = kErrorTable;
const std::span<const FieldMeaning> kCycleMeanings = kCycleTable;
const std::span<const FieldMeaning> kNighttimeMeanings = kNighttimeTable;
const std::span<const FieldMeaning> kWeekendMeanings = kWeekendTable;
const std::span<const FieldMeaning> kReportMethodMeanings = kReportMethodTable;

// The comparison is exact. A field that is in no table gets Plain and is shown as a bare number.
Meaning meaning_of(std::span<const FieldMeaning> meanings, std::string_view field) {
    for (const FieldMeaning& entry : meanings) {
        if (entry.field == field) return entry.meaning;
    }
    return Meaning::Plain;
}

ShownField show_number(Meaning meaning, int64_t value, Report& report) {
    for (const DescribedEnumeration& described : kDescribed) {
        if (described.meaning != meaning) continue;
        // The name tables and read_text take int32_t, so an unsigned 4294967295 is looked up as
        // -1.
        const auto code = static_cast<int32_t>(value);
        Json json = enum_json(described.names, code);
        std::string words;
        const uint32_t status = read_text(described.text_item, code, words);
        std::string text = member_text(described.names, code);
        if (status == Vexo::VEXO_CONFIG_STATUS_OK) {
            // The JSON takes the agent's words as they came; only the line for people gets them
            // escaped.
            json["text"] = words;
            text += ": " + escaped(words);
        } else if (status == Vexo::VEXO_CONFIG_STATUS_FAILED ||
                   status == Vexo::VEXO_CONFIG_STATUS_OUT_OF_MEMORY) {
            // Only the text is replaced by the failure: value and name stay in the JSON. Going
            // through report.fail also prints the error and changes the command's exit status.
            json["text"] = report.fail("the text of " + text, status_failure(status));
            text += " (no text)";
        } else {
            // The agent has no text for the value (one it does not know):
            // the value was read all the same, and the missing text is noted.
            const Failure missing = status_failure(status);
            // The failure is put in the JSON without report.fail, so this branch alone does not
            // change the exit status. The line then reads like "1234 (no text: the agent answered
            // ...)".
            json["text"] = failure_json(missing);
            text += " (no text: " + missing.error + ")";
        }
        return {std::move(json), std::move(text)};
    }
    for (const NamedEnumeration& named : kNamed) {
        if (named.meaning != meaning) continue;
        const auto code = static_cast<int32_t>(value);
        return {enum_json(named.names, code), member_text(named.names, code)};
    }
    switch (meaning) {
        case Meaning::TimeStamp:
            return {value, format_time_stamp(value)};
        case Meaning::Seconds:
            // duration_text is given a uint32_t, and the cast would turn -1 into 4294967295; a
            // value outside that range is therefore printed as it is, "-1 s".
            if (value < 0 || value > UINT32_MAX) return {value, std::to_string(value) + " s"};
            return {value, duration_text(static_cast<uint32_t>(value))};
        case Meaning::TimeOfDay:
            // The JSON holds the formatted time and not the number of minutes: 1320 is 22 times 60
            // and gives "22:00" in both forms.
            return {format_time_of_day(static_cast<uint32_t>(value)),
                    format_time_of_day(static_cast<uint32_t>(value))};
        case Meaning::AgentDefined:
            return {value, std::to_string(value) + " (a number the agent defines)"};
        case Meaning::Weekdays:
            // For 65, bits 0 and 6, the JSON lists the members for Sunday and Saturday beside the
            // number, while the line joins short names with commas.
            return {
                bits_json(vexo_tools::kWeekdays, static_cast<uint32_t>(value)),
                short_names(static_cast<uint32_t>(value), weekday_short_names(), "no days", ",")};
        // Plain ends here. So would a new Meaning added without a table entry or a case: it would
        // be shown as a bare number, with no error.
        default:
            return {value, std::to_string(value)};
    }
}

ShownField show_flag(bool value) {
    return {value, value ? "yes" : "no"};
}

ShownField show_guid(const Vexo::Guid& guid) {
    return {Vexo::to_string(guid), Vexo::to_string(guid)};
}

// An empty text stays "" in the JSON; "(none)" appears only in the line.
ShownField show_text(const std::string& text) {
    return {text, text.empty() ? "(none)" : escaped(text)};
}

}  // namespace vexoctl
