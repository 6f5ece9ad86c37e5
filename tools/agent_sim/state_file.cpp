/*
 * Turns an agent's state into JSON text and back, and loads and saves that text as a file. One
 * visit_fields overload per part of the state names its keys and ranges; Writer and Reader are the
 * visitors that walk these lists, recursing through nested parts, lists and optionals. Loading
 * reads the bytes, decodes them to text, parses them, upgrades the previous format and then lays
 * the fields found over a copy of the caller's defaults. Input that breaks a rule ends in a
 * StateFileError that says what is wrong, so a caller never receives a half-read state.
 */
#include "tools/agent_sim/state_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <type_traits>

#include "tools/common/json_nesting.h"
#include "tools/common/read_file.h"
#include "tools/common/record_visit.h"
#include "tools/common/replace_file.h"
#include "tools/common/unicode.h"

namespace vexo_sim {

using Json = nlohmann::ordered_json;
using Vexo::_VEXO_CYCLE_DATA;
using Vexo::_VEXO_ERROR_DATA;

namespace {

// The values a number may take, or the longest a text may be.
struct Limits {
    // Both ends are inclusive. For a text only max is checked, in bytes.
    int64_t min;
    int64_t max;
};

constexpr Limits kSleep{kMinSleepSeconds, kMaxSleepSeconds};
constexpr Limits kMinutes{0, kMinutesPerDay - 1};
constexpr Limits kDays{0, kAllWeekdays};
constexpr Limits kUpdateStatuses{SoftwareUpdate::kNone, SoftwareUpdate::kIgnored};
constexpr Limits kText255{0, 255};
constexpr Limits kText31{0, 31};

// Needs a T whose values fit int64_t: the maximum of uint64_t would turn into -1 here.
template <typename T>
constexpr Limits full_range() {
    return {static_cast<int64_t>(std::numeric_limits<T>::min()),
            static_cast<int64_t>(std::numeric_limits<T>::max())};
}

// The fields of each part of the state, one list for writing and reading:
// visit(key, field[, limits]).
template <typename S, typename Visit>
void visit_fields(S& s, Visit&& visit) requires std::is_same_v<std::remove_const_t<S>, Settings> {
    visit("enabled", s.enabled);
    visit("daytime_sleep_seconds", s.daytime_sleep_seconds, kSleep);
    visit("nighttime_sleep_seconds", s.nighttime_sleep_seconds, kSleep);
    visit("dusk_minutes", s.dusk_minutes, kMinutes);
    visit("dawn_minutes", s.dawn_minutes, kMinutes);
    visit("nighttime_mode", s.nighttime_mode);
    visit("remote_wake", s.remote_wake);
    visit("bios_or_disk_password", s.bios_or_disk_password);
    visit("enterprise_mode", s.enterprise_mode);
    visit("hibernate_disabled", s.hibernate_disabled);
    visit("weekend_mode", s.weekend_mode);
    visit("weekend_days", s.weekend_days, kDays);
    visit("weekend_sleep_seconds", s.weekend_sleep_seconds, kSleep);
}

// The requires clause compares S without its const, so the same list serves Writer, which visits a
// const part, and Reader, which fills a mutable one.
template <typename S, typename Visit>
void visit_fields(S& p,
                  Visit&& visit) requires std::is_same_v<std::remove_const_t<S>, PlatformFacts> {
    // The platform's facts may be anything the wire carries, so that the
    // agent can play one that reports what no member names.
    visit("feature_capability", p.feature_capability);
    visit("remote_wake_on_s4_capability", p.remote_wake_on_s4_capability);
    visit("wake_from_s4_supported", p.wake_from_s4_supported);
    visit("hibernate_timeout_seconds", p.hibernate_timeout_seconds);
    visit("outlook_connect_seconds", p.outlook_connect_seconds);
    visit("isv_launch_condition", p.isv_launch_condition);
    visit("check_update_state", p.check_update_state);
    visit("report_method", p.report_method);
    visit("report_media", p.report_media, kText255);
}

template <typename S, typename Visit>
void visit_fields(S& u,
                  Visit&& visit) requires std::is_same_v<std::remove_const_t<S>, SoftwareUpdate> {
    visit("status", u.status, kUpdateStatuses);
    visit("version", u.version, kText31);
    visit("url", u.url, kText255);
}

// No limits are given, so each number is bounded by its field's type alone. That unread does not
// exceed total concerns two keys at once and is checked in state_from_json.
template <typename S, typename Visit>
void visit_fields(S& m, Visit&& visit) requires std::is_same_v<std::remove_const_t<S>, MailStatus> {
    visit("total", m.total);
    visit("unread", m.unread);
    visit("received", m.received);
    visit("sent", m.sent);
    visit("online", m.online);
    visit("vpn", m.vpn);
}

// The cycle record's fields under their names, then the 32-bit field after
// the last named one, the keep-alive rate, as the view names it.
template <typename S, typename Visit>
void visit_fields(S& cycle,
                  Visit&& visit) requires std::is_same_v<std::remove_const_t<S>, _VEXO_CYCLE_DATA> {
    vexo_tools::for_each_field(cycle, visit);
    int32_t rate = 0;
    std::memcpy(&rate, cycle.Reserved1, sizeof rate);
    visit("KARate", rate);
    if constexpr (!std::is_const_v<S>) std::memcpy(cycle.Reserved1, &rate, sizeof rate);
}

// The keys are the names for_each_field passes on; upgrade_previous_format must produce the same
// ones.
template <typename S, typename Visit>
void visit_fields(S& error,
                  Visit&& visit) requires std::is_same_v<std::remove_const_t<S>, _VEXO_ERROR_DATA> {
    vexo_tools::for_each_field(error, visit);
}

// "format" is not in this list: state_to_value writes it and state_from_json checks it, each
// outside the visit.
template <typename S, typename Visit>
void visit_fields(S& state,
                  Visit&& visit) requires std::is_same_v<std::remove_const_t<S>, AgentState> {
    visit("settings", state.settings);
    visit("platform", state.platform);
    visit("cycle_count", state.cycle_count);
    visit("cycles", state.cycles);
    visit("error_count", state.error_count);
    visit("errors", state.errors);
    visit("software_update", state.software_update);
    visit("isv_sync_active", state.isv_sync_active);
    visit("mail_status", state.mail_status);
}

// A type with fields of its own, visited as a JSON object. Vectors and optionals would match too,
// so the code that uses this must test for them first.
template <typename T>
constexpr bool kIsPart =
    std::is_class_v<T> && !std::is_same_v<T, std::string> && !std::is_same_v<T, Vexo::Guid>;

template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Writes each field into a JSON object.
struct Writer {
    Json& out;

