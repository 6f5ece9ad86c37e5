// `import`: the settings of a document, all or nothing. Before it changes
// anything it reads what each setting holds; when the agent refuses one, or
// an interrupt comes, it puts back what it had changed, and reports each
// setting's outcome. With --no-rollback it applies each setting on its own.
#pragma once

#include <string>

#include "tools/vexoctl/cli.h"

namespace vexoctl {

// Applies the document in `file` ("-": standard input); without `rollback`
// each setting on its own.
int run_import(const Invocation& invocation, const std::string& file, bool rollback);

}  // namespace vexoctl
