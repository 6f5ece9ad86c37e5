// `import`: the settings of a document, all or nothing. Before it changes
// anything it reads what each setting holds and puts only those that differ;
// when the agent refuses one, or an interrupt comes, it puts back what it had
// changed, and reports each setting's outcome. With --no-rollback it applies
// each setting on its own; with --check it only reads and shows the plan.
#pragma once

#include <string>

#include "tools/vexoctl/cli.h"

namespace vexoctl {

struct ImportMode {
    bool rollback = true;  // all or nothing; false: each setting on its own
    bool force = false;    // put every setting, also those that hold their value
    bool check = false;    // read and show the plan, put nothing
};

// Applies the document in `file` ("-": standard input).
int run_import(const Invocation& invocation, const std::string& file, const ImportMode& mode);

}  // namespace vexoctl
