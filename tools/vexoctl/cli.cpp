#include "tools/vexoctl/cli.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "tools/common/standard_streams.h"

namespace vexoctl {

void complain(const std::string& message) {
    std::fflush(stdout);
    vexo_tools::write_text(stderr, "vexoctl: " + message + "\n");
}

void add_common_options(CLI::App& command, Invocation& invocation) {
    command.add_flag("--json", invocation.json, "Write one JSON document on standard output");
}

}  // namespace vexoctl
