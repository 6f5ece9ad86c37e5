/*
 * Holds the table of benchmark cases and makes each row a runnable Case. On first use cases()
 * resolves the rows against the test suite's operation probes, and the lookups then read that one
 * list. For a case, library_setup comes first, then any number of library_call runs, then
 * library_teardown. Each library call compares what came back with the canned answers, so a wrong
 * reply shows up as false.
 */
#include "bench/cases.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "bench/canned_answers.h"
#include "tests/support/operation_probes.h"

namespace vexo_bench {

namespace {

using Vexo::AgentConnect;

constexpr uint32_t kOk = Vexo::VEXO_CONFIG_STATUS_OK;
// Leaves out the terminator: 42 array elements make 41 characters.
constexpr size_t kTextLength = std::size(kText) - 1;

bool scalar_get() {
    return AgentConnect::vexoGetDaytimeSleepDuration() == kScalarValue;
}
bool scalar_put() {
    return AgentConnect::vexoSetDaytimeSleepDuration(kScalarValue) == kOk;
}
// The record starts uninitialised; && makes sure its field is read only after an OK status.
bool error_record() {
    Vexo::_VEXO_ERROR_DATA record;
    return AgentConnect::vexoGetLastError(&record) == kOk && record.ErrorCode == kErrorCode;
}
bool error_object() {
    Vexo::VEXO_ERROR_DATA_CLR view;
    return AgentConnect::vexoGetLastError(&view) == kOk && view.ErrorCode == kErrorCode;
}
// Comparing just the first character keeps the check's own cost small beside the call.
bool report_record() {
    Vexo::_VEXO_CUSTOMER_REPORT_METHOD record;
    return AgentConnect::vexoGetCustomerReportMechanism(&record) == kOk &&
           record.ReportMedia[0] == kReportMedia[0];
}
// The object form holds a string, so its length is checked: 33 characters, without the array's
// terminator.
bool report_object() {
    Vexo::VEXO_CUSTOMER_REPORT_METHOD_CLR view;
    return AgentConnect::vexoGetCustomerReportMechanism(&view) == kOk &&
           view.ReportMedia.size() == std::size(kReportMedia) - 1;
}
bool cycle_record() {
    Vexo::_VEXO_CYCLE_DATA record;
    return AgentConnect::vexoGetLastCycle(&record) == kOk &&
           record.WakeRequestURI[0] == kWakeRequestUri[0];
}
bool cycle_object() {
    Vexo::VEXO_CYCLE_DATA_CLR view;
    return AgentConnect::vexoGetLastCycle(&view) == kOk &&
           view.KeepAliveServerName.size() == std::size(kKeepAliveServer) - 1;
}
bool text_record() {
    // Static storage keeps the buffer off the stack and adds no heap allocation to the case's
    // count.
    static Vexo::WideChar buffer[2042];
    // The zero at index 41 shows that the text ended where it should.
    return AgentConnect::vexoGetErrorStringByCode(kErrorCode, buffer) == kOk &&
           buffer[kTextLength] == 0 && buffer[0] == kText[0];
}
bool text_object() {
    // The cast to the enum selects the form that returns a string instead of filling a buffer.
    const std::string text =
        AgentConnect::vexoGetErrorStringByCode(static_cast<VEXO_ERROR_CODE>(kErrorCode));
    return text.size() == kTextLength;
}
// Needs the library to be unconnected beforehand. With a client already counted, vexoConnect would
// only raise the count and no pipe would be opened or closed.
bool connect_disconnect() {
    return AgentConnect::vexoConnect() == kOk && AgentConnect::vexoDisconnect() == kOk;
}

constexpr auto kSetting = Group::Setting;
constexpr auto kLimited = Group::LimitedSetting;
constexpr auto kRecord = Group::RecordOrText;

// A limit no answer of the bench agent comes near: the case measures what
// waiting within a limit costs, not a time-out.
constexpr uint32_t kBenchLimitMs = 10000;

// A case as written: the operation oracle's form whose request the raw twin
// sends (none: the twin connects and closes).
struct CaseRow {
    const char* name;
    Group group;
    bool (*library_call)();
    const char* operation;
    int allowed_allocations;
    // Rows that leave it out get 0, which means no limit.
    uint32_t time_limit_ms = 0;
};

// clang-format off
const CaseRow kRows[] = {
    {"scalar_get",         kSetting, scalar_get,    "vexoGetDaytimeSleepDuration", 0},
    {"scalar_put",         kSetting, scalar_put,    "vexoSetDaytimeSleepDuration", 0},
    {"scalar_get_limited", kLimited, scalar_get,    "vexoGetDaytimeSleepDuration", 0, kBenchLimitMs},
    {"record16_record",    kRecord,  error_record,  "vexoGetLastError_record", 1},
    {"record16_object",    kRecord,  error_object,  "vexoGetLastError_view", 1},
    {"record260_record",   kRecord,  report_record, "vexoGetCustomerReportMechanism_record", 1},
    {"record260_object",   kRecord,  report_object, "vexoGetCustomerReportMechanism_view", 2},
    {"record904_record",   kRecord,  cycle_record,  "vexoGetLastCycle_record", 1},
    {"record904_object",   kRecord,  cycle_object,  "vexoGetLastCycle_view", 4},
    {"text_record",        kRecord,  text_record,   "vexoGetErrorStringByCode_buffer", 1},
    {"text_object",        kRecord,  text_object,   "vexoGetErrorStringByCode_text", 2},
    {"connect_disconnect", Group::Connection, connect_disconnect, nullptr, -1},
};
// clang-format on

Case resolve(const CaseRow& row) {
    // Starts out as a connect-and-close case, with VEXO_CONFIG_ID_COUNT standing for no item. The
    // values follow the order of Case's fields, so a field added there has to be added here in the
    // same place.
    Case c{row.name,
           row.group,
           row.library_call,
           Twin::ConnectClose,
           VEXO_CONFIG_ID_COUNT,
           VEXO_CONFIG_DIR_GET,
           0,
           0,
           0,
           row.allowed_allocations,
           row.time_limit_ms};
    if (row.operation == nullptr) return c;
    const vexo_test::Probe* operation = vexo_test::find_probe(row.operation);
    // Case keeps the payload in a uint32_t, so more than 4 bytes cannot be held. A misspelt
    // operation also ends the program here, on the first use of any case.
    if (operation == nullptr || operation->sent.size() > sizeof c.payload) {
        std::fprintf(stderr, "%s: no scalar operation %s in the table\n", row.name, row.operation);
        std::abort();
    }
    c.twin = Twin::RoundTrip;
    c.item = operation->item;
    c.direction = operation->direction;
    c.payload_length = static_cast<int32_t>(operation->sent.size());
    // With nothing to send, payload keeps the 0 set above.
    std::memcpy(&c.payload, operation->sent.data(), operation->sent.size());
    // The capacity covers the whole message, header included: an answer payload of 260 bytes needs
    // 272.
    c.capacity = static_cast<uint32_t>(
        vexo_test::message_size(static_cast<size_t>(operation->answer_payload())));
    return c;
}

const std::vector<Case>& cases() {
    // Built once, on the first call, and not changed afterwards, so the pointers that cases_begin
    // and find_case give out stay valid.
    static const std::vector<Case> resolved = [] {
        std::vector<Case> all;
        for (const CaseRow& row : kRows) all.push_back(resolve(row));
        return all;
    }();
    return resolved;
}

}  // namespace

const char* group_name(Group group) {
    switch (group) {
        case Group::Setting:
            return "setting";
        case Group::LimitedSetting:
            return "limited setting";
        case Group::RecordOrText:
            return "record/text";
        case Group::Connection:
            break;
    }
    // Reached by Group::Connection through its break, so the function returns a name on every
    // path.
    return "connection";
}

const Case* cases_begin() {
    return cases().data();
}
// Points one past the last case and must not be dereferenced.
const Case* cases_end() {
    return cases().data() + cases().size();
}

// The name must match exactly, upper and lower case included.
const Case* find_case(const char* name) {
    for (const Case& c : cases()) {
        if (std::strcmp(c.name, name) == 0) return &c;
    }
    return nullptr;
}

// The limit is set for both kinds of case, but only a round trip connects; connect_disconnect has
// to open the pipe itself.
bool library_setup(const Case& c) {
    AgentConnect::vexoSetExchangeTimeout(c.time_limit_ms);
    return c.twin != Twin::RoundTrip || AgentConnect::vexoConnect() == kOk;
}

void library_teardown(const Case& c) {
    // Pairs with the connect in library_setup. The other cases hold no connection, and an extra
    // disconnect would wrap the client count below 0.
    if (c.twin == Twin::RoundTrip) AgentConnect::vexoDisconnect();
    // Keeps one case's limit from carrying over to calls made after it.
    AgentConnect::vexoSetExchangeTimeout(0);
}

}  // namespace vexo_bench
