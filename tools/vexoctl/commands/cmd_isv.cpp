// `isv sync-start|sync-done|launch-condition`: what a cooperating
// application tells or asks.
#include <vexo/AgentConnect.h>

#include <CLI/CLI.hpp>

#include "tools/vexoctl/actions.h"
#include "tools/vexoctl/commands/commands.h"
#include "tools/vexoctl/commands/wiring.h"

namespace vexoctl {

using A = Vexo::AgentConnect;

void add_isv_command(CLI::App& app, Invocation& invocation) {
    CLI::App* isv = app.add_subcommand("isv", "What a cooperating (ISV) application tells or asks");
    add_common_options(*isv, invocation);
    // Zero subcommands pass the parser, so that a bare `isv` reaches the callback and gets an
    // error that names the choices; two are refused.
    isv->require_subcommand(0, 1);
    // CLI11 runs this callback after that of a chosen action too; require_action then finds the
    // parsed subcommand and does nothing.
    isv->callback([isv] { require_action(isv, "sync-start, sync-done or launch-condition"); });
    add_action(*isv, invocation, "sync-start",
               "Signal that the application's synchronisation starts", "isv_sync_start",
               "sync start", A::isvAppSyncStart, "signalled");
    add_action(*isv, invocation, "sync-done",
               "Signal that the application's synchronisation is done", "isv_sync_done",
               "sync done", A::isvAppSyncDone, "signalled");
    // This one reads instead of signalling, so it is wired by hand to run_readings, not through
    // add_action, which takes an agent function to call.
    CLI::App* launch =
        isv->add_subcommand("launch-condition", "Show when the agent launches the application");
    add_common_options(*launch, invocation);
    launch->callback([&invocation] {
        invocation.run = [&invocation] { return run_readings(invocation, {"launch-condition"}); };
    });
}

}  // namespace vexoctl
