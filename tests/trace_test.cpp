// The trace messages as a monitor receives them, and the formatting fallback.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/library_fixture.h"
#include "tests/support/named_case.h"

namespace vexo_test {
namespace {

using namespace Vexo::detail;

// Sends messages through the library's trace functions and compares what the monitor receives,
// character for character. Plain texts must arrive unchanged. Messages with a number or an account
// name are formatted within the buffer size that the message itself carries, and its fallback text
// is sent when the result does not fit. Each check takes the messages received so far, so a trace
// is compared before the next one is sent.
class Trace : public LibraryTest {};

TEST_F(Trace, PlainMessagesAreSentExactlyWithoutAnythingAdded) {
    for (const char* text : {messages::kConnectRequest, messages::kWaitTimedOut,
                             messages::kSetStateFailed, messages::kNoMoreClient}) {
        trace(text);
        EXPECT_EQ(traces(), Messages{text});
    }
}

// Pins the uneven endings too: the timeout text has no newline, and the SetNamedPipeHandleState
// text has a blank before its newline. Tidying either one changes what monitors receive.
TEST_F(Trace, TheMessageTextsAreTheSystemsOwn) {
    EXPECT_STREQ(messages::kConnectRequest, "Received request to connect to Vexo agent service.\n");
    EXPECT_STREQ(messages::kWaitTimedOut, "Could not open pipe: 2 second wait timed out.");
    EXPECT_STREQ(messages::kSetStateFailed, "SetNamedPipeHandleState failed. \n");
    EXPECT_STREQ(messages::kNoMoreClient, "No more client, so close the pipe.\n");
}

// One numbered message with a value and the text expected for it. The fallback and buffer size are
// compared as fields, because the formatted texts here all fit and never cause the fallback to be
// sent.
struct NumberedCase {
    const char* name;
    const NumberedMessage* message;
    int32_t value;
    const char* sent;
    const char* fallback;
    size_t buffer_size;
};
VEXO_NAMED_CASE(NumberedCase)

class NumberedTrace : public Trace, public ::testing::WithParamInterface<NumberedCase> {};

TEST_P(NumberedTrace, FormatsTheNumberSigned) {
    const NumberedCase& c = GetParam();
    EXPECT_EQ(c.message->buffer_size, c.buffer_size);
    EXPECT_STREQ(c.message->fallback, c.fallback);
    trace(*c.message, c.value);
    EXPECT_EQ(traces(), Messages{c.sent});
}

// The negative values show that the number is printed signed. INT32_MIN is the longest an int32_t
// can get, 11 characters with its sign.
INSTANTIATE_TEST_SUITE_P(
    Messages, NumberedTrace,
    ::testing::Values(
        NumberedCase{"OutstandingClients", &messages::kOutstandingClients, 2,
                     "Outstanding clients = 2.\n",
                     "The Vexo connection has already been established.", 2048},
        NumberedCase{"OpenFailed", &messages::kOpenFailed, 2, "Could not open pipe. GLE=2\n",
                     "Could not open pipe. Reason not retrievable.\n", 2048},
        NumberedCase{"StillHasClients", &messages::kStillHasClients, -1,
                     "Still has -1 client(s), don't close the pipe.\n",
                     "There is one or more clients still active. Don't close the pipe", 2048},
        NumberedCase{"StillHasLongestNumber", &messages::kStillHasClients, INT32_MIN,
                     "Still has -2147483648 client(s), don't close the pipe.\n",
                     "There is one or more clients still active. Don't close the pipe", 2048},
        NumberedCase{"TransactFailed", &messages::kTransactFailed, 90,
                     "TransactNamedPipe failed, error = 90.",
                     "TransactNamedPipe failed, error unavailable.\n", 1024}),
    [](const auto& info) { return info.param.name; });

// The message of a refused agent names its account; a text too long for the
// buffer sends the fallback.
TEST_F(Trace, TheRefusedAccountIsNamedOrTheFallbackSent) {
    trace(messages::kAgentNotTrusted, "nobody (uid 65534)");
    EXPECT_EQ(traces(), Messages{"Could not use pipe: the agent's account nobody (uid 65534) is "
                                 "not trusted.\n"});
    // The account text alone has as many characters as the buffer has bytes, so no room is left
    // for the NUL, let alone the words around it.
    const std::string too_long(messages::kAgentNotTrusted.buffer_size, 'x');
    trace(messages::kAgentNotTrusted, too_long.c_str());
    EXPECT_EQ(traces(), Messages{"Could not use pipe: the agent's account is not trusted.\n"});
}

// A buffer exactly one character longer than the text sends it whole; one
// byte less sends the fallback, never the cut text.
TEST_F(Trace, AFormattingFailureSendsTheFallbackInstead) {
    // These are 25 characters, so a 26-byte buffer holds them with the NUL and a 25-byte one does
    // not.
    const char* text = "Outstanding clients = 7.\n";
    // Both formatters have to give the same outcome at the limit, so a message can use either.
    for (Formatter formatter : {Formatter::StringCbPrintf, Formatter::SprintfS}) {
        NumberedMessage fits = {"Outstanding clients = %d.\n", "fallback", formatter,
                                std::strlen(text) + 1};
        trace(fits, 7);
        EXPECT_EQ(traces(), Messages{text});

        NumberedMessage short_by_one = fits;
        --short_by_one.buffer_size;
        trace(short_by_one, 7);
        EXPECT_EQ(traces(), Messages{"fallback"});

        // With size 0 not even a NUL can be written; the fallback must still go out.
        NumberedMessage no_buffer = fits;
        no_buffer.buffer_size = 0;
        trace(no_buffer, 7);
        EXPECT_EQ(traces(), Messages{"fallback"});
    }
}

}  // namespace
}  // namespace vexo_test
