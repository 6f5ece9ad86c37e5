#include "tools/vexoctl/settings_document.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>

#include "tools/common/json_nesting.h"
#include "tools/common/numbers.h"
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
    // The test is <= so that input of exactly 1 MiB gets one more read: sixteen full chunks make
    // 1048576 bytes, and the seventeenth shows whether anything follows. Whole chunks are
    // appended, so the text can reach 1114112 bytes; the caller compares its size with the limit.
    while (text.size() <= kMaxDocumentBytes) {
        const size_t n = std::fread(buffer, 1, sizeof buffer, stream);
        text.append(buffer, n);
        // A short count means the end of the input or an error; the caller tells them apart with
        // ferror.
        if (n < sizeof buffer) break;
    }
    return text;
}

// The night-time values that live both at the top and in the night-time
// mode must agree: the agent has one dusk, one dawn, one night-time sleep.
void check_shared_values(const SettingsPlan& plan, std::vector<std::string>& problems) {
    // Without a night-time mode there is nothing to compare, and the table below dereferences it.
    if (!plan.nighttime) return;
    const struct {
        std::string_view name;
        const char* field;
        uint32_t in_mode;
    } shared[] = {{"nighttime-sleep", "SleepDuration", plan.nighttime->SleepDuration},
                  {"dusk", "DuskMinutes", plan.nighttime->DuskMinutes},
                  {"dawn", "DawnMinutes", plan.nighttime->DawnMinutes}};
    // Goes through the scalars the document gave, so a value that stands in just one of the two
    // places raises no problem.
    for (const auto& [setting, value] : plan.scalars) {
        for (const auto& pair : shared) {
            // Both sides are plain numbers in the same unit. A dusk of "22:00" is 1320, so a
            // DuskMinutes of 1260 differs, and the message formats both through the same setting,
            // as 22:00 and 21:00.
            if (setting->name != pair.name || value == pair.in_mode) continue;
            problems.push_back("settings." + std::string(setting->key) + " (" +
                               value_text(*setting, value) + ") and settings." +
                               NighttimeMode::kKey + "." + pair.field + " (" +
                               value_text(*setting, pair.in_mode) +
                               ") differ; the agent holds one value for both");
        }
    }
}

// The range of a number in the document, by its place below "settings"
// ("dusk", "weekend_mode.DaysSelected.value"), as messages name it.
std::optional<std::pair<vexo_tools::NumberRange, std::string>> number_range(
    std::string_view place) {
    // The second member is appended straight after the range, so it brings its own leading space.
    const std::pair<vexo_tools::NumberRange, std::string> duration{{0, kMaxDurationSeconds}, " s"};
    const std::pair<vexo_tools::NumberRange, std::string> time_of_day{{0, kMinutesPerDay - 1},
                                                                      " minutes"};
    // Scalars are looked up in the table, so a new writable duration or time of day gets its range
    // without a change here. Places inside the modes are spelled out below and each need their own
    // entry.
    for (const ScalarSetting* setting : writable_settings()) {
        if (setting->key != place) continue;
        if (setting->unit == Unit::Duration) return duration;
        if (setting->unit == Unit::TimeOfDay) return time_of_day;
        // A switch has no numeric range; a number given for one is left to unit_from_json, which
        // refuses it.
        return std::nullopt;
    }
    if (place == "nighttime_mode.SleepDuration" || place == "weekend_mode.SleepDuration") {
        return duration;
    }
    if (place == "nighttime_mode.DuskMinutes" || place == "nighttime_mode.DawnMinutes") {
        return time_of_day;
    }
    if (place == "weekend_mode.DaysSelected.value") {
        return std::pair<vexo_tools::NumberRange, std::string>{{0, kAllDays}, ""};
    }
    return std::nullopt;
}

