#include "tools/vexoctl/agent_session.h"

#include <vexo/AgentConnect.h>

#include <utility>

#include "tools/vexoctl/cli.h"
#include "tools/vexoctl/platform.h"

namespace vexoctl {

using Vexo::AgentConnect;

AgentSession::AgentSession() {
    const uint32_t status = AgentConnect::vexoConnect();
    if (status == Vexo::VEXO_CONFIG_STATUS_OK) return;
    // The library's own account of the connect that failed: a second
    // connection could meet another state (an instance freed, another busy).
    char account[512] = "";
    const uint32_t error = AgentConnect::vexoGetConnectError(account, sizeof account);
    Unreachable unreachable;
    if (account[0] != '\0') {
        unreachable.reason = "untrusted";
        unreachable.untrusted_account = account;
        unreachable.message = "not trusted: the agent at " + endpoint_name() +
                              " runs under the account " + account +
                              ", which is not trusted; to trust it, name it in VEXO_AGENT_ACCOUNTS";
    } else {
        ConnectProblem problem = connect_problem(error);
        unreachable.reason = std::move(problem.reason);
        unreachable.message = std::move(problem.message);
    }
    complain(unreachable.message);
    throw unreachable;
}

AgentSession::~AgentSession() {
    AgentConnect::vexoDisconnect();
}

}  // namespace vexoctl
