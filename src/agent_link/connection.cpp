/*
 * Shares one pipe handle among counted clients, working on the handle field and counter that the
 * caller passes in. The first connect opens the pipe, checks the agent and sets message mode
 * before it counts; later ones find the handle open and only count. The disconnect that brings the
 * count to 0 closes the handle and sets the field to null.
 */
#include "agent_link/connection.h"

#include <vexo/ConfigStatus.h>

#include "agent_link/trace.h"
#include "platform/endpoint.h"

namespace Vexo::detail {

namespace {
constexpr uint32_t kBusyWaitMilliseconds = 2000;
}

uint32_t connect(const LinkState& link) {
    const Platform& os = platform();
    PipeHandle& field = *link.pipe;
    uint32_t& clients = *link.clients;
    trace(messages::kConnectRequest);

    if (is_open(load_pipe(field))) {
        ++clients;
        trace(messages::kOutstandingClients, static_cast<int32_t>(clients));
        return VEXO_CONFIG_STATUS_OK;
    }

    PipeHandle pipe = os.open_pipe(kConfigPipePath);
    store_pipe(field, pipe);
    // A successful wait does not always reserve the instance: on Windows another client can take
    // it before the open, which then reports busy again. The 2000 ms limit therefore applies to
    // each pass, not to the whole loop.
    while (pipe == invalid_pipe_handle()) {
        const uint32_t error = os.last_error();
        if (error != kErrorPipeBusy) {
            trace(messages::kOpenFailed, static_cast<int32_t>(error));
            return VEXO_CONFIG_STATUS_PIPE_BUSY;
        }
        if (!os.wait_pipe(kConfigPipePath, kBusyWaitMilliseconds)) {
            trace(messages::kWaitTimedOut);
            return VEXO_CONFIG_STATUS_PIPE_BUSY;
        }
        pipe = os.open_pipe(kConfigPipePath);
        store_pipe(field, pipe);
    }

    // Nothing is sent to an agent whose account is not trusted.
    AgentAccount account;
    os.check_agent(pipe, &account);
    if (!account.trusted) {
        // The count has not been raised yet, so resetting the field is enough for the next connect
        // to start with a fresh open.
        store_pipe(field, invalid_pipe_handle());
        os.close_pipe(pipe);
        trace(messages::kAgentNotTrusted, account.text);
        return VEXO_CONFIG_STATUS_PIPE_BUSY;
    }

    if (!os.set_message_mode(pipe)) {
        trace(messages::kSetStateFailed);
        return VEXO_CONFIG_STATUS_UNABLE_TO_SET_STATE;
    }
    ++clients;
    return VEXO_CONFIG_STATUS_OK;
}

uint32_t disconnect(const LinkState& link) {
    PipeHandle& field = *link.pipe;
    uint32_t& clients = *link.clients;
    // From 2 this gives 1 and the pipe stays open; from 0 it gives 4294967295, which also takes
    // the branch that closes nothing.
    --clients;  // wraps below 0: callers own the pairing rule
    if (clients == 0) {
        trace(messages::kNoMoreClient);
        const PipeHandle pipe = load_pipe(field);
        if (pipe != nullptr) platform().close_pipe(pipe);
        store_pipe(field, nullptr);
    } else {
        trace(messages::kStillHasClients, static_cast<int32_t>(clients));
    }
    return VEXO_CONFIG_STATUS_OK;
}

}  // namespace Vexo::detail
