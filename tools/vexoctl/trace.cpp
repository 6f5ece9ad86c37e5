// `trace`: the library's debug-output messages, one per line.
#include <CLI/CLI.hpp>
#include <iostream>

#include "tools/vexoctl/cli.h"
#include "tools/vexoctl/platform.h"

namespace vexoctl {

namespace {

int run_trace(const Context& context) {
    const std::string problem = watch_trace(
        [] {
            std::cerr << "vexoctl: showing the debug output of " << trace_channel_name()
                      << " until interrupted" << std::endl;
        },
        [&context](std::string_view message) {
            // A message's own line end is not repeated.
            if (!message.empty() && message.back() == '\n') message.remove_suffix(1);
            if (context.json) {
                std::cout << Json{{"message", message}}.dump(-1, ' ', false,
                                                             Json::error_handler_t::replace)
                          << std::endl;
            } else {
                std::cout << message << std::endl;
            }
        });
    if (!problem.empty()) throw LocalError("trace: " + problem);
    return kExitOk;
}

}  // namespace

void add_trace_command(CLI::App& app, Context& context) {
    app.add_subcommand("trace",
                       "Print the library's debug-output messages as they arrive, one per "
                       "line (with --json, one JSON object per line), until interrupted")
        ->callback([&context] { context.run = [&context] { return run_trace(context); }; });
}

}  // namespace vexoctl
