// How vexoctl shows the library's record views: field by field, from the
// field lists of the records, under the views' field names. A field is
// shown by its type, unless a table of meanings says more (a time stamp, a
// time of day, an enumeration with the agent's text for its value).
#pragma once

#include <vexo/AgentConnect.h>

#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "tools/common/record_visit.h"
#include "tools/vexoctl/report.h"

namespace vexoctl {

enum class Meaning {
    Plain,          // by its type
    TimeStamp,      // seconds since 1970, as far as the agent says
    Seconds,        // a duration in seconds
    TimeOfDay,      // minutes after midnight, "HH:MM"
    AgentDefined,   // a number whose meaning the agent defines
    Weekdays,       // VEXO_WEEKDAY_SELECT
    ErrorCode,      // VEXO_ERROR_CODE, with the agent's text
    WakeReason,     // VEXO_WAKEUP_REASON, with the agent's text
    SuspendReason,  // VEXO_SUSPEND_REASON, with the agent's text
    State,          // VEXO_STATES, with the agent's text
    NicSelection,   // RemoteWakeNicSelection
    PowerSource,    // SystemPowerSource
    ReportMethod,   // VEXO_CUSTOMER_REPORT_METHOD_CHOICE
};

struct FieldMeaning {
    std::string_view field;
    Meaning meaning;
};

// The meanings of the fields of each record that their type does not tell.
extern const std::span<const FieldMeaning> kErrorMeanings;
extern const std::span<const FieldMeaning> kCycleMeanings;
extern const std::span<const FieldMeaning> kNighttimeMeanings;
extern const std::span<const FieldMeaning> kWeekendMeanings;
extern const std::span<const FieldMeaning> kReportMethodMeanings;

Meaning meaning_of(std::span<const FieldMeaning> meanings, std::string_view field);

// One field as JSON and for people. Texts the agent holds for a value are
// read from it; a text that cannot be read is a failure in the report.
struct ShownField {
    Json json;
    std::string text;
};
ShownField show_number(Meaning meaning, int64_t value, Report& report);
ShownField show_flag(bool value);
ShownField show_guid(const Vexo::Guid& guid);
ShownField show_text(const std::string& text);

struct ShownRecord {
    Json json = Json::object();
    Lines lines;  // "FieldName: text"
};

template <typename View>
ShownRecord show_record(const View& view, std::span<const FieldMeaning> meanings, Report& report) {
    ShownRecord shown;
    vexo_tools::for_each_field(view, [&](const char* name, const auto& value) {
        using Value = std::decay_t<decltype(value)>;
        ShownField field;
        if constexpr (std::is_same_v<Value, bool>) {
            field = show_flag(value);
        } else if constexpr (std::is_same_v<Value, std::string>) {
            field = show_text(value);
        } else if constexpr (std::is_same_v<Value, Vexo::Guid>) {
            field = show_guid(value);
        } else {
            field = show_number(meaning_of(meanings, name), static_cast<int64_t>(value), report);
        }
        shown.json[name] = std::move(field.json);
        shown.lines.emplace_back(name, std::move(field.text));
    });
    return shown;
}

}  // namespace vexoctl