// "settings.dusk: 1440 is out of range (0 to 1439 minutes)": one message for
// a number beyond its range wherever it stands, the number cut to a few
// digits.
std::string out_of_range(const std::vector<std::string>& path, std::string number) {
    constexpr size_t kShown = 16;
    // The slack of four keeps a number from being cut when that would hardly shorten it:
    // 18446744073709551615 has 20 digits and is shown whole, while 21 characters become the first
    // 16, dots and the length.
    if (number.size() > kShown + 4) {
        number =
            number.substr(0, kShown) + "... (" + std::to_string(number.size()) + " characters)";
    }
    std::string place;
    for (const std::string& part : path) place += (place.empty() ? "" : ".") + part;
    std::string range;
    // number_range knows places without the leading "settings.", so "settings.dusk" is looked up
    // as "dusk". A number elsewhere in the document gets the message without a range.
    if (path.size() > 1 && path.front() == "settings") {
        if (const auto known = number_range(place.substr(std::strlen("settings.")))) {
            range = " (" + vexo_tools::range_text(known->first) + known->second + ")";
        }
    }
    // The path is empty when no key came before the number, as in a text that is nothing but a
    // number.
    return (place.empty() ? "the document" : place) + ": " + number + " is out of range" + range;
}

// The numbers below "settings" that lie beyond the range of their place,
// each named once; the keys of the settings that hold one.
std::set<std::string> numbers_out_of_range(const Json& settings,
                                           std::vector<std::string>& problems) {
    std::set<std::string> keys;
    const auto check = [&](const Json& value, const std::vector<std::string>& path) {
        if (!value.is_number()) return;
        std::string place;
        // Starts at 1 to leave out "settings": the path settings, weekend_mode, SleepDuration
        // becomes weekend_mode.SleepDuration, the form number_range compares.
        for (size_t i = 1; i < path.size(); ++i) place += (i == 1 ? "" : ".") + path[i];
        const auto known = number_range(place);
        if (!known) return;
        const auto [range, unit] = *known;
        bool beyond = false;
        // Has to come before the integer test, because the library counts unsigned numbers as
        // integers too. Read as int64_t, 18446744073709551615 would turn into -1 and be compared
        // as that.
        if (value.is_number_unsigned()) {
            beyond = value.get<uint64_t>() > static_cast<uint64_t>(range.max);
        } else if (value.is_number_integer()) {
            // Parsed numbers with a minus sign arrive here, so -1 is found to be below a minimum
            // of 0.
            beyond = value.get<int64_t>() < range.min || value.get<int64_t>() > range.max;
        } else {
            // For dusk, 1440.0 equals its floor and counts as beyond the range, while 1440.5 does
            // not and is left for the later check.
            const double number = value.get<double>();
            // A fraction is no whole number, which its own check names.
            beyond = std::floor(number) == number && (number < static_cast<double>(range.min) ||
                                                      number > static_cast<double>(range.max));
        }
        if (!beyond) return;
        problems.push_back(out_of_range(path, value.dump()));
        // Records the setting's own key even when the number sits deeper, so check_parts skips a
        // whole mode if one of its fields is beyond its range.
        keys.insert(path[1]);
    };
    for (const auto& [key, value] : settings.items()) {
        check(value, {"settings", key});
        // Three depths are visited: the setting, a field of a mode, and "value" inside such a
        // field, as in weekend_mode.DaysSelected. Anything deeper, and numbers in arrays, are not
        // looked at here.
        if (!value.is_object()) continue;
        for (const auto& [field, inner] : value.items()) {
            check(inner, {"settings", key, field});
            if (inner.is_object() && inner.contains("value")) {
                check(inner["value"], {"settings", key, field, "value"});
            }
        }
    }
    return keys;
}

