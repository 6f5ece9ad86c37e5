// The reference agent's texts for its error codes, states and reasons.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vexo_sim {

enum class TextKind { ErrorCode, State, SuspendReason, WakeReason };

// The text for a member of the kind's enumeration; none for a value that
// names no member.
std::optional<std::string_view> agent_text(TextKind kind, int32_t value);

}  // namespace vexo_sim
