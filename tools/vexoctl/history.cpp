#include "tools/vexoctl/history.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <vector>

#include "tools/common/names.h"
#include "tools/vexoctl/agent_session.h"
#include "tools/vexoctl/completion.h"
#include "tools/vexoctl/readings.h"

namespace vexoctl {

using Vexo::VEXO_CYCLE_DATA_CLR;
using Vexo::VEXO_ERROR_DATA_CLR;

namespace {

struct ErrorSlot {
    const char* key;
    const char* title;
    _Vexo_CONFIG_ID item;
};

constexpr ErrorSlot kErrorSlots[] = {
    {"last_error", "Last error", VEXO_CONFIG_ID_LAST_ERROR},
    {"previous_error", "Previous error", VEXO_CONFIG_ID_PREVIOUS_ERROR},
    {"last_periodic_wake_error", "Last periodic-wake error", VEXO_CONFIG_ID_LAST_PW_ERROR},
    {"previous_periodic_wake_error", "Previous periodic-wake error",
     VEXO_CONFIG_ID_PREVIOUS_PW_ERROR},
    {"last_net_detect_error", "Last net-detect error", VEXO_CONFIG_ID_LAST_ND_ERROR},
    {"previous_net_detect_error", "Previous net-detect error", VEXO_CONFIG_ID_PREVIOUS_ND_ERROR},
    {"last_remote_wake_error", "Last remote-wake error", VEXO_CONFIG_ID_LAST_RW_ERROR},
    {"previous_remote_wake_error", "Previous remote-wake error", VEXO_CONFIG_ID_PREVIOUS_RW_ERROR},
};

// A family of texts the agent holds: error codes, states, suspend and wake
// reasons.
struct TextFamily {
    const char* kind;   // on the command line: error, state, suspend, wake
    const char* label;  // "error code", ...
    _Vexo_CONFIG_ID item;
    vexo_tools::NameTable names;
    std::string_view prefix;  // members may be given without it
};

const TextFamily kTextFamilies[] = {
    {"error", "error code", VEXO_CONFIG_ID_ERROR_STRING, vexo_tools::kErrorCodeNames, ""},
    {"state", "state", VEXO_CONFIG_ID_STATE_NAME_STRING, vexo_tools::kStateNames, "STATE_"},
    {"suspend", "suspend reason", VEXO_CONFIG_ID_SUSPEND_REASON_NAME_STRING,
     vexo_tools::kSuspendReasonNames, "SUSPEND_"},
    {"wake", "wake reason", VEXO_CONFIG_ID_WAKE_REASON_NAME_STRING, vexo_tools::kWakeReasonNames,
     "WAKEUP_"},
};

std::vector<std::string> text_kinds() {
    std::vector<std::string> kinds;
    for (const TextFamily& family : kTextFamilies) kinds.emplace_back(family.kind);
    return kinds;
}

// Every name a member of the family may be given by.
std::vector<std::string> member_names(const TextFamily& family) {
    std::vector<std::string> names;
    for (const vexo_tools::NamedValue& member : family.names) {
        names.emplace_back(member.name);
        if (!family.prefix.empty()) names.emplace_back(member.name.substr(family.prefix.size()));
    }
    return names;
}

// A read of a history entry: the view, null for none, or the failure.
template <typename View>
std::optional<View> read_entry(uint32_t (*read)(_Vexo_CONFIG_ID, View&), _Vexo_CONFIG_ID item,
                               const std::string& title, Report& report, Json& json) {
    View view;
    const uint32_t status = read(item, view);
    if (status == Vexo::VEXO_CONFIG_STATUS_OK) return view;
    if (status == Vexo::VEXO_CONFIG_STATUS_NO_MORE_DATA) {
        json = nullptr;
        report.lines.emplace_back(title, "none");
    } else {
        json = report.fail(title, status_failure(status));
        report.lines.emplace_back(title, "unavailable");
    }
    return std::nullopt;
}

int run_errors(const Invocation& invocation) {
    AgentSession session;
    Report report;
    for (const ErrorSlot& slot : kErrorSlots) {
        read_error_entry(slot.item, slot.title, report, report.document[slot.key]);
    }
    return report.finish(invocation);
}

int run_cycle(const Invocation& invocation, bool previous) {
    AgentSession session;
    Report report;
    const std::optional<ShownRecord> shown =
        read_cycle_entry(previous ? VEXO_CONFIG_ID_PREVIOUS_CYCLE : VEXO_CONFIG_ID_LAST_CYCLE,
                         report, report.document[previous ? "previous_cycle" : "last_cycle"]);
    if (shown) report.lines = shown->lines;
    return report.finish(invocation);
}

int run_text(const Invocation& invocation, const TextFamily& family, int32_t value) {
    AgentSession session;
    Report report;
    const Json member = enum_json(family.names, value);
    report.document["kind"] = family.kind;
    report.document["value"] = member["value"];
    report.document["name"] = member["name"];
    std::string text;
    const uint32_t status = read_text(family.item, value, text);
    if (status == Vexo::VEXO_CONFIG_STATUS_OK) {
        report.document["text"] = text;
        report.lines.emplace_back(member_text(family.names, value), escaped(text));
    } else {
        report.document["text"] = report.fail(
            std::string("the text of ") + family.label + " " + member_text(family.names, value),
            status_failure(status));
    }
    if (invocation.json || report.failed()) return report.finish(invocation);
    // For people the text alone.
    write_out(escaped(text) + "\n");
    return kExitOk;
}

}  // namespace

void read_error_entry(_Vexo_CONFIG_ID item, const std::string& title, Report& report, Json& json) {
    const std::optional<VEXO_ERROR_DATA_CLR> error =
        read_entry<VEXO_ERROR_DATA_CLR>(read_error, item, title, report, json);
    if (!error) return;
    ShownRecord shown = show_record(*error, kErrorMeanings, report);
    json = std::move(shown.json);
    // "Title: time", then the code and its text.
    report.lines.emplace_back(title, shown.lines[0].second);
    report.lines.emplace_back("", shown.lines[1].second);
}

std::optional<ShownRecord> read_cycle_entry(_Vexo_CONFIG_ID item, Report& report, Json& json) {
    const std::optional<VEXO_CYCLE_DATA_CLR> cycle = read_entry<VEXO_CYCLE_DATA_CLR>(
        read_cycle, item, item == VEXO_CONFIG_ID_LAST_CYCLE ? "Last cycle" : "Previous cycle",
        report, json);
    if (!cycle) return std::nullopt;
    ShownRecord shown = show_record(*cycle, kCycleMeanings, report);
    json = shown.json;
    return shown;
}

void add_history_commands(CLI::App& app, Invocation& invocation) {
    struct Arguments {
        std::string which = "last";
        std::string kind, code;
    };
    const auto args = std::make_shared<Arguments>();

    CLI::App* errors = app.add_subcommand(
        "errors", "Show the last and previous errors, overall and per feature, with their texts");
    add_common_options(*errors, invocation);
    errors->callback(
        [&invocation] { invocation.run = [&invocation] { return run_errors(invocation); }; });

    CLI::App* cycle = app.add_subcommand(
        "cycle", "Show the last or the previous sleep/wake cycle with the texts of its reasons");
    add_common_options(*cycle, invocation);
    complete_with(cycle->add_option("which", args->which, "last (the default) or previous"),
                  {"last", "previous"});
    cycle->callback([&invocation, args] {
        if (args->which != "last" && args->which != "previous") {
            throw UsageError("cycle: '" + args->which + "' is neither last nor previous" +
                             vexo_tools::did_you_mean(args->which, {"last", "previous"}));
        }
        const bool previous = args->which == "previous";
        invocation.run = [&invocation, previous] { return run_cycle(invocation, previous); };
    });

    CLI::App* text = app.add_subcommand(
        "text", "Show the agent's text for an error code, state, suspend reason or wake reason");
    add_common_options(*text, invocation);
    complete_with(text->add_option("kind", args->kind, "error, state, suspend or wake")->required(),
                  text_kinds());
    text->add_option("code", args->code,
                     "A number or a member name in any case (PW_ERROR_BATTERY_LOW, STATE_S3 or "
                     "s3, WAKEUP_RTC_TIMER or rtc_timer)")
        ->required();
    text->callback([&invocation, args] {
        const TextFamily* family = nullptr;
        for (const TextFamily& candidate : kTextFamilies) {
            if (args->kind == candidate.kind) family = &candidate;
        }
        if (family == nullptr) {
            throw UsageError("text: no kind '" + args->kind + "'" +
                             vexo_tools::did_you_mean(args->kind, text_kinds()) +
                             "; one of: error, state, suspend, wake");
        }
        const std::optional<int32_t> value =
            vexo_tools::parse_member(family->names, args->code, family->prefix);
        if (!value) {
            throw UsageError("code: '" + args->code +
                             "' is neither a number in the 32-bit range nor a member of the " +
                             family->label + "s" +
                             vexo_tools::did_you_mean(args->code, member_names(*family)));
        }
        invocation.run = [&invocation, family, value] {
            return run_text(invocation, *family, *value);
        };
    });
}

}  // namespace vexoctl
