// The operation families: each public operation is one of these, differing
// only in item, payload, result type and failure value. Every family is
// checked against the catalogue at compile time. Each takes the handle field
// itself, which the exchange reads once, for its transaction.
#pragma once

#include <cstdint>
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

// A get of a 4-byte value: the value (0 when the agent answered for another
// item) on OK, else the failure value.
template <_Vexo_CONFIG_ID Id, typename Result>
Result get_value(void* const& pipe, Result failure) {
    static_assert((catalogue_entry(Id).directions & kGet) && catalogue_entry(Id).get_request == 0 &&
                  catalogue_entry(Id).get_response == 4);
    uint32_t value = 0;
    const uint32_t status = exchange(pipe, Id, nullptr, 0, &value, 4, VEXO_CONFIG_DIR_GET).status;
    return status == VEXO_CONFIG_STATUS_OK ? static_cast<Result>(value) : failure;
}

// Record form of a get: the caller's record receives every byte of the answer.
template <_Vexo_CONFIG_ID Id, typename Record>
uint32_t get_record(void* const& pipe, Record* record) {
    static_assert(catalogue_entry(Id).get_response == sizeof(Record));
    if (record == nullptr) return VEXO_CONFIG_STATUS_INVALID_PARAMETER;
    return exchange(pipe, Id, nullptr, 0, record, sizeof(Record), VEXO_CONFIG_DIR_GET).status;
}

// Fields of a view that no record carries: a conversion keeps them as they were.
template <typename View>
void keep_unconverted(View&, const View&) {}
inline void keep_unconverted(VEXO_CYCLE_DATA_CLR& to, const VEXO_CYCLE_DATA_CLR& from) {
    to.KARate = from.KARate;
}

// Object form of a get: exchanges into a record of its own and converts it
// into the view when the agent answered OK for this item. With
// require_view, an absent view returns 2 before anything is sent; without,
// the exchange happens anyway and nothing is stored. The conversion goes
// into a new view that then replaces the caller's, so a text that
// cannot be allocated (10) leaves the caller's view as it was.
template <_Vexo_CONFIG_ID Id, typename Record, typename View>
uint32_t get_view(void* const& pipe, View* view, bool require_view) {
    static_assert(catalogue_entry(Id).get_response == sizeof(Record));
    if (view == nullptr && require_view) return VEXO_CONFIG_STATUS_INVALID_PARAMETER;
    Record record{};
    const ExchangeResult result =
        exchange(pipe, Id, nullptr, 0, &record, sizeof(Record), VEXO_CONFIG_DIR_GET);
    if (result.status != VEXO_CONFIG_STATUS_OK || !result.filled || view == nullptr) {
        return result.status;
    }
    try {
        View converted;
        keep_unconverted(converted, *view);
        to_view(record, converted);
        *view = std::move(converted);
    } catch (const std::bad_alloc&) {
        return VEXO_CONFIG_STATUS_OUT_OF_MEMORY;
    }
    return result.status;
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

// Record form of a text get: the 4084-byte answer into the caller's buffer.
template <_Vexo_CONFIG_ID Id>
uint32_t get_text(void* const& pipe, int32_t value, WideChar* buffer) {
    static_assert(catalogue_entry(Id).get_request == 4 &&
                  catalogue_entry(Id).get_response == kTextBytes);
    if (buffer == nullptr) return VEXO_CONFIG_STATUS_INVALID_PARAMETER;
    return exchange(pipe, Id, &value, 4, buffer, kTextBytes, VEXO_CONFIG_DIR_GET).status;
}

// Object form of a text get: the agent's text as UTF-8, empty on any failure,
// one that leaves no memory for the text included.
template <_Vexo_CONFIG_ID Id>
std::string get_text(void* const& pipe, int32_t value) {
    static_assert(catalogue_entry(Id).get_request == 4 &&
                  catalogue_entry(Id).get_response == kTextBytes);
    WideChar text[kTextBytes / sizeof(WideChar)];
    const ExchangeResult result =
        exchange(pipe, Id, &value, 4, text, kTextBytes, VEXO_CONFIG_DIR_GET);
    if (result.status != VEXO_CONFIG_STATUS_OK || !result.filled) return {};
    try {
        return utf16_to_utf8(text, kTextBytes / sizeof(WideChar));
    } catch (const std::bad_alloc&) {
        return {};
    }
}

}  // namespace Vexo::detail
