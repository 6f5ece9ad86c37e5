#include "tools/vexoctl/history.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <vector>

#include "tools/vexoctl/connection.h"
#include "tools/vexoctl/units.h"

namespace vexoctl {

using A = Vexo::AgentConnect;
using Vexo::VEXO_CYCLE_DATA_CLR;
using Vexo::VEXO_ERROR_DATA_CLR;

namespace {

constexpr size_t kTextUnits = 2042;

// clang-format off
const TextFamily kTextFamilies[] = {
    {"error", "error code", vexo_tools::kErrorCodeNames, "",
     [](int32_t value) { return A::vexoGetErrorStringByCode(static_cast<VEXO_ERROR_CODE>(value)); },
     [](int32_t value, Vexo::WideChar* text) { return A::vexoGetErrorStringByCode(value, text); }},
    {"state", "state", vexo_tools::kStateNames, "STATE_",
     [](int32_t value) { return A::vexoGetNameStringOfVEXOState(static_cast<Vexo::VEXO_STATES>(value)); },
     [](int32_t value, Vexo::WideChar* text) {
         return A::vexoGetNameStringOfVEXOState(static_cast<Vexo::VEXO_STATES>(value), text); }},
    {"suspend", "suspend reason", vexo_tools::kSuspendReasonNames, "SUSPEND_",
     [](int32_t value) {
         return A::vexoGetNameStringOfSuspendReason(static_cast<Vexo::VEXO_SUSPEND_REASON>(value)); },
     [](int32_t value, Vexo::WideChar* text) {
         return A::vexoGetNameStringOfSuspendReason(static_cast<Vexo::VEXO_SUSPEND_REASON>(value), text); }},
    {"wake", "wake reason", vexo_tools::kWakeReasonNames, "WAKEUP_",
     [](int32_t value) {
         return A::vexoGetNameStringOfWakeReason(static_cast<Vexo::VEXO_WAKEUP_REASON>(value)); },
     [](int32_t value, Vexo::WideChar* text) {
         return A::vexoGetNameStringOfWakeReason(static_cast<Vexo::VEXO_WAKEUP_REASON>(value), text); }},
};
// clang-format on

const TextFamily* find_family(std::string_view kind) {
    for (const TextFamily& family : kTextFamilies) {
        if (family.kind == kind) return &family;
    }
    return nullptr;
}

// How a cycle field reads for people.
enum class Show { Number, Flag, TimeStamp, Text, Wake, Suspend, State, Nic, Power };

struct CycleField {
    std::string_view key;
    std::string_view label;
    Show show;
    Json (*value)(const VEXO_CYCLE_DATA_CLR& cycle);
};

// clang-format off
#define VEXO_CYCLE(member, label, show) \
    CycleField{#member, label, Show::show, [](const VEXO_CYCLE_DATA_CLR& c) { return Json(c.member); }}
const CycleField kCycleFields[] = {
    VEXO_CYCLE(SleepTimeStamp, "Went to sleep", TimeStamp),
    VEXO_CYCLE(WakeTimeStamp, "Woke", TimeStamp),
    VEXO_CYCLE(WakeDuration, "Stayed awake", Number),
    VEXO_CYCLE(WakeReason, "Wake reason", Wake),
    VEXO_CYCLE(SleepReason, "Suspend reason", Suspend),
    VEXO_CYCLE(VEXOStateBeforeSuspend, "State before suspend", State),
    VEXO_CYCLE(IPConnectionSeconds, "IP connection seconds", Number),
    VEXO_CYCLE(OutlookEmailReceived, "Mails received", Number),
    VEXO_CYCLE(OutlookEmailSent, "Mails sent", Number),
    VEXO_CYCLE(POP3PacketReceived, "POP3 packets", Number),
    VEXO_CYCLE(IMAPPacketReceived, "IMAP packets", Number),
    VEXO_CYCLE(MediaTrafficDetected, "Media traffic", Number),
    VEXO_CYCLE(HasNetworkConnection, "Network connection", Flag),
    VEXO_CYCLE(HasInternetConnection, "Internet connection", Flag),
    VEXO_CYCLE(RadioStateOn, "Radio on", Flag),
    VEXO_CYCLE(SystemPowerStateBeforeWakeup, "Power state before wake", Number),
    VEXO_CYCLE(NicSelectedForRW, "Adapter for remote wake", Nic),
    VEXO_CYCLE(PowerSource, "Power source", Power),
    VEXO_CYCLE(RemoteWakeEnabled, "Remote wake enabled", Flag),
    VEXO_CYCLE(NetDetectEnabled, "Net detect enabled", Flag),
    VEXO_CYCLE(PerioidicWakeEnabled, "Periodic wake enabled", Flag),
    VEXO_CYCLE(OverTemperatureDetected, "Over-temperature", Flag),
    VEXO_CYCLE(BatteryLevel, "Battery level", Number),
    CycleField{"SessionId", "Connection", Show::Text,
               [](const VEXO_CYCLE_DATA_CLR& c) { return Json(Vexo::to_string(c.SessionId)); }},
    VEXO_CYCLE(WakeRequestURI, "Wake request URI", Text),
    VEXO_CYCLE(RegistrationServerName, "Registration server", Text),
    VEXO_CYCLE(KeepAliveServerName, "Keep-alive server", Text),
    VEXO_CYCLE(TimeToRegisterSession, "Time to register session", Number),
    VEXO_CYCLE(PlatformWakeState, "Platform wake state", Number),
    VEXO_CYCLE(PlatformWakeSubstateLAN, "Wake substate, LAN", Number),
    VEXO_CYCLE(PlatformWakeSubstateWLAN, "Wake substate, WLAN", Number),
    VEXO_CYCLE(PlatformWakeSubstateOther, "Wake substate, other", Number),
};
#undef VEXO_CYCLE
// clang-format on

std::string nic_text(int32_t nic) {
    switch (nic) {
        case Vexo::E_VEXO_RW_NIC_SELECT_NONE:
            return "none";
        case Vexo::E_VEXO_RW_NIC_SELECT_LAN:
            return "wired (LAN)";
        case Vexo::E_VEXO_RW_NIC_SELECT_WLAN:
            return "wireless (WLAN)";
        case Vexo::E_VEXO_RW_NIC_SELECT_INVALID:
            return "invalid";
        default:
            return std::to_string(nic);
    }
}

std::string power_text(int32_t source) {
    switch (source) {
        case Vexo::E_VEXO_POWER_SOURCE_AC:
            return "mains (AC)";
        case Vexo::E_VEXO_POWER_SOURCE_DC:
            return "battery (DC)";
        default:
            return std::to_string(source);
    }
}

std::string stamp_text(int64_t stamp) {
    return format_time_stamp(stamp) + " (" + std::to_string(stamp) + ")";
}

struct ErrorSlot {
    std::string_view key;
    std::string_view title;
    uint32_t (*get)(VEXO_ERROR_DATA_CLR* error);
};

// clang-format off
const ErrorSlot kErrorSlots[] = {
    {"last", "Last error", [](VEXO_ERROR_DATA_CLR* e) { return A::vexoGetLastError(e); }},
    {"previous", "Previous error", [](VEXO_ERROR_DATA_CLR* e) { return A::vexoGetPreviousError(e); }},
    {"last_periodic_wake", "Last periodic-wake error", [](VEXO_ERROR_DATA_CLR* e) { return A::vexoGetLastPeriodicWakeError(e); }},
    {"previous_periodic_wake", "Previous periodic-wake error", [](VEXO_ERROR_DATA_CLR* e) { return A::vexoGetPreviousPeriodicWakeError(e); }},
    {"last_net_detect", "Last net-detect error", [](VEXO_ERROR_DATA_CLR* e) { return A::vexoGetLastNetDetectError(e); }},
    {"previous_net_detect", "Previous net-detect error", [](VEXO_ERROR_DATA_CLR* e) { return A::vexoGetPreviousNetDetectError(e); }},
    {"last_remote_wake", "Last remote-wake error", [](VEXO_ERROR_DATA_CLR* e) { return A::vexoGetLastRemoteWakeError(e); }},
    {"previous_remote_wake", "Previous remote-wake error", [](VEXO_ERROR_DATA_CLR* e) { return A::vexoGetPreviousRemoteWakeError(e); }},
};
// clang-format on

// A text for a field, or the reason there is none; failures are reported.
std::string text_or_reason(const TextFamily& family, int32_t value, bool& failed) {
    const FetchedText fetched = fetch_text(family, value);
    if (fetched.status == Vexo::VEXO_CONFIG_STATUS_OK) return fetched.text;
    report_status("the text of " + std::string(family.label) + " " + member_text(family, value),
                  fetched.status);
    failed = true;
    return "(no text)";
}

int run_errors(const Context& context) {
    Connection connection;
    Json document = Json::object();
    Lines lines;
    bool failed = false;
    for (const ErrorSlot& slot : kErrorSlots) {
        VEXO_ERROR_DATA_CLR error;
        const uint32_t status = slot.get(&error);
        if (status == Vexo::VEXO_CONFIG_STATUS_OK) {
            ShownEntry shown = show_error(std::string(slot.title), error);
            document[slot.key] = shown.json;
            lines.insert(lines.end(), shown.lines.begin(), shown.lines.end());
            failed = failed || shown.failed;
            continue;
        }
        document[slot.key] = nullptr;
        if (status == Vexo::VEXO_CONFIG_STATUS_NO_MORE_DATA) {
            lines.emplace_back(slot.title, "none");
        } else {
            report_status(std::string(slot.title), status);
            lines.emplace_back(slot.title, "unavailable");
            failed = true;
        }
    }
    if (context.json) {
        print_json(document);
    } else {
        print_lines(lines);
    }
    return failed ? kExitRefused : kExitOk;
}

int run_cycle(const Context& context, bool previous) {
    Connection connection;
    VEXO_CYCLE_DATA_CLR cycle;
    const uint32_t status =
        previous ? A::vexoGetPreviousCycle(&cycle) : A::vexoGetLastCycle(&cycle);
    const char* title = previous ? "Previous cycle" : "Last cycle";
    if (status == Vexo::VEXO_CONFIG_STATUS_NO_MORE_DATA) {
        if (context.json) {
            print_json(nullptr);
        } else {
            print_lines({{title, "none"}});
        }
        return kExitOk;
    }
    if (status != Vexo::VEXO_CONFIG_STATUS_OK) return report_status(title, status);
    const ShownEntry shown = show_cycle(cycle);
    if (context.json) {
        print_json(shown.json);
    } else {
        print_lines(shown.lines);
    }
    return shown.failed ? kExitRefused : kExitOk;
}

int run_text(const Context& context, const TextFamily& family, int32_t value) {
    Connection connection;
    const FetchedText fetched = fetch_text(family, value);
    if (fetched.status != Vexo::VEXO_CONFIG_STATUS_OK) {
        return report_status(
            "the text of " + std::string(family.label) + " " + member_text(family, value),
            fetched.status);
    }
    if (context.json) {
        const auto name = vexo_tools::name_of(family.names, value);
        print_json(Json{{"kind", family.kind},
                        {"value", value},
                        {"name", name ? Json(*name) : Json(nullptr)},
                        {"text", fetched.text}});
    } else {
        std::cout << fetched.text << "\n";
    }
    return kExitOk;
}

}  // namespace

const TextFamily& error_texts() {
    return kTextFamilies[0];
}
const TextFamily& state_texts() {
    return kTextFamilies[1];
}
const TextFamily& suspend_texts() {
    return kTextFamilies[2];
}
const TextFamily& wake_texts() {
    return kTextFamilies[3];
}

FetchedText fetch_text(const TextFamily& family, int32_t value) {
    std::string text = family.text(value);
    if (!text.empty()) return {Vexo::VEXO_CONFIG_STATUS_OK, std::move(text)};
    std::vector<Vexo::WideChar> buffer(kTextUnits, 0);
    return {family.fetch(value, buffer.data()), {}};
}

std::string member_text(const TextFamily& family, int32_t value) {
    const auto name = vexo_tools::name_of(family.names, value);
    return name ? std::string(*name) + " (" + std::to_string(value) + ")" : std::to_string(value);
}

ShownEntry show_error(const std::string& title, const VEXO_ERROR_DATA_CLR& error) {
    ShownEntry shown;
    const std::string text = text_or_reason(error_texts(), error.ErrorCode, shown.failed);
    const auto name = vexo_tools::name_of(error_texts().names, error.ErrorCode);
    shown.json = Json{{"code", error.ErrorCode},
                      {"name", name ? Json(*name) : Json(nullptr)},
                      {"time", error.ErrorTimeStamp},
                      {"text", text}};
    shown.lines = {{title, member_text(error_texts(), error.ErrorCode) + ", " +
                               stamp_text(error.ErrorTimeStamp)},
                   {"", text}};
    return shown;
}

ShownEntry show_cycle(const VEXO_CYCLE_DATA_CLR& cycle) {
    ShownEntry shown;
    shown.json = Json::object();
    Json texts = Json::object();
    for (const CycleField& field : kCycleFields) {
        const Json value = field.value(cycle);
        shown.json[field.key] = value;
        const TextFamily* family = field.show == Show::Wake      ? &wake_texts()
                                   : field.show == Show::Suspend ? &suspend_texts()
                                   : field.show == Show::State   ? &state_texts()
                                                                 : nullptr;
        std::string line;
        if (family != nullptr) {
            const int32_t code = value.get<int32_t>();
            const std::string text = text_or_reason(*family, code, shown.failed);
            texts[field.key] = text;
            line = member_text(*family, code) + ": " + text;
        } else if (field.show == Show::TimeStamp) {
            line = stamp_text(value.get<int64_t>());
        } else if (field.show == Show::Flag) {
            line = value.get<bool>() ? "yes" : "no";
        } else if (field.show == Show::Nic) {
            line = nic_text(value.get<int32_t>());
        } else if (field.show == Show::Power) {
            line = power_text(value.get<int32_t>());
        } else if (field.show == Show::Text) {
            line = value.get<std::string>().empty() ? "(none)" : value.get<std::string>();
        } else {
            line = value.dump();
        }
        shown.lines.emplace_back(field.label, line);
    }
    shown.json["texts"] = texts;
    return shown;
}

void add_history_commands(CLI::App& app, Context& context) {
    struct Arguments {
        std::string which = "last";
        std::string kind, code;
    };
    const auto args = std::make_shared<Arguments>();

    app.add_subcommand("errors",
                       "Show the last and previous errors, overall and per feature, with "
                       "their texts")
        ->callback([&context] { context.run = [&context] { return run_errors(context); }; });

    CLI::App* cycle = app.add_subcommand("cycle",
                                         "Show the last or the previous sleep/wake cycle "
                                         "with the texts of its reasons");
    cycle->add_option("which", args->which, "last (the default) or previous")
        ->check(CLI::IsMember({"last", "previous"}));
    cycle->callback([&context, args] {
        const bool previous = args->which == "previous";
        context.run = [&context, previous] { return run_cycle(context, previous); };
    });

    CLI::App* text = app.add_subcommand(
        "text", "Show the agent's text for an error code, state, suspend reason or wake reason");
    text->add_option("kind", args->kind, "error, state, suspend or wake")
        ->required()
        ->check(CLI::IsMember({"error", "state", "suspend", "wake"}));
    text->add_option("code", args->code,
                     "A number or a member name (PW_ERROR_BATTERY_LOW, "
                     "STATE_S3 or S3, ...)")
        ->required();
    text->callback([&context, args] {
        const TextFamily& family = *find_family(args->kind);
        const std::optional<int32_t> value =
            vexo_tools::parse_member(family.names, args->code, family.prefix);
        if (!value) {
            throw UsageError("code: '" + args->code + "' is neither a number nor a member of the " +
                             std::string(family.label) + "s");
        }
        context.run = [&context, &family, value] { return run_text(context, family, *value); };
    });
}

}  // namespace vexoctl
