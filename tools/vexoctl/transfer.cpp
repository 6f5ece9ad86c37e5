// `export` and `import`: every writable setting as one JSON document.
//
//   {"format": "vexoctl-settings/1",
//    "settings": {"enabled": true, "daytime_sleep": 900, "dusk": "22:00", ...,
//                 "nighttime_mode": {...}, "weekend_mode": {...}},
//    "uncertain": ["hibernate_option"]}
//
// Import reads and checks the whole document before it sends anything.
#include <vexo/AgentConnect.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "tools/common/names.h"
#include "tools/vexoctl/cli.h"
#include "tools/vexoctl/connection.h"
#include "tools/vexoctl/modes.h"
#include "tools/vexoctl/settings.h"
#include "tools/vexoctl/units.h"

namespace vexoctl {

using A = Vexo::AgentConnect;

namespace {

// Export writes this and import compares it exactly, so changing it makes import refuse documents
// exported before the change.
constexpr char kFormat[] = "vexoctl-settings/1";
constexpr char kNighttimeKey[] = "nighttime_mode";
constexpr char kWeekendKey[] = "weekend_mode";

// Selects the settings that have a setter. Export and import both use this list, so a read-only
// setting is neither written out nor accepted, and import can call set without a null test. The
// pointers refer to the table's own entries, which must outlive them. Import later sorts by these
// addresses, which gives the table's order only while the entries lie in one array.
std::vector<const ScalarSetting*> writable_settings() {
    std::vector<const ScalarSetting*> settings;
    for (const ScalarSetting& setting : scalar_settings()) {
        if (setting.set != nullptr) settings.push_back(&setting);
    }
    return settings;
}

// A status without a known name is given as its decimal number, so the JSON result has text in
// either case.
std::string status_name(uint32_t status) {
    const auto name = vexo_tools::name_of(vexo_tools::kStatusNames, static_cast<int32_t>(status));
    return name ? std::string(*name) : std::to_string(status);
}

// What an import will write, checked.
struct Plan {
    // Each value is already parsed to the number its setter takes, and the list is in table order
    // once check_document has finished.
    std::vector<std::pair<const ScalarSetting*, uint32_t>> scalars;
    // Empty when the document does not mention the mode or its value was refused. Import leaves a
    // mode it has no value for untouched.
    std::optional<Vexo::VEXO_NIGHTTIME_MODE_CLR> nighttime;
    std::optional<Vexo::VEXO_WEEKEND_MODE_CLR> weekend;
};

// Reads the whole input into memory, with "-" meaning standard input. Empty input gives empty
// text, which run_import then refuses as not being JSON.
std::string read_input(const std::string& file) {
    std::ostringstream text;
    if (file == "-") {
        text << std::cin.rdbuf();
        return text.str();
    }
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) throw LocalError(file + ": cannot open the file");
    text << in.rdbuf();
    if (in.bad()) throw LocalError(file + ": cannot read the file");
    return text.str();
}

// Writes next to the file first, so that a failed export leaves the old one.
void write_output(const std::string& file, const std::string& text) {
    // Adding a suffix keeps the temporary file in the same directory, so the rename does not have
    // to cross file systems. "a.json" is first written as "a.json.tmp", and an existing file of
    // that name is overwritten.
    const std::string temporary = file + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing flushes the buffered text, so a full disk shows in the stream's state before the
        // test below. A file that could not be opened fails the same test.
        out.close();
        if (!out) {
            std::filesystem::remove(temporary);
            throw LocalError(file + ": cannot write the file");
        }
    }
    std::error_code error;
    // This form reports failure through the error code instead of throwing, which leaves the
    // chance to remove the temporary file first.
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary);
        throw LocalError(file + ": " + error.message());
    }
}

