#include "tools/vexoctl/import.h"

#include <vexo/AgentConnect.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "tools/vexoctl/agent_session.h"
#include "tools/vexoctl/platform.h"
#include "tools/vexoctl/settings_document.h"

namespace vexoctl {

namespace {

// One setting of the document: what it will hold, what it held.
struct Change {
    std::string key;
    Json wanted;              // the document's value, as get shows it
    std::string wanted_text;  // the same for people
    // Puts a value: the new one, or the one it held.
    std::function<uint32_t(bool old)> put;
    // Reads what it holds now, for the way back: true with its JSON in
    // `json` and its text in `text`; false, with the failure in `json`, when
    // it cannot be read.
    std::function<bool(Report& report, Json& json, std::string& text)> read_old;
    // After a reading: true when what it holds differs from the wanted value
    // in meaning (20m and 1200, 6:45 and 06:45 are one value).
    std::function<bool()> differs;

    // kUnknown: the exchange of the put failed, so whether the agent took
    // the value is not known. kUnchanged: it held the wanted value and was
    // not put; kWouldChange: --check found that it differs.
    enum Outcome {
        kNotSent,
        kApplied,
        kRefused,
        kRestored,
        kNotRestored,
        kUnknown,
        kUnchanged,
        kWouldChange
    };
    Outcome outcome = kNotSent;
    std::optional<uint32_t> status = {}, restore_status = {};
    bool read = false;          // what it held was read
    bool needed = true;         // it is to be put
    Json reading = nullptr;     // the failed reading of what it held
    Json old = nullptr;         // what it held, as read first
    std::string old_text = {};  // the same for people
};

constexpr const char* kOutcomeNames[] = {"not_sent",     "applied", "refused",   "restored",
                                         "not_restored", "unknown", "unchanged", "would_change"};

// A put whose exchange failed: the agent is gone, or its answer was lost.
bool exchange_failed(uint32_t status) {
    return status == Vexo::VEXO_CONFIG_STATUS_FAILED;
}

std::vector<Change> changes_of(const SettingsPlan& plan) {
    std::vector<Change> changes;
    for (const auto& [setting, value] : plan.scalars) {
        const auto old = std::make_shared<uint32_t>(0);
        changes.push_back(Change{
            std::string(setting->key), value_json(*setting, value), value_text(*setting, value),
            [setting = setting, value = value, old](bool back) {
                return setting->set(back ? *old : value);
            },
            [setting = setting, old](Report& report, Json& json, std::string& text) {
                const std::optional<uint32_t> held = read_setting(*setting, report, json);
                if (held) *old = *held;
                if (held) text = value_text(*setting, *held);
                return held.has_value();
            },
            [value = value, old] { return *old != value; }});
    }
    const auto add_mode = [&](const auto& mode) {
        using View = std::decay_t<decltype(*mode)>;
        if (!mode) return;
        const auto old = std::make_shared<View>();
        changes.push_back(
            Change{Mode<View>::kKey, mode_json(*mode), mode_summary(*mode),
                   [mode = *mode, old](bool back) { return Mode<View>::put(back ? *old : mode); },
                   [old](Report& report, Json& json, std::string& text) {
                       const std::optional<View> held = read_mode<View>(report, json);
                       if (held) *old = *held;
                       if (held) text = mode_summary(*held);
                       return held.has_value();
                   },
                   // Fields as the document gives them, each in its one form.
                   [mode = *mode, old] { return mode_json(*old) != mode_json(mode); }});
    };
    add_mode(plan.nighttime);
    add_mode(plan.weekend);
    return changes;
}

const char* overall_outcome(const std::vector<Change>& changes) {
    bool any_held = false, all_applied = true, any_applied = false, would_change = false,
         all_unchanged = true;
    for (const Change& change : changes) {
        any_held = any_held || change.outcome == Change::kApplied ||
                   change.outcome == Change::kNotRestored || change.outcome == Change::kUnknown;
        any_applied = any_applied || change.outcome == Change::kApplied;
        all_applied = all_applied &&
                      (change.outcome == Change::kApplied || change.outcome == Change::kUnchanged);
        would_change = would_change || change.outcome == Change::kWouldChange;
        all_unchanged = all_unchanged && change.outcome == Change::kUnchanged;
    }
    if (would_change) return "would_change";
    if (all_unchanged) return "unchanged";
    if (all_applied) return any_applied ? "applied" : "unchanged";
    if (any_held) return "partly_applied";
    for (const Change& change : changes) {
        if (change.outcome == Change::kRestored) return "rolled_back";
    }
    return "not_applied";
}

// True when the agent may hold another value than before: a change put and
// kept, or one whose fate is not known; with --check, one that would change.
bool changed(const Change& change) {
    switch (change.outcome) {
        case Change::kApplied:
            return !change.read || change.differs();
        case Change::kNotRestored:
        case Change::kUnknown:
        case Change::kWouldChange:
            return true;
        default:
            return false;
    }
}

// "22:00", "22:00 -> 21:30": what a setting held and what it is to hold.
std::string plan_text(const Change& change) {
    if (!change.read) return change.wanted_text;
    if (!change.differs()) return change.old_text;
    return change.old_text + " -> " + change.wanted_text;
}

// A put that had no answer in time, or whose exchange failed, may have been
// applied: the way back puts back what it held too.
bool may_hold(const Change& change) {
    return change.outcome == Change::kApplied || change.outcome == Change::kUnknown;
}

// The way back, newest change first, whatever comes meanwhile. Once a put
// back has had no answer in time the agent has stalled: the rest are not
// tried, and reported as not put back. True when an exchange failed: the
// agent went away.
bool put_back(std::vector<Change>& changes, Report& report) {
    bool stalled = false, gone = false;
    for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
        if (!may_hold(*change)) continue;
        if (stalled) {
            change->outcome = Change::kNotRestored;
            report.fail(change->key + " (putting back)",
                        {"not tried: the agent has given no answer within " + time_limit_text(),
                         std::nullopt, nullptr});
            continue;
        }
        change->restore_status = change->put(true);
        const bool ok = *change->restore_status == Vexo::VEXO_CONFIG_STATUS_OK;
        change->outcome = ok ? Change::kRestored : Change::kNotRestored;
        if (!ok) {
            report.fail(change->key + " (putting back)", status_failure(*change->restore_status));
        }
        stalled = timed_out(*change->restore_status);
        gone = gone || exchange_failed(*change->restore_status);
    }
    return gone;
}

// The settings that may hold the document's values after the agent went
// away, with what they held before: "dusk (22:00), daytime_sleep (15m (900 s))".
std::string not_put_back(const std::vector<Change>& changes) {
    std::string text;
    for (const Change& change : changes) {
        if (change.outcome != Change::kNotRestored && change.outcome != Change::kUnknown) continue;
        text += (text.empty() ? "" : ", ") + change.key +
                (change.old_text.empty() ? "" : " (" + change.old_text + ")");
    }
    return text;
}

// The document's text; a file that cannot be read is a failure document
// with --json, as export writes one, before its LocalError.
std::string document_text(const Invocation& invocation, const std::string& file) {
    try {
        return read_document_text(file);
    } catch (const LocalError& error) {
        if (invocation.json) {
            print_json(Json{{"changed", false},
                            {"outcome", "not_applied"},
                            {"interrupted", false},
                            {"items", Json::array()},
                            {"error", failure_json(value_failure(error.what(), nullptr))}});
        }
        throw;
    }
}

// How far an import came: whether every setting could be read first, the
// exit status of an interrupt (0 for none), whether the agent went away.
struct Progress {
    bool readable = true;
    int interrupt = 0;
    bool gone = false;
};

// Reads what each setting holds now, until an interrupt: for the way back,
// and to put only what differs. Only --no-rollback --force puts without
// reading. False when a setting could not be read.
bool read_what_they_hold(std::vector<Change>& changes, const ImportMode& mode,
                         const InterruptWatch& watch, Report& report) {
    if (!mode.rollback && mode.force && !mode.check) return true;
    bool readable = true;
    for (Change& change : changes) {
        if (watch.exit_status() != 0) break;
        if (!change.read_old(report, change.reading, change.old_text)) {
            readable = false;
            continue;
        }
        change.read = true;
        change.old = std::move(change.reading);
        change.reading = nullptr;
        change.needed = mode.force || change.differs();
    }
    return readable;
}

// --check: what each setting that was read would come to.
void plan_changes(std::vector<Change>& changes) {
    for (Change& change : changes) {
        if (!change.read) continue;
        change.outcome = change.needed ? Change::kWouldChange : Change::kUnchanged;
    }
}

// Puts the settings that differ, in order, until the agent refuses one (with
// the way back), stalls or goes away, or an interrupt comes. True when one
// was refused or had no answer.
bool put_in_order(std::vector<Change>& changes, const ImportMode& mode, const InterruptWatch& watch,
                  Report& report, Progress& progress) {
    bool refused = false;
    for (Change& change : changes) {
        if (!change.needed) {
            change.outcome = Change::kUnchanged;
            continue;
        }
        change.status = change.put(false);
        const bool ok = *change.status == Vexo::VEXO_CONFIG_STATUS_OK;
        progress.gone = exchange_failed(*change.status);
        // A put without an answer in time may have been taken, as one
        // whose exchange failed; the agent has stalled: no more are sent.
        const bool stalled = timed_out(*change.status);
        change.outcome = ok                         ? Change::kApplied
                         : progress.gone || stalled ? Change::kUnknown
                                                    : Change::kRefused;
        if (!ok) report.fail(change.key, status_failure(*change.status));
        refused = refused || !ok;
        progress.interrupt = watch.exit_status();
        if (progress.interrupt != 0 || progress.gone || stalled || (mode.rollback && refused)) {
            break;
        }
    }
    return refused;
}

// The puts, and the way back when one was refused or an interrupt came.
void apply(std::vector<Change>& changes, const ImportMode& mode, const InterruptWatch& watch,
           Report& report, Progress& progress) {
    const bool refused = put_in_order(changes, mode, watch, report, progress);
    if (mode.rollback && (refused || progress.interrupt != 0)) {
        progress.gone = put_back(changes, report) || progress.gone;
    }
    if (progress.interrupt == 0) progress.interrupt = watch.exit_status();
}

// Each setting's item of the document and its line for people.
Json report_items(const std::vector<Change>& changes, Report& report) {
    Json items = Json::array();
    for (const Change& change : changes) {
        Json item{{"setting", change.key},
                  {"outcome", kOutcomeNames[change.outcome]},
                  {"status", change.status ? status_json(*change.status) : Json(nullptr)},
                  {"restore_status",
                   change.restore_status ? status_json(*change.restore_status) : Json(nullptr)}};
        if (!change.reading.is_null()) item["reading"] = change.reading;
        if (!change.old.is_null()) item["old"] = change.old;
        item["new"] = change.wanted;
        items.push_back(std::move(item));
        std::string line = kOutcomeNames[change.outcome];
        std::replace(line.begin(), line.end(), '_', ' ');
        if (change.status && *change.status != Vexo::VEXO_CONFIG_STATUS_OK) {
            line += ": " + status_failure(*change.status).error;
        }
        report.lines.emplace_back(change.key, plan_text(change) + " (" + line + ")");
    }
    return items;
}

// The one message that tells what became of the document as a whole.
void say_what_came_of_it(const std::string& file, const ImportMode& mode,
                         const std::string& outcome, const Progress& progress,
                         const std::vector<Change>& changes) {
    if (mode.check) {
        if (!progress.readable) complain(file + ": not every setting could be read");
    } else if (progress.interrupt != 0 && (outcome == "not_applied" || outcome == "unchanged")) {
        complain(file + ": nothing written: interrupted before the first change");
    } else if (!progress.readable && mode.rollback) {
        complain(file + ": nothing written: not every setting could be read first");
    } else if (progress.gone && !not_put_back(changes).empty()) {
        const std::string gone_away = file + ": the agent went away (an exchange with it failed)";
        complain(mode.rollback
                     ? gone_away +
                           "; not put back, with what they held before: " + not_put_back(changes)
                     : gone_away + "; whether it took " + not_put_back(changes) + " is not known");
    } else if (outcome == "rolled_back") {
        complain(file + ": every change was put back" +
                 (progress.interrupt != 0 ? " after the interrupt" : ""));
    } else if (outcome == "partly_applied") {
        complain(file + ": only a part of the document was applied");
    }
}

}  // namespace

int run_import(const Invocation& invocation, const std::string& file, const ImportMode& mode) {
    const SettingsPlan plan = check_document(file, document_text(invocation, file));
    std::vector<Change> changes = changes_of(plan);

    // From here on an interrupt ends the import only where nothing is left
    // half done: before the first put, or after the way back.
    const InterruptWatch watch;
    AgentSession session;
    Report report;
    Progress progress;
    progress.readable = read_what_they_hold(changes, mode, watch, report);
    progress.interrupt = watch.exit_status();
    if (mode.check) {
        plan_changes(changes);
    } else if ((progress.readable || !mode.rollback) && progress.interrupt == 0) {
        apply(changes, mode, watch, report, progress);
    }

    bool any_changed = false;
    for (const Change& change : changes) any_changed = any_changed || changed(change);
    Json items = report_items(changes, report);
    const std::string outcome = overall_outcome(changes);
    report.document = Json{{"changed", any_changed},
                           {"outcome", outcome},
                           {"interrupted", progress.interrupt != 0},
                           {"items", std::move(items)}};
    const int status = report.finish(invocation);
    say_what_came_of_it(file, mode, outcome, progress, changes);
    return progress.interrupt != 0 ? progress.interrupt : status;
}

}  // namespace vexoctl
