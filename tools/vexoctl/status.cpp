/*
 * Gathers the agent's state into one Report, both as text lines for people and as a JSON document,
 * and leaves the output and the exit code to its finish. The settings are read first, then the two
 * modes, the last cycle and the last error, all while one AgentSession object is alive. Each
 * reader is handed its own member of the document to fill. The lines added here follow the order
 * of the calls, so moving a call moves its lines on the screen.
 */
#include "tools/vexoctl/status.h"

#include <cctype>

#include "tools/vexoctl/agent_session.h"
#include "tools/vexoctl/history.h"
#include "tools/vexoctl/modes.h"
#include "tools/vexoctl/settings.h"

namespace vexoctl {

namespace {

constexpr std::string_view kShownSettings[] = {
    "enabled",       "daytime-sleep",        "nighttime-sleep",    "dusk",
    "dawn",          "remote-wake",          "enterprise-mode",    "hibernate-option",
    "bios-password", "feature-availability", "feature-capability", "cycles",
    "error-count",
};

template <typename View>
void add_mode(Report& report) {
    // Indexing creates the member, so the key is in the document even when the mode cannot be
    // read.
    Json& json = report.document[Mode<View>::kKey];
    const std::optional<View> mode = read_mode<View>(report, json);
    std::string label = Mode<View>::kName;
    // The cast to unsigned char matters because toupper is undefined for a negative char. A name
    // such as "weekend" becomes "Weekend".
    label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
    report.lines.emplace_back(label, mode ? mode_summary(*mode) : "unavailable");
}

// The last cycle in brief: when, and why it woke and slept.
void add_cycle_summary(const ShownRecord& cycle, Report& report) {
    // Finds a field's text by name, taking the first match. Both returns must have the same type
    // for the lambda to compile.
    const auto line = [&](std::string_view field) {
        for (const auto& [name, text] : cycle.lines) {
            if (name == field) return text;
        }
        // A missing field gives empty text, so the summary keeps its lines and only the value is
        // blank.
        return std::string();
    };
    report.lines.emplace_back("Last cycle", "slept " + line("SleepTimeStamp"));
    // The empty label makes this a continuation of the "Last cycle" line.
    report.lines.emplace_back("",
                              "woke " + line("WakeTimeStamp") + ", awake " + line("WakeDuration"));
    report.lines.emplace_back("  Wake reason", line("WakeReason"));
    report.lines.emplace_back("  Suspend reason", line("SleepReason"));
    report.lines.emplace_back("  State before suspend", line("VEXOStateBeforeSuspend"));
}

}  // namespace

int run_status(const Invocation& invocation) {
    std::vector<const ScalarSetting*> settings;
    for (std::string_view name : kShownSettings) settings.push_back(&setting_named(name));

    // Not named again, but held until the function returns, so it spans each read and finish.
    AgentSession session;
    Report report;
    read_settings(settings, report, report.document["settings"]);
    add_mode<VEXO_NIGHTTIME_MODE_CLR>(report);
    add_mode<VEXO_WEEKEND_MODE_CLR>(report);

    // The cycle in brief, instead of every field.
    const std::optional<ShownRecord> cycle =
        read_cycle_entry(VEXO_CONFIG_ID_LAST_CYCLE, report, report.document["last_cycle"]);
    // Without a cycle the summary is left out, and the last error is still read.
    if (cycle) add_cycle_summary(*cycle, report);
    read_error_entry(VEXO_CONFIG_ID_LAST_ERROR, "Last error", report,
                     report.document["last_error"]);
    return report.finish(invocation);
}

}  // namespace vexoctl
