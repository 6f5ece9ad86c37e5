// The agent's actions, the update and report-method records, the reports a
// cooperating application makes, and the version.
#include "tools/vexoctl/actions.h"

#include "tools/common/names.h"
#include "tools/vexoctl/agent_session.h"
#include "tools/vexoctl/readings.h"
#include "tools/vexoctl/records.h"
#include "tools/vexoctl/settings.h"

namespace vexoctl {

using A = Vexo::AgentConnect;

// One action; {"KEY": true} when the agent took it, else the failure.
int run_action(const Invocation& invocation, const char* key, const char* what, uint32_t (*put)(),
               const char* done) {
    // Made before anything else: the constructor throws when it cannot connect, so put() is not
    // called and no report is begun without a session.
    AgentSession session;
    Report report;
    const uint32_t status = put();
    if (status == Vexo::VEXO_CONFIG_STATUS_OK) {
        report.document[key] = true;
        report.lines.emplace_back(what, done);
    } else {
        // The key is in the document whether the action succeeded or not; on failure it holds what
        // fail() returns.
        report.document[key] = report.fail(what, status_failure(status));
    }
    return report.finish(invocation);
}

// Reads scalar settings by name, as `get` does.
int run_readings(const Invocation& invocation, std::initializer_list<std::string_view> names) {
    // Keeps the addresses of what setting_named returns, so those settings must outlive this
    // vector. The names are looked up before the session opens, which leaves only the reading to
    // be done while connected.
    std::vector<const ScalarSetting*> settings;
    for (std::string_view name : names) settings.push_back(&setting_named(name));
    AgentSession session;
    Report report;
    read_settings(settings, report, report.document);
    return report.finish(invocation);
}

namespace {

// A record the agent may have none of (VEXO_CONFIG_STATUS_NO_MORE_DATA: null).
template <typename View>
int run_record(const Invocation& invocation, const char* key, const char* what,
               uint32_t (*read)(View&), std::span<const FieldMeaning> meanings, const char* none) {
    AgentSession session;
    Report report;
    View view;
    // The status picks one of three outcomes: a record to show, no record, or a failure. `view` is
    // used only after an OK.
    const uint32_t status = read(view);
    if (status == Vexo::VEXO_CONFIG_STATUS_OK) {
        ShownRecord shown = show_record(view, meanings, report);
        report.document[key] = std::move(shown.json);
        report.lines = std::move(shown.lines);
    } else if (status == Vexo::VEXO_CONFIG_STATUS_NO_MORE_DATA && none != nullptr) {
        // Having no record is a result here, so fail() is not called. A caller that passes nullptr
        // as `none` turns the same status into a failure, in the branch below.
        report.document[key] = nullptr;
        report.lines.emplace_back(what, none);
    } else {
        report.document[key] = report.fail(what, status_failure(status));
    }
    return report.finish(invocation);
}

}  // namespace

// The View type is spelled out for the template, and the empty span means that no field meanings
// are passed to show_record.
int run_software_update(const Invocation& invocation) {
    return run_record<Vexo::VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR>(
        invocation, "software_update", "Software update", read_software_update, {},
        "none on offer");
}

// With nullptr for `none`, NO_MORE_DATA is reported as a failure: a missing report method is not
// an expected answer, unlike a missing update.
int run_report_method(const Invocation& invocation) {
    return run_record<Vexo::VEXO_CUSTOMER_REPORT_METHOD_CLR>(invocation, "report_method",
                                                             "Report method", read_report_method,
                                                             kReportMethodMeanings, nullptr);
}

int run_mail_status(const Invocation& invocation, const Vexo::VEXO_OUTLOOK_UPDATE_DATA_CLR& mail) {
    AgentSession session;
    Report report;
    const uint32_t status = A::vexoSetOutlookUpdateStatus(&mail);
    if (status == Vexo::VEXO_CONFIG_STATUS_OK) {
        // Shows the record that was sent, not one read back from the agent, and only once the
        // agent has answered OK.
        ShownRecord shown = show_record(mail, {}, report);
        report.document["mail_status"] = std::move(shown.json);
        report.lines.emplace_back("Reported", "the mail client's state");
        // Appended rather than moved over report.lines as in run_record, since the "Reported" line
        // is already there and has to stay first.
        report.lines.insert(report.lines.end(), shown.lines.begin(), shown.lines.end());
    } else {
        report.document["mail_status"] = report.fail("mail status", status_failure(status));
    }
    return report.finish(invocation);
}

int run_external_error(const Invocation& invocation, int32_t code) {
    AgentSession session;
    Report report;
    const uint32_t status = A::vexoSetExternalErrorCode(code);
    // Worked out before the status is looked at, because the success line and the failure message
    // both name the code.
    const std::string shown = member_text(vexo_tools::kErrorCodeNames, code);
    if (status == Vexo::VEXO_CONFIG_STATUS_OK) {
        report.document["external_error"] = enum_json(vexo_tools::kErrorCodeNames, code);
        report.lines.emplace_back("Reported external error", shown);
    } else {
        report.document["external_error"] =
            report.fail("external error " + shown, status_failure(status));
    }
    return report.finish(invocation);
}

// Opens no AgentSession, unlike the other commands here, and so returns kExitOk itself instead of
// the result of a report's finish().
int run_version(const Invocation& invocation) {
    if (invocation.json) {
        print_json(Json{{"vexoctl", VEXO_VERSION_STRING}, {"library", A::vexoGetVersion()}});
    } else {
        write_out(std::string("vexoctl ") + VEXO_VERSION_STRING + "\nlibrary " +
                  A::vexoGetVersion() + "\n");
    }
    return kExitOk;
}

}  // namespace vexoctl
