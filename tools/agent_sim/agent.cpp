/*
 * Answers the configuration requests of the Vexo agent from a state held in memory. Agent::respond
 * takes one raw message, checks its framing, item, configured refusal, direction and payload
 * length in that order, and calls the item's handler from a table indexed by item number. A GET
 * handler reads the state; a PUT handler changes a copy, which replaces the state only after the
 * handler has accepted the data and the optional persist callback has succeeded. The handlers
 * depend on those checks, and a compile-time comparison keeps their table in step with the
 * catalogue.
 */
#include "tools/agent_sim/agent.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>

#include "config_interface/catalogue.h"
#include "tools/agent_sim/texts.h"
#include "tools/common/names.h"
#include "tools/common/unicode.h"

namespace vexo_sim {

using namespace Vexo;
using Vexo::detail::kCatalogue;

static_assert(std::endian::native == std::endian::little,
              "the wire's numbers are little-endian and copied as they are");

namespace {

using Payload = std::span<const uint8_t>;

constexpr size_t kHeaderBytes = 12;
// The 12-byte header and 8 bytes of room for a payload. Shorter payloads still travel in a record
// of this size; longer ones follow the header directly.
constexpr size_t kRecordBytes = 20;
constexpr int32_t kInlineBytes = 8;

// What a request comes to before it is put into wire form. The payload stays empty unless a GET
// succeeds.
struct Answer {
    uint32_t status = VEXO_CONFIG_STATUS_OK;
    std::vector<uint8_t> payload;
};

// An answer without payload: a refusal, or the OK of a put.
Answer bare(uint32_t status) {
    return {status, {}};
}

// Copies the value's bytes as they lie in memory, so the type decides the length on the wire.
// Switches are kept as bool and passed as answer<uint32_t>, which widens them from one byte to
// four.
template <typename T>
Answer answer(const T& value) {
    Answer result;
    result.payload.resize(sizeof(T));
    std::memcpy(result.payload.data(), &value, sizeof(T));
    return result;
}

// Callers have checked the payload's length against the catalogue.
template <typename T>
T read(Payload payload) {
    // Copying avoids a misaligned read, since the payload lies at an offset inside the message.
    // Bytes that a shorter payload does not supply stay zero.
    T value{};
    std::memcpy(&value, payload.data(), std::min(sizeof(T), payload.size()));
    return value;
}

// Accepts 0 and 1 alone: a 2 is refused and leaves the field as it was.
uint32_t set_switch(bool& field, Payload payload) {
    const uint32_t value = read<uint32_t>(payload);
    if (value > 1) return VEXO_CONFIG_STATUS_INVALID_DATA;
    field = value == 1;
    return VEXO_CONFIG_STATUS_OK;
}

uint32_t set_sleep(uint32_t& field, Payload payload) {
    const uint32_t value = read<uint32_t>(payload);
    // The limits live in valid_sleep, which the night and weekend records use too, so a duration
    // is judged alike whichever item carries it.
    if (!valid_sleep(value)) return VEXO_CONFIG_STATUS_INVALID_DATA;
    field = value;
    return VEXO_CONFIG_STATUS_OK;
}

uint32_t set_minutes(uint32_t& field, Payload payload) {
    const uint32_t value = read<uint32_t>(payload);
    if (!valid_minutes(value)) return VEXO_CONFIG_STATUS_INVALID_DATA;
    field = value;
    return VEXO_CONFIG_STATUS_OK;
}

// The index-th newest error whose code lies in [low, high].
Answer error_entry(const AgentState& state, int32_t low, int32_t high, size_t index) {
    size_t seen = 0;
    for (const _VEXO_ERROR_DATA& entry : state.errors) {
        // The order of the conditions matters: seen goes up only for an entry whose code is in the
        // range. For index 1 and entries in, out and in the range, the first raises seen to 1, the
        // second is passed over and the third is returned. The list has to hold the newest error
        // first.
        if (entry.ErrorCode < low || entry.ErrorCode > high || seen++ != index) continue;
        return answer(entry);
    }
    return bare(VEXO_CONFIG_STATUS_NO_MORE_DATA);
}

// Both ends of a range are included, so this one lets any code through. The arrays stand at
// namespace scope because get_error takes them by reference as template arguments.
constexpr int32_t kAnyError[2] = {INT32_MIN, INT32_MAX};
constexpr int32_t kPeriodicWakeErrors[2] = {PW_ERROR_PERIODIC_WAKE_NOT_ENABLED,
                                            PW_ERROR_LAST_ERROR_CODE};
constexpr int32_t kNetDetectErrors[2] = {ND_ERROR_INTIALIZATION_FAILED, ND_ERROR_LAST_ERROR_CODE};
constexpr int32_t kRemoteWakeErrors[2] = {RW_ERROR_INITIALIZATION_FAILED, RW_ERROR_LAST_ERROR_CODE};

// Range and position are template arguments, so that each combination is a plain function that
// fits the table's Getter type.
template <const int32_t (&Range)[2], size_t Index>
Answer get_error(const AgentState& state, Payload) {
    return error_entry(state, Range[0], Range[1], Index);
}

template <size_t Index>
Answer get_cycle(const AgentState& state, Payload) {
    // With a single cycle recorded, index 0 is answered and index 1 gets NO_MORE_DATA.
    if (state.cycles.size() <= Index) return bare(VEXO_CONFIG_STATUS_NO_MORE_DATA);
    return answer(state.cycles[Index]);
}

// The text in UTF-16 with its NUL, in the fixed 4084-byte payload.
template <TextKind Kind, VEXO_CONFIG_STATUS Unknown>
Answer get_text(const AgentState&, Payload payload) {
    const std::optional<std::string_view> text = agent_text(Kind, read<int32_t>(payload));
    // The status for an unknown number depends on the item: INVALID_ERROR_CODE for error texts,
    // INVALID_DATA for state and reason names.
    if (!text) return bare(Unknown);
    const std::u16string wide = vexo_tools::utf8_to_utf16(*text);
    Answer result;
    result.payload.assign(detail::kTextBytes, 0);
    // Leaves room for the NUL: 4084 bytes are 2042 units, so at most 2041 are copied. The payload
    // was filled with zeros, which supplies the NUL and the rest.
    const size_t units = std::min(wide.size(), detail::kTextBytes / sizeof(char16_t) - 1);
    std::memcpy(result.payload.data(), wide.data(), units * sizeof(char16_t));
    return result;
}

// Cuts the text to Width - 1 characters, so a field of 16 holds at most 15 and its NUL. Clearing
// the field first keeps leftover bytes out of the reply.
template <size_t Width>
void copy_text(char (&field)[Width], const std::string& text) {
    std::memset(field, 0, Width);
    std::memcpy(field, text.data(), std::min(text.size(), Width - 1));
}

using Getter = Answer (*)(const AgentState&, Payload);
using Putter = uint32_t (*)(AgentState&, Payload, int64_t now);

// One row of the dispatch table. The id repeats the row's index, so that the compile-time check
// can prove the order.
struct ItemHandlers {
    int32_t id;
    Getter get;  // nullptr: the item has no GET
    Putter put;  // nullptr: the item has no PUT
};

// clang-format off
constexpr std::array<ItemHandlers, VEXO_CONFIG_ID_COUNT> kItemHandlers = {{
    {0, nullptr, nullptr},
    {VEXO_CONFIG_ID_RESTORE_DEFAULTS, nullptr,
     [](AgentState& s, Payload, int64_t) { s.settings = Settings{}; return uint32_t{VEXO_CONFIG_STATUS_OK}; }},
    {VEXO_CONFIG_ID_ENABLE_STATE,
     [](const AgentState& s, Payload) { return answer<uint32_t>(s.settings.enabled); },
     [](AgentState& s, Payload p, int64_t) { return set_switch(s.settings.enabled, p); }},
    {VEXO_CONFIG_ID_DAYTIME_SLEEP_DURATION,
     [](const AgentState& s, Payload) { return answer(s.settings.daytime_sleep_seconds); },
     [](AgentState& s, Payload p, int64_t) { return set_sleep(s.settings.daytime_sleep_seconds, p); }},
    {VEXO_CONFIG_ID_NIGHTTIME_SLEEP_DURATION,
     [](const AgentState& s, Payload) { return answer(s.settings.nighttime_sleep_seconds); },
     [](AgentState& s, Payload p, int64_t) { return set_sleep(s.settings.nighttime_sleep_seconds, p); }},
    {VEXO_CONFIG_ID_DUSK_MINUTES,
     [](const AgentState& s, Payload) { return answer(s.settings.dusk_minutes); },
     [](AgentState& s, Payload p, int64_t) { return set_minutes(s.settings.dusk_minutes, p); }},
    {VEXO_CONFIG_ID_DAWN_MINUTES,
     [](const AgentState& s, Payload) { return answer(s.settings.dawn_minutes); },
     [](AgentState& s, Payload p, int64_t) { return set_minutes(s.settings.dawn_minutes, p); }},
    {7, nullptr, nullptr},
    {8, nullptr, nullptr},
    {VEXO_CONFIG_ID_NUMBER_OF_CYCLES,
     [](const AgentState& s, Payload) { return answer(s.cycle_count); }, nullptr},
    {VEXO_CONFIG_ID_REMOTE_WAKE_STATE,
     [](const AgentState& s, Payload) { return answer<uint32_t>(s.settings.remote_wake); },
     [](AgentState& s, Payload p, int64_t) { return set_switch(s.settings.remote_wake, p); }},
    {VEXO_CONFIG_ID_BIOS_OR_DISK_PASSWORD_STATE,
     [](const AgentState& s, Payload) { return answer<uint32_t>(s.settings.bios_or_disk_password); },
     [](AgentState& s, Payload p, int64_t) { return set_switch(s.settings.bios_or_disk_password, p); }},
    {VEXO_CONFIG_ID_PLATFORM_RW_ON_S4_CAPABILITY,
     [](const AgentState& s, Payload) { return answer(s.platform.remote_wake_on_s4_capability); }, nullptr},
    {VEXO_CONFIG_ID_FEATURE_AVAILABILITY,
     [](const AgentState& s, Payload) { return answer(feature_availability(s)); }, nullptr},
    {VEXO_CONFIG_ID_FEATURE_CAPABILITY,
     [](const AgentState& s, Payload) { return answer(s.platform.feature_capability); }, nullptr},
    {VEXO_CONFIG_ID_OUTLOOK_UPDATE_STATUS, nullptr,
     [](AgentState& s, Payload p, int64_t) {
         const auto record = read<_Vexo_OUTLOOK_UPDATE_DATA>(p);
         // The record is judged whole before anything is stored: both flags have to be 0 or 1, and
         // 3 unread mails out of 2 are refused.
         if (record.OutlookOnline > 1 || record.VPNUsed > 1 ||
             record.TotalUnreadEmails > record.TotalEmails) {
             return uint32_t{VEXO_CONFIG_STATUS_INVALID_DATA};
         }
         s.mail_status = MailStatus{record.TotalEmails, record.TotalUnreadEmails, record.EmailReceived,
                                    record.EmailSent, record.OutlookOnline == 1, record.VPNUsed == 1};
         return uint32_t{VEXO_CONFIG_STATUS_OK};
     }},
    {VEXO_CONFIG_ID_EXTERNAL_ERROR_CODE, nullptr,
     [](AgentState& s, Payload p, int64_t now) {
         const int32_t code = read<int32_t>(p);
         // Only codes that have a name in the table are recorded, so a caller cannot put an
         // unknown number into the error list.
         if (!vexo_tools::name_of(vexo_tools::kErrorCodeNames, code)) {
             return uint32_t{VEXO_CONFIG_STATUS_INVALID_ERROR_CODE};
         }
         // Works on the copy that respond passes in, so the new error is lost again if the state
         // cannot be persisted.
         record_error(s, code, now);
         return uint32_t{VEXO_CONFIG_STATUS_OK};
     }},
    {VEXO_CONFIG_ID_NUMBER_OF_ERRORS,
     [](const AgentState& s, Payload) { return answer(s.error_count); }, nullptr},
    {VEXO_CONFIG_ID_ERROR_STRING,
     get_text<TextKind::ErrorCode, VEXO_CONFIG_STATUS_INVALID_ERROR_CODE>, nullptr},
    {VEXO_CONFIG_ID_LAST_ERROR, get_error<kAnyError, 0>, nullptr},
    {VEXO_CONFIG_ID_PREVIOUS_ERROR, get_error<kAnyError, 1>, nullptr},
    {VEXO_CONFIG_ID_LAST_ND_ERROR, get_error<kNetDetectErrors, 0>, nullptr},
    {VEXO_CONFIG_ID_PREVIOUS_ND_ERROR, get_error<kNetDetectErrors, 1>, nullptr},
    {VEXO_CONFIG_ID_LAST_RW_ERROR, get_error<kRemoteWakeErrors, 0>, nullptr},
    {VEXO_CONFIG_ID_PREVIOUS_RW_ERROR, get_error<kRemoteWakeErrors, 1>, nullptr},
    {VEXO_CONFIG_ID_LAST_PW_ERROR, get_error<kPeriodicWakeErrors, 0>, nullptr},
    {VEXO_CONFIG_ID_PREVIOUS_PW_ERROR, get_error<kPeriodicWakeErrors, 1>, nullptr},
    {VEXO_CONFIG_ID_LAST_CYCLE, get_cycle<0>, nullptr},
    {VEXO_CONFIG_ID_PREVIOUS_CYCLE, get_cycle<1>, nullptr},
    {VEXO_CONFIG_ID_ENTERPRISE_MODE,
     [](const AgentState& s, Payload) { return answer<uint32_t>(s.settings.enterprise_mode); },
     [](AgentState& s, Payload p, int64_t) { return set_switch(s.settings.enterprise_mode, p); }},
    {VEXO_CONFIG_ID_OUTLOOK_CONNECT_TIME,
     [](const AgentState& s, Payload) { return answer(s.platform.outlook_connect_seconds); }, nullptr},
    {VEXO_CONFIG_ID_ISV_APP_SYNC_START, nullptr,
     [](AgentState& s, Payload, int64_t) { s.isv_sync_active = true; return uint32_t{VEXO_CONFIG_STATUS_OK}; }},
    {VEXO_CONFIG_ID_ISV_APP_SYNC_DONE, nullptr,
     [](AgentState& s, Payload, int64_t) { s.isv_sync_active = false; return uint32_t{VEXO_CONFIG_STATUS_OK}; }},
    {VEXO_CONFIG_ID_CUSTOMER_REPORT_METHOD,
     [](const AgentState& s, Payload) {
         _VEXO_CUSTOMER_REPORT_METHOD record{};
         record.ReportMethod = s.platform.report_method;
         copy_text(record.ReportMedia, s.platform.report_media);
         return answer(record);
     }, nullptr},
    {VEXO_CONFIG_ID_ISV_APP_LAUNCH_CONDITION,
     [](const AgentState& s, Payload) { return answer(s.platform.isv_launch_condition); }, nullptr},
    {VEXO_CONFIG_ID_STATE_NAME_STRING, get_text<TextKind::State, VEXO_CONFIG_STATUS_INVALID_DATA>, nullptr},
    {VEXO_CONFIG_ID_SUSPEND_REASON_NAME_STRING,
     get_text<TextKind::SuspendReason, VEXO_CONFIG_STATUS_INVALID_DATA>, nullptr},
    {VEXO_CONFIG_ID_WAKE_REASON_NAME_STRING,
     get_text<TextKind::WakeReason, VEXO_CONFIG_STATUS_INVALID_DATA>, nullptr},
    {VEXO_CONFIG_ID_HIBERNATE_OPTION,
     [](const AgentState& s, Payload) { return answer<uint32_t>(s.settings.hibernate_disabled); },
     [](AgentState& s, Payload p, int64_t) { return set_switch(s.settings.hibernate_disabled, p); }},
    {VEXO_CONFIG_ID_CHECK_UPDATE_STATE,
     [](const AgentState& s, Payload) { return answer(s.platform.check_update_state); }, nullptr},
    {VEXO_CONFIG_ID_NIGHTTIME_MODE,
     [](const AgentState& s, Payload) {
         _VEXO_NIGHTTIME_MODE record{};
         record.EnableState = s.settings.nighttime_mode;
         // The sleep time and the dusk and dawn minutes are the same settings that the single
         // items read and write. A change through either way shows in the other; the mode's own
         // switch is reached through this record alone.
         record.SleepDuration = s.settings.nighttime_sleep_seconds;
         record.DuskMinutes = s.settings.dusk_minutes;
         record.DawnMinutes = s.settings.dawn_minutes;
         return answer(record);
     },
     [](AgentState& s, Payload p, int64_t) {
         const auto record = read<_VEXO_NIGHTTIME_MODE>(p);
         // The fields are checked together before the first one is assigned, so a record with one
         // bad value changes nothing.
         if (record.EnableState > 1 || !valid_sleep(record.SleepDuration) ||
             !valid_minutes(record.DuskMinutes) || !valid_minutes(record.DawnMinutes)) {
             return uint32_t{VEXO_CONFIG_STATUS_INVALID_DATA};
         }
         s.settings.nighttime_mode = record.EnableState == 1;
         s.settings.nighttime_sleep_seconds = record.SleepDuration;
         s.settings.dusk_minutes = record.DuskMinutes;
         s.settings.dawn_minutes = record.DawnMinutes;
         return uint32_t{VEXO_CONFIG_STATUS_OK};
     }},
    {VEXO_CONFIG_ID_WEEKEND_MODE,
     [](const AgentState& s, Payload) {
         _VEXO_WEEKEND_MODE record{};
         record.EnableState = s.settings.weekend_mode;
         record.DaysSelected = s.settings.weekend_days;
         // The weekend has a sleep time of its own, separate from the daytime and nighttime
         // settings.
         record.SleepDuration = s.settings.weekend_sleep_seconds;
         return answer(record);
     },
     [](AgentState& s, Payload p, int64_t) {
         const auto record = read<_VEXO_WEEKEND_MODE>(p);
         // Same rule as for the night record: one bad field refuses the whole record.
         if (record.EnableState > 1 || !valid_days(record.DaysSelected) ||
             !valid_sleep(record.SleepDuration)) {
             return uint32_t{VEXO_CONFIG_STATUS_INVALID_DATA};
         }
         s.settings.weekend_mode = record.EnableState == 1;
         s.settings.weekend_days = record.DaysSelected;
         s.settings.weekend_sleep_seconds = record.SleepDuration;
         return uint32_t{VEXO_CONFIG_STATUS_OK};
     }},
    {VEXO_CONFIG_ID_SOFTWARE_UPDATE_STATUS,
     [](const AgentState& s, Payload) { return answer(s.software_update.status); }, nullptr},
    {VEXO_CONFIG_ID_SOFTWARE_UPDATE_DETAIL,
     [](const AgentState& s, Payload) {
         _VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE record{};
         // Without an update there are no details to give. An ignored update still has its version
         // and address, so it is answered.
         if (s.software_update.status == SoftwareUpdate::kNone) {
             return bare(VEXO_CONFIG_STATUS_NO_MORE_DATA);
         }
         copy_text(record.VersionString, s.software_update.version);
         copy_text(record.DownloadUrl, s.software_update.url);
         return answer(record);
     }, nullptr},
    {VEXO_CONFIG_ID_IGNORE_SOFTWARE_UPDATE, nullptr,
     [](AgentState& s, Payload, int64_t) {
         if (s.software_update.status == SoftwareUpdate::kNone) {
             return uint32_t{VEXO_CONFIG_STATUS_NO_MORE_DATA};
         }
         // Changes the status and keeps the update's texts. Ignoring the same update again is
         // accepted as well, because its status is no longer kNone.
         s.software_update.status = SoftwareUpdate::kIgnored;
         return uint32_t{VEXO_CONFIG_STATUS_OK};
     }},
    {VEXO_CONFIG_ID_HIBERNATE_TIMEOUT_VALUE,
     [](const AgentState& s, Payload) { return answer(s.platform.hibernate_timeout_seconds); }, nullptr},
    {VEXO_CONFIG_ID_WAKE_FROM_S4_SUPPORTED,
     [](const AgentState& s, Payload) { return answer(s.platform.wake_from_s4_supported); }, nullptr},
}};
// clang-format on

// One row per item, in order, with a GET or PUT exactly where the catalogue has one.
constexpr bool handlers_match_catalogue() {
    for (size_t i = 0; i < kItemHandlers.size(); ++i) {
        const auto& row = kItemHandlers[i];
        const auto& entry = kCatalogue[i];
        // respond indexes the table with the item number, so a row out of place would quietly
        // serve another item's request.
        if (row.id != static_cast<int32_t>(i)) return false;
        // Compares two truth values, so both a missing handler and a surplus one are found.
        // respond calls the pointer without a null check and relies on this.
        if ((row.get != nullptr) != ((entry.directions & detail::kGet) != 0)) return false;
        if ((row.put != nullptr) != ((entry.directions & detail::kPut) != 0)) return false;
    }
    return true;
}
// A new catalogue item without its matching row stops the build here instead of failing at run
// time.
static_assert(handlers_match_catalogue());

std::vector<uint8_t> response_message(int32_t id, const Answer& answer) {
    // At least a full record, filled with zeros: an empty payload gives 20 bytes, 4 bytes also 20
    // with the last four zero, and 16 bytes give 28.
    std::vector<uint8_t> message(std::max(kRecordBytes, kHeaderBytes + answer.payload.size()), 0);
    // The request's direction gives way to the status. The third field is 0 and does not carry the
    // payload's length.
    const uint32_t header[3] = {static_cast<uint32_t>(id), answer.status, 0};
    std::memcpy(message.data(), header, sizeof header);
    if (!answer.payload.empty()) {
        std::memcpy(message.data() + kHeaderBytes, answer.payload.data(), answer.payload.size());
    }
    return message;
}

std::string item_text(int32_t id) {
    // Called before respond has checked the item, so any number may arrive. The range is tested
    // first to keep the index inside the catalogue, and items without a name are shown by number.
    if (id > 0 && id < VEXO_CONFIG_ID_COUNT && kCatalogue[id].name != nullptr) {
        return std::string(kCatalogue[id].name) + " (" + std::to_string(id) + ")";
    }
    return "item " + std::to_string(id);
}

std::string direction_text(int32_t direction) {
    if (direction == VEXO_CONFIG_DIR_GET) return "GET";
    if (direction == VEXO_CONFIG_DIR_PUT) return "PUT";
    return "direction " + std::to_string(direction);
}

}  // namespace

Agent::Agent(AgentState state, Options options)
    : state_(std::move(state)), options_(std::move(options)) {}

// The message stays the caller's and is read only during the call. With truncated set, more bytes
// had arrived than length tells, and the request is refused whatever its header says. A refusal is
// a reply like any other, so the result is never empty.
std::vector<uint8_t> Agent::respond(const uint8_t* message, size_t length, bool truncated) {
    // Whole header fields only; the answer echoes item 0 when not even the
    // item arrived.
    int32_t header[3] = {0, 0, 0};
    // Rounds down to whole 4-byte fields: 7 bytes fill the item alone, 3 bytes fill nothing, and
    // longer messages stop at the header's 12.
    std::memcpy(header, message, std::min(length, sizeof header) / 4 * 4);
    const int32_t id = header[0];
    const int32_t direction = header[1];
    const int32_t data_length = header[2];

    // The reply lambda below holds this by reference, so text added later still appears in the log
    // line.
    std::string request;
    const auto reply = [&](const Answer& answer) {
        if (options_.log) {
            options_.log(request + " -> " + vexo_tools::status_text(answer.status));
        }
        return response_message(id, answer);
    };

    // The framing: a 20-byte record for payloads up to 8 bytes, else the
    // header and the payload.
    const bool framed =
        !truncated && length >= kRecordBytes && data_length >= 0 &&
        length == (data_length <= kInlineBytes ? kRecordBytes
                                               : kHeaderBytes + static_cast<size_t>(data_length));
    // A request for 4 bytes has to be 20 bytes long and one for 16 has to be 28. Any other length
    // is refused before the payload is touched, since data_length cannot be relied on until it
    // agrees with what arrived.
    if (!framed) {
        request =
            "malformed request of " + std::to_string(length) + (truncated ? "+" : "") + " bytes";
        return reply(bare(VEXO_CONFIG_STATUS_INVALID_DATA));
    }
    // A view into the caller's message, not a copy. The framing check has made sure that
    // data_length bytes follow the header.
    const Payload payload(message + kHeaderBytes, static_cast<size_t>(data_length));
    request = direction_text(direction) + " " + item_text(id);
    if (data_length == 4) request += " value " + std::to_string(read<int32_t>(payload));

    // The range has to be tested before the catalogue is indexed. Numbers inside the range that
    // have no direction are gaps and count as unknown items.
    if (id <= 0 || id >= VEXO_CONFIG_ID_COUNT ||
        kCatalogue[id].directions == detail::kNoDirection) {
        return reply(bare(VEXO_CONFIG_STATUS_INVALID_ID));
    }
    // Configured refusals come before the direction and length checks, so such an item gives its
    // set status even to a request that is wrong in other ways.
    if (const auto refused = options_.refused.find(id); refused != options_.refused.end()) {
        request += " (refused)";
        return reply(bare(refused->second));
    }
    const detail::CatalogueEntry& entry = kCatalogue[id];
    const bool get = direction == VEXO_CONFIG_DIR_GET && (entry.directions & detail::kGet);
    const bool put = direction == VEXO_CONFIG_DIR_PUT && (entry.directions & detail::kPut);
    // A known item asked in a direction it does not have. This also catches direction values that
    // are neither GET nor PUT.
    if (!get && !put) return reply(bare(VEXO_CONFIG_STATUS_INVALID_PARAMETER));
    // The length has to match exactly. A GET can have a payload too: the text items take the
    // number to be looked up. The handlers read their payload without checking its size again.
    if (data_length != (get ? entry.get_request : entry.put_request)) {
        return reply(bare(VEXO_CONFIG_STATUS_INVALID_DATA));
    }

    if (get) return reply(kItemHandlers[id].get(state_, payload));

    // Handlers change this copy, so whatever a refused or unsaved PUT did to it is dropped and
    // state_ stays as it was.
    AgentState next = state_;
    // Without a clock the time is 0; of the handlers, only the one that records an external error
    // uses it.
    const int64_t now = options_.clock ? options_.clock() : 0;
    uint32_t status = kItemHandlers[id].put(next, payload, now);
    if (status == VEXO_CONFIG_STATUS_OK) {
        // Persisting comes before the state is replaced. If it fails, the caller gets
        // UNABLE_TO_UPDATE_REGISTRY and later GETs still show the old values. A PUT that its
        // handler refused is not persisted at all.
        if (options_.persist && !options_.persist(next)) {
            status = VEXO_CONFIG_STATUS_UNABLE_TO_UPDATE_REGISTRY;
        } else {
            state_ = std::move(next);
        }
    }
    return reply(bare(status));
}

}  // namespace vexo_sim
