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

// What a run read: the failed readings, and how many were skipped once the
// deadline had passed.
struct Readings {
    std::vector<ReadFailure> failures;
    size_t skipped = 0;
};

// Reads every item over the open connection into `out`. A history entry the
// agent does not have (VEXO_CONFIG_STATUS_NO_MORE_DATA) is left out; any
// other failed reading is written on standard error and returned, and its
// metrics are left out, so that a failure never passes for a value.
Readings read_agent(Exposition& out);

// vexo_up, vexo_agent_reachable, vexo_read_failures with the failed items,
// vexo_readings_skipped, and the library's version.
void add_summary(Exposition& out, bool reachable, const Readings& readings);

// vexo_agent_unreachable 1 with the reason the connect failed.
void add_unreachable(Exposition& out, const std::string& reason);

// vexo_agent_untrusted 1, with the account of an agent the library refused.
void add_untrusted_agent(Exposition& out, const std::string& account);

}  // namespace vexoctl::metrics
