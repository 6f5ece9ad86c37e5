// `completion bash|zsh|fish|powershell`: the completion script, made from the
// commands.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>

#include "tools/vexoctl/commands/commands.h"
#include "tools/vexoctl/completion.h"
#include "tools/vexoctl/output.h"

namespace vexoctl {

void add_completion_command(CLI::App& app, Invocation& invocation) {
    // Shared, because the parser writes the argument and the callbacks read it after this function
    // has returned.
    const auto shell = std::make_shared<std::string>();
    CLI::App* completion = app.add_subcommand(
        "completion",
        "Print the completion script for bash, zsh, fish or PowerShell, made from the commands");
    complete_with(
        completion->add_option("shell", *shell, "bash, zsh, fish or powershell")->required(),
        completion_shells());
    // Runs on parsing: it checks the name and only stores the work in invocation.run. `app` and
    // `invocation` are held by reference and must outlive that.
    completion->callback([&app, &invocation, shell] {
        const std::vector<std::string>& shells = completion_shells();
        if (std::find(shells.begin(), shells.end(), *shell) == shells.end()) {
            throw UsageError("completion: no script for '" + *shell +
                             "'; bash, zsh, fish or powershell");
        }
        // The script is made when the command runs, so it also covers commands added to `app`
        // after this one.
        invocation.run = [&app, shell] {
            write_out(completion_script(app, *shell));
            return kExitOk;
        };
    });
}

}  // namespace vexoctl
