// vexoctl: reads and changes the Vexo agent's settings and history from the
// command line, through the client library.
#include <CLI/CLI.hpp>

#include "tools/common/names.h"
#include "tools/common/standard_streams.h"
#include "tools/vexoctl/actions.h"
#include "tools/vexoctl/agent_session.h"
#include "tools/vexoctl/cli.h"
#include "tools/vexoctl/commands/commands.h"
#include "tools/vexoctl/commands/wiring.h"
#include "tools/vexoctl/completion.h"
#include "tools/vexoctl/output.h"
#include "tools/vexoctl/platform.h"

namespace vexoctl {

namespace {

// The manual is where the platform keeps it: man vexoctl, or the ZIP's page.
std::string footer() {
    // The statuses in this text are written out by hand, so a change to the kExit constants that
    // run() and main() return has to be repeated here.
    return "Run 'vexoctl help COMMAND' for a command's arguments; " + manual_page() +
           " for the values, the JSON and the import rules.\n"
           "Exit status: 0 success, 1 the agent refused, a reading was no value of its setting or "
           "an exchange failed, 2 bad arguments (nothing sent), 3 no agent reachable, 4 a local "
           "file, standard output or the trace channel could not be used.";
}

// CLI11 keeps long names without their dashes. They are put back so that the names compare with
// the word as the user typed it. An option with two long names gives two entries, one with short
// names alone gives none.
std::vector<std::string> option_names_of(const CLI::App& command) {
    std::vector<std::string> names;
    for (const CLI::Option* option : command.get_options()) {
        for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
    }
    return names;
}

// The command the parse reached, and its words ("nighttime configure").
const CLI::App* chosen_command(const CLI::App& app, std::string& path) {
    const CLI::App* command = &app;
    // Called without a filter, get_subcommands() gives the subcommands that were parsed, not those
    // declared, so the loop follows what was typed. For "nighttime configure" path grows from ""
    // to "nighttime" to the full words. Without a command the result is app itself and path stays
    // empty.
    while (!command->get_subcommands().empty()) {
        command = command->get_subcommands().front();
        path += (path.empty() ? "" : " ") + command->get_name();
    }
    return command;
}

// CLI11's message about what the command line got wrong, in vexoctl's words.
std::string parse_problem(const CLI::App& app, const CLI::ParseError& error) {
    std::string path;
    const CLI::App* command = chosen_command(app, path);
    const std::string hint = "; see 'vexoctl help" + (path.empty() ? "" : " " + path) + "'";
    const std::string where = path.empty() ? "" : path + ": ";
    // Leftover words are the one error reworded here; for the others CLI11's own text is kept
    // between the command's words and the hint.
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
        // The argument true includes words left over inside subcommands, where an unknown option
        // after a command ends up. The message names the first one.
        const std::vector<std::string> extras = app.remaining(true);
        const std::string word = extras.empty() ? std::string() : extras.front();
        // The dash is tested before the subcommands, so that a mistyped option is compared with
        // the reached command's options and not with command names.
        if (word.rfind("-", 0) == 0) {
            return where + "unknown option '" + word + "'" +
                   vexo_tools::did_you_mean(word, option_names_of(*command)) + hint;
        }
        // Where the reached command has subcommands, the word is taken for a mistyped one.
        // Otherwise it is one argument too many.
        if (!subcommands_of(*command).empty()) {
            return where + "unknown command '" + word + "'" +
                   vexo_tools::did_you_mean(word, names_of(*command)) + hint;
        }
        return where + "unexpected argument '" + word + "'" + hint;
    }
    return where + error.what() + hint;
}

// All commands share this one invocation, by reference. Nothing is started while they are added:
// invocation.run is called after the parse has succeeded, so a command line that does not parse
// returns before the agent is contacted.
int run(int argc, char** argv) {
    CLI::App app{"Reads and changes the settings of the Vexo agent and reads its history.",
                 "vexoctl"};
    // Zero is allowed so that "--version" alone passes the parse, and so that an empty command
    // line gets the message below instead of CLI11's.
    app.require_subcommand(0, 1);
    app.footer(footer());
    Invocation invocation;
    bool version = false;
    add_common_options(app, invocation);
    app.add_flag("--version", version, "Show the versions of vexoctl and of the library");
    // The commands, in the order the help lists them.
    add_status_command(app, invocation);
    add_get_command(app, invocation);
    add_set_command(app, invocation);
    add_enable_command(app, invocation);
    add_disable_command(app, invocation);
    add_nighttime_command(app, invocation);
    add_weekend_command(app, invocation);
    add_errors_command(app, invocation);
    add_cycle_command(app, invocation);
    add_text_command(app, invocation);
    add_restore_defaults_command(app, invocation);
    add_isv_command(app, invocation);
    add_mail_status_command(app, invocation);
    add_external_error_command(app, invocation);
    add_update_command(app, invocation);
    add_report_method_command(app, invocation);
    add_version_command(app, invocation);
    add_export_command(app, invocation);
    add_import_command(app, invocation);
    add_trace_command(app, invocation);
    add_metrics_command(app, invocation);
    add_help_command(app, invocation);
    add_completion_command(app, invocation);
    // The help's list of commands names their words for completion too.
    complete_with(app.get_subcommand("help")->get_option("command"), names_of(app));

    // CLI11 reports a request for help by throwing, with types derived from ParseError. Their
    // handlers must stay ahead of the one for ParseError, or asking for help would end as a usage
    // error.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // help() passes on to the command that was parsed, so help asked for after a command is
        // that command's own.
        write_out(app.help());
        return kExitOk;
    } catch (const CLI::CallForAllHelp&) {
        write_out(app.help("", CLI::AppFormatMode::All));
        return kExitOk;
    } catch (const CLI::ParseError& error) {
        complain(parse_problem(app, error));
        return kExitUsage;
    } catch (const UsageError& error) {
        complain(error.what());
        return kExitUsage;
    }
    // The flag counts only when no command is to run; otherwise the command goes ahead and the
    // flag changes nothing here.
    if (version && !invocation.run) return run_version(invocation);
    if (!invocation.run) {
        complain("give a command; see 'vexoctl help'");
        return kExitUsage;
    }
    try {
        // The limit is applied before the command starts its exchanges, and inside the try, so
        // that a UsageError from here ends like one from the command.
        apply_time_limit(invocation);
        return invocation.run();
    } catch (const UsageError& error) {
        complain(error.what());
        return kExitUsage;
    } catch (const LocalError& error) {
        complain(error.what());
        return kExitLocal;
    } catch (const AgentSession::Unreachable& unreachable) {
        // The exit status is the same in both modes. In JSON mode the failure is also printed as
        // an "error" object, which has an "account" only when the exception carries one.
        if (invocation.json) {
            Json error{{"reason", unreachable.reason},
                       {"message", unreachable.message},
                       {"endpoint", endpoint_name()}};
            if (unreachable.untrusted_account) error["account"] = *unreachable.untrusted_account;
            print_json(Json{{"error", error}});
        }
        return kExitUnreachable;
    }
}

}  // namespace

}  // namespace vexoctl

int main(int argc, char** argv) {
    // Both preparations come before run(), which may write as early as the parse.
    vexoctl::prepare_process();
    vexo_tools::prepare_standard_streams();
    // Has to stay in scope until run() returns, since run() works on the argument vector it hands
    // out.
    vexo_tools::ProgramArguments arguments(argc, argv);
    int code;
    // Takes a LocalError that leaves run(): one thrown while help is written, or from inside a
    // handler there, which the handlers beside it do not catch.
    try {
        code = vexoctl::run(arguments.argc(), arguments.argv());
    } catch (const vexoctl::LocalError& error) {
        vexoctl::complain(error.what());
        code = vexoctl::kExitLocal;
    }
    // close_out() stands first in the condition so that it is called whatever the code is. Its
    // failure replaces even kExitOk: a command that succeeded but whose output could not be
    // finished ends with kExitLocal.
    if (!vexoctl::close_out() && code != vexoctl::kExitLocal) code = vexoctl::kExitLocal;
    return code;
}
