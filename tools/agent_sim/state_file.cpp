#include "tools/agent_sim/state_file.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tools/agent_sim/platform.h"

namespace vexo_sim {

using Json = nlohmann::json;
using Vexo::_VEXO_CYCLE_DATA;

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Settings, enabled, daytime_sleep_seconds,
                                                nighttime_sleep_seconds, dusk_minutes, dawn_minutes,
                                                nighttime_mode, remote_wake, bios_or_disk_password,
                                                enterprise_mode, hibernate_disabled, weekend_mode,
                                                weekend_days, weekend_sleep_seconds)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PlatformFacts, feature_capability,
                                                remote_wake_on_s4_capability,
                                                wake_from_s4_supported, hibernate_timeout_seconds,
                                                outlook_connect_seconds, isv_launch_condition,
                                                check_update_state, report_method, report_media)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ErrorEntry, time, code)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SoftwareUpdate, status, version, url)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(MailStatus, total, unread, received, sent, online,
                                                vpn)

namespace {

// The cycle record field by field, by offset, so that the file names every
// field and a missing one keeps the value it had.
enum class Kind { Int64, Int32, Boolean, Guid, Text };

struct Field {
    const char* name;
    Kind kind;
    size_t offset;
    size_t width;
};

#define VEXO_CYCLE_FIELD(kind, member)                                                            \
    Field {                                                                                       \
#member, Kind::kind, offsetof(_VEXO_CYCLE_DATA, member), sizeof(_VEXO_CYCLE_DATA::member) \
    }

constexpr Field kCycleFields[] = {
    VEXO_CYCLE_FIELD(Int64, SleepTimeStamp),
    VEXO_CYCLE_FIELD(Int64, WakeTimeStamp),
    VEXO_CYCLE_FIELD(Int32, WakeDuration),
    VEXO_CYCLE_FIELD(Int32, WakeReason),
    VEXO_CYCLE_FIELD(Int32, SleepReason),
    VEXO_CYCLE_FIELD(Int32, IPConnectionSeconds),
    VEXO_CYCLE_FIELD(Int32, OutlookEmailReceived),
    VEXO_CYCLE_FIELD(Int32, OutlookEmailSent),
    VEXO_CYCLE_FIELD(Int32, POP3PacketReceived),
    VEXO_CYCLE_FIELD(Int32, IMAPPacketReceived),
    VEXO_CYCLE_FIELD(Int32, MediaTrafficDetected),
    VEXO_CYCLE_FIELD(Boolean, HasNetworkConnection),
    VEXO_CYCLE_FIELD(Boolean, HasInternetConnection),
    VEXO_CYCLE_FIELD(Boolean, RadioStateOn),
    VEXO_CYCLE_FIELD(Int32, SystemPowerStateBeforeWakeup),
    VEXO_CYCLE_FIELD(Int32, VEXOStateBeforeSuspend),
    VEXO_CYCLE_FIELD(Int32, NicSelectedForRW),
    VEXO_CYCLE_FIELD(Int32, PowerSource),
    VEXO_CYCLE_FIELD(Boolean, RemoteWakeEnabled),
    VEXO_CYCLE_FIELD(Boolean, NetDetectEnabled),
    VEXO_CYCLE_FIELD(Boolean, PerioidicWakeEnabled),
    VEXO_CYCLE_FIELD(Boolean, OverTemperatureDetected),
    VEXO_CYCLE_FIELD(Int32, BatteryLevel),
    VEXO_CYCLE_FIELD(Guid, SessionId),
    VEXO_CYCLE_FIELD(Text, WakeRequestURI),
    VEXO_CYCLE_FIELD(Text, RegistrationServerName),
    VEXO_CYCLE_FIELD(Text, KeepAliveServerName),
    VEXO_CYCLE_FIELD(Int32, TimeToRegisterSession),
    VEXO_CYCLE_FIELD(Int32, PlatformWakeState),
    VEXO_CYCLE_FIELD(Int32, PlatformWakeSubstateLAN),
    VEXO_CYCLE_FIELD(Int32, PlatformWakeSubstateWLAN),
    VEXO_CYCLE_FIELD(Int32, PlatformWakeSubstateOther),
    // The 32-bit field after the last named one: the keep-alive rate.
    Field{"KARate", Kind::Int32, offsetof(_VEXO_CYCLE_DATA, Reserved1), 4},
};

#undef VEXO_CYCLE_FIELD

template <typename T>
T load(const uint8_t* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

template <typename T>
void store(uint8_t* at, T value) {
    std::memcpy(at, &value, sizeof value);
}

std::string guid_text(const Vexo::Guid& guid) {
    return Vexo::to_string(guid);
}

bool parse_guid(const std::string& text, Vexo::Guid& guid) {
    unsigned d1, d2, d3, b[8];
    char end;
    if (text.size() != 36 ||
        std::sscanf(text.c_str(), "%8x-%4x-%4x-%2x%2x-%2x%2x%2x%2x%2x%2x%c", &d1, &d2, &d3, &b[0],
                    &b[1], &b[2], &b[3], &b[4], &b[5], &b[6], &b[7], &end) != 11) {
        return false;
    }
    guid.Data1 = d1;
    guid.Data2 = static_cast<uint16_t>(d2);
    guid.Data3 = static_cast<uint16_t>(d3);
    for (int i = 0; i < 8; ++i) guid.Data4[i] = static_cast<uint8_t>(b[i]);
    return true;
}

Json field_to_json(const Field& field, const uint8_t* at) {
    switch (field.kind) {
        case Kind::Int64:
            return load<int64_t>(at);
        case Kind::Int32:
            return load<int32_t>(at);
        case Kind::Boolean:
            return *at != 0;
        case Kind::Guid:
            return guid_text(load<Vexo::Guid>(at));
        case Kind::Text: {
            const char* text = reinterpret_cast<const char*>(at);
            return std::string(text, strnlen(text, field.width));
        }
    }
    return nullptr;
}

Json cycle_to_json(const _VEXO_CYCLE_DATA& cycle) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&cycle);
    Json out = Json::object();
    for (const Field& field : kCycleFields) {
        out.emplace(field.name, field_to_json(field, bytes + field.offset));
    }
    return out;
}

