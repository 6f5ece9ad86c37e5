// The one connection to the agent's pipe, shared by every caller in the
// process, and the count of callers that have connected.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

namespace Vexo::detail {

// The state the connection works on; it belongs to the caller (the class
// AgentConnect keeps it in its two static fields).
struct LinkState {
    // Null, invalid_pipe_handle() or an open connection; read and written
    // atomically, as exchanges on other threads read it.
    PipeHandle* pipe;
    uint32_t* clients;  // connects not yet matched by a disconnect; the callers serialise
};

// Opens the pipe in message mode, or counts one more client when it is
// open. Waits up to 2000 ms per attempt while every instance is busy. A
// newly opened pipe whose agent runs under an account that is not trusted
// is closed before anything is sent, as a failed open. Returns 0, 4 (the
// pipe could not be opened, or its agent is not trusted) or 5 (message mode
// could not be set; the handle is kept, the count unchanged).
uint32_t connect(const LinkState& link);

// Why the calling thread's latest connect failed, as its trace tells it:
// the error of the open (kErrorPipeBusy when the wait for a busy pipe ran
// out) or of setting message mode, or kErrorAccessDenied for an agent that
// is not trusted, whose account then goes into `account` (at most `size`
// bytes with the NUL, cut short when longer; an empty text otherwise). 0
// after a connect that succeeded, or before the thread's first.
uint32_t connect_error(char* account, size_t size);

// Counts one client off (wrapping below 0) and closes the pipe when the
// count reaches 0. Always 0.
uint32_t disconnect(const LinkState& link);

}  // namespace Vexo::detail
