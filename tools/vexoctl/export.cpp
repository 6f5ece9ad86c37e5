/*
 * Reads the agent's settings into one JSON object and writes it, with a format mark, to a file or
 * to standard output. The reading comes first and as a whole: when any of it fails, the function
 * returns before the target is touched, so a file from an earlier export stays as it was. A failed
 * write leaves by LocalError, not by an exit code.
 */
#include "tools/vexoctl/export.h"

#include "tools/common/replace_file.h"
#include "tools/vexoctl/agent_session.h"
#include "tools/vexoctl/settings_document.h"

namespace vexoctl {

int run_export(const Invocation& invocation, const std::string& file) {
    const bool to_output = file.empty() || file == "-";
    AgentSession session;
    Report report;
    Json settings = Json::object();
    if (!read_all_settings(report, settings)) {
        complain("nothing exported: not every setting could be read");
        // Standard output gets nothing that could pass for a document.
        if (invocation.json && !to_output) {
            // With a file as the target, standard output is free for the failure, given together
            // with what the settings object holds at this point.
            print_json(Json{
                {"exported", failure_json(value_failure(
                                 "nothing exported: not every setting could be read", nullptr))},
                {"settings", settings}});
        }
        return kExitRefused;
    }
    const Json document{{"format", kSettingsFormat}, {"settings", settings}};
    const std::string text = document.dump(2) + "\n";
    if (to_output) {
        write_out(text);
        return kExitOk;
    }
    // An empty string from replace_file means success; otherwise it is the text of the problem.
    // The JSON has to go out before the throw, which ends the function.
    if (const std::string problem = vexo_tools::replace_file(file, text); !problem.empty()) {
        if (invocation.json) {
            print_json(Json{{"exported", failure_json(value_failure(problem, nullptr))}});
        }
        throw LocalError(problem);
    }
    if (invocation.json) {
        print_json(Json{{"exported", file}});
    } else {
        write_out("Exported the settings to " + file + ".\n");
    }
    return kExitOk;
}

}  // namespace vexoctl
