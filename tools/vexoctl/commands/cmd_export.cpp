// `export [FILE]`: every writable setting as one document.
#include <CLI/CLI.hpp>
#include <memory>

#include "tools/vexoctl/commands/commands.h"
#include "tools/vexoctl/completion.h"
#include "tools/vexoctl/export.h"

namespace vexoctl {

void add_export_command(CLI::App& app, Invocation& invocation) {
    const auto file = std::make_shared<std::string>();
    CLI::App* command = app.add_subcommand(
        "export",
        "Write every writable setting as one JSON document (to FILE, or standard output); "
        "nothing is written unless every setting could be read");
    add_common_options(*command, invocation);
    complete_files(command->add_option("file", *file, "The file; - or none for standard output"));
    command->callback([&invocation, command, file] {
        // An empty name (an unset variable) is no way to ask for standard output.
        if (command->count("file") != 0 && file->empty()) {
            throw UsageError("export: give a file, or - for standard output");
        }
        invocation.run = [&invocation, file] { return run_export(invocation, *file); };
    });
}

}  // namespace vexoctl
