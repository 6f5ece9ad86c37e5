/*
 * Lets several clients share one pipe to the agent, held with its client count in the caller's
 * LinkState. The first connect opens the pipe, checks the agent's account and sets message mode;
 * later ones only raise the count, and the disconnect that brings it to zero closes the pipe. The
 * count is a plain integer, so connect and disconnect calls on one link must not overlap. Failure
 * details are kept per thread, so connect_error has to be called on the thread whose connect
 * failed.
 */
#include "agent_link/connection.h"

#include <vexo/ConfigStatus.h>

#include <cstring>

#include "agent_link/trace.h"
#include "platform/endpoint.h"

namespace Vexo::detail {

namespace {

// Limits one wait, not the whole connect: the open loop may wait again.
constexpr uint32_t kBusyWaitMilliseconds = 2000;

// Why the thread's latest connect failed.
struct ConnectFailure {
    uint32_t error = 0;
    // Filled only when the agent's account is refused; empty after any other outcome.
    char account[kAccountTextSize] = "";
};
thread_local ConnectFailure t_connect_failure;

uint32_t failed(uint32_t status, uint32_t error) {
    t_connect_failure.error = error;
    return status;
}

}  // namespace

uint32_t connect_error(char* account, size_t size) {
    if (account != nullptr && size > 0) {
        const size_t length = std::strlen(t_connect_failure.account);
        // Cuts the text to leave room for the NUL: with length 5 and size 4, three characters are
        // kept.
        const size_t kept = length < size ? length : size - 1;
        std::memcpy(account, t_connect_failure.account, kept);
        account[kept] = '\0';
    }
    return t_connect_failure.error;
}

uint32_t connect(const LinkState& link) {
    const Platform& os = platform();
    t_connect_failure.error = 0;
    t_connect_failure.account[0] = '\0';
    PipeHandle& field = *link.pipe;
    uint32_t& clients = *link.clients;
    trace(messages::kConnectRequest);

    if (is_open(load_pipe(field))) {
        ++clients;
        trace(messages::kOutstandingClients, static_cast<int32_t>(clients));
        return VEXO_CONFIG_STATUS_OK;
    }

    // The handle reaches the field only once its agent is accepted: until
    // then no exchange on another thread can send on it.
    PipeHandle pipe = os.open_pipe(kConfigPipePath);
    while (pipe == invalid_pipe_handle()) {
        store_pipe(field, invalid_pipe_handle());
        const uint32_t error = os.last_error();
        if (error != kErrorPipeBusy) {
            trace(messages::kOpenFailed, static_cast<int32_t>(error));
            return failed(VEXO_CONFIG_STATUS_PIPE_BUSY, error);
        }
        // A successful wait reserves nothing on Windows, where another client can take the free
        // instance first, so the open is retried and may find the pipe busy again.
        if (!os.wait_pipe(kConfigPipePath, kBusyWaitMilliseconds)) {
            trace(messages::kWaitTimedOut);
            return failed(VEXO_CONFIG_STATUS_PIPE_BUSY, kErrorPipeBusy);
        }
        pipe = os.open_pipe(kConfigPipePath);
    }

    // Nothing is sent to an agent whose account is not trusted.
    AgentAccount account;
    os.check_agent(pipe, &account);
    if (!account.trusted) {
        store_pipe(field, invalid_pipe_handle());
        os.close_pipe(pipe);
        trace(messages::kAgentNotTrusted, account.text);
        std::memcpy(t_connect_failure.account, account.text, sizeof account.text);
        t_connect_failure.account[sizeof t_connect_failure.account - 1] = '\0';
        return failed(VEXO_CONFIG_STATUS_PIPE_BUSY, kErrorAccessDenied);
    }

    store_pipe(field, pipe);
    if (!os.set_message_mode(pipe)) {
        trace(messages::kSetStateFailed);
        return failed(VEXO_CONFIG_STATUS_UNABLE_TO_SET_STATE, os.last_error());
    }
    ++clients;
    return VEXO_CONFIG_STATUS_OK;
}

uint32_t disconnect(const LinkState& link) {
    PipeHandle& field = *link.pipe;
    uint32_t& clients = *link.clients;
    --clients;  // wraps below 0: callers own the pairing rule
    if (clients == 0) {
        trace(messages::kNoMoreClient);
        const PipeHandle pipe = load_pipe(field);
        if (pipe != nullptr) platform().close_pipe(pipe);
        // Null marks a link released by its last client; a failed open or a refused agent leaves
        // invalid_pipe_handle() instead.
        store_pipe(field, nullptr);
    } else {
        trace(messages::kStillHasClients, static_cast<int32_t>(clients));
    }
    return VEXO_CONFIG_STATUS_OK;
}

}  // namespace Vexo::detail
