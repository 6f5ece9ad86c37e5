/*
 * Turns the options every command shares into settings of the library, and its limit back into
 * text. A --timeout passes seconds_check while the command line is parsed and lands in the
 * Invocation; apply_time_limit then hands it to the library in whole milliseconds. time_limit_text
 * and timed_out ask the library, not the Invocation, so they show the requested limit only once
 * apply_time_limit has run.
 */
#include "tools/vexoctl/cli.h"

#include <vexo/AgentConnect.h>

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tools/common/standard_streams.h"

namespace vexoctl {

void complain(const std::string& message) {
    // Buffered standard output goes out first, so that the message follows it when both streams
    // share a terminal.
    std::fflush(stdout);
    vexo_tools::write_text(stderr, "vexoctl: " + message + "\n");
}

// The longest limit the library takes: 4294967295 ms.
constexpr double kLongestTimeoutSeconds = 4294967.295;

// The lambda copies both arguments because the validator outlives this call.
CLI::Validator seconds_check(double longest, const std::string& longest_text) {
    return CLI::Validator(
        [longest, longest_text](std::string& text) -> std::string {
            // Plain decimals only: no sign, exponent, "nan" or "inf", which
            // strtod would take.
            const bool digits = text.find_first_not_of("0123456789.") == std::string::npos &&
                                text.find_first_of("0123456789") != std::string::npos &&
                                text.find('.') == text.rfind('.');
            // "5", ".5" and "5." pass; an empty text, "." and "1.2.3" do not.
            if (!digits) {
                return "'" + text + "' is not a number of seconds (give 10, 0.5, ...)";
            }
            if (std::strtod(text.c_str(), nullptr) > longest) {
                return "'" + text + "' is out of range (0 to " + longest_text + " s)";
            }
            return {};
        },
        // No words of its own in the help: the option's type name says SECONDS.
        "");
}

void add_timeout_option(CLI::App& command, Invocation& invocation) {
    command
        .add_option("--timeout", invocation.timeout_seconds,
                    "Give up on an exchange the agent has not answered within SECONDS (decimals "
                    "allowed; 0 waits without a limit)")
        ->type_name("SECONDS")
        ->check(seconds_check(kLongestTimeoutSeconds, "4294967.295"))
        ->default_str("10");
}

void add_common_options(CLI::App& command, Invocation& invocation) {
    command.add_flag("--json", invocation.json, "Write one JSON document on standard output");
    add_timeout_option(command, invocation);
}

void apply_time_limit(const Invocation& invocation) {
    // Rounded up, so that a limit above 0 never becomes none.
    const double milliseconds = std::ceil(invocation.timeout_seconds * 1000);
    // 0.0004 s is 0.4 ms and becomes 1, while 0 stays 0, which means no limit.
    Vexo::AgentConnect::vexoSetExchangeTimeout(static_cast<uint32_t>(milliseconds));
}

std::string time_limit_text() {
    char text[32];
    // %g keeps six significant digits and drops trailing zeros: 250 ms gives "0.25 s".
    std::snprintf(text, sizeof text, "%g s", Vexo::AgentConnect::vexoGetExchangeTimeout() / 1000.0);
    return text;
}

// With no limit set, a timeout status cannot come from the limit, so it counts as an ordinary
// status.
bool timed_out(uint32_t status) {
    return status == Vexo::VEXO_CONFIG_STATUS_TIMEOUT &&
           Vexo::AgentConnect::vexoGetExchangeTimeout() != 0;
}

}  // namespace vexoctl
