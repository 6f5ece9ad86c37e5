// `enable WHAT` and `disable WHAT`: turns a switch on or off.
#include <CLI/CLI.hpp>
#include <memory>

#include "tools/common/names.h"
#include "tools/vexoctl/commands/commands.h"
#include "tools/vexoctl/completion.h"
#include "tools/vexoctl/settings.h"

namespace vexoctl {

namespace {

// Builds both commands; `on` picks the name, the help text and the value written, so the two
// accept the same switches.
void add_switch_command(CLI::App& app, Invocation& invocation, bool on) {
    const auto name = std::make_shared<std::string>();
    CLI::App* command =
        app.add_subcommand(on ? "enable" : "disable",
                           std::string(on ? "Turn on" : "Turn off") +
                               " the agent, remote wake, enterprise mode or the hibernate option");
    add_common_options(*command, invocation);
    complete_with(
        command->add_option("what", *name, "One of: " + joined(switch_names()))->required(),
        switch_names());
    command->callback([&invocation, name, on] {
        const ScalarSetting* chosen = nullptr;
        for (const ScalarSetting& setting : scalar_settings()) {
            // An empty switch_name marks a setting that is no switch. Without the first test, an
            // empty argument would match such a setting and write to it.
            if (!setting.switch_name.empty() && setting.switch_name == *name) {
                chosen = &setting;
            }
        }
        // Thrown while the command line is still being handled, before write_setting is called.
        if (chosen == nullptr) {
            throw UsageError("nothing to " + std::string(on ? "enable" : "disable") + " called '" +
                             *name + "'" + vexo_tools::did_you_mean(*name, switch_names()) +
                             "; one of: " + joined(switch_names()));
        }
        invocation.run = [&invocation, chosen, on] {
            // Runs after the callback has ended, so `chosen` must still point into
            // scalar_settings(); the elements may not be temporary or move in between. The switch
            // is written as the number 1 or 0.
            return write_setting(invocation, *chosen, on ? 1 : 0);
        };
    });
}

}  // namespace

void add_enable_command(CLI::App& app, Invocation& invocation) {
    add_switch_command(app, invocation, true);
}

void add_disable_command(CLI::App& app, Invocation& invocation) {
    add_switch_command(app, invocation, false);
}

}  // namespace vexoctl
