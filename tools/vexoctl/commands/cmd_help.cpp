// `help [COMMAND...]`: the help of a command, or of the program.
#include <CLI/CLI.hpp>
#include <memory>

#include "tools/common/names.h"
#include "tools/vexoctl/commands/commands.h"
#include "tools/vexoctl/commands/wiring.h"
#include "tools/vexoctl/completion.h"
#include "tools/vexoctl/output.h"

namespace vexoctl {

namespace {

// The comma goes before each name but the first, which is recognised by the text still being
// empty.
std::string listed(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// Walks down from the program one word at a time. With no words the loop is skipped and the
// program's own help is written; for `nighttime configure` the path grows by one name per step.
int run_help(const CLI::App& app, const std::vector<std::string>& words) {
    const CLI::App* command = &app;
    std::string path = app.get_name();
    for (const std::string& word : words) {
        const CLI::App* next = nullptr;
        for (const CLI::App* sub : subcommands_of(*command)) {
            if (sub->get_name() == word) next = sub;
        }
        if (next == nullptr) {
            const std::vector<std::string> names = names_of(*command);
            // A command without subcommands gives an empty names list, and the list is then left
            // off the message.
            throw UsageError("help: " + path + " has no command '" + word + "'" +
                             vexo_tools::did_you_mean(word, names) +
                             (names.empty() ? "" : "; its commands: " + listed(names)));
        }
        command = next;
        path += " " + word;
    }
    // The whole path is passed as the name, so the usage line shows the parent commands too.
    write_out(command->get_formatter()->make_help(command, path, CLI::AppFormatMode::Normal));
    return kExitOk;
}

}  // namespace

void add_help_command(CLI::App& app, Invocation& invocation) {
    const auto help_words = std::make_shared<std::vector<std::string>>();
    CLI::App* help = app.add_subcommand("help", "Show the help of a command, or of vexoctl");
    complete_with(
        help->add_option("command", *help_words, "The command, such as: nighttime configure"), {});
    // The tree is walked when run is called, so app must still exist then.
    help->callback([&app, &invocation, help_words] {
        invocation.run = [&app, help_words] { return run_help(app, *help_words); };
    });
}

}  // namespace vexoctl
