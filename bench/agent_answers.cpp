#include "bench/agent_answers.h"

#include <cstdio>
#include <cstring>

#include "bench/canned_answers.h"
#include "config_interface/catalogue.h"
#include "tests/support/wire.h"

namespace vexo_bench {

namespace {

// resize keeps the 12 header bytes already in place, so header has to run before this.
template <typename Record>
void put_record(Answer& answer, const Record& record) {
    answer.resize(12 + sizeof record);
    std::memcpy(answer.data() + 12, &record, sizeof record);
}

// Width comes from the array itself, so a text that is too long is cut and still ends in a NUL.
template <size_t Width>
void put_text(char (&field)[Width], const char* text) {
    std::snprintf(field, Width, "%s", text);
}

// The payload of a get for an item: realistic contents where a benchmark
// converts them, zeros elsewhere.
void fill_payload(Answer& answer, _Vexo_CONFIG_ID id) {
    switch (id) {
        case VEXO_CONFIG_ID_LAST_ERROR: {
            Vexo::_VEXO_ERROR_DATA record{};
            record.ErrorTimeStamp = 1700000000;
            record.ErrorCode = kErrorCode;
            put_record(answer, record);
            break;
        }
        case VEXO_CONFIG_ID_LAST_CYCLE: {
            Vexo::_VEXO_CYCLE_DATA record{};
            record.SleepTimeStamp = 1700000000;
            record.WakeTimeStamp = 1700003600;
            record.WakeDuration = 45;
            record.HasNetworkConnection = 1;
            record.BatteryLevel = 87;
            record.SessionId = {0x4f2c9a11, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, 8}};
            put_text(record.WakeRequestURI, kWakeRequestUri);
            put_text(record.RegistrationServerName, kRegistrationServer);
            put_text(record.KeepAliveServerName, kKeepAliveServer);
            put_record(answer, record);
            break;
        }
        case VEXO_CONFIG_ID_CUSTOMER_REPORT_METHOD: {
            Vexo::_VEXO_CUSTOMER_REPORT_METHOD record{};
            record.ReportMethod = 1;
            put_text(record.ReportMedia, kReportMedia);
            put_record(answer, record);
            break;
        }
        case VEXO_CONFIG_ID_ERROR_STRING:
            // No resize here: the size from the catalogue must hold the text and its terminator,
            // 42 units of 2 bytes or 84 in all. What follows stays zero.
            std::memcpy(answer.data() + 12, kText, sizeof kText);
            break;
        default:
            // Items with any other payload size keep the zeros that header put there.
            if (Vexo::detail::catalogue_entry(id).get_response == 4) {
                std::memcpy(answer.data() + 12, &kScalarValue, sizeof kScalarValue);
            }
    }
}

Answer header(int32_t id, uint32_t status, size_t payload) {
    Answer answer(vexo_test::message_size(payload), 0);
    const uint32_t fields[3] = {static_cast<uint32_t>(id), status, 0};
    std::memcpy(answer.data(), fields, sizeof fields);
    return answer;
}

}  // namespace

Answers make_answers() {
    Answers answers;
    for (int32_t i = 0; i < VEXO_CONFIG_ID_COUNT; ++i) {
        const auto id = static_cast<_Vexo_CONFIG_ID>(i);
        const auto& entry = Vexo::detail::catalogue_entry(id);
        answers.get[i] =
            header(i, Vexo::VEXO_CONFIG_STATUS_OK, static_cast<size_t>(entry.get_response));
        fill_payload(answers.get[i], id);
        answers.put[i] = header(i, Vexo::VEXO_CONFIG_STATUS_OK, 0);
    }
    // Its id is 0 whatever was asked; the library's exchange returns a status other than OK
    // without needing a matching id.
    answers.refused = header(0, Vexo::VEXO_CONFIG_STATUS_INVALID_PARAMETER, 0);
    return answers;
}

const Answer& answer_for(const Answers& answers, const unsigned char* request, size_t length) {
    // Anything shorter cannot hold a whole request header.
    if (length < 12) return answers.refused;
    int32_t fields[2];
    std::memcpy(fields, request, sizeof fields);
    // The id comes from the client and indexes the arrays below, so both ends are checked.
    if (fields[0] < 0 || fields[0] >= VEXO_CONFIG_ID_COUNT) return answers.refused;
    // A direction other than put is answered as a get.
    return fields[1] == VEXO_CONFIG_DIR_PUT ? answers.put[fields[0]] : answers.get[fields[0]];
}

bool stalls(const unsigned char* request, size_t length) {
    int32_t direction = 0;
    if (length >= 8) std::memcpy(&direction, request + 4, sizeof direction);
    return direction == kStallDirection;
}

}  // namespace vexo_bench
