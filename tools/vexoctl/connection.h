// The connection to the agent, for the length of one command.
#pragma once

namespace vexoctl {

// Connects on construction and disconnects on destruction. When no agent is
// reachable it writes why, with the endpoint, on standard error and throws
// Unreachable.
class Connection {
  public:
    struct Unreachable {};

    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
};

}  // namespace vexoctl
