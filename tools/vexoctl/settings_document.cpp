#include "tools/vexoctl/settings_document.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

#include "tools/common/json_nesting.h"
#include "tools/common/read_file.h"
#include "tools/common/unicode.h"

namespace vexoctl {

namespace {

using NighttimeMode = Mode<VEXO_NIGHTTIME_MODE_CLR>;
using WeekendMode = Mode<VEXO_WEEKEND_MODE_CLR>;

// At most `limit` + 1 bytes from the stream, so that a larger one shows.
std::string read_bounded(std::FILE* stream) {
    std::string text;
    char buffer[64 * 1024];
    while (text.size() <= kMaxDocumentBytes) {
        const size_t n = std::fread(buffer, 1, sizeof buffer, stream);
        text.append(buffer, n);
        if (n < sizeof buffer) break;
    }
    return text;
}

// The night-time values that live both at the top and in the night-time
// mode must agree: the agent has one dusk, one dawn, one night-time sleep.
void check_shared_values(const SettingsPlan& plan, std::vector<std::string>& problems) {
    if (!plan.nighttime) return;
    const struct {
        std::string_view name;
        const char* field;
        uint32_t in_mode;
    } shared[] = {{"nighttime-sleep", "SleepDuration", plan.nighttime->SleepDuration},
                  {"dusk", "DuskMinutes", plan.nighttime->DuskMinutes},
                  {"dawn", "DawnMinutes", plan.nighttime->DawnMinutes}};
    for (const auto& [setting, value] : plan.scalars) {
        for (const auto& pair : shared) {
            if (setting->name != pair.name || value == pair.in_mode) continue;
            problems.push_back("settings." + std::string(setting->key) + " (" +
                               value_text(*setting, value) + ") and settings." +
                               NighttimeMode::kKey + "." + pair.field + " (" +
                               value_text(*setting, pair.in_mode) +
                               ") differ; the agent holds one value for both");
        }
    }
}

struct TooDeep {};

// Parses the text, naming the first key that an object holds twice.
Json parse_unique(const std::string& text, std::vector<std::string>& problems) {
    std::vector<std::set<std::string>> seen;  // the keys of each open object
    std::vector<std::string> path;            // the key at each depth
    std::string duplicate;
    const auto callback = [&](int depth, Json::parse_event_t event, Json& parsed) {
        if (vexo_tools::nests_too_deep(depth, event)) throw TooDeep{};
        switch (event) {
            case Json::parse_event_t::object_start:
                seen.emplace_back();
                break;
            case Json::parse_event_t::object_end:
                seen.pop_back();
                break;
            case Json::parse_event_t::key: {
                const std::string key = parsed.get<std::string>();
                path.resize(static_cast<size_t>(depth));
                path.back() = key;
                if (!seen.back().insert(key).second && duplicate.empty()) {
                    for (const std::string& part : path) {
                        duplicate += (duplicate.empty() ? "" : ".") + part;
                    }
                }
                break;
            }
            default:
                break;
        }
        return true;
    };
    try {
        Json document = Json::parse(text, callback);
        if (!duplicate.empty()) problems.push_back("the key " + duplicate + " is given twice");
        return document;
    } catch (const Json::exception& error) {  // a syntax error, a number beyond a double
        problems.push_back(std::string("not a JSON document: ") + error.what());
        return nullptr;
    } catch (const TooDeep&) {
        problems.push_back(vexo_tools::too_deep_problem());
        return nullptr;
    }
}

SettingsPlan check_parts(const Json& document, std::vector<std::string>& problems) {
    SettingsPlan plan;
    if (!document.is_object()) {
        problems.push_back("the document is not a JSON object");
        return plan;
    }
    for (const auto& [key, ignored] : document.items()) {
        if (key != "format" && key != "settings") problems.push_back("unknown key \"" + key + "\"");
    }
    if (!document.contains("format") || document["format"] != kSettingsFormat) {
        problems.push_back(std::string("\"format\" must be \"") + kSettingsFormat + "\"");
    }
    if (!document.contains("settings") || !document["settings"].is_object()) {
        problems.push_back("\"settings\" must be an object");
        return plan;
    }
    for (const auto& [key, value] : document["settings"].items()) {
        std::string problem;
        if (key == NighttimeMode::kKey) {
            plan.nighttime = mode_from_json<VEXO_NIGHTTIME_MODE_CLR>(value, problem);
        } else if (key == WeekendMode::kKey) {
            plan.weekend = mode_from_json<VEXO_WEEKEND_MODE_CLR>(value, problem);
        } else {
            const ScalarSetting* known = nullptr;
            for (const ScalarSetting* setting : writable_settings()) {
                if (setting->key == key) known = setting;
            }
            if (known == nullptr) {
                problem = "is not a setting that can be written";
            } else if (const auto parsed = unit_from_json(known->unit, value, problem)) {
                plan.scalars.emplace_back(known, *parsed);
            }
        }
        if (!problem.empty()) problems.push_back("settings." + key + " " + problem);
    }
    // Applied in the table's order, whatever the file's.
    std::stable_sort(plan.scalars.begin(), plan.scalars.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    check_shared_values(plan, problems);
    return plan;
}

}  // namespace

std::vector<const ScalarSetting*> writable_settings() {
    std::vector<const ScalarSetting*> settings;
    for (const ScalarSetting& setting : scalar_settings()) {
        if (setting.set != nullptr) settings.push_back(&setting);
    }
    return settings;
}

bool read_all_settings(Report& report, Json& settings) {
    const std::vector<const ScalarSetting*> scalars = writable_settings();
    read_settings(scalars, report, settings);
    const bool night =
        read_mode<VEXO_NIGHTTIME_MODE_CLR>(report, settings[NighttimeMode::kKey]).has_value();
    const bool weekend =
        read_mode<VEXO_WEEKEND_MODE_CLR>(report, settings[WeekendMode::kKey]).has_value();
    return night && weekend && !report.failed();
}

std::string read_document_text(const std::string& file) {
    std::string text;
    if (file == "-") {
        text = read_bounded(stdin);
        if (std::ferror(stdin)) {
            throw LocalError(std::string("cannot read standard input: ") + std::strerror(errno));
        }
    } else {
        vexo_tools::FileRead read = vexo_tools::read_file(file, kMaxDocumentBytes);
        if (read.outcome != vexo_tools::FileRead::Outcome::Read) throw LocalError(read.problem);
        text = std::move(read.bytes);
    }
    if (text.size() > kMaxDocumentBytes) {
        throw UsageError((file == "-" ? std::string("standard input") : file) +
                         ": larger than 1 MiB (1048576 bytes), the most a settings document "
                         "may hold; nothing written");
    }
    return text;
}

SettingsPlan check_document(const std::string& file, const std::string& bytes) {
    std::vector<std::string> problems;
    std::string problem;
    const std::optional<std::string> text = vexo_tools::decode_text_file(bytes, problem);
    if (!text) {
        problems.push_back(problem);
    } else if (text->find_first_not_of(" \t\r\n") == std::string::npos) {
        problems.push_back("is empty, not a settings document");
    }
    const Json document = problems.empty() ? parse_unique(*text, problems) : Json();
    const SettingsPlan plan = problems.empty() ? check_parts(document, problems) : SettingsPlan{};
    if (!problems.empty()) {
        // Problems quote the document's keys and values: one line each, whatever they hold.
        for (const std::string& problem : problems) complain(file + ": " + escaped(problem));
        throw UsageError(file + ": nothing written");
    }
    return plan;
}

}  // namespace vexoctl
