// `errors`: the last and previous errors, overall and per feature.
#include <CLI/CLI.hpp>

#include "tools/vexoctl/commands/commands.h"
#include "tools/vexoctl/history.h"

namespace vexoctl {

void add_errors_command(CLI::App& app, Invocation& invocation) {
    CLI::App* errors = app.add_subcommand(
        "errors", "Show the last and previous errors, overall and per feature, with their texts");
    add_common_options(*errors, invocation);
    errors->callback(
        [&invocation] { invocation.run = [&invocation] { return run_errors(invocation); }; });
}

}  // namespace vexoctl
