// The fields of the records and of their object views, one by one, in
// record order, from the field lists of vocabulary/record_fields.h:
// for_each_field(record_or_view, visit) calls visit("FieldName", field)
// for every field the record and its view share; k*FieldNames name them.
#pragma once

#include <vexo/AgentConnect.h>

#include <span>
#include <string_view>
#include <type_traits>

#include "vocabulary/record_fields.h"

namespace vexo_tools {

#define VEXO_VISIT_FIELD(field) visit(#field, value.field);
#define VEXO_FIELD_VISITOR(Type, FIELDS)                    \
    template <typename Visit>                               \
    void for_each_field(Type& value, Visit&& visit) {       \
        FIELDS(VEXO_VISIT_FIELD)                            \
    }                                                       \
    template <typename Visit>                               \
    void for_each_field(const Type& value, Visit&& visit) { \
        FIELDS(VEXO_VISIT_FIELD)                            \
    }

VEXO_FIELD_VISITOR(Vexo::_Vexo_OUTLOOK_UPDATE_DATA, VEXO_OUTLOOK_UPDATE_DATA_FIELDS)
VEXO_FIELD_VISITOR(Vexo::VEXO_OUTLOOK_UPDATE_DATA_CLR, VEXO_OUTLOOK_UPDATE_DATA_FIELDS)
VEXO_FIELD_VISITOR(Vexo::_VEXO_ERROR_DATA, VEXO_ERROR_DATA_FIELDS)
VEXO_FIELD_VISITOR(Vexo::VEXO_ERROR_DATA_CLR, VEXO_ERROR_DATA_FIELDS)
VEXO_FIELD_VISITOR(Vexo::_VEXO_CYCLE_DATA, VEXO_CYCLE_DATA_FIELDS)
VEXO_FIELD_VISITOR(Vexo::VEXO_CYCLE_DATA_CLR, VEXO_CYCLE_DATA_FIELDS)
VEXO_FIELD_VISITOR(Vexo::_VEXO_CUSTOMER_REPORT_METHOD, VEXO_CUSTOMER_REPORT_METHOD_FIELDS)
VEXO_FIELD_VISITOR(Vexo::VEXO_CUSTOMER_REPORT_METHOD_CLR, VEXO_CUSTOMER_REPORT_METHOD_FIELDS)
VEXO_FIELD_VISITOR(Vexo::_VEXO_NIGHTTIME_MODE, VEXO_NIGHTTIME_MODE_FIELDS)
VEXO_FIELD_VISITOR(Vexo::VEXO_NIGHTTIME_MODE_CLR, VEXO_NIGHTTIME_MODE_FIELDS)
VEXO_FIELD_VISITOR(Vexo::_VEXO_WEEKEND_MODE, VEXO_WEEKEND_MODE_FIELDS)
VEXO_FIELD_VISITOR(Vexo::VEXO_WEEKEND_MODE_CLR, VEXO_WEEKEND_MODE_FIELDS)
VEXO_FIELD_VISITOR(_VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE, VEXO_SOFTWARE_UPDATE_FIELDS)
VEXO_FIELD_VISITOR(Vexo::VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR,
                   VEXO_SOFTWARE_UPDATE_FIELDS)

#undef VEXO_FIELD_VISITOR
#undef VEXO_VISIT_FIELD

#define VEXO_FIELD_NAME(field) #field,
inline constexpr std::string_view kErrorFieldNames[] = {VEXO_ERROR_DATA_FIELDS(VEXO_FIELD_NAME)};
inline constexpr std::string_view kCycleFieldNames[] = {VEXO_CYCLE_DATA_FIELDS(VEXO_FIELD_NAME)};
inline constexpr std::string_view kNighttimeFieldNames[] = {
    VEXO_NIGHTTIME_MODE_FIELDS(VEXO_FIELD_NAME)};
inline constexpr std::string_view kWeekendFieldNames[] = {
    VEXO_WEEKEND_MODE_FIELDS(VEXO_FIELD_NAME)};
inline constexpr std::string_view kReportMethodFieldNames[] = {
    VEXO_CUSTOMER_REPORT_METHOD_FIELDS(VEXO_FIELD_NAME)};
#undef VEXO_FIELD_NAME

// Whether the member `field` of every entry of a table names one of
// `fields`: a check at compile time of the tables that say more of some
// fields of a record.
template <typename Table>
constexpr bool names_fields(const Table& table, std::span<const std::string_view> fields) {
    for (const auto& entry : table) {
        bool found = false;
        for (const std::string_view field : fields) found = found || field == entry.field;
        if (!found) return false;
    }
    return true;
}

}  // namespace vexo_tools
