/*
 * Prints debug messages as they arrive, by handing two callbacks to watch_trace. The first
 * announces the channel, and the second notes the arrival time and writes the message as a JSON
 * object or as plain text. The text watch_trace returns decides the outcome: empty means success,
 * anything else becomes a LocalError.
 */
#include "tools/vexoctl/trace.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "tools/vexoctl/output.h"
#include "tools/vexoctl/platform.h"

namespace vexoctl {

namespace {

using Clock = std::chrono::system_clock;

// "2026-12-24 09:46:01.123456" in local time, or "2026-12-24T08:46:01.123456Z".
std::string time_text(Clock::time_point when, bool utc) {
    // The remainder keeps only the part below a second: 1.25 s after the epoch is 1250000
    // microseconds, which leaves 250000.
    const auto since = when.time_since_epoch();
    const std::time_t seconds = Clock::to_time_t(when);
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(since).count() % 1000000;
    // Both functions return a pointer to storage that a later call may overwrite, so the parts are
    // formatted at once. A time they cannot convert gives empty text.
    const std::tm* parts = utc ? std::gmtime(&seconds) : std::localtime(&seconds);
    if (parts == nullptr) return {};
    char date[32];
    std::strftime(date, sizeof date, utc ? "%Y-%m-%dT%H:%M:%S" : "%Y-%m-%d %H:%M:%S", parts);
    char text[48];
    // The padding keeps the fraction at six digits: 42 microseconds is written as ".000042", not
    // ".42".
    std::snprintf(text, sizeof text, "%s.%06lld%s", date, static_cast<long long>(micros),
                  utc ? "Z" : "");
    return text;
}

}  // namespace

int run_trace(const Invocation& invocation, bool timestamps) {
    const std::string problem = watch_trace(
        [] {
            complain("showing the debug output of " + trace_channel_name() + " until interrupted");
        },
        [&](const TraceMessage& message) {
            // Taken before any formatting or writing, so that their cost does not shift the time
            // shown.
            const Clock::time_point arrived = Clock::now();
            if (invocation.json) {
                const Json line{
                    {"time", time_text(arrived, true)},
                    {"pid", message.process_id ? Json(*message.process_id) : Json(nullptr)},
                    {"message", message.text}};
                // The indent of -1 keeps the object on one line, and JSON escapes line ends inside
                // the message. The replace handler substitutes invalid UTF-8, where the default
                // would throw and end the trace. Unlike the plain form, this one keeps the
                // message's final line end.
                write_out(line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n");
                return;
            }
            // A message's own line end is not repeated; any other is escaped.
            std::string_view text = message.text;
            if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
            std::string line;
            if (timestamps) line += time_text(arrived, false) + " ";
            if (message.process_id) {
                // Appended piece by piece: g++ 12 at -O3 warns (-Wrestrict) on
                // "[" + std::to_string(...) here.
                line += '[';
                line += std::to_string(*message.process_id);
                line += "] ";
            }
            // Only the message is escaped; the prefix is built here and holds no foreign text.
            write_out(line + escaped(text) + "\n");
        });
    if (!problem.empty()) throw LocalError("trace: " + problem);
    return kExitOk;
}

}  // namespace vexoctl
