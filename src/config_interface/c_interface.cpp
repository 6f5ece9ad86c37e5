// The C interface: every function of <vexo/vexo.h>, defined from the rows of
// the operation table over the same families as the C++ operations, every
// get as its checked read. Checked here at compile time: every direction of
// every catalogue item has its row, every row its declaration in the header,
// and every C record the layout of its C++ record.
#include <vexo/vexo.h>

#include <cstddef>
#include <cstring>
#include <type_traits>

#include <vexo/AgentConnect.h>

#include "config_interface/catalogue.h"
#include "config_interface/internals.h"
#include "config_interface/operation_families.h"
#include "config_interface/operation_table.h"
#include "platform/endpoint.h"
#include "platform/platform.h"
#include "vocabulary/record_fields.h"

namespace Vexo::detail {
namespace {

// A value as C carries it: an enumeration as its int32_t.
template <typename T, bool = std::is_enum_v<T>>
struct CValue {
    using type = T;
};
template <typename T>
struct CValue<T, true> {
    using type = std::underlying_type_t<T>;
};
template <typename T>
using c_value_t = typename CValue<T>::type;

// The handle field, which the exchange reads once, for its transaction.
void* const& agent_pipe() {
    return AgentConnectInternals::pipe_field();
}

struct Row {
    int32_t item;
    uint8_t direction;
};
// The item of a row: the first argument after the names, also when it is
// the last (every macro argument list stays non-empty).
#define VEXO_ITEM(...) VEXO_ITEM_FIRST(__VA_ARGS__, unused)
#define VEXO_ITEM_FIRST(Item, ...) Item
#define VEXO_GET_ROW(Operation, c_name, ...) Row{VEXO_ITEM(__VA_ARGS__), kGet},
#define VEXO_PUT_ROW(Operation, c_name, ...) Row{VEXO_ITEM(__VA_ARGS__), kPut},
constexpr Row kRows[] = {VEXO_ACTION_PUTS(VEXO_PUT_ROW) VEXO_CONSTANT_PUTS(VEXO_PUT_ROW)
                             VEXO_ARGUMENT_PUTS(VEXO_PUT_ROW) VEXO_RECORD_POINTER_PUTS(VEXO_PUT_ROW)
                                 VEXO_RECORD_VALUE_PUTS(VEXO_PUT_ROW) VEXO_VALUE_GETS(VEXO_GET_ROW)
                                     VEXO_RECORD_GETS(VEXO_GET_ROW) VEXO_TEXT_GETS(VEXO_GET_ROW)};

constexpr bool has_row(int32_t item, uint8_t direction) {
    for (const Row& row : kRows) {
        if (row.item == item && row.direction == direction) return true;
    }
    return false;
}

constexpr bool every_direction_has_its_row() {
    for (const CatalogueEntry& entry : kCatalogue) {
        for (const uint8_t direction : {uint8_t{kGet}, uint8_t{kPut}}) {
            if ((entry.directions & direction) && !has_row(entry.id, direction)) return false;
        }
    }
    return true;
}
static_assert(every_direction_has_its_row(),
              "every direction of every catalogue item has its operations, in C++ and in C");

static_assert(VEXO_TEXT_SIZE == 3 * kTextChars + 1,
              "VEXO_TEXT_SIZE holds the longest text: 3 bytes per unit and the NUL");

// The C records lie as the C++ records: the same size and alignment, and
// every field, reserved ones included, at the same offset with the same size.
#define VEXO_SAME_PLACE(field)                                                                \
    static_assert(                                                                            \
        offsetof(C, field) == offsetof(Cxx, field) && sizeof(C::field) == sizeof(Cxx::field), \
        #field " at the same offset with the same size");
#define VEXO_SAME_RECORD(CRecord, Record, fields)                                        \
    namespace CRecord##_layout {                                                         \
        using C = ::CRecord;                                                             \
        using Cxx = Record;                                                              \
        static_assert(sizeof(C) == sizeof(Cxx) && alignof(C) == alignof(Cxx), #CRecord); \
        fields(VEXO_SAME_PLACE)                                                          \
    }

#define VEXO_GUID_LAYOUT(X) X(Data1) X(Data2) X(Data3) X(Data4)
#define VEXO_OUTLOOK_LAYOUT(X) VEXO_OUTLOOK_UPDATE_DATA_FIELDS(X) X(Reserved)
#define VEXO_ERROR_LAYOUT(X) VEXO_ERROR_DATA_FIELDS(X) X(Reserved)
#define VEXO_CYCLE_LAYOUT(X) VEXO_CYCLE_DATA_FIELDS(X) X(Reserved) X(Reserved1)
#define VEXO_NIGHTTIME_LAYOUT(X) VEXO_NIGHTTIME_MODE_FIELDS(X) X(Reserved)
#define VEXO_WEEKEND_LAYOUT(X) VEXO_WEEKEND_MODE_FIELDS(X) X(Reserved)

VEXO_SAME_RECORD(vexo_guid, Guid, VEXO_GUID_LAYOUT)
VEXO_SAME_RECORD(vexo_outlook_update_data, _Vexo_OUTLOOK_UPDATE_DATA, VEXO_OUTLOOK_LAYOUT)
VEXO_SAME_RECORD(vexo_error_data, _VEXO_ERROR_DATA, VEXO_ERROR_LAYOUT)
VEXO_SAME_RECORD(vexo_cycle_data, _VEXO_CYCLE_DATA, VEXO_CYCLE_LAYOUT)
VEXO_SAME_RECORD(vexo_customer_report_method, _VEXO_CUSTOMER_REPORT_METHOD,
                 VEXO_CUSTOMER_REPORT_METHOD_FIELDS)
VEXO_SAME_RECORD(vexo_nighttime_mode, _VEXO_NIGHTTIME_MODE, VEXO_NIGHTTIME_LAYOUT)
VEXO_SAME_RECORD(vexo_weekend_mode, _VEXO_WEEKEND_MODE, VEXO_WEEKEND_LAYOUT)
VEXO_SAME_RECORD(vexo_software_update_detail, _VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE,
                 VEXO_SOFTWARE_UPDATE_FIELDS)

// Every row's C function is declared in <vexo/vexo.h>; a definition below
// that differs from its declaration does not compile.
#define VEXO_DECLARED(Operation, c_name, ...) \
    static_assert(std::is_function_v<decltype(::vexo_##c_name)>, "vexo_" #c_name " is declared");
VEXO_ALL_OPERATIONS(VEXO_DECLARED)

}  // namespace
}  // namespace Vexo::detail

using namespace Vexo;
using namespace Vexo::detail;

extern "C" {

#define VEXO_C_LOCAL(Operation, c_name, Result) \
    Result vexo_##c_name(void) {                \
        return AgentConnect::Operation();       \
    }
#define VEXO_C_ACTION_PUT(Operation, c_name, Item) \
    uint32_t vexo_##c_name(void) {                 \
        return put_action<Item>(agent_pipe());     \
    }
#define VEXO_C_CONSTANT_PUT(Operation, c_name, Item, value) \
    uint32_t vexo_##c_name(void) {                          \
        return put_value<Item>(agent_pipe(), value);        \
    }
#define VEXO_C_ARGUMENT_PUT(Operation, c_name, Item, Type, to_payload)                 \
    uint32_t vexo_##c_name(Type argument) {                                            \
        return put_value<Item>(agent_pipe(),                                           \
                               to_payload<uint32_t>(static_cast<uint32_t>(argument))); \
    }
