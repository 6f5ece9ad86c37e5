// `export`: every writable setting as one document, written only when every
// reading gave a value, so that a file it writes is one import takes.
#pragma once

#include <string>

#include "tools/vexoctl/cli.h"

namespace vexoctl {

// Writes the document to `file`, or to standard output when it is empty or "-".
int run_export(const Invocation& invocation, const std::string& file);

}  // namespace vexoctl
