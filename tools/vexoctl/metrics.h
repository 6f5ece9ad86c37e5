// `metrics`: the agent's state and history as metrics in the Prometheus text
// exposition format, on standard output or replacing a file atomically, for
// the textfile collectors of node_exporter and windows_exporter.
#pragma once

#include <functional>

namespace CLI {
class App;
}

namespace vexoctl {

// Adds the command to the program; choosing it sets `run`.
void add_metrics_command(CLI::App& app, std::function<int()>& run);

}  // namespace vexoctl
