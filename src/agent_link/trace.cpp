/*
 * Sends diagnostic text to the platform's debug output, either as given or after formatting one
 * number or one text into a stack buffer. A negative formatter result selects the message's
 * fallback, so a partial buffer is never sent.
 */
#include "agent_link/trace.h"

#include "agent_link/bounded_format.h"
#include "platform/platform.h"

namespace Vexo::detail {

void trace(const char* text) {
    platform().debug_output(text);
}

void trace(const NumberedMessage& message, int32_t value) {
    char buffer[kTraceBufferMax];
    // The clamp keeps the formatter inside the array whatever size a message declares: 1024 stays
    // 1024, while 4096 would become 2048.
    const size_t size =
        message.buffer_size < kTraceBufferMax ? message.buffer_size : kTraceBufferMax;
    const bool formatted = message.formatter == Formatter::StringCbPrintf
                               ? string_cb_printf(buffer, size, message.format, value) >= 0
                               : sprintf_bounded(buffer, size, message.format, value) >= 0;
    platform().debug_output(formatted ? buffer : message.fallback);
}

void trace(const NamingMessage& message, const char* text) {
    char buffer[kTraceBufferMax];
    const size_t size =
        message.buffer_size < kTraceBufferMax ? message.buffer_size : kTraceBufferMax;
    const bool formatted = string_cb_printf(buffer, size, message.format, text) >= 0;
    platform().debug_output(formatted ? buffer : message.fallback);
}

}  // namespace Vexo::detail
