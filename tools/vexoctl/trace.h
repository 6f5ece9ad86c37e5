// `trace`: the library's debug-output messages, exactly one line each, with
// the sending process where the platform tells it, and with --timestamps
// the time each arrived.
#pragma once

#include "tools/vexoctl/cli.h"

namespace vexoctl {

// Prints the messages until interrupted; LocalError when the trace channel
// cannot be used.
int run_trace(const Invocation& invocation, bool timestamps);

}  // namespace vexoctl
