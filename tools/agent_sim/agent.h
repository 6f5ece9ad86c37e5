// The reference agent's answers: one response message for each request
// message, by the catalogue of items. Requests are outside input: every
// byte is checked, and nothing past the message is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/agent_sim/agent_state.h"

namespace vexo_sim {

class Agent {
  public:
    struct Options {
        // Items refused whatever the request, with the status to answer.
        std::map<int32_t, uint32_t> refused;
        // Called with the new state after each accepted put; false when the
        // state could not be saved (the put is then refused and undone).
        std::function<bool(const AgentState&)> persist;
        // Receives one line per request; none when empty.
        std::function<void(const std::string&)> log;
        // Seconds since 1970-01-01 UTC.
        std::function<int64_t()> clock;
    };

    Agent(AgentState state, Options options);

    // The response to one request message of `length` bytes; `truncated`
    // when the message was longer than the bytes given.
    std::vector<uint8_t> respond(const uint8_t* message, size_t length, bool truncated);

    const AgentState& state() const { return state_; }

  private:
    AgentState state_;
    Options options_;
};

}  // namespace vexo_sim
