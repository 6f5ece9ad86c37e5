// Shell completion for bash and zsh, generated from the command tree: each
// command's subcommands, options and the values its arguments take.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace vexoctl {

// The values an option or argument takes, for completion; returns it.
CLI::Option* complete_with(CLI::Option* option, std::vector<std::string> choices);
// An option or argument that names a file.
CLI::Option* complete_files(CLI::Option* option);

// The completion script for `shell` ("bash" or "zsh") of the program's
// command tree; empty for another shell.
std::string completion_script(const CLI::App& app, std::string_view shell);

}  // namespace vexoctl
