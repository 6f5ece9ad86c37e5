// `get [SETTING...]`: reads scalar settings.
#include <CLI/CLI.hpp>
#include <memory>
#include <vector>

#include "tools/vexoctl/commands/commands.h"
#include "tools/vexoctl/completion.h"
#include "tools/vexoctl/settings.h"

namespace vexoctl {

void add_get_command(CLI::App& app, Invocation& invocation) {
    // CLI11 writes the names while parsing, after this function has returned, so the list is
    // shared with the callbacks that read it.
    const auto names = std::make_shared<std::vector<std::string>>();
    CLI::App* get =
        app.add_subcommand("get", "Read scalar settings and values (all of them without SETTING)");
    add_common_options(*get, invocation);
    complete_with(
        get->add_option("setting", *names, "Settings to read: " + joined(setting_names(false))),
        setting_names(false));
    get->callback([&invocation, names] {
        // The result is dropped: the lookup serves as a check during parsing, before run is set.
        // With no names the loop does nothing.
        for (const std::string& name : *names) find_setting(name, false);
        invocation.run = [&invocation, names] { return run_get(invocation, *names); };
    });
}

}  // namespace vexoctl
