// What the reference agent needs of the operating system: serving the
// agent's endpoint and stopping on a signal. One implementation per
// platform (platform_posix.cpp, platform_win32.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vexo_sim {

// Answers one request message: `length` bytes at `message`, `truncated` when
// the message was longer. Returns the one response message.
using Responder =
    std::function<std::vector<uint8_t>(const uint8_t* message, size_t length, bool truncated)>;

struct ServeOptions {
    std::string pipe_dir;  // POSIX: the directory that stands for \\.\pipe\ (created if missing)
    int instances = 1;     // clients served at once; more find every instance busy
    // Called once the endpoint is this agent's, before any request is
    // answered; a text it returns ends the agent with that problem.
    std::function<std::string()> claimed;
    // Called once, with the endpoint's name, when clients can connect.
    std::function<void(const std::string& endpoint)> ready;
};

// The largest request message read whole; a longer one reaches the
// responder truncated.
constexpr size_t kMaxRequestBytes = 64 * 1024;

// Claims the endpoint "vexoConfigPipe" (so that no second agent can serve
// it at the same time) and serves it until SIGINT or SIGTERM (Ctrl+C or
// Ctrl+Break on Windows), then removes it. An empty request message is
// answered like any other. The responder may be called from several
// threads. Returns an empty text after a clean stop, or why the endpoint
// could not be served (another agent serves it, the path is taken, ...).
std::string serve(const ServeOptions& options, const Responder& respond);

// The build's endpoint directory (VEXO_PIPE_DIR on POSIX); nothing where
// the endpoint is no file in a directory (Windows).
std::optional<std::string> default_pipe_dir();

}  // namespace vexo_sim