// The document of the earlier format in the current one: the modes' fields
// renamed, and the list of settings whose reading was uncertain dropped, as
// import did with it then.
void upgrade_previous_format(Json& document) {
    // check_parts accepts the current format name alone, so it has to be replaced before that
    // check runs.
    document["format"] = kSettingsFormat;
    document.erase("uncertain");
    // Missing or mistyped settings are left as they are; check_parts reports them.
    if (!document.contains("settings") || !document["settings"].is_object()) return;
    const struct {
        const char* mode;
        const char* old_name;
        const char* name;
    } renamed[] = {
        {NighttimeMode::kKey, "enabled", "EnableState"},
        {NighttimeMode::kKey, "sleep", "SleepDuration"},
        {NighttimeMode::kKey, "dusk", "DuskMinutes"},
        {NighttimeMode::kKey, "dawn", "DawnMinutes"},
        {WeekendMode::kKey, "enabled", "EnableState"},
        {WeekendMode::kKey, "days", "DaysSelected"},
        {WeekendMode::kKey, "sleep", "SleepDuration"},
    };
    for (const char* key : {NighttimeMode::kKey, WeekendMode::kKey}) {
        Json& mode = document["settings"][key];
        if (!mode.is_object()) continue;
        // The fields go into a new object because adding renamed keys to the one being walked
        // would disturb the iteration.
        Json fields = Json::object();
        for (const auto& [field, value] : mode.items()) {
            // A field without an entry in the table keeps its name and value, so mode_from_json
            // still gets to see it.
            std::string name = field;
            for (const auto& rename : renamed) {
                // The mode is part of the match because the lists differ: dusk and dawn are
                // renamed in the night-time mode alone, days in the weekend mode alone. The
                // string_view makes this a comparison of text, not of addresses.
                if (rename.mode == std::string_view(key) && field == rename.old_name) {
                    name = rename.name;
                }
            }
            fields[name] = value;
        }
        mode = std::move(fields);
    }
}

// Thrown from the parse callback to abandon the parse, since returning false there would merely
// drop a value and go on. It does not derive from Json::exception, so the handlers for the
// library's errors do not catch it.
struct TooDeep {};

// Parses the text, naming the first key that an object holds twice.
Json parse_unique(const std::string& text, std::vector<std::string>& problems) {
    // One set for each open object lets the same key stand in different ones, such as EnableState
    // in both modes.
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
                // Keys of the outermost object arrive at depth 1, so the depth is the length of
                // the path. Resizing also drops deeper keys once the parser has climbed out: after
                // settings.nighttime_mode.DuskMinutes, a key dusk at depth 2 gives settings.dusk.
                path.resize(static_cast<size_t>(depth));
                path.back() = key;
                // The insertion comes first, so keys go on being recorded after a duplicate was
                // found; the path is built for the first one alone.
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
        // True keeps the parsed value; false would remove it from the document.
        return true;
    };
    try {
        Json document = Json::parse(text, callback);
        // The parser keeps just one of the two values and raises no error, so duplicates have to
        // be caught in the callback.
        if (!duplicate.empty()) problems.push_back("the key " + duplicate + " is given twice");
        return document;
    } catch (const Json::out_of_range& error) {  // a number beyond a double
        // "number overflow parsing '1e400'": the number, named by its place.
        const std::string what = error.what();
        // The path still ends in the last key seen, so 1e400 given for dusk is reported at
        // settings.dusk. If the library's message holds no quoted number, it is passed on whole.
        // This handler must precede the one for Json::exception, its base class.
        const size_t start = what.find('\'');
        const size_t end = what.rfind('\'');
        problems.push_back(start != std::string::npos && end > start
                               ? out_of_range(path, what.substr(start + 1, end - start - 1))
                               : std::string("not a JSON document: ") + what);
        // Null stands for a document that could not be parsed; the entry just added to problems
        // keeps check_document from examining it.
        return nullptr;
    } catch (const Json::exception& error) {  // a syntax error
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
        problems.push_back(std::string("\"format\" must be \"") + kSettingsFormat + "\" (or \"" +
                           kPreviousSettingsFormat + "\")");
    }
    if (!document.contains("settings") || !document["settings"].is_object()) {
        problems.push_back("\"settings\" must be an object");
        return plan;
    }
    if (document["settings"].empty()) {
        problems.push_back("\"settings\" names no setting: nothing to import");
        return plan;
    }
    const std::set<std::string> beyond = numbers_out_of_range(document["settings"], problems);
    for (const auto& [key, value] : document["settings"].items()) {
        if (beyond.count(key) != 0) continue;
        std::vector<std::string> found;
        if (key == NighttimeMode::kKey) {
            plan.nighttime = mode_from_json<VEXO_NIGHTTIME_MODE_CLR>(value, found);
        } else if (key == WeekendMode::kKey) {
            plan.weekend = mode_from_json<VEXO_WEEKEND_MODE_CLR>(value, found);
        } else {
            const ScalarSetting* known = nullptr;
            for (const ScalarSetting* setting : writable_settings()) {
                if (setting->key == key) known = setting;
            }
            std::string problem;
            if (known == nullptr) {
                problem = "is not a setting that can be written";
            } else if (const auto parsed = unit_from_json(known->unit, value, problem)) {
                plan.scalars.emplace_back(known, *parsed);
            }
            if (!problem.empty()) found.push_back(problem);
        }
        for (const std::string& problem : found)
            problems.push_back("settings." + key + " " + problem);
    }
    // Applied in the table's order, whatever the file's.
    std::stable_sort(plan.scalars.begin(), plan.scalars.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    check_shared_values(plan, problems);
    return plan;
}

}  // namespace

