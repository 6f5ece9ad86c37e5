// `status`: the agent's state on one screen.
#include <CLI/CLI.hpp>

#include "tools/vexoctl/commands/commands.h"
#include "tools/vexoctl/status.h"

namespace vexoctl {

void add_status_command(CLI::App& app, Invocation& invocation) {
    CLI::App* status = app.add_subcommand(
        "status",
        "Show the agent's settings, modes, features, counters, last cycle and last error on one "
        "screen");
    add_common_options(*status, invocation);
    // Nothing is checked while parsing. The outer lambda runs at the end of the parse and stores
    // the inner one, which calls run_status when the program invokes it.
    status->callback(
        [&invocation] { invocation.run = [&invocation] { return run_status(invocation); }; });
}

}  // namespace vexoctl
