/*
 * Opens the library's connection in the constructor and closes it in the destructor. A failed
 * connect is explained on standard error before Unreachable is thrown, so a handler need not
 * explain it again.
 */
#include "tools/vexoctl/agent_session.h"

#include <vexo/AgentConnect.h>

#include <utility>

#include "tools/common/names.h"
#include "tools/vexoctl/cli.h"
#include "tools/vexoctl/platform.h"

namespace vexoctl {

using Vexo::AgentConnect;

AgentSession::AgentSession() {
    const uint32_t status = AgentConnect::vexoConnect();
    if (status == Vexo::VEXO_CONFIG_STATUS_OK) return;
    if (status == Vexo::VEXO_CONFIG_STATUS_PIPE_BUSY) {
        // A busy pipe alone does not prove an untrusted agent; without an account to name, the
        // general message below is used.
        if (std::optional<std::string> account = untrusted_agent_account()) {
            complain("the agent at " + endpoint_name() + " runs under the account " + *account +
                     ", which is not trusted; to trust it, name it in VEXO_AGENT_ACCOUNTS "
                     "(vexoConnect returned " +
                     vexo_tools::status_text(status) + ")");
            throw Unreachable{std::move(account)};
        }
    }
    complain("no agent reachable at " + endpoint_name() + ": " + endpoint_problem() +
             " (vexoConnect returned " + vexo_tools::status_text(status) + ")");
    // A constructor that throws leaves no object to destroy, so vexoDisconnect is not called after
    // a failed connect.
    throw Unreachable{};
}

AgentSession::~AgentSession() {
    AgentConnect::vexoDisconnect();
}

}  // namespace vexoctl
