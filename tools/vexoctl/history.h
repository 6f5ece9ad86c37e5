// The agent's history as vexoctl shows it: error entries and cycles, each
// under its views' field names, with the agent's texts for their codes.
#pragma once

#include <vexo/AgentConnect.h>

#include <optional>
#include <string>

#include "tools/vexoctl/records.h"

namespace vexoctl {

// Reads an error entry (items 19 to 26) into `json`: the entry, null when
// the agent has none (VEXO_CONFIG_STATUS_NO_MORE_DATA), or the failure.
// Adds its lines under `title` to the report.
void read_error_entry(_Vexo_CONFIG_ID item, const std::string& title, Report& report, Json& json);

// Reads a cycle (item 27 or 28) into `json` as read_error_entry does; the
// cycle as shown, or nothing when there is none or it failed.
std::optional<ShownRecord> read_cycle_entry(_Vexo_CONFIG_ID item, Report& report, Json& json);

}  // namespace vexoctl
