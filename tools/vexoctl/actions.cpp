// The agent's actions, the update and report-method records, the reports a
// cooperating application makes, and the version.
#include <vexo/AgentConnect.h>

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "tools/common/names.h"
#include "tools/vexoctl/cli.h"
#include "tools/vexoctl/connection.h"
#include "tools/vexoctl/settings.h"

namespace vexoctl {

using A = Vexo::AgentConnect;

namespace {

// One put; on OK the confirmation for people, or the JSON document.
int run_put(const Context& context, const std::string& what, uint32_t (*put)(),
            const std::string& done, const Json& document) {
    Connection connection;
    const uint32_t status = put();
    if (status != Vexo::VEXO_CONFIG_STATUS_OK) return report_status(what, status);
    if (context.json) {
        print_json(document);
    } else {
        std::cout << done << "\n";
    }
    return kExitOk;
}

// Reads scalar settings by name, as `get` does.
int run_readings(const Context& context, std::initializer_list<std::string_view> names) {
    std::vector<const ScalarSetting*> settings;
    for (std::string_view name : names) settings.push_back(find_setting(name));
    Connection connection;
    const SettingsReport report = read_settings(settings);
    if (context.json) {
        print_json(report.values);
    } else {
        print_lines(report.lines);
        if (report.uncertain) std::cout << kUncertainNote << "\n";
    }
    return report.failed ? kExitRefused : kExitOk;
}

int run_update_detail(const Context& context) {
    Connection connection;
    Vexo::VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE_CLR update;
    const uint32_t status = A::GetSoftwareUpdateDetail(&update);
    if (status == Vexo::VEXO_CONFIG_STATUS_NO_MORE_DATA) {
        if (context.json) {
            print_json(nullptr);
        } else {
            std::cout << "No software update on offer.\n";
        }
        return kExitOk;
    }
    if (status != Vexo::VEXO_CONFIG_STATUS_OK) return report_status("software update", status);
    if (context.json) {
        print_json(Json{{"version", update.VersionString}, {"download_url", update.DownloadUrl}});
    } else {
        print_lines({{"Version", update.VersionString}, {"Download", update.DownloadUrl}});
    }
    return kExitOk;
}

std::string report_method_name(int32_t method) {
    switch (method) {
        case Vexo::VEXO_CUSTOMER_REPORT_NOT_AVAILABLE:
            return "not available";
        case Vexo::VEXO_CUSTOMER_REPORT_EMAIL:
            return "e-mail";
        case Vexo::VEXO_CUSTOMER_REPORT_WEBSITE:
            return "website";
        case Vexo::VEXO_CUSTOMER_REPORT_PHONE:
            return "phone";
        case Vexo::VEXO_CUSTOMER_REPORT_INVALID:
            return "invalid";
        default:
            return std::to_string(method);
    }
}

int run_report_method(const Context& context) {
    Connection connection;
    Vexo::VEXO_CUSTOMER_REPORT_METHOD_CLR method;
    const uint32_t status = A::vexoGetCustomerReportMechanism(&method);
    if (status != Vexo::VEXO_CONFIG_STATUS_OK) return report_status("report method", status);
    if (context.json) {
        print_json(Json{{"method", report_method_name(method.ReportMethod)},
                        {"code", static_cast<int32_t>(method.ReportMethod)},
                        {"media", method.ReportMedia}});
    } else {
        print_lines({{"Report method", report_method_name(method.ReportMethod)},
                     {"Where", method.ReportMedia}});
    }
    return kExitOk;
}

int run_mail_status(const Context& context, const Vexo::VEXO_OUTLOOK_UPDATE_DATA_CLR& mail) {
    Connection connection;
    const uint32_t status = A::vexoSetOutlookUpdateStatus(&mail);
    if (status != Vexo::VEXO_CONFIG_STATUS_OK) return report_status("mail status", status);
    const Json reported{{"total", mail.TotalEmails},      {"unread", mail.TotalUnreadEmails},
                        {"received", mail.EmailReceived}, {"sent", mail.EmailSent},
                        {"online", mail.OutlookOnline},   {"vpn", mail.VPNUsed}};
    if (context.json) {
        print_json(Json{{"reported", reported}});
    } else {
        std::cout << "Reported the mail client's state: " << reported.dump() << "\n";
    }
    return kExitOk;
}

int run_external_error(const Context& context, int32_t code) {
    Connection connection;
    const uint32_t status = A::vexoSetExternalErrorCode(code);
    const auto name = vexo_tools::name_of(vexo_tools::kErrorCodeNames, code);
    const std::string shown =
        name ? std::string(*name) + " (" + std::to_string(code) + ")" : std::to_string(code);
    if (status != Vexo::VEXO_CONFIG_STATUS_OK)
        return report_status("external error " + shown, status);
    if (context.json) {
        print_json(Json{{"reported", code}, {"name", name ? Json(*name) : Json(nullptr)}});
    } else {
        std::cout << "Reported external error " << shown << ".\n";
    }
    return kExitOk;
}

// A command that is only a group of subcommands needs one of them.
void require_action(const CLI::App* group, const std::string& actions) {
    if (group->get_subcommands().empty()) {
        throw UsageError(group->get_name() + ": give " + actions);
    }
}

int run_version(const Context& context) {
    if (context.json) {
        print_json(Json{{"vexoctl", VEXO_VERSION_STRING}, {"library", A::vexoGetVersion()}});
    } else {
        std::cout << "vexoctl " << VEXO_VERSION_STRING << "\nlibrary " << A::vexoGetVersion()
                  << "\n";
    }
    return kExitOk;
}

}  // namespace

void add_action_commands(CLI::App& app, Context& context) {
    struct Arguments {
        Vexo::VEXO_OUTLOOK_UPDATE_DATA_CLR mail;
        std::string code;
    };
    const auto args = std::make_shared<Arguments>();

    app.add_subcommand("restore-defaults", "Bring back the agent's default settings")
        ->callback([&context] {
            context.run = [&context] {
                return run_put(context, "restore defaults", A::vexoRestoreDefaults,
                               "The agent's defaults are restored.", Json{{"restored", true}});
            };
        });

    CLI::App* isv = app.add_subcommand("isv", "What a cooperating (ISV) application tells or asks");
    isv->require_subcommand(0, 1);
    isv->callback([isv] { require_action(isv, "sync-start, sync-done or launch-condition"); });
    isv->add_subcommand("sync-start", "Signal that the application's synchronisation starts")
        ->callback([&context] {
            context.run = [&context] {
                return run_put(context, "sync start", A::isvAppSyncStart,
                               "Synchronisation start signalled.",
                               Json{{"signalled", "sync-start"}});
            };
        });
    isv->add_subcommand("sync-done", "Signal that the application's synchronisation is done")
        ->callback([&context] {
            context.run = [&context] {
                return run_put(context, "sync done", A::isvAppSyncDone,
                               "Synchronisation end signalled.", Json{{"signalled", "sync-done"}});
            };
        });
    isv->add_subcommand("launch-condition", "Show when the agent launches the application")
        ->callback([&context] {
            context.run = [&context] { return run_readings(context, {"launch-condition"}); };
        });

    CLI::App* mail =
        app.add_subcommand("mail-status", "Report the mail client's state to the agent");
    mail->add_option("--total", args->mail.TotalEmails, "Mails in total");
    mail->add_option("--unread", args->mail.TotalUnreadEmails, "Unread mails");
    mail->add_option("--received", args->mail.EmailReceived, "Mails received");
    mail->add_option("--sent", args->mail.EmailSent, "Mails sent");
    mail->add_flag("--online", args->mail.OutlookOnline, "The mail client is online");
    mail->add_flag("--vpn", args->mail.VPNUsed, "A VPN connection is in use");
    mail->callback([&context, args] {
        const Vexo::VEXO_OUTLOOK_UPDATE_DATA_CLR reported = args->mail;
        context.run = [&context, reported] { return run_mail_status(context, reported); };
    });

    CLI::App* external = app.add_subcommand("external-error", "Report an error code to the agent");
    external->add_option("code", args->code, "A VEXO_ERROR_CODE name or number")->required();
    external->callback([&context, args] {
        const std::optional<int32_t> code =
            vexo_tools::parse_member(vexo_tools::kErrorCodeNames, args->code);
        if (!code)
            throw UsageError("code: '" + args->code +
                             "' is neither a number nor an error code name");
        context.run = [&context, code] { return run_external_error(context, *code); };
    });

    CLI::App* update = app.add_subcommand("update", "The software update the agent offers");
    update->require_subcommand(0, 1);
    update->callback([update] { require_action(update, "status, show or ignore"); });
    update->add_subcommand("status", "Show the update status and the update check state")
        ->callback([&context] {
            context.run = [&context] {
                return run_readings(context, {"software-update-status", "check-update-state"});
            };
        });
    update->add_subcommand("show", "Show the offered update")->callback([&context] {
        context.run = [&context] { return run_update_detail(context); };
    });
    update->add_subcommand("ignore", "Ignore the offered update")->callback([&context] {
        context.run = [&context] {
            return run_put(context, "ignore update", A::IgnoreSoftwareUpdate,
                           "The offered update is ignored.", Json{{"ignored", true}});
        };
    });

    app.add_subcommand("report-method", "Show how to report a problem")->callback([&context] {
        context.run = [&context] { return run_report_method(context); };
    });

    app.add_subcommand("version", "Show the versions of vexoctl and of the library")
        ->callback([&context] { context.run = [&context] { return run_version(context); }; });
}

}  // namespace vexoctl
