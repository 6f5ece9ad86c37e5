// `mail-status [--total N] [--unread N] [--received N] [--sent N] [--online]
// [--vpn]`: reports the mail client's state.
#include <vexo/AgentConnect.h>

#include <CLI/CLI.hpp>
#include <memory>

#include "tools/common/numbers.h"
#include "tools/vexoctl/actions.h"
#include "tools/vexoctl/commands/commands.h"

namespace vexoctl {

namespace {

// A count of mails: decimal, 0 to 4294967295; a wrong one names the option.
uint32_t mail_count(const std::string& text, const char* option) {
    // Filled by parse_decimal when it refuses the text; the option's name is put in front, as the
    // four counts share this function.
    std::string problem;
    const auto count = vexo_tools::parse_decimal(text, vexo_tools::kUint32Range, problem);
    if (!count) throw UsageError(std::string(option) + ": " + problem);
    // The narrowing relies on kUint32Range having bounded the value.
    return static_cast<uint32_t>(*count);
}

}  // namespace

void add_mail_status_command(CLI::App& app, Invocation& invocation) {
    // The counts are bound as text, not numbers, so that mail_count checks them and words the
    // error.
    struct Arguments {
        std::string total, unread, received, sent;
        bool online = false, vpn = false;
    };
    const auto args = std::make_shared<Arguments>();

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
        // Pairs each option with its text and the field it fills. The references point into args
        // and reported, so the table is used only inside this callback.
        const struct {
            const char* option;
            const std::string& text;
            uint32_t& field;
        } counts[] = {{"--total", args->total, reported.TotalEmails},
                      {"--unread", args->unread, reported.TotalUnreadEmails},
                      {"--received", args->received, reported.EmailReceived},
                      {"--sent", args->sent, reported.EmailSent}};
        for (const auto& count : counts) {
            // An option that was not given leaves its field as constructed, while one given as
            // empty text is still parsed. With `--unread 5` only TotalUnreadEmails is written, as
            // 5.
            if (mail->get_option(count.option)->count() > 0) {
                count.field = mail_count(count.text, count.option);
            }
        }
        // Unlike the counts, both flags are written each time, so leaving out --online reports
        // false.
        reported.OutlookOnline = args->online;
        reported.VPNUsed = args->vpn;
        // The report is captured by value because the local one is gone when run is called.
        invocation.run = [&invocation, reported] { return run_mail_status(invocation, reported); };
    });
}

}  // namespace vexoctl
