/*
 * Fetches error entries, cycles and code texts from the agent and shows them as JSON and as lines
 * for people. Each command opens an AgentSession before its first read and collects everything in
 * a Report, whose finish() gives the exit code. Entries pass through read_entry, which separates a
 * value from "none" and from a failure; show_record then renders the value. An entry that fails is
 * recorded in the report and does not stop the command.
 */
#include "tools/vexoctl/history.h"

#include <vector>

#include "tools/vexoctl/agent_session.h"
#include "tools/vexoctl/readings.h"

namespace vexoctl {

using Vexo::VEXO_CYCLE_DATA_CLR;
using Vexo::VEXO_ERROR_DATA_CLR;

namespace {

// The key names the entry in the JSON document and the title names it for people: last_error is
// shown as "Last error".
struct ErrorSlot {
    const char* key;
    const char* title;
    _Vexo_CONFIG_ID item;
};

// The order of the rows is the order in which the entries are read and their lines appear.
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

const TextFamily kTextFamilies[] = {
    {"error", "error code", VEXO_CONFIG_ID_ERROR_STRING, vexo_tools::kErrorCodeNames, ""},
    {"state", "state", VEXO_CONFIG_ID_STATE_NAME_STRING, vexo_tools::kStateNames, "STATE_"},
    {"suspend", "suspend reason", VEXO_CONFIG_ID_SUSPEND_REASON_NAME_STRING,
     vexo_tools::kSuspendReasonNames, "SUSPEND_"},
    {"wake", "wake reason", VEXO_CONFIG_ID_WAKE_REASON_NAME_STRING, vexo_tools::kWakeReasonNames,
     "WAKEUP_"},
};

}  // namespace

// The span views a static array, so it and references to its elements stay valid after the call.
std::span<const TextFamily> text_families() {
    return kTextFamilies;
}

std::vector<std::string> text_kinds() {
    std::vector<std::string> kinds;
    for (const TextFamily& family : kTextFamilies) kinds.emplace_back(family.kind);
    return kinds;
}

// A member gives its full name and, where the family has a prefix, the short one too: STATE_X
// would give STATE_X and X. The cut goes by the prefix's length alone, so each name in the table
// has to begin with it; substr throws on a name shorter than the prefix.
std::vector<std::string> member_names(const TextFamily& family) {
    std::vector<std::string> names;
    for (const vexo_tools::NamedValue& member : family.names) {
        names.emplace_back(member.name);
        if (!family.prefix.empty()) names.emplace_back(member.name.substr(family.prefix.size()));
    }
    return names;
}

namespace {

// A read of a history entry: the view, null for none, or the failure.
template <typename View>
std::optional<View> read_entry(uint32_t (*read)(_Vexo_CONFIG_ID, View&), _Vexo_CONFIG_ID item,
                               const std::string& title, Report& report, Json& json) {
    // On success json is left untouched, and the caller fills it from the view. In the other two
    // cases json and the report line are complete on return, so the caller has nothing to add.
    View view;
    const uint32_t status = read(item, view);
    if (status == Vexo::VEXO_CONFIG_STATUS_OK) return view;
    // Having no entry is an ordinary answer: it becomes null and "none" without a call to
    // report.fail.
    if (status == Vexo::VEXO_CONFIG_STATUS_NO_MORE_DATA) {
        json = nullptr;
        report.lines.emplace_back(title, "none");
    } else {
        json = report.fail(title, status_failure(status));
        report.lines.emplace_back(title, "unavailable");
    }
    return std::nullopt;
}

}  // namespace

int run_errors(const Invocation& invocation) {
    AgentSession session;
    Report report;
    for (const ErrorSlot& slot : kErrorSlots) {
        // Indexing the document creates the key, so an entry without data or with a failed read
        // still appears in the JSON.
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
    // This assignment replaces the report's lines. Without a cycle it is skipped, which keeps the
    // "none" or "unavailable" line that read_entry added.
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
        // JSON takes the agent's text as it came; only the output for people goes through
        // escaped().
        report.document["text"] = text;
        report.lines.emplace_back(member_text(family.names, value), escaped(text));
    } else {
        report.document["text"] = report.fail(
            std::string("the text of ") + family.label + " " + member_text(family.names, value),
            status_failure(status));
    }
    // A failure goes through finish() without --json too, so the bare text below is written only
    // after a successful read.
    if (invocation.json || report.failed()) return report.finish(invocation);
    // For people the text alone.
    write_out(escaped(text) + "\n");
    return kExitOk;
}

void read_error_entry(_Vexo_CONFIG_ID item, const std::string& title, Report& report, Json& json) {
    const std::optional<VEXO_ERROR_DATA_CLR> error =
        read_entry<VEXO_ERROR_DATA_CLR>(read_error, item, title, report, json);
    if (!error) return;
    ShownRecord shown = show_record(*error, kErrorMeanings, report);
    // Only the json member is moved from; the lines are still intact for the two uses below, which
    // rely on show_record giving the time first and the code second.
    json = std::move(shown.json);
    // "Title: time", then the code and its text.
    report.lines.emplace_back(title, shown.lines[0].second);
    // The empty title makes this a continuation of the line above.
    report.lines.emplace_back("", shown.lines[1].second);
}

// The title chosen here serves only the "none" and "unavailable" lines and the failure. A cycle's
// own lines are returned, not added to the report, so the caller decides where they go.
std::optional<ShownRecord> read_cycle_entry(_Vexo_CONFIG_ID item, Report& report, Json& json) {
    const std::optional<VEXO_CYCLE_DATA_CLR> cycle = read_entry<VEXO_CYCLE_DATA_CLR>(
        read_cycle, item, item == VEXO_CONFIG_ID_LAST_CYCLE ? "Last cycle" : "Previous cycle",
        report, json);
    if (!cycle) return std::nullopt;
    ShownRecord shown = show_record(*cycle, kCycleMeanings, report);
    // Copied, not moved as for an error entry, because the whole record, its JSON included, is
    // returned.
    json = shown.json;
    return shown;
}

}  // namespace vexoctl
