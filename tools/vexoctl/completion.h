// Shell completion for bash, zsh, fish and PowerShell, generated from the
// command tree: each command's subcommands, options and the values its
// arguments take.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace vexoctl {

// The values an argument takes by the argument before it: {"remote-wake",
// {"on", "off"}}, ...
using ByPrevious = std::vector<std::pair<std::string, std::vector<std::string>>>;

// The values an option or argument takes, for completion; returns it.
CLI::Option* complete_with(CLI::Option* option, std::vector<std::string> choices);
// The values of an argument that depend on the argument before it.
CLI::Option* complete_after(CLI::Option* option, ByPrevious by_previous);
// An option or argument that names a file.
CLI::Option* complete_files(CLI::Option* option);

// The shells completion_script() writes for: bash, zsh, fish, powershell.
const std::vector<std::string>& completion_shells();

// The completion script for `shell` of the program's command tree; empty for
// another shell.
std::string completion_script(const CLI::App& app, std::string_view shell);

}  // namespace vexoctl
