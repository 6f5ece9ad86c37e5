// `metrics`: the agent's state and history as metrics in the Prometheus text
// exposition format, on standard output or replacing a file atomically, for
// the textfile collectors of node_exporter and windows_exporter.
#pragma once

#include <string>

namespace vexoctl {

// Writes the metrics to `output`, or to standard output when it is empty or
// "-"; the exit status. Once `deadline_seconds` (0: none) have passed since
// the start, the readings left are skipped, and the metrics say so.
int run_metrics(const std::string& output, double deadline_seconds);

}  // namespace vexoctl