    // The limits are taken only so that both forms of visit compile; ranges are checked on
    // reading, not here.
    template <typename T>
    void operator()(const char* key, const T& value, Limits = {}) const {
        out[key] = to_json(value);
    }

    // The order of the branches matters: optionals and vectors would otherwise count as parts, and
    // a uint8_t would fall through to the last branch and come out as a number.
    template <typename T>
    static Json to_json(const T& value) {
        if constexpr (IsOptional<T>::value) {
            // An empty optional is written as null, not left out: on reading, null empties the
            // field, while a missing key would keep the default.
            return value ? to_json(*value) : Json(nullptr);
        } else if constexpr (IsVector<T>::value) {
            Json list = Json::array();
            for (const auto& entry : value) list.push_back(to_json(entry));
            return list;
        } else if constexpr (std::is_same_v<T, uint8_t>) {
            // Any non-zero byte becomes true and reads back as 1, so a 2 does not survive the
            // round trip.
            return value != 0;  // a record's boolean
        } else if constexpr (std::is_array_v<T>) {
            // strnlen stops at the end of the array, so a text that fills it without a terminator
            // is not overrun.
            return std::string(value, strnlen(value, sizeof value));  // a record's text
        } else if constexpr (std::is_same_v<T, Vexo::Guid>) {
            return Vexo::to_string(value);
        } else if constexpr (kIsPart<T>) {
            Json part = Json::object();
            visit_fields(value, Writer{part});
            return part;
        } else {
            return value;
        }
    }
};

// Accepts the form with hyphens and no braces: 32 digits and four hyphens make 36 characters. The
// guid is touched only on success.
bool parse_guid(const std::string& text, Vexo::Guid& guid) {
    unsigned d1, d2, d3, b[8];
    char end;
    // The widths only cap each group, so the length is checked as well. Eleven conversions are the
    // three leading groups and eight bytes; a character left over would fill `end` and make it
    // twelve.
    if (text.size() != 36 ||
        std::sscanf(text.c_str(), "%8x-%4x-%4x-%2x%2x-%2x%2x%2x%2x%2x%2x%c", &d1, &d2, &d3, &b[0],
                    &b[1], &b[2], &b[3], &b[4], &b[5], &b[6], &b[7], &end) != 11) {
        return false;
    }
    guid.Data1 = d1;
    guid.Data2 = static_cast<uint16_t>(d2);
    guid.Data3 = static_cast<uint16_t>(d3);
    // The bytes keep the order of the text: a GUID ending in 9d21-6f0e8814022a gives 9d, 21, 6f,
    // 0e, 88, 14, 02, 2a.
    for (int i = 0; i < 8; ++i) guid.Data4[i] = static_cast<uint8_t>(b[i]);
    return true;
}

// Reads each field present from a JSON object, checking its type and range
// and naming its key; a key it does not know is an error too.
struct Reader {
    const Json& in;
    std::string where;  // "settings.", "cycles[0]."
    // Collects each key the visit asks for, present or not, so that the caller can tell afterwards
    // which keys of the object nobody asked for.
    std::set<std::string>* known;

