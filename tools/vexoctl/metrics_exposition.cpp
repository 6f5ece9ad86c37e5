/*
 * Collects samples by metric family and renders them as text. add() files each sample under its
 * metric's name, and text() writes family after family, so samples added at scattered moments
 * still come out as one block per family, as the format requires. Label values are stored as given
 * and escaped only when written.
 */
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
    // Families are told apart by name alone, so the type and help that came with the first sample
    // stand for all later ones.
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
        const std::string_view name = family.metric.name;
        out.append("# HELP ").append(name).append(" ");
        out.append(escaped(family.metric.help, false)).append("\n");
        out.append("# TYPE ").append(name);
        out.append(family.metric.type == Type::Counter ? " counter\n" : " gauge\n");
        for (const Sample& sample : family.samples) {
            out.append(name);
            // Two labels give name{a="x",b="y"} 1; without labels the braces are left out.
            for (size_t i = 0; i < sample.labels.size(); ++i) {
                out.append(i == 0 ? "{" : ",").append(sample.labels[i].name).append("=\"");
                out.append(escaped(sample.labels[i].value, true)).append("\"");
            }
            if (!sample.labels.empty()) out.append("}");
            out.append(" ").append(std::to_string(sample.value)).append("\n");
        }
    }
    return out;
}

}  // namespace vexoctl::metrics
