// vexoctl: reads and changes the Vexo agent's settings and history from the
// command line, through the client library.
#include <CLI/CLI.hpp>

#include <iostream>

#include "tools/vexoctl/cli.h"
#include "tools/vexoctl/connection.h"
#include "tools/vexoctl/metrics.h"

int main(int argc, char** argv) {
    using namespace vexoctl;
    CLI::App app{"Reads and changes the settings of the Vexo agent and reads its history.",
                 "vexoctl"};
    app.require_subcommand(0, 1);
    app.fallthrough();
    Context context;
    app.add_flag("--json", context.json, "Write one JSON document on standard output");
    add_status_command(app, context);
    add_setting_commands(app, context);
    add_mode_commands(app, context);
    add_history_commands(app, context);
    add_action_commands(app, context);
    add_transfer_commands(app, context);
    add_trace_command(app, context);
    add_metrics_command(app, context.run);
    app.footer(
        "Exit status: 0 success, 1 the agent refused or an exchange failed, 2 bad arguments "
        "(nothing sent), 3 no agent reachable, 4 a local file or channel could not be used.\n");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int code = app.exit(error);
        return code == 0 ? kExitOk : kExitUsage;
    } catch (const UsageError& error) {
        complain(std::string(error.what()) + "\nRun with --help for more information.");
        return kExitUsage;
    }
    if (!context.run) {
        complain("give a command; run with --help for the list");
        return kExitUsage;
    }
    try {
        return context.run();
    } catch (const UsageError& error) {
        complain(error.what());
        return kExitUsage;
    } catch (const LocalError& error) {
        complain(error.what());
        return kExitLocal;
    } catch (const Connection::Unreachable&) {
        return kExitUnreachable;
    }
}
