#include "tools/vexoctl/metrics.h"

#include <chrono>

#include "tools/common/replace_file.h"
#include "tools/vexoctl/agent_session.h"
#include "tools/vexoctl/cli.h"
#include "tools/vexoctl/metrics_readings.h"
#include "tools/vexoctl/output.h"
#include "tools/vexoctl/readings.h"

namespace vexoctl {

// Without an agent the metrics say so (vexo_up 0), so that a collector
// shows the machine as down rather than the last file as current.
int run_metrics(const std::string& output, double deadline_seconds) {
    // The deadline counts from the start, the connect's waits included.
    if (deadline_seconds > 0) {
        set_read_deadline(std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(deadline_seconds)));
    }
    metrics::Exposition summary, readings;
    int exit_status = kExitOk;
    try {
        AgentSession session;
        const metrics::Readings read = metrics::read_agent(readings);
        metrics::add_summary(summary, true, read);
        if (!read.failures.empty() || read.skipped != 0) exit_status = kExitRefused;
    } catch (const AgentSession::Unreachable& unreachable) {
        metrics::add_summary(summary, false, {});
        metrics::add_unreachable(summary, unreachable.reason);
        if (unreachable.untrusted_account) {
            metrics::add_untrusted_agent(summary, *unreachable.untrusted_account);
        }
        exit_status = kExitUnreachable;
    }
    const std::string text = summary.text() + readings.text();
    if (output.empty() || output == "-") {
        write_out(text);
    } else if (const std::string problem = vexo_tools::replace_file(output, text);
               !problem.empty()) {
        complain(problem);
        return kExitLocal;
    }
    return exit_status;
}

}  // namespace vexoctl
