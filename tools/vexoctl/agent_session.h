// The library's connection to the agent for the length of one command.
#pragma once

namespace vexoctl {

// Connects when made and disconnects when destroyed. When no agent is
// reachable it writes why, with the endpoint, on standard error and throws
// Unreachable.
class AgentSession {
  public:
    struct Unreachable {};

    AgentSession();
    ~AgentSession();
    AgentSession(const AgentSession&) = delete;
    AgentSession& operator=(const AgentSession&) = delete;
};

}  // namespace vexoctl