    // A missing key leaves the value as it was. With {"settings": {"enabled": false}} every other
    // setting therefore keeps its default.
    template <typename T>
    void operator()(const char* key, T& value, Limits limits = {INT64_MIN, INT64_MAX}) const {
        if (known) known->insert(key);
        if (!in.contains(key)) return;
        read(in.at(key), where + key, value, limits);
    }

    [[noreturn]] static void wrong(const std::string& path, const Json& value,
                                   const std::string& expected) {
        throw StateFileError(path + ": must be " + expected + ", not " + value.dump());
    }

    // Values are read before unknown keys are looked for, so a bad value is reported first. Each
    // object has its own key set: a key known in one part is still unknown in another.
    static void read_part(const Json& value, const std::string& path, auto& part) {
        if (!value.is_object()) wrong(path, value, "an object");
        std::set<std::string> keys;
        visit_fields(part, Reader{value, path + ".", &keys});
        for (const auto& [key, ignored] : value.items()) {
            if (!keys.count(key)) throw StateFileError("unknown key " + path + "." + key);
        }
    }

    // A throw can leave the target partly filled; state_from_json reads into its own copy, which
    // is then dropped.
    template <typename T>
    static void read(const Json& value, const std::string& path, T& target, Limits limits) {
        if constexpr (IsOptional<T>::value) {
            if (value.is_null()) {
                target.reset();
            } else {
                // Starts from a fresh value, not from what the optional held: keys missing inside
                // it take the type's initial values, not the caller's defaults.
                typename T::value_type part{};
                read(value, path, part, limits);
                target = part;
            }
        } else if constexpr (IsVector<T>::value) {
            if (!value.is_array()) wrong(path, value, "a list");
            if (value.size() > kHistoryLength) {
                throw StateFileError(path + ": holds more than " + std::to_string(kHistoryLength) +
                                     " entries");
            }
            // A list replaces the default one as a whole; entries are not merged.
            target.clear();
            for (size_t i = 0; i < value.size(); ++i) {
                typename T::value_type entry{};
                read(value[i], path + "[" + std::to_string(i) + "]", entry, limits);
                target.push_back(entry);
            }
        } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, uint8_t>) {
            // The numbers 0 and 1 are refused, even for a field that is stored as a byte.
            if (!value.is_boolean()) wrong(path, value, "true or false");
            target = value.get<bool>() ? 1 : 0;
        } else if constexpr (std::is_array_v<T>) {
            // Going through the text branch applies its type, NUL and length checks. One byte is
            // kept for the terminator, so an array of 32 takes at most 31 bytes.
            std::string text;
            read(value, path, text, {0, static_cast<int64_t>(sizeof target) - 1});
            // Clears the whole array first, which terminates the text and leaves no earlier bytes
            // behind it.
            std::memset(target, 0, sizeof target);
            std::memcpy(target, text.data(), text.size());
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!value.is_string()) wrong(path, value, "a text");
            target = value.get<std::string>();
            // Writer ends an array's text at the first NUL, so what follows one would be lost on
            // the next save.
            if (target.find('\0') != std::string::npos) {
                throw StateFileError(path + ": holds a NUL character");
            }
            // Counts bytes, not characters: in UTF-8 an accented letter takes two or more.
            if (static_cast<int64_t>(target.size()) > limits.max) {
                throw StateFileError(path + ": is longer than " + std::to_string(limits.max) +
                                     " bytes");
            }
        } else if constexpr (std::is_same_v<T, Vexo::Guid>) {
            if (!value.is_string() || !parse_guid(value.get<std::string>(), target)) {
                wrong(path, value, "a GUID such as \"5e55c0de-7a1e-4c3b-9d21-6f0e8814022a\"");
            }
        } else if constexpr (kIsPart<T>) {
            read_part(value, path, target);
        } else {
            // A field of a type no branch handles stops the build here instead of being read as a
            // number.
            static_assert(std::is_integral_v<T>);
            // The field's own type bounds the range as well.
            const Limits range{std::max(limits.min, full_range<T>().min),
                               std::min(limits.max, full_range<T>().max)};
            const std::string expected = "a whole number from " + std::to_string(range.min) +
                                         " to " + std::to_string(range.max);
            // A number written with a fraction or an exponent is refused even when its value is
            // whole, such as 5.0.
            if (!value.is_number_integer()) wrong(path, value, expected);
            // The parser holds non-negative numbers as uint64_t and negative ones as int64_t. The
            // unsigned value is compared with the maximum before it is cast: 18446744073709551615
            // would otherwise become -1 and could pass. This relies on range.max not being
            // negative.
            const bool in_range =
                value.is_number_unsigned()
                    ? value.get<uint64_t>() <= static_cast<uint64_t>(range.max) &&
                          static_cast<int64_t>(value.get<uint64_t>()) >= range.min
                    : value.get<int64_t>() >= range.min && value.get<int64_t>() <= range.max;
            if (!in_range) {
                throw StateFileError(path + ": " + value.dump() + " is out of range (" +
                                     std::to_string(range.min) + " to " +
                                     std::to_string(range.max) + ")");
            }
            target = static_cast<T>(value.get<int64_t>());
        }
    }
};

