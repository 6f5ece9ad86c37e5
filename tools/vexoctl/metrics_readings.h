// What `metrics` reads from the agent: its settings, modes, feature
// availability and capability, counters, the last and previous cycle and
// the last errors, as metric families.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/vexoctl/metrics_exposition.h"

namespace vexoctl::metrics {

// A reading that failed: the item (the agent's name for it, such as
// "nighttime_mode") and the status of the exchange.
struct ReadFailure {
    std::string item;
    uint32_t status;
};

// Reads every item over the open connection into `out`. A history entry the
// agent does not have (VEXO_CONFIG_STATUS_NO_MORE_DATA) is left out; any
// other failed reading is written on standard error and returned, and its
// metrics are left out, so that a failure never passes for a value.
std::vector<ReadFailure> read_agent(Exposition& out);

// vexo_up, vexo_agent_reachable, vexo_read_failures with the failed items,
// and the library's version.
void add_summary(Exposition& out, bool reachable, const std::vector<ReadFailure>& failures);

// vexo_agent_untrusted 1, with the account of an agent the library refused.
void add_untrusted_agent(Exposition& out, const std::string& account);

}  // namespace vexoctl::metrics
