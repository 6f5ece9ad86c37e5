// The state file: the agent's whole state as one JSON document, so that a
// restarted agent carries on where it stopped.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "tools/agent_sim/agent_state.h"

namespace vexo_sim {

inline constexpr char kStateFormat[] = "vexo-agent-sim-state/2";
// Read as well, and written in the format above.
inline constexpr char kPreviousStateFormat[] = "vexo-agent-sim-state/1";

struct StateFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string state_to_json(const AgentState& state);

// Reads a state document. Keys that are missing keep the values of
// `defaults`; an unknown key, a value of the wrong type or one that breaks
// the agent's rules throws StateFileError naming it.
AgentState state_from_json(const std::string& text, const AgentState& defaults);

// The largest state file read; a whole state is far smaller.
inline constexpr size_t kMaxStateFileBytes = 1 << 20;

// The state in the file at `path` (UTF-8, with or without its byte order
// mark, or UTF-16 with one), or nothing when there is no such file or the
// path names a device (NUL, /dev/null), which keeps nothing. Throws
// StateFileError when the file cannot be read or holds no valid state.
std::optional<AgentState> load_state_file(const std::string& path, const AgentState& defaults);

// Writes the state so that a crash leaves the old file or the new one whole.
// Returns an empty text, or the reason it failed.
std::string save_state_file(const std::string& path, const AgentState& state);

}  // namespace vexo_sim
