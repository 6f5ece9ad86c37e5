// vexoctl: reads and changes the Vexo agent's settings and history from the
// command line, through the client library.
#include <CLI/CLI.hpp>

#include <memory>

#include "tools/common/names.h"
#include "tools/common/standard_streams.h"
#include "tools/vexoctl/agent_session.h"
#include "tools/vexoctl/cli.h"
#include "tools/vexoctl/completion.h"
#include "tools/vexoctl/metrics.h"
#include "tools/vexoctl/output.h"
#include "tools/vexoctl/platform.h"

namespace vexoctl {

namespace {

constexpr char kFooter[] =
    "Run 'vexoctl help COMMAND' for a command's arguments; man vexoctl for the values, the JSON "
    "and the import rules.\n"
    "Exit status: 0 success, 1 the agent refused, a reading was no value of its setting or an "
    "exchange failed, 2 bad arguments (nothing sent), 3 no agent reachable, 4 a local file, "
    "standard output or the trace channel could not be used.";

std::vector<const CLI::App*> subcommands_of(const CLI::App& command) {
    return command.get_subcommands([](const CLI::App*) { return true; });
}

std::vector<std::string> names_of(const CLI::App& command) {
    std::vector<std::string> names;
    for (const CLI::App* sub : subcommands_of(command)) names.push_back(sub->get_name());
    return names;
}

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
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
        const std::vector<std::string> extras = app.remaining(true);
        const std::string word = extras.empty() ? std::string() : extras.front();
        if (word.rfind("-", 0) == 0) {
            return where + "unknown option '" + word + "'" +
                   vexo_tools::did_you_mean(word, option_names_of(*command)) + hint;
        }
        if (!subcommands_of(*command).empty()) {
            return where + "unknown command '" + word + "'" +
                   vexo_tools::did_you_mean(word, names_of(*command)) + hint;
        }
        return where + "unexpected argument '" + word + "'" + hint;
    }
    return where + error.what() + hint;
}

std::string listed(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// `help [COMMAND...]`: the help of a command, or of the program.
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
            throw UsageError("help: " + path + " has no command '" + word + "'" +
                             vexo_tools::did_you_mean(word, names) +
                             (names.empty() ? "" : "; its commands: " + listed(names)));
        }
        command = next;
        path += " " + word;
    }
    write_out(command->get_formatter()->make_help(command, path, CLI::AppFormatMode::Normal));
    return kExitOk;
}

void add_program_commands(CLI::App& app, Invocation& invocation,
                          std::shared_ptr<std::vector<std::string>> help_words,
                          std::shared_ptr<std::string> shell) {
    CLI::App* help = app.add_subcommand("help", "Show the help of a command, or of vexoctl");
    complete_with(
        help->add_option("command", *help_words, "The command, such as: nighttime configure"), {});
    help->callback([&app, &invocation, help_words] {
        invocation.run = [&app, help_words] { return run_help(app, *help_words); };
    });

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

int run(int argc, char** argv) {
    CLI::App app{"Reads and changes the settings of the Vexo agent and reads its history.",
                 "vexoctl"};
    app.require_subcommand(0, 1);
    app.footer(kFooter);
    Invocation invocation;
    bool version = false;
    add_common_options(app, invocation);
    app.add_flag("--version", version, "Show the versions of vexoctl and of the library");
    add_status_command(app, invocation);
    add_setting_commands(app, invocation);
    add_mode_commands(app, invocation);
    add_history_commands(app, invocation);
    add_action_commands(app, invocation);
    add_export_command(app, invocation);
    add_import_command(app, invocation);
    add_trace_command(app, invocation);
    add_metrics_command(app, invocation.run);
    const auto help_words = std::make_shared<std::vector<std::string>>();
    const auto shell = std::make_shared<std::string>();
    add_program_commands(app, invocation, help_words, shell);
    // The help's list of commands names their words for completion too.
    complete_with(app.get_subcommand("help")->get_option("command"), names_of(app));

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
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
    if (version && !invocation.run) return run_version(invocation);
    if (!invocation.run) {
        complain("give a command; see 'vexoctl help'");
        return kExitUsage;
    }
    try {
        return invocation.run();
    } catch (const UsageError& error) {
        complain(error.what());
        return kExitUsage;
    } catch (const LocalError& error) {
        complain(error.what());
        return kExitLocal;
    } catch (const AgentSession::Unreachable&) {
        return kExitUnreachable;
    }
}

}  // namespace

}  // namespace vexoctl

int main(int argc, char** argv) {
    vexoctl::prepare_process();
    vexo_tools::prepare_standard_streams();
    vexo_tools::ProgramArguments arguments(argc, argv);
    int code;
    try {
        code = vexoctl::run(arguments.argc(), arguments.argv());
    } catch (const vexoctl::LocalError& error) {
        vexoctl::complain(error.what());
        code = vexoctl::kExitLocal;
    }
    if (!vexoctl::close_out() && code != vexoctl::kExitLocal) code = vexoctl::kExitLocal;
    return code;
}
