// `external-error CODE`: reports an error code.
#include <CLI/CLI.hpp>
#include <memory>
#include <optional>

#include "tools/common/names.h"
#include "tools/vexoctl/actions.h"
#include "tools/vexoctl/commands/commands.h"
#include "tools/vexoctl/completion.h"

namespace vexoctl {

void add_external_error_command(CLI::App& app, Invocation& invocation) {
    const auto code_text = std::make_shared<std::string>();
    CLI::App* external = app.add_subcommand("external-error", "Report an error code to the agent");
    add_common_options(*external, invocation);
    // Offered for completion from the same table that parse_member searches, so a name added there
    // is both completed and accepted. Numbers are accepted but not offered.
    std::vector<std::string> codes;
    for (const vexo_tools::NamedValue& member : vexo_tools::kErrorCodeNames) {
        codes.emplace_back(member.name);
    }
    complete_with(
        external
            ->add_option(
                "code", *code_text,
                "A VEXO_ERROR_CODE member name in any case, or a number in the 32-bit range")
            ->required(),
        codes);
    external->callback([&invocation, code_text] {
        // Parsed in the callback, so that a bad code ends as a UsageError before
        // run_external_error opens a session.
        const std::optional<int32_t> code =
            vexo_tools::parse_member(vexo_tools::kErrorCodeNames, *code_text);
        if (!code) {
            // Collected again because `codes` is a local of the outer function and is gone by the
            // time this callback runs.
            std::vector<std::string> names;
            for (const auto& member : vexo_tools::kErrorCodeNames) names.emplace_back(member.name);
            throw UsageError("code: '" + *code_text +
                             "' is neither a number in the 32-bit range nor an error code name" +
                             vexo_tools::did_you_mean(*code_text, names));
        }
        // The optional is copied into the lambda and known to hold a value, so the later *code is
        // valid.
        invocation.run = [&invocation, code] { return run_external_error(invocation, *code); };
    });
}

}  // namespace vexoctl
