// The library's connection to the agent for the length of one command.
#pragma once

#include <optional>
#include <string>

namespace vexoctl {

// Connects when made and disconnects when destroyed. When no agent is
// reachable it writes why, reason first, with the endpoint, on standard
// error and throws Unreachable; an agent under an account the library does
// not trust counts as unreachable, and is named. The reason is the one the
// library gives for its own connect (vexoGetConnectError).
class AgentSession {
  public:
    struct Unreachable {
        // "absent", "not_listening", "busy", "untrusted", "access_denied",
        // "timeout" or "failed".
        std::string reason;
        std::string message;  // as written on standard error, without "vexoctl: "
        std::optional<std::string> untrusted_account;
    };

    AgentSession();
    ~AgentSession();
    AgentSession(const AgentSession&) = delete;
    AgentSession& operator=(const AgentSession&) = delete;
};

}  // namespace vexoctl
