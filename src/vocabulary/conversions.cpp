/*
 * Copies fields between records and views by expanding the shared field lists into one overloaded
 * call per field. The types on the two sides pick the overload, so a field added to a list is
 * carried in every direction that uses that list.
 */
#include "vocabulary/conversions.h"

#include <cstddef>
#include <string>
#include <type_traits>

#include "vocabulary/record_fields.h"
#include "vocabulary/text_codec.h"

namespace Vexo::detail {

namespace {

// One field, record to view, chosen by the two types.
template <typename Value>
void read_field(Value& to, const Value& from) {
    // Value is deduced from both parameters, so this overload takes only fields whose type is the
    // same on both sides.
    to = from;
}
// The enable_if drops this overload for a plain int32_t target, which leaves the same-type copy as
// the match.
template <typename Enumeration, typename = std::enable_if_t<std::is_enum_v<Enumeration>>>
void read_field(Enumeration& to, const int32_t& from) {
    to = static_cast<Enumeration>(from);
}
// A record byte of 2 reads as true and would be written back as 1, so a round trip need not keep
// the byte.
void read_field(bool& to, const uint8_t& from) {
    to = from != 0;
}
// Taking the array by reference keeps its Width, which bounds the search for the NUL.
template <size_t Width>
void read_field(std::string& to, const char (&from)[Width]) {
    to = decode_8bit_field(from);
}

// One field, view to record.
template <typename Value>
void write_field(const Value& from, Value& to) {
    to = from;
}
template <typename Enumeration, typename = std::enable_if_t<std::is_enum_v<Enumeration>>>
void write_field(const Enumeration& from, int32_t& to) {
    to = static_cast<int32_t>(from);
}
void write_field(const bool& from, uint8_t& to) {
    to = from ? 1 : 0;
}

}  // namespace

// Relies on parameters named view and record. Fields are assigned in list order: if decoding a
// text throws, those before it have already changed.
#define VEXO_READ(field) read_field(view.field, record.field);
#define VEXO_WRITE(field) write_field(view.field, record.field);

void to_view(const _VEXO_ERROR_DATA& record, VEXO_ERROR_DATA_CLR& view) {
    VEXO_ERROR_DATA_FIELDS(VEXO_READ)
}
void to_view(const _VEXO_CYCLE_DATA& record, VEXO_CYCLE_DATA_CLR& view) {
    VEXO_CYCLE_DATA_FIELDS(VEXO_READ)
}
void to_view(const _VEXO_CUSTOMER_REPORT_METHOD& record, VEXO_CUSTOMER_REPORT_METHOD_CLR& view) {
    VEXO_CUSTOMER_REPORT_METHOD_FIELDS(VEXO_READ)
}
void to_view(const _VEXO_NIGHTTIME_MODE& record, VEXO_NIGHTTIME_MODE_CLR& view) {
    VEXO_NIGHTTIME_MODE_FIELDS(VEXO_READ)
}
void to_view(const _VEXO_WEEKEND_MODE& record, VEXO_WEEKEND_MODE_CLR& view) {
    VEXO_WEEKEND_MODE_FIELDS(VEXO_READ)
}
void to_view(const _VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE& record,
             VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR& view) {
    VEXO_SOFTWARE_UPDATE_FIELDS(VEXO_READ)
}

void to_record(const VEXO_OUTLOOK_UPDATE_DATA_CLR& view, _Vexo_OUTLOOK_UPDATE_DATA& record) {
    VEXO_OUTLOOK_UPDATE_DATA_FIELDS(VEXO_WRITE)
}
void to_record(const VEXO_NIGHTTIME_MODE_CLR& view, _VEXO_NIGHTTIME_MODE& record) {
    VEXO_NIGHTTIME_MODE_FIELDS(VEXO_WRITE)
}
void to_record(const VEXO_WEEKEND_MODE_CLR& view, _VEXO_WEEKEND_MODE& record) {
    VEXO_WEEKEND_MODE_FIELDS(VEXO_WRITE)
}

#undef VEXO_READ
#undef VEXO_WRITE

}  // namespace Vexo::detail
