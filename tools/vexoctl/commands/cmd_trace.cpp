// `trace [--timestamps]`: the library's debug output until interrupted.
#include <CLI/CLI.hpp>
#include <memory>

#include "tools/vexoctl/commands/commands.h"
#include "tools/vexoctl/trace.h"

namespace vexoctl {

void add_trace_command(CLI::App& app, Invocation& invocation) {
    // The flag is bound by reference and written during parsing, after this function returns, so
    // it lives in shared storage that both lambdas keep alive.
    const auto timestamps = std::make_shared<bool>(false);
    CLI::App* trace = app.add_subcommand(
        "trace",
        "Print the library's debug-output messages as they arrive, one line each with the "
        "sending process's id (with --json one JSON object per line), until interrupted");
    add_common_options(*trace, invocation);
    trace->add_flag("--timestamps", *timestamps, "Begin each line with the time it arrived");
    trace->callback([&invocation, timestamps] {
        // The flag is read when run is called, which is after parsing has set it.
        invocation.run = [&invocation, timestamps] { return run_trace(invocation, *timestamps); };
    });
}

}  // namespace vexoctl