// The night-time values that live both at the top and in the night-time
// mode must agree: the agent has one dusk, one dawn, one night-time sleep.
void check_shared_values(const Plan& plan, std::vector<std::string>& problems) {
    // Without a night-time mode in the document there is no second value to compare with.
    if (!plan.nighttime) return;
    const struct {
        std::string_view name;
        std::string_view field;
        uint32_t in_mode;
    } shared[] = {{"nighttime-sleep", "sleep", plan.nighttime->SleepDuration},
                  {"dusk", "dusk", plan.nighttime->DuskMinutes},
                  {"dawn", "dawn", plan.nighttime->DawnMinutes}};
    for (const auto& [setting, value] : plan.scalars) {
        // Compares a scalar only with the entry of its own name; other settings match none of the
        // three. For example, dusk at 1320 minutes beside a night-time mode with 1290 is a
        // problem, and the message shows both values in the setting's own unit.
        for (const auto& pair : shared) {
            if (setting->name != pair.name || value == pair.in_mode) continue;
            problems.push_back("settings." + std::string(setting->key) + " (" +
                               value_text(*setting, value) + ") and settings." + kNighttimeKey +
                               "." + std::string(pair.field) + " (" +
                               value_text(*setting, pair.in_mode) +
                               ") differ; the agent holds one value for both");
        }
    }
}

// Checks the whole document; every problem found is listed.
Plan check_document(const Json& document, std::vector<std::string>& problems) {
    // The plan is fit to apply only if no problem was added. A refused scalar is left out of it
    // while checking goes on, so one run can report several mistakes.
    Plan plan;
    if (!document.is_object()) {
        problems.push_back("the document is not a JSON object");
        return plan;
    }
    for (const auto& [key, ignored] : document.items()) {
        // The "uncertain" list that export may add is accepted here but not read, so it has no
        // effect on an import.
        if (key != "format" && key != "settings" && key != "uncertain") {
            problems.push_back("unknown key \"" + key + "\"");
        }
    }
    // The presence test has to come first, because indexing a const JSON object with a missing key
    // is not allowed.
    if (!document.contains("format") || document["format"] != kFormat) {
        problems.push_back(std::string("\"format\" must be \"") + kFormat + "\"");
    }
    // Nothing further can be checked without this object, so the check ends here with the problems
    // found so far.
    if (!document.contains("settings") || !document["settings"].is_object()) {
        problems.push_back("\"settings\" must be an object");
        return plan;
    }
    const Json& settings = document["settings"];
    for (const auto& [key, value] : settings.items()) {
        std::string problem;
        if (key == kNighttimeKey) {
            plan.nighttime = nighttime_from_json(value, problem);
        } else if (key == kWeekendKey) {
            plan.weekend = weekend_from_json(value, problem);
        } else {
            const ScalarSetting* known = nullptr;
            for (const ScalarSetting* setting : writable_settings()) {
                if (setting->key == key) known = setting;
            }
            // A read-only setting and an unknown name get the same message, because the search
            // covers only the writable settings.
            if (known == nullptr) {
                problem = "is not a setting that can be written";
            } else if (const auto parsed = unit_from_json(known->unit, value, problem)) {
                plan.scalars.emplace_back(known, *parsed);
            }
        }
        // Relies on the readers above leaving the text empty on success and filling it on failure.
        // The text continues a sentence that starts with the key.
        if (!problem.empty()) problems.push_back("settings." + key + " " + problem);
    }
    // Apply in the table's order, whatever the file's.
    std::stable_sort(plan.scalars.begin(), plan.scalars.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Has to wait until the loop is done, since the document may give a mode before or after the
    // scalars it shares values with.
    check_shared_values(plan, problems);
    return plan;
}

// Reads every value before it writes anything, so one failed read means no output at all and not a
// partial document.
int run_export(const Context& context, const std::string& file) {
    Connection connection;
    const std::vector<const ScalarSetting*> settings = writable_settings();
    SettingsReport report = read_settings(settings);
    bool failed = report.failed;
    Json values = report.values;
    // The list arrives among the setting values and is moved to the top level. Left inside
    // "settings", it would be refused on import as a setting that cannot be written. It must be
    // copied out before the erase.
    Json uncertain = values.contains("uncertain") ? values["uncertain"] : Json::array();
    values.erase("uncertain");

    Vexo::VEXO_NIGHTTIME_MODE_CLR night;
    if (const uint32_t status = A::GetNighttimeMode(&night);
        status == Vexo::VEXO_CONFIG_STATUS_OK) {
        values[kNighttimeKey] = nighttime_json(night);
    } else {
        report_status("night-time mode", status);
        // Only marks the failure, so that the weekend mode is still tried and a second failure is
        // reported in the same run.
        failed = true;
    }
    Vexo::VEXO_WEEKEND_MODE_CLR weekend;
    if (const uint32_t status = A::GetWeekendMode(&weekend);
        status == Vexo::VEXO_CONFIG_STATUS_OK) {
        values[kWeekendKey] = weekend_json(weekend);
    } else {
        report_status("weekend mode", status);
        failed = true;
    }
    if (failed) {
        complain("nothing exported: not every setting could be read");
        return kExitRefused;
    }

    Json document{{"format", kFormat}, {"settings", values}};
    if (!uncertain.empty()) document["uncertain"] = uncertain;
    const std::string text = document.dump(2) + "\n";
    // On standard output the document stands alone, without the confirmation given for a file, so
    // it can be piped into another program.
    if (file.empty() || file == "-") {
        std::cout << text;
        return kExitOk;
    }
    write_output(file, text);
    if (context.json) {
        print_json(Json{{"exported", file}});
    } else {
        std::cout << "Exported the settings to " << file << ".\n";
    }
    return kExitOk;
}

// Reads, parses and checks before it creates the Connection, so a faulty document is refused
// without one. Once writing starts, the settings are sent one by one, and a refusal gives
// kExitRefused although other settings may have been applied.
int run_import(const Context& context, const std::string& file) {
    const std::string text = read_input(file);
    Json document;
    try {
        document = Json::parse(text);
    } catch (const Json::parse_error& error) {
        throw UsageError(file + ": not a JSON document: " + error.what() + "; nothing written");
    }
    std::vector<std::string> problems;
    const Plan plan = check_document(document, problems);
    if (!problems.empty()) {
        // Lists every problem first, since the exception carries only the summary.
        for (const std::string& problem : problems) complain(file + ": " + problem);
        throw UsageError(file + ": nothing written");
    }

    Connection connection;
    Json results = Json::array();
    Lines lines;
    bool failed = false;
    // Records one outcome for both output forms. A refusal is remembered but does not stop the
    // remaining writes, so the results have an entry for each setting tried.
    const auto note = [&](std::string_view key, std::string_view name, uint32_t status) {
        results.push_back(
            Json{{"setting", key}, {"status", status}, {"status_name", status_name(status)}});
        if (status == Vexo::VEXO_CONFIG_STATUS_OK) {
            lines.emplace_back(name, "ok");
        } else {
            lines.emplace_back(name, status_phrase(status));
            failed = true;
        }
    };
    // The scalars go first and the modes after them. Where both carry dusk, dawn or the night-time
    // sleep, check_shared_values has already made sure they agree, so the later write does not
    // change the earlier one.
    for (const auto& [setting, value] : plan.scalars) {
        note(setting->key, setting->name, setting->set(value));
    }
    if (plan.nighttime)
        note(kNighttimeKey, "nighttime", A::ConfigureNighttimeMode(&*plan.nighttime));
    if (plan.weekend) note(kWeekendKey, "weekend", A::ConfigureWeekendMode(&*plan.weekend));

    if (context.json) {
        print_json(Json{{"applied", results}});
    } else {
        print_lines(lines);
    }
    if (failed) complain(file + ": not every setting was applied");
    return failed ? kExitRefused : kExitOk;
}

}  // namespace

