/*
 * Shared helpers that turn an agent function without arguments into a subcommand, and that tell
 * parsed subcommands from defined ones.
 */
#include "tools/vexoctl/commands/wiring.h"

#include <CLI/CLI.hpp>

#include "tools/vexoctl/actions.h"

namespace vexoctl {

void require_action(const CLI::App* group, const std::string& actions) {
    // Without a filter CLI11 returns the subcommands parsed on this command line, so empty means
    // none was typed.
    if (group->get_subcommands().empty()) {
        throw UsageError(group->get_name() + ": give " + actions);
    }
}

void add_action(CLI::App& parent, Invocation& invocation, const char* name, const char* description,
                const char* key, const char* what, uint32_t (*put)(), const char* done) {
    CLI::App* command = parent.add_subcommand(name, description);
    add_common_options(*command, invocation);
    // The text pointers are captured as they are, so callers must pass strings that live on, such
    // as literals.
    command->callback([&invocation, key, what, put, done] {
        invocation.run = [&invocation, key, what, put, done] {
            return run_action(invocation, key, what, put, done);
        };
    });
}

std::vector<const CLI::App*> subcommands_of(const CLI::App& command) {
    // A filter makes CLI11 search the defined subcommands; this one accepts each of them.
    return command.get_subcommands([](const CLI::App*) { return true; });
}

std::vector<std::string> names_of(const CLI::App& command) {
    std::vector<std::string> names;
    for (const CLI::App* sub : subcommands_of(command)) names.push_back(sub->get_name());
    return names;
}

}  // namespace vexoctl
