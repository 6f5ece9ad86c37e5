#include "tools/vexoctl/metrics_exposition.h"

namespace vexoctl::metrics {

namespace {

// Backslash and line feed in help texts, and the double quote as well in
// label values, are escaped with a backslash.
std::string escaped(std::string_view text, bool quote) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '"' && quote) {
            out += "\\\"";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

void Exposition::add(const Metric& metric, Labels labels, int64_t value) {
    for (Family& family : families_) {
        if (family.metric.name == metric.name) {
            family.samples.push_back({std::move(labels), value});
            return;
        }
    }
    families_.push_back({metric, {{std::move(labels), value}}});
}

std::string Exposition::text() const {
    std::string out;
    for (const Family& family : families_) {
        const std::string name(family.metric.name);
        out += "# HELP " + name + " " + escaped(family.metric.help, false) + "\n";
        out += "# TYPE " + name + (family.metric.type == Type::Counter ? " counter\n" : " gauge\n");
        for (const Sample& sample : family.samples) {
            out += name;
            for (size_t i = 0; i < sample.labels.size(); ++i) {
                out += i == 0 ? "{" : ",";
                out += std::string(sample.labels[i].name) + "=\"" +
                       escaped(sample.labels[i].value, true) + "\"";
            }
            if (!sample.labels.empty()) out += "}";
            out += " " + std::to_string(sample.value) + "\n";
        }
    }
    return out;
}

}  // namespace vexoctl::metrics
