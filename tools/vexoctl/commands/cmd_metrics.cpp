// `metrics [-o FILE] [--deadline SECONDS]`: the agent's state as Prometheus metrics;
// it takes no --json.
#include <CLI/CLI.hpp>
#include <memory>

#include "tools/vexoctl/commands/commands.h"
#include "tools/vexoctl/completion.h"
#include "tools/vexoctl/metrics.h"

namespace vexoctl {

// Takes --timeout alone, since add_common_options would bring --json along. The callback checks
// the output name and leaves the work in invocation.run.
void add_metrics_command(CLI::App& app, Invocation& invocation) {
    // Shared, because parsing writes both values after this function has returned and the stored
    // run reads them later still.
    const auto output = std::make_shared<std::string>();
    const auto deadline = std::make_shared<double>(0);
    CLI::App* command = app.add_subcommand(
        "metrics",
        "Write the agent's settings, modes, features, counters, last cycles and last errors as "
        "Prometheus metrics, for the textfile collectors of node_exporter and windows_exporter");
    add_timeout_option(*command, invocation);
    complete_files(command
                       ->add_option("-o,--output", *output,
                                    "Replace FILE atomically instead of writing on standard "
                                    "output (-): a *.prom file in the collector's folder")
                       ->type_name("FILE"));
    // The same check as for --timeout, so "-1" and "1e3" are refused; left out, the deadline keeps
    // its initial 0.
    command
        ->add_option("--deadline", *deadline,
                     "End the readings once SECONDS have passed since the start (decimals "
                     "allowed; 0, the default, for none): the rest are skipped, vexo_up is 0 and "
                     "vexo_readings_skipped counts them")
        ->type_name("SECONDS")
        ->check(seconds_check(4294967.295, "4294967.295"));
    command->footer(
        "Exit status: 0 every reading succeeded, 1 a reading failed (its metrics are left out, "
        "vexo_up is 0), 3 no agent reachable (vexo_up 0 is written; vexo_agent_untrusted 1 when "
        "the agent runs under an account that is not trusted), 4 the output could not be "
        "written (FILE is left as it was).");
    command->callback([command, output, deadline, &invocation] {
        // The string is empty both when the option is absent and when it was given an empty name;
        // only the count tells them apart. Past this test, an empty name means that no -o was
        // given.
        if (command->count("--output") != 0 && output->empty()) {
            throw UsageError("--output: give a file");
        }
        // Only the output and the deadline are passed on, so the invocation's timeout can act on
        // the readings only through the limit set in the library.
        invocation.run = [output, deadline] { return run_metrics(*output, *deadline); };
    });
}

}  // namespace vexoctl
