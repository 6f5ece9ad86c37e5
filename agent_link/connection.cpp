// The one shared connection to the agent's pipe and its client count.
#include <vexo/AgentConnect.h>

#include "agent_link/platform.h"
#include "agent_link/trace.h"

namespace Vexo {

void* AgentConnect::m_hPipe = nullptr;
uint32_t AgentConnect::m_dwNumClients = 0;

namespace {
constexpr char kPipeName[] = "\\\\.\\pipe\\vexoConfigPipe";
constexpr uint32_t kBusyWaitMilliseconds = 2000;
}  // namespace

// The call that finds no open pipe opens one, and later calls only raise the count: two connects
// share one handle with a count of 2.
uint32_t AgentConnect::vexoConnect() {
    using namespace detail;
    const Platform& os = platform();
    trace(messages::kConnectRequest);

    // A failed open leaves the invalid handle in m_hPipe. is_open rejects it as well as null, so
    // the next call tries again.
    if (is_open(m_hPipe)) {
        ++m_dwNumClients;
        trace(messages::kOutstandingClients, static_cast<int32_t>(m_dwNumClients));
        return VEXO_CONFIG_STATUS_OK;
    }

    m_hPipe = os.open_pipe(kPipeName);
    // Another client can take the freed instance between the wait and the reopening, so a busy
    // result waits again. The 2000 ms therefore limit each wait, not the whole call.
    while (m_hPipe == invalid_pipe_handle()) {
        const uint32_t error = os.last_error();
        if (error != kErrorPipeBusy) {
            trace(messages::kOpenFailed, static_cast<int32_t>(error));
            return VEXO_CONFIG_STATUS_PIPE_BUSY;
        }
        if (!os.wait_pipe(kPipeName, kBusyWaitMilliseconds)) {
            trace(messages::kWaitTimedOut);
            return VEXO_CONFIG_STATUS_PIPE_BUSY;
        }
        m_hPipe = os.open_pipe(kPipeName);
    }

    if (!os.set_message_mode(m_hPipe)) {
        trace(messages::kSetStateFailed);
        return VEXO_CONFIG_STATUS_UNABLE_TO_SET_STATE;
    }
    ++m_dwNumClients;
    return VEXO_CONFIG_STATUS_OK;
}

uint32_t AgentConnect::vexoDisconnect() {
    using namespace detail;
    --m_dwNumClients;  // wraps below 0: callers own the pairing rule
    // Going from 2 clients to 1 leaves the pipe open for the other one.
    if (m_dwNumClients == 0) {
        trace(messages::kNoMoreClient);
        if (m_hPipe != nullptr) platform().close_pipe(m_hPipe);
        // Null makes the next vexoConnect open a new pipe instead of counting on a closed handle.
        m_hPipe = nullptr;
    } else {
        trace(messages::kStillHasClients, static_cast<int32_t>(m_dwNumClients));
    }
    return VEXO_CONFIG_STATUS_OK;
}

uint32_t AgentConnect::vexoGetNumberOfClients() {
    return m_dwNumClients;
}

}  // namespace Vexo
