// What every vexoctl command shares: the options of the whole program, the
// exit statuses, the failures that end a command, and output.
#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace CLI {
class App;
}

namespace vexoctl {

using Json = nlohmann::ordered_json;

// Exit statuses.
enum Exit : int {
    kExitOk = 0,
    kExitRefused = 1,      // the agent answered a status other than OK, or an exchange failed
    kExitUsage = 2,        // bad arguments or a bad import file; nothing was sent
    kExitUnreachable = 3,  // no agent at the endpoint
    kExitLocal = 4,        // a local file or the trace channel could not be used
};

struct Context {
    bool json = false;         // one JSON document on standard output
    std::function<int()> run;  // the command chosen on the command line
};

// A wrong argument: the command ends before anything is sent.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A local failure: a file that cannot be read or written, and the like.
struct LocalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "the agent answered VEXO_CONFIG_STATUS_INVALID_DATA (9)", or for the
// statuses the library makes itself, what they mean.
std::string status_phrase(uint32_t status);

// Writes "vexoctl: WHAT: PHRASE" on standard error and returns kExitRefused.
int report_status(const std::string& what, uint32_t status);

// Writes "vexoctl: MESSAGE" on standard error.
void complain(const std::string& message);

void print_json(const Json& document);

// Lines of "label: value", the values aligned.
using Lines = std::vector<std::pair<std::string, std::string>>;
void print_lines(const Lines& lines);

// Each command module adds its subcommands to the program.
void add_setting_commands(CLI::App& app, Context& context);
void add_mode_commands(CLI::App& app, Context& context);
void add_history_commands(CLI::App& app, Context& context);
void add_action_commands(CLI::App& app, Context& context);
void add_status_command(CLI::App& app, Context& context);
void add_transfer_commands(CLI::App& app, Context& context);
void add_trace_command(CLI::App& app, Context& context);

}  // namespace vexoctl
