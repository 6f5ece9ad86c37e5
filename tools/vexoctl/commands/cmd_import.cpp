// `import FILE [--no-rollback]`: the settings of a document, all or nothing.
#include <CLI/CLI.hpp>
#include <memory>

#include "tools/vexoctl/commands/commands.h"
#include "tools/vexoctl/completion.h"
#include "tools/vexoctl/import.h"

namespace vexoctl {

void add_import_command(CLI::App& app, Invocation& invocation) {
    // The initial false stands for a flag that was not given; CLI11 writes both members while
    // parsing.
    struct Arguments {
        std::string file;
        bool no_rollback = false;
    };
    // The callbacks hold this pointer, which keeps the bound members alive after the function
    // returns.
    const auto args = std::make_shared<Arguments>();
    CLI::App* command = app.add_subcommand(
        "import",
        "Apply the settings of a JSON document as export writes it, all or nothing: the whole "
        "document is checked first, and when the agent refuses a setting the ones already "
        "changed are put back");
    add_common_options(*command, invocation);
    // An empty string also satisfies required(), which is why the callback tests for one itself.
    complete_files(
        command->add_option("file", args->file, "The file; - for standard input")->required());
    command->add_flag("--no-rollback", args->no_rollback,
                      "Apply each setting on its own and keep what the agent took, also when it "
                      "refuses another");
    command->callback([&invocation, args] {
        // An empty name (an unset variable) is a bad argument, as for export.
        if (args->file.empty()) throw UsageError("import: give a file, or - for standard input");
        // The flag is a negative and run_import takes the opposite sense: without --no-rollback
        // the member is false and the last argument is true.
        invocation.run = [&invocation, args] {
            return run_import(invocation, args->file, !args->no_rollback);
        };
    });
}

}  // namespace vexoctl
