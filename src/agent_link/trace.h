// The diagnostic trace: fixed 8-bit messages on the debugger output channel.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Vexo::detail {

enum class Formatter { StringCbPrintf, SprintfS };

// A message that carries one number printed with "%d". When formatting fails
// the fallback text is sent instead, never the partial buffer.
struct NumberedMessage {
    const char* format;
    const char* fallback;
    Formatter formatter;
    size_t buffer_size;  // at most kTraceBufferMax
};

constexpr size_t kTraceBufferMax = 2048;

// A message that carries one text, formatted as a NumberedMessage is.
struct NamingMessage {
    const char* format;
    const char* fallback;
    size_t buffer_size;  // at most kTraceBufferMax
};

namespace messages {

inline constexpr char kConnectRequest[] = "Received request to connect to Vexo agent service.\n";
inline constexpr NumberedMessage kOutstandingClients = {
    "Outstanding clients = %d.\n", "The Vexo connection has already been established.",
    Formatter::StringCbPrintf, 2048};
inline constexpr char kWaitTimedOut[] = "Could not open pipe: 2 second wait timed out.";
inline constexpr NumberedMessage kOpenFailed = {"Could not open pipe. GLE=%d\n",
                                                "Could not open pipe. Reason not retrievable.\n",
                                                Formatter::StringCbPrintf, 2048};
inline constexpr char kSetStateFailed[] = "SetNamedPipeHandleState failed. \n";
inline constexpr char kNoMoreClient[] = "No more client, so close the pipe.\n";
inline constexpr NumberedMessage kStillHasClients = {
    "Still has %d client(s), don't close the pipe.\n",
    "There is one or more clients still active. Don't close the pipe", Formatter::StringCbPrintf,
    2048};
inline constexpr NumberedMessage kTransactFailed = {
    "TransactNamedPipe failed, error = %d.", "TransactNamedPipe failed, error unavailable.\n",
    Formatter::SprintfS, 1024};
// The pipe's server runs under an account that is not trusted
// (platform/agent_account.h); the text names the account.
inline constexpr NamingMessage kAgentNotTrusted = {
    "Could not use pipe: the agent's account %s is not trusted.\n",
    "Could not use pipe: the agent's account is not trusted.\n", 2048};

}  // namespace messages

// Sends a message without a number.
void trace(const char* text);

// Formats the number into a buffer of the message's size and sends it, or
// sends the fallback when formatting fails. Allocates nothing.
void trace(const NumberedMessage& message, int32_t value);

// Formats the text with bounded formatting (StringCbPrintfA's rules) into a
// buffer of the message's size and sends it, or the fallback when it fails.
void trace(const NamingMessage& message, const char* text);

}  // namespace Vexo::detail
