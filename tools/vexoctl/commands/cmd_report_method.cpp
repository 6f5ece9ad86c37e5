// `report-method`: how to report a problem.
#include <CLI/CLI.hpp>

#include "tools/vexoctl/actions.h"
#include "tools/vexoctl/commands/commands.h"

namespace vexoctl {

void add_report_method_command(CLI::App& app, Invocation& invocation) {
    CLI::App* method = app.add_subcommand("report-method", "Show how to report a problem");
    add_common_options(*method, invocation);
    method->callback([&invocation] {
        // There are no arguments to check, so the callback only stores the work; run_report_method
        // is called once invocation.run is, after parsing.
        invocation.run = [&invocation] { return run_report_method(invocation); };
    });
}

}  // namespace vexoctl