// The previous format differs only in its errors, {"time": ..., "code": ...}:
// they take the names of the record's fields.
void upgrade_previous_format(Json& document) {
    // Set first, so that the document passes the format check in state_from_json even when it has
    // no errors to rename.
    document["format"] = kStateFormat;
    if (!document.contains("errors") || !document["errors"].is_array()) return;
    for (Json& error : document["errors"]) {
        // Entries that are not objects stay as they are, for Reader to refuse with their path.
        if (!error.is_object()) continue;
        Json renamed = Json::object();
        for (auto& [key, value] : error.items()) {
            // Other keys keep their names, so Reader still reports those it does not know.
            renamed[key == "time" ? "ErrorTimeStamp" : key == "code" ? "ErrorCode" : key] = value;
        }
        error = std::move(renamed);
    }
}

Json state_to_value(const AgentState& state) {
    // The ordered JSON type keeps insertion order, so "format" stays the first key and the rest
    // follow in the order of the visit.
    Json document{{"format", kStateFormat}};
    visit_fields(state, Writer{document});
    return document;
}

}  // namespace

std::string state_to_json(const AgentState& state) {
    return state_to_value(state).dump(2) + "\n";
}

// Keys missing from the text keep their values from defaults.
AgentState state_from_json(const std::string& text, const AgentState& defaults) {
    AgentState state = defaults;
    // Runs during the parse, so text that nests too deep is given up at that point rather than
    // after the whole document is built.
    const auto shallow = [](int depth, Json::parse_event_t event, Json&) {
        if (vexo_tools::nests_too_deep(depth, event)) {
            throw StateFileError(vexo_tools::too_deep_problem());
        }
        return true;
    };
    Json document;
    try {
        document = Json::parse(text, shallow);
    } catch (const Json::exception& error) {
        throw StateFileError(std::string("not a JSON document: ") + error.what());
    }
    if (!document.is_object()) throw StateFileError("not a JSON object");
    // The upgrade comes before the format check, so both formats go through the same reading
    // below.
    if (document.contains("format") && document.at("format") == kPreviousStateFormat) {
        upgrade_previous_format(document);
    }
    if (!document.contains("format") || document.at("format") != kStateFormat) {
        throw StateFileError(std::string("no \"format\": \"") + kStateFormat + "\"");
    }
    // Seeded by hand because the visit does not ask for "format", which would then count as
    // unknown.
    std::set<std::string> keys{"format"};
    visit_fields(state, Reader{document, "", &keys});
    for (const auto& [key, ignored] : document.items()) {
        if (!keys.count(key)) throw StateFileError("unknown key " + key);
    }
    // Needs both numbers, so it follows the visit; equal numbers are allowed. It also covers a
    // mail status that came from the defaults.
    if (state.mail_status && state.mail_status->unread > state.mail_status->total) {
        throw StateFileError("mail_status.unread: more than mail_status.total");
    }
    return state;
}

