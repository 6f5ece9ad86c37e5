// The Prometheus text exposition format (version 0.0.4), as the textfile
// collectors of node_exporter and windows_exporter read it: for each metric
// family "# HELP" and "# TYPE", then one line per sample.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vexoctl::metrics {

enum class Type { Gauge, Counter };

// A metric family: its name (vexo_*, in base units), its type, its help.
struct Metric {
    std::string_view name;
    Type type;
    std::string_view help;
};

struct Label {
    std::string_view name;
    std::string value;
};
using Labels = std::vector<Label>;

// Metric families with their samples, written in the order in which each
// family got its first sample. Every value the agent holds is an integer.
class Exposition {
  public:
    void add(const Metric& metric, Labels labels, int64_t value);
    std::string text() const;

  private:
    struct Sample {
        Labels labels;
        int64_t value;
    };
    struct Family {
        Metric metric;
        std::vector<Sample> samples;
    };
    std::vector<Family> families_;
};

}  // namespace vexoctl::metrics
