// `version`: the versions of vexoctl and of the library.
#include <CLI/CLI.hpp>

#include "tools/vexoctl/actions.h"
#include "tools/vexoctl/commands/commands.h"

namespace vexoctl {

void add_version_command(CLI::App& app, Invocation& invocation) {
    CLI::App* version = app.add_subcommand(
        "version", "Show the versions of vexoctl and of the library; needs no agent");
    add_common_options(*version, invocation);
    version->callback(
        [&invocation] { invocation.run = [&invocation] { return run_version(invocation); }; });
}

}  // namespace vexoctl
