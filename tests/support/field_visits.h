// Field by field through records and views, over the field lists of
// vocabulary/record_fields.h: visit(name, a.field, b.field) for every field
// that a record and its view share, in record order. A and B are any two of
// a record and its view (a record and its view, or two of either).
// FieldList<T>::name is the list's name.
#pragma once

#include <type_traits>

#include <vexo/Records.h>
#include <vexo/Views.h>

#include "vocabulary/record_fields.h"

namespace vexo_test {

template <typename T>
struct FieldList;

#define VEXO_VISIT_FIELD(field) visit(#field, a.field, b.field);
#define VEXO_FIELD_LIST(Type, LIST)                         \
    template <>                                             \
    struct FieldList<Type> {                                \
        static constexpr const char* name = #LIST;          \
        template <typename A, typename B, typename Visit>   \
        static void visit_pairs(A& a, B& b, Visit& visit) { \
            LIST(VEXO_VISIT_FIELD)                          \
        }                                                   \
    };

VEXO_FIELD_LIST(Vexo::_Vexo_OUTLOOK_UPDATE_DATA, VEXO_OUTLOOK_UPDATE_DATA_FIELDS)
VEXO_FIELD_LIST(Vexo::VEXO_OUTLOOK_UPDATE_DATA_CLR, VEXO_OUTLOOK_UPDATE_DATA_FIELDS)
VEXO_FIELD_LIST(Vexo::_VEXO_ERROR_DATA, VEXO_ERROR_DATA_FIELDS)
VEXO_FIELD_LIST(Vexo::VEXO_ERROR_DATA_CLR, VEXO_ERROR_DATA_FIELDS)
VEXO_FIELD_LIST(Vexo::_VEXO_CYCLE_DATA, VEXO_CYCLE_DATA_FIELDS)
VEXO_FIELD_LIST(Vexo::VEXO_CYCLE_DATA_CLR, VEXO_CYCLE_DATA_FIELDS)
VEXO_FIELD_LIST(Vexo::_VEXO_CUSTOMER_REPORT_METHOD, VEXO_CUSTOMER_REPORT_METHOD_FIELDS)
VEXO_FIELD_LIST(Vexo::VEXO_CUSTOMER_REPORT_METHOD_CLR, VEXO_CUSTOMER_REPORT_METHOD_FIELDS)
VEXO_FIELD_LIST(Vexo::_VEXO_NIGHTTIME_MODE, VEXO_NIGHTTIME_MODE_FIELDS)
VEXO_FIELD_LIST(Vexo::VEXO_NIGHTTIME_MODE_CLR, VEXO_NIGHTTIME_MODE_FIELDS)
VEXO_FIELD_LIST(Vexo::_VEXO_WEEKEND_MODE, VEXO_WEEKEND_MODE_FIELDS)
VEXO_FIELD_LIST(Vexo::VEXO_WEEKEND_MODE_CLR, VEXO_WEEKEND_MODE_FIELDS)
VEXO_FIELD_LIST(::_VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE, VEXO_SOFTWARE_UPDATE_FIELDS)
VEXO_FIELD_LIST(Vexo::VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR, VEXO_SOFTWARE_UPDATE_FIELDS)

#undef VEXO_FIELD_LIST
#undef VEXO_VISIT_FIELD

// visit(name, a.field, b.field) for every field of A's list.
template <typename A, typename B, typename Visit>
void visit_shared_fields(A& a, B& b, Visit&& visit) {
    FieldList<std::remove_const_t<A>>::visit_pairs(a, b, visit);
}

// visit(name, field) for every field of the list of T.
template <typename T, typename Visit>
void visit_fields(T& object, Visit&& visit) {
    visit_shared_fields(object, object,
                        [&visit](const char* name, auto& field, auto&) { visit(name, field); });
}

// visit(name, a.field, b.field) for every field of two views, the cycle
// view's KARate, which no record carries, included.
template <typename View, typename Visit>
void visit_view_fields(const View& a, const View& b, Visit&& visit) {
    visit_shared_fields(a, b, visit);
    if constexpr (std::is_same_v<View, Vexo::VEXO_CYCLE_DATA_CLR>) {
        visit("KARate", a.KARate, b.KARate);
    }
}

}  // namespace vexo_test
