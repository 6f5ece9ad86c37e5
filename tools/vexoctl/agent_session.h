// The library's connection to the agent for the length of one command.
#pragma once

#include <optional>
#include <string>

namespace vexoctl {

// Connects when made and disconnects when destroyed. When no agent is
// reachable it writes why, with the endpoint, on standard error and throws
// Unreachable; an agent under an account the library does not trust counts
// as unreachable, and is named.
class AgentSession {
  public:
    struct Unreachable {
        std::optional<std::string> untrusted_account;
    };

    AgentSession();
    ~AgentSession();
    AgentSession(const AgentSession&) = delete;
    AgentSession& operator=(const AgentSession&) = delete;
};

}  // namespace vexoctl
