// `status`: the agent's state on one screen.
#include <vexo/AgentConnect.h>

#include <CLI/CLI.hpp>
#include <iostream>

#include "tools/vexoctl/cli.h"
#include "tools/vexoctl/connection.h"
#include "tools/vexoctl/history.h"
#include "tools/vexoctl/modes.h"
#include "tools/vexoctl/settings.h"
#include "tools/vexoctl/units.h"

namespace vexoctl {

using A = Vexo::AgentConnect;

namespace {

constexpr std::string_view kShownSettings[] = {
    "enabled",
    "daytime-sleep",
    "nighttime-sleep",
    "dusk",
    "dawn",
    "remote-wake",
    "enterprise-mode",
    "hibernate-option",
    "feature-availability",
    "feature-capability",
    "cycles",
    "error-count",
};

// A record read for the status; a failure is reported and leaves null.
template <typename View>
bool read_record(const char* what, uint32_t (*get)(View*), View& view, bool& failed,
                 bool none_is_fine = false) {
    const uint32_t status = get(&view);
    if (status == Vexo::VEXO_CONFIG_STATUS_OK) return true;
    if (!(none_is_fine && status == Vexo::VEXO_CONFIG_STATUS_NO_MORE_DATA)) {
        report_status(what, status);
        failed = true;
    }
    return false;
}

void add_cycle_lines(const Json& cycle, Lines& lines) {
    lines.emplace_back("Last cycle", "slept " + format_time_stamp(cycle["SleepTimeStamp"]) +
                                         ", woke " + format_time_stamp(cycle["WakeTimeStamp"]));
    const struct {
        const char* key;
        const char* label;
        const TextFamily& family;
    } reasons[] = {{"WakeReason", "  Wake reason", wake_texts()},
                   {"SleepReason", "  Suspend reason", suspend_texts()},
                   {"VEXOStateBeforeSuspend", "  State before suspend", state_texts()}};
    for (const auto& reason : reasons) {
        const std::string text = cycle["texts"][reason.key];
        lines.emplace_back(reason.label,
                           member_text(reason.family, cycle[reason.key]) + ": " + text);
    }
}

int run_status(const Context& context) {
    std::vector<const ScalarSetting*> settings;
    for (std::string_view name : kShownSettings) settings.push_back(find_setting(name));

    Connection connection;
    SettingsReport report = read_settings(settings);
    bool failed = report.failed;
    Json document{{"settings", report.values}};
    Lines lines = report.lines;

    Vexo::VEXO_NIGHTTIME_MODE_CLR night;
    const bool have_night = read_record("night-time mode", A::GetNighttimeMode, night, failed);
    document["nighttime_mode"] = have_night ? nighttime_json(night) : Json(nullptr);
    lines.emplace_back("Night-time mode", have_night ? nighttime_summary(night) : "unavailable");

    Vexo::VEXO_WEEKEND_MODE_CLR weekend;
    const bool have_weekend = read_record("weekend mode", A::GetWeekendMode, weekend, failed);
    document["weekend_mode"] = have_weekend ? weekend_json(weekend) : Json(nullptr);
    lines.emplace_back("Weekend mode", have_weekend ? weekend_summary(weekend) : "unavailable");

    Vexo::VEXO_CYCLE_DATA_CLR cycle;
    if (read_record("last cycle", A::vexoGetLastCycle, cycle, failed, true)) {
        const ShownEntry shown = show_cycle(cycle);
        failed = failed || shown.failed;
        document["last_cycle"] = shown.json;
        add_cycle_lines(shown.json, lines);
    } else {
        document["last_cycle"] = nullptr;
        lines.emplace_back("Last cycle", "none");
    }

    Vexo::VEXO_ERROR_DATA_CLR error;
    if (read_record("last error", A::vexoGetLastError, error, failed, true)) {
        const ShownEntry shown = show_error("Last error", error);
        failed = failed || shown.failed;
        document["last_error"] = shown.json;
        lines.insert(lines.end(), shown.lines.begin(), shown.lines.end());
    } else {
        document["last_error"] = nullptr;
        lines.emplace_back("Last error", "none");
    }

    if (context.json) {
        print_json(document);
    } else {
        print_lines(lines);
        if (report.uncertain) std::cout << kUncertainNote << "\n";
    }
    return failed ? kExitRefused : kExitOk;
}

}  // namespace

void add_status_command(CLI::App& app, Context& context) {
    app.add_subcommand("status",
                       "Show the agent's settings, modes, features, counters, last cycle "
                       "and last error on one screen")
        ->callback([&context] { context.run = [&context] { return run_status(context); }; });
}

}  // namespace vexoctl