// Registers the two subcommands. Their callbacks run nothing themselves: they store the chosen
// work in context.run for the caller to start later. That work refers to the context by reference,
// so the context must outlive it.
void add_transfer_commands(CLI::App& app, Context& context) {
    struct Arguments {
        std::string file;
    };
    // Parsing happens after this function has returned, so the callbacks share ownership of the
    // storage the options write to. The options hold a plain reference into it.
    const auto args = std::make_shared<Arguments>();
    CLI::App* out = app.add_subcommand(
        "export",
        "Write every writable setting as one JSON document (to FILE, or standard output)");
    out->add_option("file", args->file, "The file; - or none for standard output");
    out->callback([&context, args] {
        // Copied out of the shared arguments, so the stored work keeps its own file name.
        const std::string file = args->file;
        context.run = [&context, file] { return run_export(context, file); };
    });

    CLI::App* in = app.add_subcommand(
        "import",
        "Apply the settings of a JSON document as export writes it; nothing is written "
        "unless the whole document is right");
    // Required here but optional for export, where an empty name means standard output.
    in->add_option("file", args->file, "The file; - for standard input")->required();
    in->callback([&context, args] {
        const std::string file = args->file;
        context.run = [&context, file] { return run_import(context, file); };
    });
}

}  // namespace vexoctl
