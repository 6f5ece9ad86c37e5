// `text KIND CODE`: the agent's text for an error code, state, suspend
// reason or wake reason.
#include <CLI/CLI.hpp>
#include <memory>
#include <optional>

#include "tools/common/names.h"
#include "tools/vexoctl/commands/commands.h"
#include "tools/vexoctl/completion.h"
#include "tools/vexoctl/history.h"

namespace vexoctl {

void add_text_command(CLI::App& app, Invocation& invocation) {
    struct Arguments {
        // Both stay text: code can only be read once kind has chosen the family of names to look
        // in.
        std::string kind, code;
    };
    const auto args = std::make_shared<Arguments>();

    CLI::App* text = app.add_subcommand(
        "text", "Show the agent's text for an error code, state, suspend reason or wake reason");
    add_common_options(*text, invocation);
    complete_with(text->add_option("kind", args->kind, "error, state, suspend or wake")->required(),
                  text_kinds());
    // The codes complete as the member names of the kind before them.
    ByPrevious codes;
    // Builds one entry per kind, pairing it with its member names, so that the words offered for
    // the code follow from the argument before it.
    for (const TextFamily& family : text_families()) {
        std::vector<std::string> names;
        for (const vexo_tools::NamedValue& member : family.names) names.emplace_back(member.name);
        codes.emplace_back(family.kind, std::move(names));
    }
    complete_after(text->add_option("code", args->code,
                                    "A number or a member name in any case (PW_ERROR_BATTERY_LOW, "
                                    "STATE_S3 or s3, WAKEUP_RTC_TIMER or rtc_timer)")
                       ->required(),
                   codes);
    text->callback([&invocation, args] {
        const TextFamily* family = nullptr;
        for (const TextFamily& candidate : text_families()) {
            // The kind must match exactly, including case. The pointer outlives the loop and is
            // captured by run, so it relies on the families staying in place.
            if (args->kind == candidate.kind) family = &candidate;
        }
        if (family == nullptr) {
            throw UsageError("text: no kind '" + args->kind + "'" +
                             vexo_tools::did_you_mean(args->kind, text_kinds()) +
                             "; one of: error, state, suspend, wake");
        }
        // The family's prefix is passed along so that the short form works too: for a state, both
        // STATE_S3 and s3 are accepted.
        const std::optional<int32_t> value =
            vexo_tools::parse_member(family->names, args->code, family->prefix);
        // Tests for a missing value, not for zero, so the code 0 is accepted.
        if (!value) {
            // The label is made plural by the added s, and the hint compares the code with the
            // members of the chosen family alone.
            throw UsageError("code: '" + args->code +
                             "' is neither a number in the 32-bit range nor a member of the " +
                             family->label + "s" +
                             vexo_tools::did_you_mean(args->code, member_names(*family)));
        }
        invocation.run = [&invocation, family, value] {
            return run_text(invocation, *family, *value);
        };
    });
}

}  // namespace vexoctl
