// What several commands' wiring shares.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/vexoctl/cli.h"

namespace vexoctl {

// A command that is only a group of subcommands needs one of them.
void require_action(const CLI::App* group, const std::string& actions);

// An action's command: KEY in JSON, WHAT for people, DONE once taken.
void add_action(CLI::App& parent, Invocation& invocation, const char* name, const char* description,
                const char* key, const char* what, uint32_t (*put)(), const char* done);

// The commands under a command, and their names.
std::vector<const CLI::App*> subcommands_of(const CLI::App& command);
std::vector<std::string> names_of(const CLI::App& command);

}  // namespace vexoctl
