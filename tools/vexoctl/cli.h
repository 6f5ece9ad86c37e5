// What every vexoctl command shares: the exit statuses, what the command
// line asked for, and the failures that end a command.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace CLI {
class App;
class Validator;
}  // namespace CLI

namespace vexoctl {

// Exit statuses.
enum Exit : int {
    kExitOk = 0,
    kExitRefused = 1,      // the agent answered a status other than OK, a reading was not a
                           // value of its setting, or an exchange failed
    kExitUsage = 2,        // bad arguments or a bad import file; nothing was sent
    kExitUnreachable = 3,  // no agent at the endpoint
    kExitLocal = 4,        // a local file, standard output or the trace channel could not be used
};

// The time limit of each exchange with the agent unless --timeout says
// otherwise, in seconds.
constexpr double kDefaultTimeoutSeconds = 10;

// What the command line asked for: the options of the whole program and the
// command chosen.
struct Invocation {
    bool json = false;                                // one JSON document on standard output
    double timeout_seconds = kDefaultTimeoutSeconds;  // 0: no limit
    std::function<int()> run;                         // the command chosen on the command line
};

// A wrong argument: the command ends before anything is sent.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A local failure: a file or standard output that cannot be read or written.
struct LocalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Writes "vexoctl: MESSAGE" on standard error.
void complain(const std::string& message);

// Adds the options every command takes (--json, --timeout) to a command;
// the help of every command lists them.
void add_common_options(CLI::App& command, Invocation& invocation);
// Checks a number of seconds as the command line gives it: a plain decimal
// (10, 0.5) of at most `longest`, named `longest_text` in the message.
CLI::Validator seconds_check(double longest, const std::string& longest_text);
// Adds --timeout alone.
void add_timeout_option(CLI::App& command, Invocation& invocation);

// Sets the library's exchange time limit to the one asked for.
void apply_time_limit(const Invocation& invocation);
// The limit in force as people read it: "10 s", "0.25 s".
std::string time_limit_text();
// True for the status of an exchange that had no answer within the limit.
bool timed_out(uint32_t status);

}  // namespace vexoctl
