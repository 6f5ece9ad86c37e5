// What every vexoctl command shares: the exit statuses, what the command
// line asked for, and the failures that end a command.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace CLI {
class App;
}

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

// What the command line asked for: the options of the whole program and the
// command chosen.
struct Invocation {
    bool json = false;         // one JSON document on standard output
    std::function<int()> run;  // the command chosen on the command line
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

// Adds the options every command takes (--json) to a command; the help of
// every command lists them.
void add_common_options(CLI::App& command, Invocation& invocation);

}  // namespace vexoctl
