// `nighttime [show|configure]` and `weekend [show|configure]`: the two
// modes, shown or changed.
#include <CLI/CLI.hpp>
#include <functional>
#include <memory>
#include <optional>

#include "tools/vexoctl/commands/commands.h"
#include "tools/vexoctl/completion.h"
#include "tools/vexoctl/modes.h"
#include "tools/vexoctl/settings.h"
#include "tools/vexoctl/units.h"

namespace vexoctl {

namespace {

// The option's value in its unit, when given; a wrong one names the option.
std::optional<uint32_t> option_value(const CLI::App& command, const char* option,
                                     const std::string& text, Unit unit) {
    // The count, not the text, decides whether the option was given, so an empty value is parsed
    // instead of being taken as absent.
    if (command.get_option(option)->count() == 0) return std::nullopt;
    std::string problem;
    const std::optional<uint32_t> value = parse_unit(unit, text, problem);
    if (!value) throw UsageError(std::string(option) + ": " + problem);
    return value;
}

// A mode's change as `configure` was given it.
template <typename View>
using Edit = std::function<void(View&)>;

// What `configure` was asked, from its parsed options; throws UsageError
// for a wrong value.
template <typename View>
using ReadEdit = std::function<Edit<View>(const CLI::App& change)>;

// `nighttime [show]`, `weekend [show]` and their `configure`, with --on,
// --off and --sleep; `add_options` adds the rest and reads what they ask.
template <typename View>
void add_mode_command(CLI::App& app, Invocation& invocation, const char* name,
                      const std::function<ReadEdit<View>(CLI::App& change)>& add_options) {
    const std::string mode = Mode<View>::kName;
    CLI::App* command = app.add_subcommand(name, "Show or configure the " + mode);
    add_common_options(*command, invocation);
    // Zero is allowed because the bare command shows the mode; `show` and `configure` together are
    // refused.
    command->require_subcommand(0, 1);
    // `show` gets no callback of its own: the parent's callback below handles it like the bare
    // command.
    add_common_options(*command->add_subcommand("show", "Show the " + mode + " (the default)"),
                       invocation);
    CLI::App* change = command->add_subcommand(
        "configure", "Change the " + mode + "; what is not named stays as it is");
    add_common_options(*change, invocation);
    // Holds what both modes share; the options of one mode alone live in storage made by its
    // add_options.
    struct Common {
        bool on = false, off = false;
        std::string sleep;
    };
    const auto common = std::make_shared<Common>();
    // The parser refuses both flags together, so at most one of on and off is true below.
    change->add_flag("--on", common->on, "Turn the mode on")
        ->excludes(change->add_flag("--off", common->off, "Turn the mode off"));
    change->add_option("--sleep", common->sleep, "Sleep duration: 90s, 15m, 2h, 1h30m or seconds")
        ->type_name("DURATION");
    // Called now, while the command is wired, to add the mode's own options. The function it
    // returns is kept and called after parsing, when those options have values.
    const ReadEdit<View> read_edit = add_options(*change);

    command->callback([&invocation, name, change, common, read_edit] {
        // Both the bare command and `show` end here, since only `configure` marks change as
        // parsed.
        if (!change->parsed()) {
            invocation.run = [&invocation] { return show_mode<View>(invocation); };
            return;
        }
        const bool on = common->on, off = common->off;
        // The values are parsed here and not in run, so a wrong one ends the command before any
        // change is attempted.
        const auto sleep = option_value(*change, "--sleep", common->sleep, Unit::Duration);
        const Edit<View> more = read_edit(*change);
        // An empty Edit tests as false, which is how a mode says that none of its own options was
        // given.
        if (!on && !off && !sleep && !more) {
            std::string options;
            for (const CLI::Option* option : change->get_options()) {
                // Listing the options from the command itself keeps the message in step with
                // add_options. Long names come without dashes, so for weekend the text holds
                // entries such as --sleep, --days.
                for (const std::string& spelled : option->get_lnames()) {
                    // The options every command takes change nothing of the mode.
                    if (spelled == "help" || spelled == "json" || spelled == "timeout") continue;
                    options += (options.empty() ? "--" : ", --") + spelled;
                }
            }
            throw UsageError(std::string(name) + " configure: give one of " + options);
        }
        // The outer lambda copies the parsed values, because the callback's locals are gone when
        // run is called.
        invocation.run = [&invocation, on, off, sleep, more] {
            return configure_mode<View>(invocation, [&](View& mode) {
                // With --off alone `on` is false, so storing it serves both flags; with neither
                // the state is left alone.
                if (on || off) mode.EnableState = on;
                // Tests the optional and not the number, so a duration of 0 would still be stored.
                if (sleep) mode.SleepDuration = *sleep;
                if (more) more(mode);
            });
        };
    });
}

}  // namespace

void add_nighttime_command(CLI::App& app, Invocation& invocation) {
    // nighttime configure [--on|--off] [--sleep D] [--dusk T] [--dawn T]
    add_mode_command<VEXO_NIGHTTIME_MODE_CLR>(app, invocation, "nighttime", [](CLI::App& change) {
        // first is the dusk text and second the dawn text, shared between the options and the
        // function that reads them.
        const auto times = std::make_shared<std::pair<std::string, std::string>>();
        change
            .add_option("--dusk", times->first,
                        "When night begins: HH:MM or minutes after midnight")
            ->type_name("TIME");
        change
            .add_option("--dawn", times->second, "When night ends: HH:MM or minutes after midnight")
            ->type_name("TIME");
        return ReadEdit<VEXO_NIGHTTIME_MODE_CLR>([times](const CLI::App& parsed) {
            const auto dusk = option_value(parsed, "--dusk", times->first, Unit::TimeOfDay);
            const auto dawn = option_value(parsed, "--dawn", times->second, Unit::TimeOfDay);
            // Returns an empty Edit, so that add_mode_command can tell that neither time was
            // given.
            if (!dusk && !dawn) return Edit<VEXO_NIGHTTIME_MODE_CLR>();
            // Each time is applied on its own, so giving --dusk leaves dawn as it was. Both fields
            // count minutes after midnight: 21:30 is 21 * 60 + 30 = 1290.
            return Edit<VEXO_NIGHTTIME_MODE_CLR>([dusk, dawn](VEXO_NIGHTTIME_MODE_CLR& mode) {
                if (dusk) mode.DuskMinutes = *dusk;
                if (dawn) mode.DawnMinutes = *dawn;
            });
        });
    });
}

void add_weekend_command(CLI::App& app, Invocation& invocation) {
    // weekend configure [--on|--off] [--days sat,sun] [--sleep D]
    add_mode_command<VEXO_WEEKEND_MODE_CLR>(app, invocation, "weekend", [](CLI::App& change) {
        const auto days_text = std::make_shared<std::string>();
        // Completion offers single words; a list such as sat,sun is not among the choices.
        complete_with(
            change
                .add_option("--days", *days_text, "Weekend days: a list such as sat,sun; none; all")
                ->type_name("DAYS"),
            {"none", "all", "mon", "tue", "wed", "thu", "fri", "sat", "sun"});
        return ReadEdit<VEXO_WEEKEND_MODE_CLR>([days_text](const CLI::App& parsed) {
            // Decided by whether the option was given, so `--days none` still counts as a change.
            if (parsed.get_option("--days")->count() == 0) return Edit<VEXO_WEEKEND_MODE_CLR>();
            std::string problem;
            const std::optional<uint32_t> days = parse_days(*days_text, problem);
            // Only a missing value is an error; a parsed value of 0 passes this test.
            if (!days) throw UsageError("--days: " + problem);
            return Edit<VEXO_WEEKEND_MODE_CLR>([days](VEXO_WEEKEND_MODE_CLR& mode) {
                mode.DaysSelected = static_cast<Vexo::VEXO_WEEKDAY_SELECT>(*days);
            });
        });
    });
}

}  // namespace vexoctl
