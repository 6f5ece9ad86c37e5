// Every public operation that exchanges with the agent, by family, one row a
// case: how to call it, what it sends, and how its result reads. The setting,
// record, text and catalogue tests, the probes (fault injection, agent
// failures, the fuzzer, the soak) and the benchmarks read these rows, so an
// operation is listed here and nowhere else.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <vexo/AgentConnect.h>

#include "tests/support/named_case.h"
#include "tests/support/wire.h"

namespace vexo_test {

// A put of a 4-byte value, or an action without payload: returns the status.
struct ScalarPutRow {
    const char* name;
    _Vexo_CONFIG_ID item;
    Bytes sent;  // the request's payload, empty for an action
    uint32_t (*call)();
};

// A get of a 4-byte value: returns the result's bits; its checked read
// writes them through the pointer.
struct ScalarGetRow {
    const char* name;
    _Vexo_CONFIG_ID item;
    uint32_t (*call)();
    uint32_t failure;  // the result on any failure
    bool boolean;      // the result is 1 for any non-zero value
    uint32_t (*checked)(uint32_t* bits);
};

// A get of a record in its two forms: into the caller's record, and
// converted into the caller's view; and the checked read of each.
template <typename R, typename V>
struct RecordGetRow {
    using Record = R;
    using View = V;
    const char* name;
    _Vexo_CONFIG_ID item;
    uint32_t (*record_form)(Record*);
    uint32_t (*object_form)(View*);
    bool exchanges_without_view;  // the object form asks the agent even without a view
    uint32_t (*checked_record)(Record*);
    uint32_t (*checked_object)(View*);
};

// A get of the agent's text for a value in its two forms: into the caller's
// buffer, and as UTF-8; and its checked read.
struct TextGetRow {
    const char* name;
    _Vexo_CONFIG_ID item;
    int32_t value;  // sent as the request's payload
    uint32_t (*record_form)(int32_t value, Vexo::WideChar* buffer);
    std::string (*object_form)(int32_t value);
    uint32_t (*checked)(int32_t value, std::string* text);
};

// A put of a record in its two forms: the record as it is, and the record
// converted from a view.
template <typename R, typename V>
struct RecordPutRow {
    using Record = R;
    using View = V;
    const char* name;
    _Vexo_CONFIG_ID item;
    Record record;
    uint32_t (*record_form)(const Record&);
    View view;
    uint32_t (*object_form)(const View&);
};

VEXO_NAMED_CASE(ScalarPutRow)
VEXO_NAMED_CASE(ScalarGetRow)
VEXO_NAMED_CASE(TextGetRow)

template <typename Record, typename View>
using RecordGetRows = std::vector<RecordGetRow<Record, View>>;
template <typename Record, typename View>
using RecordPutRows = std::vector<RecordPutRow<Record, View>>;

struct OperationOracle {
    std::vector<ScalarPutRow> scalar_puts;
    std::vector<ScalarGetRow> scalar_gets;
    RecordGetRows<Vexo::_VEXO_ERROR_DATA, Vexo::VEXO_ERROR_DATA_CLR> error_gets;
    RecordGetRows<Vexo::_VEXO_CYCLE_DATA, Vexo::VEXO_CYCLE_DATA_CLR> cycle_gets;
    RecordGetRows<Vexo::_VEXO_CUSTOMER_REPORT_METHOD, Vexo::VEXO_CUSTOMER_REPORT_METHOD_CLR>
        report_method_gets;
    RecordGetRows<Vexo::_VEXO_NIGHTTIME_MODE, Vexo::VEXO_NIGHTTIME_MODE_CLR> nighttime_mode_gets;
    RecordGetRows<Vexo::_VEXO_WEEKEND_MODE, Vexo::VEXO_WEEKEND_MODE_CLR> weekend_mode_gets;
    RecordGetRows<_VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE,
                  Vexo::VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR>
        software_update_gets;
    std::vector<TextGetRow> text_gets;
    RecordPutRows<Vexo::_Vexo_OUTLOOK_UPDATE_DATA, Vexo::VEXO_OUTLOOK_UPDATE_DATA_CLR>
        outlook_update_puts;
    RecordPutRows<Vexo::_VEXO_NIGHTTIME_MODE, Vexo::VEXO_NIGHTTIME_MODE_CLR> nighttime_mode_puts;
    RecordPutRows<Vexo::_VEXO_WEEKEND_MODE, Vexo::VEXO_WEEKEND_MODE_CLR> weekend_mode_puts;

    // visit(rows) for each list of record gets, then of record puts.
    template <typename Visit>
    void visit_record_gets(Visit&& visit) const {
        visit(error_gets), visit(cycle_gets), visit(report_method_gets);
        visit(nighttime_mode_gets), visit(weekend_mode_gets), visit(software_update_gets);
    }
    template <typename Visit>
    void visit_record_puts(Visit&& visit) const {
        visit(outlook_update_puts), visit(nighttime_mode_puts), visit(weekend_mode_puts);
    }
};

const OperationOracle& operations();

}  // namespace vexo_test
