// `set SETTING VALUE`: changes a setting.
#include <CLI/CLI.hpp>
#include <memory>
#include <optional>

#include "tools/vexoctl/commands/commands.h"
#include "tools/vexoctl/completion.h"
#include "tools/vexoctl/settings.h"

namespace vexoctl {

void add_set_command(CLI::App& app, Invocation& invocation) {
    struct Arguments {
        // The value stays text until the callback, because its unit depends on which setting was
        // named.
        std::string name, value;
    };
    const auto args = std::make_shared<Arguments>();

    CLI::App* set = app.add_subcommand(
        "set",
        "Change a setting: durations as 90s, 15m, 2h or seconds; dusk and dawn as HH:MM or "
        "minutes after midnight; switches as on or off");
    add_common_options(*set, invocation);
    complete_with(
        set->add_option("setting", args->name, "The setting: " + joined(setting_names(true)))
            ->required(),
        setting_names(true));
    // A switch's value completes as on or off.
    ByPrevious values;
    // Settings without a setter cannot be written, so they get no words here. For the other units
    // nothing is suggested after the name.
    for (const ScalarSetting& setting : scalar_settings()) {
        if (setting.set != nullptr &&
            (setting.unit == Unit::Switch || setting.unit == Unit::DisabledFlag)) {
            values.emplace_back(std::string(setting.name), std::vector<std::string>{"on", "off"});
        }
    }
    complete_after(set->add_option("value", args->value, "The new value")->required(), values);
    set->callback([&invocation, args] {
        // Run keeps this reference, not a copy, so the entry found must outlive the parse.
        const ScalarSetting& setting = find_setting(args->name, true);
        std::string problem;
        // Parsed by the unit of the named setting: the same text can be right for one setting and
        // wrong for another. A refusal throws before run is set, so nothing is written.
        const std::optional<uint32_t> value = parse_unit(setting.unit, args->value, problem);
        if (!value) throw UsageError(std::string(setting.name) + ": " + problem);
        invocation.run = [&invocation, &setting, value] {
            return write_setting(invocation, setting, *value);
        };
    });
}

}  // namespace vexoctl
