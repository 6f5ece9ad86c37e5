#include "bench/cases.h"

#include <cstring>
#include <iterator>
#include <string>

#include "bench/canned_answers.h"

namespace vexo_bench {

namespace {

using Vexo::AgentConnect;

constexpr uint32_t kOk = Vexo::VEXO_CONFIG_STATUS_OK;
constexpr size_t kTextLength = std::size(kText) - 1;

bool scalar_get() {
    return AgentConnect::vexoGetDaytimeSleepDuration() == kScalarValue;
}
bool scalar_put() {
    return AgentConnect::vexoSetDaytimeSleepDuration(kScalarValue) == kOk;
}
bool error_record() {
    Vexo::_VEXO_ERROR_DATA record;
    return AgentConnect::vexoGetLastError(&record) == kOk && record.ErrorCode == kErrorCode;
}
bool error_object() {
    Vexo::VEXO_ERROR_DATA_CLR view;
    return AgentConnect::vexoGetLastError(&view) == kOk && view.ErrorCode == kErrorCode;
}
bool report_record() {
    Vexo::_VEXO_CUSTOMER_REPORT_METHOD record;
    return AgentConnect::vexoGetCustomerReportMechanism(&record) == kOk &&
           record.ReportMedia[0] == kReportMedia[0];
}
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
    static Vexo::WideChar buffer[2042];
    return AgentConnect::vexoGetErrorStringByCode(kErrorCode, buffer) == kOk &&
           buffer[kTextLength] == 0 && buffer[0] == kText[0];
}
bool text_object() {
    const std::string text =
        AgentConnect::vexoGetErrorStringByCode(static_cast<VEXO_ERROR_CODE>(kErrorCode));
    return text.size() == kTextLength;
}
bool connect_disconnect() {
    return AgentConnect::vexoConnect() == kOk && AgentConnect::vexoDisconnect() == kOk;
}

constexpr auto kGet = VEXO_CONFIG_DIR_GET;
constexpr auto kPut = VEXO_CONFIG_DIR_PUT;
constexpr auto kSetting = Family::Setting;
constexpr auto kRecord = Family::RecordOrText;

// name, family, library call, twin, item, direction, payload length, payload,
// receive capacity, allowed allocations
// clang-format off
const Case kCases[] = {
    {"scalar_get",         kSetting, scalar_get,    Twin::RoundTrip, VEXO_CONFIG_ID_DAYTIME_SLEEP_DURATION, kGet, 0, 0, 20, 0},
    {"scalar_put",         kSetting, scalar_put,    Twin::RoundTrip, VEXO_CONFIG_ID_DAYTIME_SLEEP_DURATION, kPut, 4, kScalarValue, 20, 0},
    {"record16_record",    kRecord,  error_record,  Twin::RoundTrip, VEXO_CONFIG_ID_LAST_ERROR,             kGet, 0, 0, 12 + 16, 1},
    {"record16_object",    kRecord,  error_object,  Twin::RoundTrip, VEXO_CONFIG_ID_LAST_ERROR,             kGet, 0, 0, 12 + 16, 1},
    {"record260_record",   kRecord,  report_record, Twin::RoundTrip, VEXO_CONFIG_ID_CUSTOMER_REPORT_METHOD, kGet, 0, 0, 12 + 260, 1},
    {"record260_object",   kRecord,  report_object, Twin::RoundTrip, VEXO_CONFIG_ID_CUSTOMER_REPORT_METHOD, kGet, 0, 0, 12 + 260, 2},
    {"record904_record",   kRecord,  cycle_record,  Twin::RoundTrip, VEXO_CONFIG_ID_LAST_CYCLE,             kGet, 0, 0, 12 + 904, 1},
    {"record904_object",   kRecord,  cycle_object,  Twin::RoundTrip, VEXO_CONFIG_ID_LAST_CYCLE,             kGet, 0, 0, 12 + 904, 4},
    {"text_record",        kRecord,  text_record,   Twin::RoundTrip, VEXO_CONFIG_ID_ERROR_STRING,           kGet, 4, kErrorCode, 12 + 4084, 1},
    {"text_object",        kRecord,  text_object,   Twin::RoundTrip, VEXO_CONFIG_ID_ERROR_STRING,           kGet, 4, kErrorCode, 12 + 4084, 2},
    {"connect_disconnect", Family::Connection, connect_disconnect, Twin::ConnectClose, VEXO_CONFIG_ID_COUNT, kGet, 0, 0, 0, -1},
};
// clang-format on

}  // namespace

const char* family_name(Family family) {
    switch (family) {
        case Family::Setting:
            return "setting";
        case Family::RecordOrText:
            return "record/text";
        case Family::Connection:
            break;
    }
    return "connection";
}

const Case* cases_begin() {
    return std::begin(kCases);
}
const Case* cases_end() {
    return std::end(kCases);
}

const Case* find_case(const char* name) {
    for (const Case& c : kCases) {
        if (std::strcmp(c.name, name) == 0) return &c;
    }
    return nullptr;
}

bool library_setup(const Case& c) {
    return c.twin != Twin::RoundTrip || AgentConnect::vexoConnect() == kOk;
}

void library_teardown(const Case& c) {
    if (c.twin == Twin::RoundTrip) AgentConnect::vexoDisconnect();
}

}  // namespace vexo_bench
