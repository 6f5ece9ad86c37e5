// What vexoctl needs of the operating system beyond the library: words for
// why the agent's endpoint does not answer, the debug-output channel, and
// interrupts. One implementation per platform (platform_posix.cpp,
// platform_win32.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexoctl {

// Called once at the start: a write to a closed pipe fails with an error
// instead of ending the process.
void prepare_process();

// The agent's endpoint as the platform names it (a socket path on POSIX).
std::string endpoint_name();

// Why a connect failed, from the error the library gives for it
// (vexoGetConnectError), never from a connection of the tool's own: the
// reason as --json names it ("absent", "not_listening", "busy",
// "access_denied", "timeout", "failed"; "untrusted" is the caller's, from the
// account) and the message for people, which says the reason first.
struct ConnectProblem {
    std::string reason;
    std::string message;
};
ConnectProblem connect_problem(uint32_t error);

// The entries of VEXO_AGENT_ACCOUNTS that name no account, as the library
// reads the list, each as it was given (empty for one too long to be
// read), and the platform's words for what an entry names.
struct AccountsNamingNone {
    std::vector<std::string> entries;
    const char* forms;      // "a user name nor a uid"
    bool too_long = false;  // Windows: the list is longer than the library reads
};
AccountsNamingNone accounts_naming_none();

// Where the manual is, for the help: "man vexoctl", or on Windows the
// ZIP's HTML page of it.
std::string manual_page();

// The debug-output channel as the platform names it.
std::string trace_channel_name();

// One message of the debug output: its bytes as sent, and the process that
// sent it where the platform tells.
struct TraceMessage {
    std::string_view text;
    std::optional<uint32_t> process_id;
};

// Receives the debug-output messages and hands each to `print` until
// SIGINT or SIGTERM (Ctrl+C on Windows); `ready` is called once messages
// can arrive. Leaves nothing behind. Returns an empty text after an
// interrupt, or why the channel could not be used. An exception from
// `print` ends the watch and passes on.
std::string watch_trace(const std::function<void()>& ready,
                        const std::function<void(const TraceMessage& message)>& print);

// While one lives, an interrupt (Ctrl+C or Ctrl+Break; on POSIX SIGINT,
// SIGTERM or SIGHUP) does not end the process; what is running carries on.
class InterruptWatch {
  public:
    InterruptWatch();
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    // 0 before an interrupt came; after one, the exit status that tells of
    // it (130 for Ctrl+C or SIGINT, 143 for SIGTERM, 129 for SIGHUP).
    int exit_status() const;
};

}  // namespace vexoctl
