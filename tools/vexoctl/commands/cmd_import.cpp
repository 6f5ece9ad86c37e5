// `import FILE [--no-rollback] [--force] [--check]`: the settings of a
// document, all or nothing.
#include <CLI/CLI.hpp>
#include <memory>

#include "tools/vexoctl/commands/commands.h"
#include "tools/vexoctl/completion.h"
#include "tools/vexoctl/import.h"

namespace vexoctl {

// Parsing only fills the arguments and stores the work in invocation.run; the import itself starts
// when that function is called.
void add_import_command(CLI::App& app, Invocation& invocation) {
    struct Arguments {
        std::string file;
        bool no_rollback = false;
        ImportMode mode;
    };
    // The options keep references to these fields, which are written after this function has
    // returned. The callback's copy of the pointer keeps them alive until then, and the copy in
    // invocation.run through the import.
    const auto args = std::make_shared<Arguments>();
    CLI::App* command = app.add_subcommand(
        "import",
        "Apply the settings of a JSON document as export writes it, all or nothing: the whole "
        "document is checked first, only the settings whose value differs are put, and when the "
        "agent refuses a setting the ones already changed are put back");
    add_common_options(*command, invocation);
    // required() refuses a missing argument but lets an empty one through, hence the test in the
    // callback.
    complete_files(
        command->add_option("file", args->file, "The file; - for standard input")->required());
    command->add_flag("--no-rollback", args->no_rollback,
                      "Apply each setting on its own and keep what the agent took, also when it "
                      "refuses another");
    // --force and --check are written straight into the mode and do not exclude each other here.
    command->add_flag("--force", args->mode.force,
                      "Put every setting of the document, also those that already hold its value");
    command->add_flag("--check", args->mode.check,
                      "Check the document and read the agent's values, put nothing, and show each "
                      "setting's current and wanted value and whether it would change");
    command->callback([&invocation, args] {
        // An empty name (an unset variable) is a bad argument, as for export.
        if (args->file.empty()) throw UsageError("import: give a file, or - for standard input");
        invocation.run = [&invocation, args] {
            // The option is negative and the mode positive: without --no-rollback the flag stays
            // false and rollback becomes true, whatever default ImportMode has.
            args->mode.rollback = !args->no_rollback;
            return run_import(invocation, args->file, args->mode);
        };
    });
}

}  // namespace vexoctl
