// The agent's history as vexoctl shows it: error entries and cycles, each
// under its views' field names, with the agent's texts for their codes.
#pragma once

#include <vexo/AgentConnect.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/common/names.h"
#include "tools/vexoctl/records.h"

namespace vexoctl {

// A family of texts the agent holds: error codes, states, suspend and wake
// reasons.
struct TextFamily {
    const char* kind;   // on the command line: error, state, suspend, wake
    const char* label;  // "error code", ...
    _Vexo_CONFIG_ID item;
    vexo_tools::NameTable names;
    std::string_view prefix;  // members may be given without it
};

// The families `text` knows, and their kinds.
std::span<const TextFamily> text_families();
std::vector<std::string> text_kinds();

// Every name a member of the family may be given by.
std::vector<std::string> member_names(const TextFamily& family);

// `errors`: the last and previous errors, overall and per feature.
int run_errors(const Invocation& invocation);

// `cycle`: the last cycle, or with `previous` the one before.
int run_cycle(const Invocation& invocation, bool previous);

// `text`: the agent's text for a member of the family.
int run_text(const Invocation& invocation, const TextFamily& family, int32_t value);

// Reads an error entry (items 19 to 26) into `json`: the entry, null when
// the agent has none (VEXO_CONFIG_STATUS_NO_MORE_DATA), or the failure.
// Adds its lines under `title` to the report.
void read_error_entry(_Vexo_CONFIG_ID item, const std::string& title, Report& report, Json& json);

// Reads a cycle (item 27 or 28) into `json` as read_error_entry does; the
// cycle as shown, or nothing when there is none or it failed.
std::optional<ShownRecord> read_cycle_entry(_Vexo_CONFIG_ID item, Report& report, Json& json);

}  // namespace vexoctl
