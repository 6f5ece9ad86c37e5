// `completion bash|zsh`: the completion script, made from the commands.
#include <CLI/CLI.hpp>
#include <memory>

#include "tools/vexoctl/commands/commands.h"
#include "tools/vexoctl/completion.h"
#include "tools/vexoctl/output.h"

namespace vexoctl {

void add_completion_command(CLI::App& app, Invocation& invocation) {
    const auto shell = std::make_shared<std::string>();
    CLI::App* completion = app.add_subcommand(
        "completion", "Print the completion script for bash or zsh, made from the commands");
    complete_with(completion->add_option("shell", *shell, "bash or zsh")->required(),
                  {"bash", "zsh"});
    completion->callback([&app, &invocation, shell] {
        if (*shell != "bash" && *shell != "zsh") {
            throw UsageError("completion: no script for '" + *shell + "'; bash or zsh");
        }
        invocation.run = [&app, shell] {
            write_out(completion_script(app, *shell));
            return kExitOk;
        };
    });
}

}  // namespace vexoctl
