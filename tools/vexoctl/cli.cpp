#include "tools/vexoctl/cli.h"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace vexoctl {

void complain(const std::string& message) {
    std::fflush(stdout);
    std::fprintf(stderr, "vexoctl: %s\n", message.c_str());
    std::fflush(stderr);
}

void add_common_options(CLI::App& command, Invocation& invocation) {
    command.add_flag("--json", invocation.json, "Write one JSON document on standard output");
}

}  // namespace vexoctl
