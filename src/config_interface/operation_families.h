// The operation families: each public operation is one of these, differing
// only in item, payload, result type and failure value (the rows of
// operation_table.h). Every family is checked against the catalogue at
// compile time. Each takes the handle field itself, which the exchange reads
// once, for its transaction. The checked reads of every get are families
// too: they write their output only for an OK answer for the item asked that
// carried the item's whole payload.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <utility>

#include <vexo/ConfigId.h>
#include <vexo/ConfigStatus.h>
#include <vexo/Records.h>
#include <vexo/Views.h>
#include <vexo/WideChar.h>

#include "agent_link/exchange.h"
#include "config_interface/catalogue.h"
#include "vocabulary/conversions.h"
#include "vocabulary/text_codec.h"

namespace Vexo::detail {

constexpr uint32_t kAllOnes = 0xFFFFFFFF;
constexpr size_t kTextChars = kTextBytes / sizeof(WideChar);  // 2042 with the NUL

constexpr bool kViewRequired = true;
constexpr bool kViewOptional = false;  // the object form exchanges without a view too

// A 4-byte payload to a value and a value to a payload, as the table's rows
// name them: the bits as they are, or 1 for any non-zero value.
template <typename T>
constexpr T as_sent(uint32_t bits) {
    return static_cast<T>(bits);
}
template <typename T>
constexpr T as_flag(uint32_t bits) {
    return static_cast<T>(bits != 0 ? 1 : 0);
}

// The status of a checked read: the agent's status unless it is OK, then OK
// only when the answer named the item asked and carried all m payload bytes.
inline uint32_t checked_status(const ExchangeResult& result, uint32_t m) {
    if (result.status != VEXO_CONFIG_STATUS_OK) return result.status;
    return result.filled && result.arrived == m ? uint32_t{VEXO_CONFIG_STATUS_OK}
                                                : payload_fell_short();
}

// A put of a 4-byte value.
template <_Vexo_CONFIG_ID Id>
uint32_t put_value(void* const& pipe, uint32_t value) {
    static_assert((catalogue_entry(Id).directions & kPut) && catalogue_entry(Id).put_request == 4);
    return exchange(pipe, Id, &value, 4, nullptr, 0, VEXO_CONFIG_DIR_PUT).status;
}

// A put without payload: an action.
template <_Vexo_CONFIG_ID Id>
uint32_t put_action(void* const& pipe) {
    static_assert((catalogue_entry(Id).directions & kPut) && catalogue_entry(Id).put_request == 0);
    return exchange(pipe, Id, nullptr, 0, nullptr, 0, VEXO_CONFIG_DIR_PUT).status;
}

template <_Vexo_CONFIG_ID Id>
constexpr bool gets_a_value() {
    return (catalogue_entry(Id).directions & kGet) && catalogue_entry(Id).get_request == 0 &&
           catalogue_entry(Id).get_response == 4;
}

// A get of a 4-byte value: the value (0 when the agent answered for another
// item) on OK, else the failure value.
template <_Vexo_CONFIG_ID Id, typename Result, Result (*FromPayload)(uint32_t) = as_sent<Result>>
Result get_value(void* const& pipe, Result failure) {
    static_assert(gets_a_value<Id>());
    uint32_t value = 0;
    const uint32_t status = exchange(pipe, Id, nullptr, 0, &value, 4, VEXO_CONFIG_DIR_GET).status;
    return status == VEXO_CONFIG_STATUS_OK ? FromPayload(value) : failure;
}

// Checked read of a 4-byte value.
template <_Vexo_CONFIG_ID Id, typename Result, Result (*FromPayload)(uint32_t) = as_sent<Result>>
uint32_t get_value_checked(void* const& pipe, Result* out) {
    static_assert(gets_a_value<Id>());
    if (out == nullptr) return VEXO_CONFIG_STATUS_INVALID_PARAMETER;
    uint32_t value = 0;
    const uint32_t status =
        checked_status(exchange(pipe, Id, nullptr, 0, &value, 4, VEXO_CONFIG_DIR_GET), 4);
    if (status == VEXO_CONFIG_STATUS_OK) *out = FromPayload(value);
    return status;
}

template <_Vexo_CONFIG_ID Id, typename Record>
constexpr bool gets_a_record() {
    return (catalogue_entry(Id).directions & kGet) && catalogue_entry(Id).get_request == 0 &&
           catalogue_entry(Id).get_response == sizeof(Record);
}

// Record form of a get: the caller's record receives every byte of the answer.
template <_Vexo_CONFIG_ID Id, typename Record>
uint32_t get_record(void* const& pipe, Record* record) {
    static_assert(gets_a_record<Id, Record>());
    if (record == nullptr) return VEXO_CONFIG_STATUS_INVALID_PARAMETER;
    return exchange(pipe, Id, nullptr, 0, record, sizeof(Record), VEXO_CONFIG_DIR_GET).status;
}

// Checked read of a record: the answer goes into a record of its own, which
// replaces the caller's only on OK.
template <_Vexo_CONFIG_ID Id, typename Record>
uint32_t get_record_checked(void* const& pipe, Record* record) {
    static_assert(gets_a_record<Id, Record>());
    if (record == nullptr) return VEXO_CONFIG_STATUS_INVALID_PARAMETER;
    Record answer;
    const uint32_t status =
        checked_status(exchange(pipe, Id, nullptr, 0, &answer, sizeof(Record), VEXO_CONFIG_DIR_GET),
                       sizeof(Record));
    if (status == VEXO_CONFIG_STATUS_OK) std::memcpy(record, &answer, sizeof(Record));
    return status;
}

// Fields of a view that no record carries: a conversion keeps them as they were.
template <typename View>
void keep_unconverted(View&, const View&) {}
inline void keep_unconverted(VEXO_CYCLE_DATA_CLR& to, const VEXO_CYCLE_DATA_CLR& from) {
    to.KARate = from.KARate;
}

// Converts the record into a new view that then replaces the caller's, so a
// text that cannot be allocated (10) leaves the caller's view as it was.
template <typename Record, typename View>
uint32_t store_view(const Record& record, View& view) {
    try {
        View converted;
        keep_unconverted(converted, view);
        to_view(record, converted);
        view = std::move(converted);
    } catch (const std::bad_alloc&) {
        return VEXO_CONFIG_STATUS_OUT_OF_MEMORY;
    }
    return VEXO_CONFIG_STATUS_OK;
}

// Object form of a get: exchanges into a record of its own and converts it
// into the view when the agent answered OK for this item. With
// require_view, an absent view returns 2 before anything is sent; without,
// the exchange happens anyway and nothing is stored.
template <_Vexo_CONFIG_ID Id, typename Record, typename View>
uint32_t get_view(void* const& pipe, View* view, bool require_view) {
    static_assert(gets_a_record<Id, Record>());
    if (view == nullptr && require_view) return VEXO_CONFIG_STATUS_INVALID_PARAMETER;
    Record record{};
    const ExchangeResult result =
        exchange(pipe, Id, nullptr, 0, &record, sizeof(Record), VEXO_CONFIG_DIR_GET);
    if (result.status != VEXO_CONFIG_STATUS_OK || !result.filled || view == nullptr) {
        return result.status;
    }
    return store_view(record, *view);
}

// Checked read into a view: an absent view returns 2 before anything is sent.
template <_Vexo_CONFIG_ID Id, typename Record, typename View>
uint32_t get_view_checked(void* const& pipe, View* view) {
    if (view == nullptr) return VEXO_CONFIG_STATUS_INVALID_PARAMETER;
    Record record;
    const uint32_t status = get_record_checked<Id>(pipe, &record);
    return status == VEXO_CONFIG_STATUS_OK ? store_view(record, *view) : status;
}

// Record form of a put: the record is sent byte for byte.
template <_Vexo_CONFIG_ID Id, typename Record>
uint32_t put_record(void* const& pipe, const Record& record) {
    static_assert((catalogue_entry(Id).directions & kPut) &&
                  catalogue_entry(Id).put_request == sizeof(Record));
    return exchange(pipe, Id, &record, sizeof(Record), nullptr, 0, VEXO_CONFIG_DIR_PUT).status;
}

// Object form of a put: an absent view returns 2 before any record is built.
template <_Vexo_CONFIG_ID Id, typename Record, typename View>
uint32_t put_view(void* const& pipe, const View* view) {
    if (view == nullptr) return VEXO_CONFIG_STATUS_INVALID_PARAMETER;
    Record record{};
    to_record(*view, record);
    return put_record<Id>(pipe, record);
}

template <_Vexo_CONFIG_ID Id>
constexpr bool gets_a_text() {
    return (catalogue_entry(Id).directions & kGet) && catalogue_entry(Id).get_request == 4 &&
           catalogue_entry(Id).get_response == kTextBytes;
}

// Record form of a text get: the 4084-byte answer into the caller's buffer.
template <_Vexo_CONFIG_ID Id>
uint32_t get_text(void* const& pipe, int32_t value, WideChar* buffer) {
    static_assert(gets_a_text<Id>());
    if (buffer == nullptr) return VEXO_CONFIG_STATUS_INVALID_PARAMETER;
    return exchange(pipe, Id, &value, 4, buffer, kTextBytes, VEXO_CONFIG_DIR_GET).status;
}

// Object form of a text get: the agent's text as UTF-8, empty on any failure,
// one that leaves no memory for the text included.
template <_Vexo_CONFIG_ID Id>
std::string get_text(void* const& pipe, int32_t value) {
    static_assert(gets_a_text<Id>());
    WideChar text[kTextChars];
    const ExchangeResult result =
        exchange(pipe, Id, &value, 4, text, kTextBytes, VEXO_CONFIG_DIR_GET);
    if (result.status != VEXO_CONFIG_STATUS_OK || !result.filled) return {};
    try {
        return utf16_to_utf8(text, kTextChars);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

// Checked read of a text into a buffer of its own: OK when the answer ends
// with the whole payload or after the text's NUL.
template <_Vexo_CONFIG_ID Id>
uint32_t get_wide_text_checked(void* const& pipe, int32_t value, WideChar (&text)[kTextChars]) {
    static_assert(gets_a_text<Id>());
    const ExchangeResult result =
        exchange(pipe, Id, &value, 4, text, kTextBytes, VEXO_CONFIG_DIR_GET);
    if (result.status != VEXO_CONFIG_STATUS_OK || !result.filled) {
        return checked_status(result, kTextBytes);
    }
    const size_t units = result.arrived / sizeof(WideChar);
    const bool ended = result.arrived == static_cast<uint32_t>(kTextBytes) ||
                       std::char_traits<WideChar>::find(text, units, WideChar{0}) != nullptr;
    return ended ? uint32_t{VEXO_CONFIG_STATUS_OK} : payload_fell_short();
}

// Checked read of a text as UTF-8 into a string; 10 when it cannot be
// allocated.
template <_Vexo_CONFIG_ID Id>
uint32_t get_text_checked(void* const& pipe, int32_t value, std::string* out) {
    if (out == nullptr) return VEXO_CONFIG_STATUS_INVALID_PARAMETER;
    WideChar text[kTextChars];
    const uint32_t status = get_wide_text_checked<Id>(pipe, value, text);
    if (status != VEXO_CONFIG_STATUS_OK) return status;
    try {
        *out = utf16_to_utf8(text, kTextChars);
    } catch (const std::bad_alloc&) {
        return VEXO_CONFIG_STATUS_OUT_OF_MEMORY;
    }
    return VEXO_CONFIG_STATUS_OK;
}

// Checked read of a text as NUL-terminated UTF-8 into a caller's buffer. A
// buffer too small for the whole text returns 2 and holds an empty text.
template <_Vexo_CONFIG_ID Id>
uint32_t get_text_checked(void* const& pipe, int32_t value, char* out, size_t size) {
    if (out == nullptr || size == 0) return VEXO_CONFIG_STATUS_INVALID_PARAMETER;
    WideChar text[kTextChars];
    const uint32_t status = get_wide_text_checked<Id>(pipe, value, text);
    if (status != VEXO_CONFIG_STATUS_OK) return status;
    if (!utf16_to_utf8(text, kTextChars, out, size)) {
        out[0] = '\0';
        return VEXO_CONFIG_STATUS_INVALID_PARAMETER;
    }
    return VEXO_CONFIG_STATUS_OK;
}

}  // namespace Vexo::detail