#define VEXO_C_VALUE_GET(Operation, c_name, Item, Result, failure, from_payload)       \
    uint32_t vexo_##c_name(c_value_t<Result>* out) {                                   \
        using Value = c_value_t<Result>;                                               \
        return get_value_checked<Item, Value, from_payload<Value>>(agent_pipe(), out); \
    }
#define VEXO_C_RECORD_GET(Operation, c_name, Item, Record, View, CRecord, view) \
    uint32_t vexo_##c_name(CRecord* record) {                                   \
        return get_record_checked<Item>(agent_pipe(), record);                  \
    }
#define VEXO_C_RECORD_PUT(Operation, c_name, Item, Record, View, CRecord)         \
    uint32_t vexo_##c_name(const CRecord* record) {                               \
        return record == nullptr ? uint32_t{VEXO_CONFIG_STATUS_INVALID_PARAMETER} \
                                 : put_record<Item>(agent_pipe(), *record);       \
    }
#define VEXO_C_TEXT_GET(Operation, c_name, Item, ObjectValue, RecordValue) \
    uint32_t vexo_##c_name(int32_t value, char* text, size_t size) {       \
        return get_text_checked<Item>(agent_pipe(), value, text, size);    \
    }

VEXO_LOCAL_OPERATIONS(VEXO_C_LOCAL)

uint32_t vexo_set_exchange_timeout(uint32_t milliseconds) {
    return AgentConnect::vexoSetExchangeTimeout(milliseconds);
}
uint32_t vexo_get_exchange_timeout(void) {
    return AgentConnect::vexoGetExchangeTimeout();
}

uint32_t vexo_set_interrupt_check(int (*check)(void)) {
    detail::set_interrupt_check(check);
    return VEXO_CONFIG_STATUS_OK;
}

uint32_t vexo_get_endpoint_directory(char* text, size_t size) {
#if defined(VEXO_PIPE_DIR)
    const char* directory = detail::pipe_directory();
#else
    const char* directory = detail::kPipeNamespace;
#endif
    const size_t length = std::strlen(directory);
    if (text == nullptr || size <= length) {
        if (text != nullptr && size > 0) text[0] = '\0';
        return VEXO_CONFIG_STATUS_INVALID_PARAMETER;
    }
    std::memcpy(text, directory, length + 1);
    return VEXO_CONFIG_STATUS_OK;
}

uint32_t vexo_get_transaction_error(void) {
    return detail::failed_transaction_error();
}

VEXO_ACTION_PUTS(VEXO_C_ACTION_PUT)
VEXO_CONSTANT_PUTS(VEXO_C_CONSTANT_PUT)
VEXO_ARGUMENT_PUTS(VEXO_C_ARGUMENT_PUT)
VEXO_VALUE_GETS(VEXO_C_VALUE_GET)
VEXO_RECORD_GETS(VEXO_C_RECORD_GET)
VEXO_RECORD_POINTER_PUTS(VEXO_C_RECORD_PUT)
VEXO_RECORD_VALUE_PUTS(VEXO_C_RECORD_PUT)
VEXO_TEXT_GETS(VEXO_C_TEXT_GET)

}  // extern "C"
