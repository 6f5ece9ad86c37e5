/*
 * Defines the options that commands share and carries the time limit from the command line to the
 * library. Parsing fills an Invocation, apply_time_limit passes its seconds on as milliseconds,
 * and the last two functions read the limit back from the library.
 */
#include "tools/vexoctl/cli.h"

#include <vexo/AgentConnect.h>

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>

#include "tools/common/standard_streams.h"

namespace vexoctl {

void complain(const std::string& message) {
    // Pushes out buffered output first, so that it stands before the message when both streams go
    // to one place.
    std::fflush(stdout);
    vexo_tools::write_text(stderr, "vexoctl: " + message + "\n");
}

// The longest limit the library takes: 4294967295 ms.
constexpr double kLongestTimeoutSeconds = 4294967.295;

void add_timeout_option(CLI::App& command, Invocation& invocation) {
    command
        .add_option("--timeout", invocation.timeout_seconds,
                    "Give up on an exchange the agent has not answered within SECONDS (decimals "
                    "allowed; 0 waits without a limit)")
        ->type_name("SECONDS")
        ->check(CLI::Range(0.0, kLongestTimeoutSeconds))
        ->default_str("10");
}

void add_common_options(CLI::App& command, Invocation& invocation) {
    command.add_flag("--json", invocation.json, "Write one JSON document on standard output");
    add_timeout_option(command, invocation);
}

void apply_time_limit(const Invocation& invocation) {
    // Rounded up, so that a limit above 0 never becomes none.
    const double milliseconds = std::ceil(invocation.timeout_seconds * 1000);
    // 0.0004 s is 0.4 ms and becomes 1; cut to 0 it would mean no limit.
    Vexo::AgentConnect::vexoSetExchangeTimeout(static_cast<uint32_t>(milliseconds));
}

std::string time_limit_text() {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", Vexo::AgentConnect::vexoGetExchangeTimeout() / 1000.0);
    return text;
}

bool timed_out(uint32_t status) {
    // With a limit of 0 no wait can have run out, so the status then has another cause.
    return status == Vexo::VEXO_CONFIG_STATUS_TIMEOUT &&
           Vexo::AgentConnect::vexoGetExchangeTimeout() != 0;
}

}  // namespace vexoctl