_VEXO_CYCLE_DATA cycle_from_json(const Json& in) {
    _VEXO_CYCLE_DATA cycle{};
    auto* bytes = reinterpret_cast<uint8_t*>(&cycle);
    for (const Field& field : kCycleFields) {
        if (!in.contains(field.name)) continue;
        const Json& value = in.at(field.name);
        uint8_t* at = bytes + field.offset;
        switch (field.kind) {
            case Kind::Int64:
                store(at, value.get<int64_t>());
                break;
            case Kind::Int32:
                store(at, value.get<int32_t>());
                break;
            case Kind::Boolean:
                *at = value.get<bool>() ? 1 : 0;
                break;
            case Kind::Guid: {
                Vexo::Guid guid{};
                if (!parse_guid(value.get<std::string>(), guid)) {
                    throw StateFileError(std::string("cycle ") + field.name + " is not a GUID");
                }
                store(at, guid);
                break;
            }
            case Kind::Text: {
                const std::string text = value.get<std::string>();
                if (text.size() >= field.width || text.find('\0') != std::string::npos) {
                    throw StateFileError(std::string("cycle ") + field.name + " is longer than " +
                                         std::to_string(field.width - 1) + " bytes");
                }
                std::memcpy(at, text.data(), text.size());
                break;
            }
        }
    }
    return cycle;
}

Json state_to_value(const AgentState& state) {
    Json cycles = Json::array();
    for (const _VEXO_CYCLE_DATA& cycle : state.cycles) cycles.push_back(cycle_to_json(cycle));
    return Json{
        {"format", kStateFormat},
        {"settings", state.settings},
        {"platform", state.platform},
        {"cycle_count", state.cycle_count},
        {"cycles", cycles},
        {"error_count", state.error_count},
        {"errors", state.errors},
        {"software_update", state.software_update},
        {"isv_sync_active", state.isv_sync_active},
        {"mail_status", state.mail_status ? Json(*state.mail_status) : Json(nullptr)},
    };
}

// Every key of `input` must also be a key of `known`, the same document as
// this program writes it: what it would not write, it does not understand.
void reject_unknown_keys(const Json& input, const Json& known, const std::string& where) {
    if (input.is_object() && known.is_object()) {
        for (const auto& [key, value] : input.items()) {
            if (!known.contains(key)) throw StateFileError("unknown key " + where + "/" + key);
            reject_unknown_keys(value, known.at(key), where + "/" + key);
        }
    } else if (input.is_array() && known.is_array() && input.size() == known.size()) {
        for (size_t i = 0; i < input.size(); ++i) {
            reject_unknown_keys(input[i], known[i], where + "/" + std::to_string(i));
        }
    }
}

// Reads the value of a top-level key, if present; a wrong type names the key.
template <typename T>
void read_into(const Json& document, const char* key, T& target) {
    if (!document.contains(key)) return;
    try {
        document.at(key).get_to(target);
    } catch (const Json::exception& error) {
        throw StateFileError(std::string(key) + ": " + error.what());
    }
}

}  // namespace

std::string state_to_json(const AgentState& state) {
    return state_to_value(state).dump(2) + "\n";
}

AgentState state_from_json(const std::string& text, const AgentState& defaults) {
    AgentState state = defaults;
    try {
        const Json document = Json::parse(text);
        if (!document.is_object()) throw StateFileError("not a JSON object");
        if (!document.contains("format") || document.at("format") != kStateFormat) {
            throw StateFileError(std::string("no \"format\": \"") + kStateFormat + "\"");
        }
        read_into(document, "settings", state.settings);
        read_into(document, "platform", state.platform);
        read_into(document, "cycle_count", state.cycle_count);
        read_into(document, "error_count", state.error_count);
        read_into(document, "errors", state.errors);
        read_into(document, "software_update", state.software_update);
        read_into(document, "isv_sync_active", state.isv_sync_active);
        if (document.contains("cycles")) {
            state.cycles.clear();
            for (const Json& cycle : document.at("cycles")) {
                try {
                    state.cycles.push_back(cycle_from_json(cycle));
                } catch (const Json::exception& error) {
                    throw StateFileError(std::string("cycles: ") + error.what());
                }
            }
        }
        if (document.contains("mail_status")) {
            const Json& mail = document.at("mail_status");
            state.mail_status =
                mail.is_null() ? std::nullopt : std::optional<MailStatus>(mail.get<MailStatus>());
        }
        reject_unknown_keys(document, state_to_value(state), "");
    } catch (const Json::exception& error) {
        throw StateFileError(error.what());
    }
    if (std::string broken = check_state(state); !broken.empty()) throw StateFileError(broken);
    return state;
}

std::optional<AgentState> load_state_file(const std::string& path, const AgentState& defaults) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) throw StateFileError("cannot open " + path);
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) throw StateFileError("cannot read " + path);
    try {
        return state_from_json(text.str(), defaults);
    } catch (const StateFileError& problem) {
        throw StateFileError(path + ": " + problem.what());
    }
}

std::string save_state_file(const std::string& path, const AgentState& state) {
    return replace_file(path, state_to_json(state));
}

}  // namespace vexo_sim
