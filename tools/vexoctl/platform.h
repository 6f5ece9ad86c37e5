// What vexoctl needs of the operating system beyond the library: words for
// why the agent's endpoint does not answer, and the debug-output channel.
// One implementation per platform (platform_posix.cpp, platform_win32.cpp).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vexoctl {

// The agent's endpoint as the platform names it (a socket path on POSIX).
std::string endpoint_name();

// Why nothing answers at the endpoint, in a few words ("no such file",
// "nobody is listening", ...), as far as the tool can tell by looking.
std::string endpoint_problem();

// The debug-output channel as the platform names it.
std::string trace_channel_name();

// Receives the library's debug-output messages and hands each to `print`
// until SIGINT or SIGTERM (Ctrl+C on Windows); `ready` is called once
// messages can arrive. Leaves nothing behind. Returns an empty text after
// an interrupt, or why the channel could not be used.
std::string watch_trace(const std::function<void()>& ready,
                        const std::function<void(std::string_view message)>& print);

}  // namespace vexoctl
