#include "tools/vexoctl/cli.h"

#include <vexo/AgentConnect.h>

#include <algorithm>
#include <iostream>

#include "tools/common/names.h"

namespace vexoctl {

std::string status_phrase(uint32_t status) {
    const std::string text = vexo_tools::status_text(status);
    switch (status) {
        case Vexo::VEXO_CONFIG_STATUS_FAILED:
            return "the exchange with the agent failed: " + text;
        case Vexo::VEXO_CONFIG_STATUS_OUT_OF_MEMORY:
            return "the library ran out of memory: " + text;
        default:
            return "the agent answered " + text;
    }
}

int report_status(const std::string& what, uint32_t status) {
    complain(what + ": " + status_phrase(status));
    return kExitRefused;
}

void complain(const std::string& message) {
    std::cout.flush();
    std::cerr << "vexoctl: " << message << std::endl;
}

void print_json(const Json& document) {
    std::cout << document.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
}

void print_lines(const Lines& lines) {
    size_t width = 0;
    for (const auto& [label, value] : lines) width = std::max(width, label.size());
    for (const auto& [label, value] : lines) {
        // An empty label continues the line above.
        const std::string head = label.empty() ? std::string(width + 1, ' ') : label + ":";
        std::cout << head << std::string(width + 2 - head.size(), ' ') << value << "\n";
    }
}

}  // namespace vexoctl
