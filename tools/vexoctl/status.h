// `status`: the agent's state on one screen.
#pragma once

#include "tools/vexoctl/cli.h"

namespace vexoctl {

// The settings, modes, features, counters, last cycle and last error.
int run_status(const Invocation& invocation);

}  // namespace vexoctl
