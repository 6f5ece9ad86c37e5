// The agent's actions, the update and report-method records, the reports a
// cooperating application makes, and the version.
#include <vexo/AgentConnect.h>

#include <CLI/CLI.hpp>
#include <memory>

#include "tools/common/names.h"
#include "tools/common/numbers.h"
#include "tools/vexoctl/agent_session.h"
#include "tools/vexoctl/cli.h"
#include "tools/vexoctl/readings.h"
#include "tools/vexoctl/records.h"
#include "tools/vexoctl/settings.h"

namespace vexoctl {

using A = Vexo::AgentConnect;

namespace {

// One action; {"KEY": true} when the agent took it, else the failure.
int run_action(const Invocation& invocation, const char* key, const char* what, uint32_t (*put)(),
               const char* done) {
    AgentSession session;
    Report report;
    const uint32_t status = put();
    if (status == Vexo::VEXO_CONFIG_STATUS_OK) {
        report.document[key] = true;
        report.lines.emplace_back(what, done);
    } else {
        report.document[key] = report.fail(what, status_failure(status));
    }
    return report.finish(invocation);
}

// Reads scalar settings by name, as `get` does.
int run_readings(const Invocation& invocation, std::initializer_list<std::string_view> names) {
    std::vector<const ScalarSetting*> settings;
    for (std::string_view name : names) settings.push_back(&setting_named(name));
    AgentSession session;
    Report report;
    read_settings(settings, report, report.document);
    return report.finish(invocation);
}

// A record the agent may have none of (VEXO_CONFIG_STATUS_NO_MORE_DATA: null).
template <typename View>
int run_record(const Invocation& invocation, const char* key, const char* what,
               uint32_t (*read)(View&), std::span<const FieldMeaning> meanings, const char* none) {
    AgentSession session;
    Report report;
    View view;
    const uint32_t status = read(view);
    if (status == Vexo::VEXO_CONFIG_STATUS_OK) {
        ShownRecord shown = show_record(view, meanings, report);
        report.document[key] = std::move(shown.json);
        report.lines = std::move(shown.lines);
    } else if (status == Vexo::VEXO_CONFIG_STATUS_NO_MORE_DATA && none != nullptr) {
        report.document[key] = nullptr;
        report.lines.emplace_back(what, none);
    } else {
        report.document[key] = report.fail(what, status_failure(status));
    }
    return report.finish(invocation);
}

int run_mail_status(const Invocation& invocation, const Vexo::VEXO_OUTLOOK_UPDATE_DATA_CLR& mail) {
    AgentSession session;
    Report report;
    const uint32_t status = A::vexoSetOutlookUpdateStatus(&mail);
    if (status == Vexo::VEXO_CONFIG_STATUS_OK) {
        ShownRecord shown = show_record(mail, {}, report);
        report.document["mail_status"] = std::move(shown.json);
        report.lines.emplace_back("Reported", "the mail client's state");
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

// A command that is only a group of subcommands needs one of them.
void require_action(const CLI::App* group, const std::string& actions) {
    if (group->get_subcommands().empty()) {
        throw UsageError(group->get_name() + ": give " + actions);
    }
}

// A count of mails: decimal, 0 to 4294967295; a wrong one names the option.
uint32_t mail_count(const std::string& text, const char* option) {
    std::string problem;
    const auto count = vexo_tools::parse_decimal(text, vexo_tools::kUint32Range, problem);
    if (!count) throw UsageError(std::string(option) + ": " + problem);
    return static_cast<uint32_t>(*count);
}

// An action's command: KEY in JSON, WHAT for people, DONE once taken.
void add_action(CLI::App& parent, Invocation& invocation, const char* name, const char* description,
                const char* key, const char* what, uint32_t (*put)(), const char* done) {
    CLI::App* command = parent.add_subcommand(name, description);
    add_common_options(*command, invocation);
    command->callback([&invocation, key, what, put, done] {
        invocation.run = [&invocation, key, what, put, done] {
            return run_action(invocation, key, what, put, done);
        };
    });
}

}  // namespace

int run_version(const Invocation& invocation) {
    if (invocation.json) {
        print_json(Json{{"vexoctl", VEXO_VERSION_STRING}, {"library", A::vexoGetVersion()}});
    } else {
        write_out(std::string("vexoctl ") + VEXO_VERSION_STRING + "\nlibrary " +
                  A::vexoGetVersion() + "\n");
    }
    return kExitOk;
}

void add_action_commands(CLI::App& app, Invocation& invocation) {
    struct Arguments {
        std::string total, unread, received, sent;
        bool online = false, vpn = false;
        std::string code;
    };
    const auto args = std::make_shared<Arguments>();

    add_action(app, invocation, "restore-defaults", "Bring back the agent's default settings",
               "restore_defaults", "restore defaults", A::vexoRestoreDefaults,
               "the agent's defaults are restored");

    CLI::App* isv = app.add_subcommand("isv", "What a cooperating (ISV) application tells or asks");
    add_common_options(*isv, invocation);
    isv->require_subcommand(0, 1);
    isv->callback([isv] { require_action(isv, "sync-start, sync-done or launch-condition"); });
    add_action(*isv, invocation, "sync-start",
               "Signal that the application's synchronisation starts", "isv_sync_start",
               "sync start", A::isvAppSyncStart, "signalled");
    add_action(*isv, invocation, "sync-done",
               "Signal that the application's synchronisation is done", "isv_sync_done",
               "sync done", A::isvAppSyncDone, "signalled");
    CLI::App* launch =
        isv->add_subcommand("launch-condition", "Show when the agent launches the application");
    add_common_options(*launch, invocation);
    launch->callback([&invocation] {
        invocation.run = [&invocation] { return run_readings(invocation, {"launch-condition"}); };
    });

    CLI::App* mail =
        app.add_subcommand("mail-status", "Report the mail client's state to the agent");
    add_common_options(*mail, invocation);
    mail->add_option("--total", args->total, "Mails in total (0 to 4294967295)")->type_name("N");
    mail->add_option("--unread", args->unread, "Unread mails")->type_name("N");
    mail->add_option("--received", args->received, "Mails received")->type_name("N");
    mail->add_option("--sent", args->sent, "Mails sent")->type_name("N");
    mail->add_flag("--online", args->online, "The mail client is online");
    mail->add_flag("--vpn", args->vpn, "A VPN connection is in use");
    mail->callback([&invocation, mail, args] {
        Vexo::VEXO_OUTLOOK_UPDATE_DATA_CLR reported;
        const struct {
            const char* option;
            const std::string& text;
            uint32_t& field;
        } counts[] = {{"--total", args->total, reported.TotalEmails},
                      {"--unread", args->unread, reported.TotalUnreadEmails},
                      {"--received", args->received, reported.EmailReceived},
                      {"--sent", args->sent, reported.EmailSent}};
        for (const auto& count : counts) {
            if (mail->get_option(count.option)->count() > 0) {
                count.field = mail_count(count.text, count.option);
            }
        }
        reported.OutlookOnline = args->online;
        reported.VPNUsed = args->vpn;
        invocation.run = [&invocation, reported] { return run_mail_status(invocation, reported); };
    });

    CLI::App* external = app.add_subcommand("external-error", "Report an error code to the agent");
    add_common_options(*external, invocation);
    external
        ->add_option("code", args->code,
                     "A VEXO_ERROR_CODE member name in any case, or a number in the 32-bit range")
        ->required();
    external->callback([&invocation, args] {
        const std::optional<int32_t> code =
            vexo_tools::parse_member(vexo_tools::kErrorCodeNames, args->code);
        if (!code) {
            std::vector<std::string> names;
            for (const auto& member : vexo_tools::kErrorCodeNames) names.emplace_back(member.name);
            throw UsageError("code: '" + args->code +
                             "' is neither a number in the 32-bit range nor an error code name" +
                             vexo_tools::did_you_mean(args->code, names));
        }
        invocation.run = [&invocation, code] { return run_external_error(invocation, *code); };
    });

    CLI::App* update = app.add_subcommand("update", "The software update the agent offers");
    add_common_options(*update, invocation);
    update->require_subcommand(0, 1);
    update->callback([update] { require_action(update, "status, show or ignore"); });
    CLI::App* status =
        update->add_subcommand("status", "Show the update status and the update check state");
    add_common_options(*status, invocation);
    status->callback([&invocation] {
        invocation.run = [&invocation] {
            return run_readings(invocation, {"software-update-status", "check-update-state"});
        };
    });
    CLI::App* show = update->add_subcommand("show", "Show the offered update");
    add_common_options(*show, invocation);
    show->callback([&invocation] {
        invocation.run = [&invocation] {
            return run_record<Vexo::VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR>(
                invocation, "software_update", "Software update", read_software_update, {},
                "none on offer");
        };
    });
    add_action(*update, invocation, "ignore", "Ignore the offered update", "ignore_software_update",
               "ignore update", A::IgnoreSoftwareUpdate, "the offered update is ignored");

    CLI::App* method = app.add_subcommand("report-method", "Show how to report a problem");
    add_common_options(*method, invocation);
    method->callback([&invocation] {
        invocation.run = [&invocation] {
            return run_record<Vexo::VEXO_CUSTOMER_REPORT_METHOD_CLR>(
                invocation, "report_method", "Report method", read_report_method,
                kReportMethodMeanings, nullptr);
        };
    });

    CLI::App* version = app.add_subcommand(
        "version", "Show the versions of vexoctl and of the library; needs no agent");
    add_common_options(*version, invocation);
    version->callback(
        [&invocation] { invocation.run = [&invocation] { return run_version(invocation); }; });
}

}  // namespace vexoctl
