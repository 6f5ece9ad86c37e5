// `export`: every writable setting as one document, written only when every
// reading gave a value, so that a file it writes is one import takes.
#include <CLI/CLI.hpp>
#include <memory>

#include "tools/common/replace_file.h"
#include "tools/vexoctl/agent_session.h"
#include "tools/vexoctl/completion.h"
#include "tools/vexoctl/settings_document.h"

namespace vexoctl {

namespace {

int run_export(const Invocation& invocation, const std::string& file) {
    const bool to_output = file.empty() || file == "-";
    AgentSession session;
    Report report;
    Json settings = Json::object();
    if (!read_all_settings(report, settings)) {
        complain("nothing exported: not every setting could be read");
        // Standard output gets nothing that could pass for a document.
        if (invocation.json && !to_output) {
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

}  // namespace

void add_export_command(CLI::App& app, Invocation& invocation) {
    const auto file = std::make_shared<std::string>();
    CLI::App* command = app.add_subcommand(
        "export",
        "Write every writable setting as one JSON document (to FILE, or standard output); "
        "nothing is written unless every setting could be read");
    add_common_options(*command, invocation);
    complete_files(command->add_option("file", *file, "The file; - or none for standard output"));
    command->callback([&invocation, command, file] {
        // An empty name (an unset variable) is no way to ask for standard output.
        if (command->count("file") != 0 && file->empty()) {
            throw UsageError("export: give a file, or - for standard output");
        }
        invocation.run = [&invocation, file] { return run_export(invocation, *file); };
    });
}

}  // namespace vexoctl
