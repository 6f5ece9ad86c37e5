// `update status|show|ignore`: the software update the agent offers.
#include <vexo/AgentConnect.h>

#include <CLI/CLI.hpp>

#include "tools/vexoctl/actions.h"
#include "tools/vexoctl/commands/commands.h"
#include "tools/vexoctl/commands/wiring.h"

namespace vexoctl {

void add_update_command(CLI::App& app, Invocation& invocation) {
    CLI::App* update = app.add_subcommand("update", "The software update the agent offers");
    add_common_options(*update, invocation);
    // Zero is let through so that the callback can name the three choices; more than one is
    // refused.
    update->require_subcommand(0, 1);
    // CLI11 calls this after the chosen action's own callback as well, and it then leaves the
    // stored run alone.
    update->callback([update] { require_action(update, "status, show or ignore"); });
    CLI::App* status =
        update->add_subcommand("status", "Show the update status and the update check state");
    add_common_options(*status, invocation);
    // Both readings are asked for in a single run, in the order listed.
    status->callback([&invocation] {
        invocation.run = [&invocation] {
            return run_readings(invocation, {"software-update-status", "check-update-state"});
        };
    });
    CLI::App* show = update->add_subcommand("show", "Show the offered update");
    add_common_options(*show, invocation);
    // Has a run function of its own, where status goes through the general readings.
    show->callback([&invocation] {
        invocation.run = [&invocation] { return run_software_update(invocation); };
    });
    // The only one of the three that goes through add_action, as it makes a single call that takes
    // no arguments.
    add_action(*update, invocation, "ignore", "Ignore the offered update", "ignore_software_update",
               "ignore update", Vexo::AgentConnect::IgnoreSoftwareUpdate,
               "the offered update is ignored");
}

}  // namespace vexoctl
