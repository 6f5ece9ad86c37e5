// `cycle [last|previous]`: a sleep/wake cycle.
#include <CLI/CLI.hpp>
#include <memory>

#include "tools/common/names.h"
#include "tools/vexoctl/commands/commands.h"
#include "tools/vexoctl/completion.h"
#include "tools/vexoctl/history.h"

namespace vexoctl {

void add_cycle_command(CLI::App& app, Invocation& invocation) {
    // The starting value is the default: it stays when the argument is left out, and so passes the
    // check below.
    const auto which = std::make_shared<std::string>("last");
    CLI::App* cycle = app.add_subcommand(
        "cycle", "Show the last or the previous sleep/wake cycle with the texts of its reasons");
    add_common_options(*cycle, invocation);
    complete_with(cycle->add_option("which", *which, "last (the default) or previous"),
                  {"last", "previous"});
    cycle->callback([&invocation, which] {
        // Checked here and not by the parser, so that the message can suggest the nearest name.
        if (*which != "last" && *which != "previous") {
            throw UsageError("cycle: '" + *which + "' is neither last nor previous" +
                             vexo_tools::did_you_mean(*which, {"last", "previous"}));
        }
        // Settled once as a bool and copied into the inner lambda, which then no longer needs the
        // text.
        const bool previous = *which == "previous";
        invocation.run = [&invocation, previous] { return run_cycle(invocation, previous); };
    });
}

}  // namespace vexoctl
