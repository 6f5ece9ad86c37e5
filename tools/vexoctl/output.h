// How vexoctl writes: standard output with every write checked, texts that
// came from outside with their control characters escaped, JSON documents
// and aligned lines for people.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vexoctl {

using Json = nlohmann::ordered_json;

// Writes to standard output and flushes it. A failed or short write throws
// LocalError naming standard output, so that the command ends with exit
// status 4.
void write_out(std::string_view text);

// Closes standard output at the end of the program; false, with a message
// on standard error, when what was written could not be delivered.
bool close_out();

// The document, indented, on standard output.
void print_json(const Json& document);

// Lines of "label: value", the values aligned; an empty label continues the
// line above.
using Lines = std::vector<std::pair<std::string, std::string>>;
void print_lines(const Lines& lines);

// A text from the agent or from another process, safe to show on a
// terminal: control characters, bytes that are no UTF-8 and the backslash
// written as escapes ("\n", "\x1b", "\\"), so that it is one line whatever
// it holds.
std::string escaped(std::string_view text);

}  // namespace vexoctl