// Returns nothing when the file is missing or is a device, which leaves the choice of a state to
// the caller; other failures throw.
std::optional<AgentState> load_state_file(const std::string& path, const AgentState& defaults) {
    const vexo_tools::FileRead read = vexo_tools::read_file(path, kMaxStateFileBytes);
    if (read.outcome == vexo_tools::FileRead::Outcome::Missing || read.device) return std::nullopt;
    if (read.outcome != vexo_tools::FileRead::Outcome::Read) throw StateFileError(read.problem);
    if (read.bytes.size() > kMaxStateFileBytes) {
        throw StateFileError(path + ": larger than " + std::to_string(kMaxStateFileBytes) +
                             " bytes, more than a state holds");
    }
    std::string problem;
    const std::optional<std::string> text = vexo_tools::decode_text_file(read.bytes, problem);
    // A decoding problem is thrown inside the try so that it gets the path in front, as the errors
    // of state_from_json do.
    try {
        if (!text) throw StateFileError(problem);
        return state_from_json(*text, defaults);
    } catch (const StateFileError& error) {
        throw StateFileError(path + ": " + error.what());
    }
}

// The text is complete before replace_file is called, so a failure to build it leaves the file
// untouched. The result is that of replace_file.
std::string save_state_file(const std::string& path, const AgentState& state) {
    return vexo_tools::replace_file(path, state_to_json(state));
}

}  // namespace vexo_sim
