// `restore-defaults`: brings back the agent's default settings.
#include <vexo/AgentConnect.h>

#include <CLI/CLI.hpp>

#include "tools/vexoctl/commands/commands.h"
#include "tools/vexoctl/commands/wiring.h"

namespace vexoctl {

void add_restore_defaults_command(CLI::App& app, Invocation& invocation) {
    // Added directly to the program, not under a group as for isv and update. The library function
    // is passed as a pointer and is not called during wiring.
    add_action(app, invocation, "restore-defaults", "Bring back the agent's default settings",
               "restore_defaults", "restore defaults", Vexo::AgentConnect::vexoRestoreDefaults,
               "the agent's defaults are restored");
}

}  // namespace vexoctl