// The presence of a setter alone decides, so a row that gains one joins both export and import.
std::vector<const ScalarSetting*> writable_settings() {
    std::vector<const ScalarSetting*> settings;
    for (const ScalarSetting& setting : scalar_settings()) {
        if (setting.set != nullptr) settings.push_back(&setting);
    }
    return settings;
}

// Opens no AgentSession itself, unlike run_get. A failed reading does not stop the rest.
bool read_all_settings(Report& report, Json& settings) {
    const std::vector<const ScalarSetting*> scalars = writable_settings();
    read_settings(scalars, report, settings);
    // Each mode's result is stored before the two are combined: with both calls inside the &&, a
    // failed night-time mode would skip the weekend mode and leave it out of the settings.
    const bool night =
        read_mode<VEXO_NIGHTTIME_MODE_CLR>(report, settings[NighttimeMode::kKey]).has_value();
    const bool weekend =
        read_mode<VEXO_WEEKEND_MODE_CLR>(report, settings[WeekendMode::kKey]).has_value();
    // read_settings returns nothing, so failures among the scalars are known only through the
    // report.
    return night && weekend && !report.failed();
}

std::string read_document_text(const std::string& file) {
    std::string text;
    if (file == "-") {
        text = read_bounded(stdin);
        // Without this test, a read that broke off would pass for a complete but shorter document.
        if (std::ferror(stdin)) {
            throw LocalError(std::string("cannot read standard input: ") + std::strerror(errno));
        }
    } else {
        vexo_tools::FileRead read = vexo_tools::read_file(file, kMaxDocumentBytes);
        if (read.outcome != vexo_tools::FileRead::Outcome::Read) throw LocalError(read.problem);
        text = std::move(read.bytes);
    }
    // Exactly 1048576 bytes pass and one more is refused. For standard input this is where the
    // limit is enforced, since read_bounded merely stops soon after it.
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
        // Caught before parsing so that blank input gets this message in place of a syntax error.
        problems.push_back("is empty, not a settings document");
    }
    // An empty list of problems implies that text holds a value, so the dereference is valid.
    // Otherwise a null document takes its place, which the steps below pass over.
    Json document = problems.empty() ? parse_unique(*text, problems) : Json();
    // Comes before check_parts, which knows only the current format's name.
    if (document.is_object() && document.contains("format") &&
        document["format"] == kPreviousSettingsFormat) {
        upgrade_previous_format(document);
    }
    // Skipped after a duplicate key as well, where the parsed document no longer shows both
    // values.
    const SettingsPlan plan = problems.empty() ? check_parts(document, problems) : SettingsPlan{};
    if (!problems.empty()) {
        // Problems quote the document's keys and values: one line each, whatever they hold.
        for (const std::string& problem : problems) complain(file + ": " + escaped(problem));
        // The details have gone out through complain, one line each, so the exception carries just
        // the outcome.
        throw UsageError(file + ": nothing written");
    }
    return plan;
}

}  // namespace vexoctl
