#include "tools/vexoctl/metrics.h"

#include <CLI/CLI.hpp>
#include <memory>

#include "tools/common/replace_file.h"
#include "tools/vexoctl/agent_session.h"
#include "tools/vexoctl/cli.h"
#include "tools/vexoctl/completion.h"
#include "tools/vexoctl/metrics_readings.h"
#include "tools/vexoctl/output.h"

namespace vexoctl {

namespace {

// Without an agent the metrics say so (vexo_up 0), so that a collector
// shows the machine as down rather than the last file as current.
int run_metrics(const std::string& output) {
    metrics::Exposition summary, readings;
    int exit_status = kExitOk;
    try {
        AgentSession session;
        const std::vector<metrics::ReadFailure> failures = metrics::read_agent(readings);
        metrics::add_summary(summary, true, failures);
        if (!failures.empty()) exit_status = kExitRefused;
    } catch (const AgentSession::Unreachable&) {
        metrics::add_summary(summary, false, {});
        exit_status = kExitUnreachable;
    }
    const std::string text = summary.text() + readings.text();
    if (output.empty() || output == "-") {
        write_out(text);
    } else if (const std::string problem = vexo_tools::replace_file(output, text);
               !problem.empty()) {
        complain(problem);
        return kExitLocal;
    }
    return exit_status;
}

}  // namespace

void add_metrics_command(CLI::App& app, std::function<int()>& run) {
    const auto output = std::make_shared<std::string>();
    CLI::App* command = app.add_subcommand(
        "metrics",
        "Write the agent's settings, modes, features, counters, last cycles and last errors as "
        "Prometheus metrics, for the textfile collectors of node_exporter and windows_exporter");
    complete_files(command
                       ->add_option("-o,--output", *output,
                                    "Replace FILE atomically instead of writing on standard "
                                    "output (-): a *.prom file in the collector's folder")
                       ->type_name("FILE"));
    command->footer(
        "Exit status: 0 every reading succeeded, 1 a reading failed (its metrics are left out, "
        "vexo_up is 0), 3 no agent reachable (vexo_up 0 is written), 4 the output could not be "
        "written (FILE is left as it was).");
    command->callback([command, output, &run] {
        if (command->count("--output") != 0 && output->empty()) {
            throw UsageError("--output: give a file");
        }
        run = [output] { return run_metrics(*output); };
    });
}

}  // namespace vexoctl
