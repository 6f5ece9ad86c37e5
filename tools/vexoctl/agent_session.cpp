#include "tools/vexoctl/agent_session.h"

#include <vexo/AgentConnect.h>

#include <utility>

#include "tools/vexoctl/cli.h"
#include "tools/vexoctl/output.h"
#include "tools/vexoctl/platform.h"

namespace vexoctl {

using Vexo::AgentConnect;

namespace {

// ", where 'garbage' and 'x' name no account (neither a user name nor a
// uid)": the entries of VEXO_AGENT_ACCOUNTS that could not have named the
// agent's account; empty when there are none.
std::string accounts_note() {
    const AccountsNamingNone none = accounts_naming_none();
    if (none.too_long) {
        return ", which names no account: it is longer than the 4095 characters the library reads";
    }
    std::string entries;
    for (size_t i = 0; i < none.entries.size(); ++i) {
        if (i > 0) entries += i + 1 == none.entries.size() ? " and " : ", ";
        entries += none.entries[i].empty() ? "an entry too long to be read"
                                           : "'" + escaped(none.entries[i]) + "'";
    }
    if (entries.empty()) return {};
    return ", where " + entries + (none.entries.size() == 1 ? " names" : " name") +
           " no account (neither " + none.forms + ")";
}

}  // namespace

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
        unreachable.message =
            "not trusted: the agent at " + endpoint_name() + " runs under the account " + account +
            ", which is not trusted; to trust it, name it in VEXO_AGENT_ACCOUNTS" + accounts_note();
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
