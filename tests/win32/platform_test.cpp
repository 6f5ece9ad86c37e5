// What only the real named pipe and the real debugger output channel show.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX  // the C++ runtime of mingw-w64 may have defined it
#define NOMINMAX
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/library_fixture.h"
#include "tests/support/named_case.h"
#include "tests/support/platform_seam.h"
#include "vocabulary/text_codec.h"

namespace vexo_test {
namespace {

using Vexo::detail::is_open;
using Vexo::detail::kNativePlatform;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr uint32_t kErrorInvalidParameter = 87;  // ERROR_INVALID_PARAMETER
constexpr int32_t kErrorBadPipe = 230;           // ERROR_BAD_PIPE
constexpr uint32_t kErrorSemTimeout = 121;       // ERROR_SEM_TIMEOUT

// Takes up one free instance of the agent's pipe, as another program would. The caller owns the
// handle and has to close it; INVALID_HANDLE_VALUE means the open failed.
HANDLE open_as_other_client() {
    return ::CreateFileA(FakeAgent::pipe_name().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                         OPEN_EXISTING, 0, nullptr);
}

class WindowsPipe : public LibraryTest {};

// A byte-type pipe on the agent's name: its client handle cannot be switched
// to message read mode.
class BytePipe {
  public:
    // Allows a single instance. A client can open it as soon as it exists, so the tests need no
    // ConnectNamedPipe call on this end.
    BytePipe()
        : server_(::CreateNamedPipeA(FakeAgent::pipe_name().c_str(), PIPE_ACCESS_DUPLEX,
                                     PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT, 1, 4096, 4096,
                                     0, nullptr)) {}
    ~BytePipe() { ::CloseHandle(server_); }
    // The object owns its handle, and a copy would close it a second time.
    BytePipe(const BytePipe&) = delete;
    BytePipe& operator=(const BytePipe&) = delete;

    // CreateNamedPipeA reports failure as INVALID_HANDLE_VALUE, not as null.
    bool created() const { return server_ != INVALID_HANDLE_VALUE; }
    // False once the client has closed its end.
    bool client_holds_it(DWORD* bytes_waiting) const {
        // Peeking without a buffer removes nothing from the pipe; it just reports how many bytes
        // the client has sent that are still unread.
        return ::PeekNamedPipe(server_, nullptr, 0, nullptr, bytes_waiting, nullptr) != 0;
    }

  private:
    HANDLE server_;
};

// Follows one handle through a failed connect, a second connect that succeeds on it, a refused
// exchange and the disconnect that closes it. The server end is peeked along the way, to see from
// outside whether the library still holds the pipe.
TEST_F(WindowsPipe, AByteModePipeFailsTheModeAndItsHandleIsKeptUntilTheLastDisconnect) {
    BytePipe agent;
    ASSERT_TRUE(agent.created());
    DWORD waiting = 0;

    EXPECT_EQ(AgentConnect::vexoConnect(), 5u);
    EXPECT_EQ(kNativePlatform.last_error(), kErrorInvalidParameter);
    EXPECT_EQ(traces(), (Messages{kConnectRequest, "SetNamedPipeHandleState failed. \n"}));
    // Remembered so that the second connect can be shown to reuse this handle instead of opening
    // another. The failed connect left the handle open but counted no client.
    void* kept = Internals::pipe();
    EXPECT_TRUE(is_open(kept));
    EXPECT_EQ(AgentConnect::vexoGetNumberOfClients(), 0u);
    EXPECT_TRUE(agent.client_holds_it(&waiting));

    // The second connect finds a handle and just counts the client. The mode is not tried again,
    // or its failure would be traced a second time.
    EXPECT_EQ(AgentConnect::vexoConnect(), 0u);
    EXPECT_EQ(traces(), (Messages{kConnectRequest, "Outstanding clients = 1.\n"}));
    EXPECT_EQ(Internals::pipe(), kept);

    // Still in byte read mode: the pipe refuses the transaction unsent.
    EXPECT_EQ(AgentConnect::vexoRestoreDefaults(), 1u);
    EXPECT_EQ(traces(), Messages{transact_failed(kErrorBadPipe)});
    EXPECT_TRUE(agent.client_holds_it(&waiting));
    // Nothing waits at the server end, which shows that the request was refused before any byte of
    // it was sent.
    EXPECT_EQ(waiting, 0u);

    EXPECT_EQ(AgentConnect::vexoDisconnect(), 0u);
    EXPECT_EQ(traces(), Messages{"No more client, so close the pipe.\n"});
    EXPECT_EQ(Internals::pipe(), nullptr);
    EXPECT_FALSE(agent.client_holds_it(&waiting));
}

struct BusyCase {
    const char* name;
    int instances;
    bool freed_within_the_wait;  // else the other clients keep every instance until it has failed
    uint32_t result;
};
VEXO_NAMED_CASE(BusyCase)

class WindowsBusyPipe : public WindowsPipe, public ::testing::WithParamInterface<BusyCase> {};

// Other programs hold every instance; the library sees ERROR_PIPE_BUSY and
// waits for one of them to let go, which they do as the wait begins.
TEST_P(WindowsBusyPipe, WaitsUpTo2000MsForAnotherClientToLetGo) {
    const BusyCase& c = GetParam();
    FakeAgent& agent = start_agent(c.instances);
    std::vector<HANDLE> others;
    for (int i = 0; i < c.instances; ++i) {
        others.push_back(open_as_other_client());
        ASSERT_NE(others.back(), INVALID_HANDLE_VALUE);
    }
    const auto let_go = [&] {
        for (HANDLE other : others) ::CloseHandle(other);
        others.clear();
    };
    EXPECT_EQ(kNativePlatform.open_pipe(FakeAgent::pipe_name().c_str()),
              Vexo::detail::invalid_pipe_handle());
    EXPECT_EQ(kNativePlatform.last_error(), Vexo::detail::kErrorPipeBusy);

    PlatformSeam seam;
    seam.wait_pipe = [&](const char* name, uint32_t ms) {
        if (c.freed_within_the_wait) let_go();
        return PlatformSeam::native().wait_pipe(name, ms);
    };
    const auto start = Clock::now();
    const uint32_t result = AgentConnect::vexoConnect();
    const auto waited = Clock::now() - start;
    const uint32_t wait_error = kNativePlatform.last_error();
    let_go();

    EXPECT_EQ(result, c.result);
    EXPECT_EQ(seam.waits, 1);
    if (c.result == 0) {
        EXPECT_EQ(traces(), Messages{kConnectRequest});
        EXPECT_EQ(AgentConnect::vexoRestoreDefaults(), 0u);
        EXPECT_EQ(agent.connections(), c.instances + 1);
    } else {
        EXPECT_EQ(wait_error, kErrorSemTimeout);
        EXPECT_GE(waited, milliseconds(1900));
        EXPECT_EQ(traces(),
                  (Messages{kConnectRequest, "Could not open pipe: 2 second wait timed out."}));
        EXPECT_EQ(agent.connections(), c.instances);
    }
}

INSTANTIATE_TEST_SUITE_P(Instances, WindowsBusyPipe,
                         ::testing::Values(BusyCase{"OneFreedWithinTheWait", 1, true, 0},
                                           BusyCase{"TwoFreedWithinTheWait", 2, true, 0},
                                           BusyCase{"TwoBusyPastTheWait", 2, false, 4}),
                         [](const auto& info) { return info.param.name; });

// Once the agent has closed every instance, the exchanges of its connected
// client fail, and the pipe's name is gone.
TEST_F(WindowsPipe, AnAgentThatHasGoneBreaksThePipeAndTakesItsName) {
    {
        // A local agent instead of the fixture's, so that the end of this block destroys it while
        // the library is still connected.
        FakeAgent leaving;
        ASSERT_EQ(AgentConnect::vexoConnect(), 0u);
        ASSERT_EQ(AgentConnect::vexoRestoreDefaults(), 0u);
    }
    // Drops the traces of the connect and the exchange, so that the next reading holds those of
    // the failing exchange alone.
    traces();
    // The error number is the pipe's (Wine reports the read mode as invalid
    // once the server end has gone); one failure trace, no hang.
    EXPECT_EQ(AgentConnect::vexoRestoreDefaults(), 1u);
    const Messages failed = traces();
    ASSERT_EQ(failed.size(), 1u);
    // Compares the start of the text and leaves the number open, since it differs between Windows
    // and Wine.
    EXPECT_EQ(failed[0].rfind("TransactNamedPipe failed, error = ", 0), 0u) << failed[0];
    // Releases the broken handle. If it were kept, the next connect would reuse it and never look
    // for the pipe's name.
    ASSERT_EQ(AgentConnect::vexoDisconnect(), 0u);
    traces();

    EXPECT_EQ(AgentConnect::vexoConnect(), 4u);
    // Error 2 is ERROR_FILE_NOT_FOUND: no instance holds the name any more, so the connect fails
    // at once instead of waiting as it does for a busy pipe.
    EXPECT_EQ(traces(), (Messages{kConnectRequest, "Could not open pipe. GLE=2\n"}));
}

struct OversizeCase {
    const char* name;
    int32_t expected;  // payload bytes asked for
    size_t answer;     // bytes of the oversized answer
};
VEXO_NAMED_CASE(OversizeCase)

class WindowsOversize : public WindowsPipe, public ::testing::WithParamInterface<OversizeCase> {};

// ERROR_MORE_DATA leaves the rest of the answer in the pipe, and a pipe with
// unread data refuses every later transaction: the rest is read and dropped.
TEST_P(WindowsOversize, TheRestOfTheAnswerIsDroppedAndTheNextExchangeWorks) {
    const OversizeCase& c = GetParam();
    FakeAgent& agent = connected_agent();
    // A proper reply for item 19, VEXO_CONFIG_ID_LAST_ERROR, stretched with 0xEE to the wanted
    // length. Its length is the one thing wrong with it.
    Bytes too_long = response_bytes(19, 0);
    too_long.resize(c.answer, 0xEE);
    Bytes payload(static_cast<size_t>(c.expected));
    // Counts up from 1, so the payload can be confused neither with the zeroed output nor with
    // 0xEE left over from the first answer.
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i + 1);
    agent.script({Reply::raw(too_long), Reply::ok(19, payload)});

    Bytes output(payload.size(), 0);
    EXPECT_EQ(Internals::vexoGet(VEXO_CONFIG_ID_LAST_ERROR, output.data(), c.expected), 1u);
    EXPECT_EQ(traces(), Messages{transact_failed(234)});
    // A failed exchange leaves the caller's buffer as it was.
    EXPECT_EQ(output, Bytes(payload.size(), 0));

    EXPECT_EQ(Internals::vexoGet(VEXO_CONFIG_ID_LAST_ERROR, output.data(), c.expected), 0u);
    EXPECT_EQ(output, payload);
    EXPECT_TRUE(traces().empty());
    // Both requests reached the agent, so the second was not refused over unread data.
    EXPECT_EQ(agent.requests().size(), 2u);
}

// A reply is 12 header bytes and the payload, but at least 20 bytes. For 4 bytes that makes 20, so
// 21 is one too many; for 16 it makes 28, so 29 is. The answer of 50000 bytes leaves 49972 to be
// dropped.
INSTANTIATE_TEST_SUITE_P(Sizes, WindowsOversize,
                         ::testing::Values(OversizeCase{"RecordByOneByte", 4, 21},
                                           OversizeCase{"BlockByOneByte", 16, 29},
                                           OversizeCase{"ManyReadsLong", 16, 50000}),
                         [](const auto& info) { return info.param.name; });

// A debug-output viewer of its own, without the fixture's monitor: the
// section holds the sender's process id, then the text and its NUL.
class DebugOutputViewer : public ::testing::Test {
  protected:
    void SetUp() override {
        section_ = ::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096,
                                        "DBWIN_BUFFER");
        ASSERT_NE(section_, nullptr);
        // An existing section means that another viewer is listening and could take the messages.
        // The error has to be read before the next API call can overwrite it.
        ASSERT_NE(::GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
        view_ = static_cast<char*>(::MapViewOfFile(section_, FILE_MAP_WRITE, 0, 0, 4096));
        // Both events are auto-reset and start unsignalled, so one signal lets one wait through
        // and cannot be mistaken for a later one.
        buffer_ready_ = ::CreateEventA(nullptr, FALSE, FALSE, "DBWIN_BUFFER_READY");
        data_ready_ = ::CreateEventA(nullptr, FALSE, FALSE, "DBWIN_DATA_READY");
        ASSERT_NE(view_, nullptr);
        ASSERT_NE(buffer_ready_, nullptr);
        ASSERT_NE(data_ready_, nullptr);
    }
    // Runs even when an assertion in SetUp failed halfway, so members that were never set are
    // skipped.
    void TearDown() override {
        if (view_ != nullptr) ::UnmapViewOfFile(view_);
        for (HANDLE handle : {section_, buffer_ready_, data_ready_}) {
            if (handle != nullptr) ::CloseHandle(handle);
        }
    }

    // Offers the buffer for one message and returns the record it left.
    template <typename Send>
    std::string record_of(Send send) {
        std::memset(view_, 0x7F, 4096);  // nothing of an earlier record may pass
        ::SetEvent(buffer_ready_);
        send();
        // No waiting time is needed: the sender runs on this thread and signals the event before
        // it returns. A send without output gives the short text instead.
        if (::WaitForSingleObject(data_ready_, 0) != WAIT_OBJECT_0) return "(no message)";
        // Built with an explicit length, because the process id and the text's end contain NUL
        // bytes that would cut a C string short.
        return std::string(view_, 4096);
    }

    HANDLE section_ = nullptr;
    char* view_ = nullptr;
    HANDLE buffer_ready_ = nullptr;
    HANDLE data_ready_ = nullptr;
};

TEST_F(DebugOutputViewer, ReceivesTheSendersProcessIdAndTheTextWithItsNul) {
    using namespace Vexo::detail;
    struct Case {
        // std::function gives the different lambdas one type, so they fit in one array.
        std::function<void()> send;
        std::string text;
    };
    const Case cases[] = {
        {[] { trace(messages::kSetStateFailed); }, "SetNamedPipeHandleState failed. \n"},
        {[] { trace(messages::kWaitTimedOut); }, "Could not open pipe: 2 second wait timed out."},
        {[] { trace(messages::kOpenFailed, 2); }, "Could not open pipe. GLE=2\n"},
    };
    const DWORD self = ::GetCurrentProcessId();
    for (const Case& c : cases) {
        const std::string record = record_of(c.send);
        // The "(no message)" text is far shorter than 4096, so a missing record stops the test
        // here, before the bytes are read as a process id.
        ASSERT_EQ(record.size(), 4096u) << c.text;
        DWORD sender = 0;
        std::memcpy(&sender, record.data(), sizeof sender);
        EXPECT_EQ(sender, self);
        // The text starts after the 4-byte process id. One more byte is taken for the NUL; the
        // 0x7F fill would show there if the sender had left it out.
        EXPECT_EQ(record.substr(4, c.text.size() + 1), c.text + '\0');
    }
}

// Wine's ntdll exports wine_get_version and that of Windows does not.
bool running_under_wine() {
    const HMODULE ntdll = ::GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// The pipe's server can identify the library's caller but not act as it.
TEST_F(WindowsPipe, TheServerCannotImpersonateTheCaller) {
    if (running_under_wine()) {
        GTEST_SKIP() << "Wine grants pipe servers impersonation whatever the client asks";
    }
    const HANDLE server = ::CreateNamedPipeA(FakeAgent::pipe_name().c_str(), PIPE_ACCESS_DUPLEX,
                                             PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT,
                                             1, 4096, 4096, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    // Starts at a level other than the expected one, so a token query that wrote nothing cannot
    // pass.
    SECURITY_IMPERSONATION_LEVEL level = SecurityAnonymous;
    bool impersonated = false;
    std::thread agent([&] {
        ::ConnectNamedPipe(server, nullptr);
        char request[64];
        DWORD read = 0;
        // A server can impersonate a client only after reading from the pipe, so the request is
        // read first.
        if (!::ReadFile(server, request, sizeof request, &read, nullptr)) return;
        if (::ImpersonateNamedPipeClient(server)) {
            HANDLE token = nullptr;
            // TRUE has the access check made against the process and not against the impersonated
            // client, whose identification-level token would not be enough to open anything.
            if (::OpenThreadToken(::GetCurrentThread(), TOKEN_QUERY, TRUE, &token)) {
                DWORD size = 0;
                impersonated = ::GetTokenInformation(token, TokenImpersonationLevel, &level,
                                                     sizeof level, &size) != 0;
                ::CloseHandle(token);
            }
            ::RevertToSelf();
        }
        // Item 1 is the restore of the defaults sent below. Without an answer the client's call
        // would not return.
        const Bytes answer = response_bytes(1, 0);
        DWORD written = 0;
        ::WriteFile(server, answer.data(), static_cast<DWORD>(answer.size()), &written, nullptr);
    });

    ASSERT_EQ(AgentConnect::vexoConnect(), 0u);
    EXPECT_EQ(AgentConnect::vexoRestoreDefaults(), 0u);
    // The thread writes impersonated and level, so they may be read only after the join.
    agent.join();
    EXPECT_TRUE(impersonated);
    EXPECT_EQ(level, SecurityIdentification);
    AgentConnect::vexoDisconnect();
    ::CloseHandle(server);
}

std::string repeated(const std::string& text, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i) out += text;
    return out;
}

// One text in the ANSI code page and the UTF-8 expected for it, shared by the two code page
// suites.
struct AnsiCase {
    const char* name;
    std::string ansi;
    std::string utf8;
};
VEXO_NAMED_CASE(AnsiCase)

class AnsiCodePage : public ::testing::TestWithParam<AnsiCase> {};

// Record texts are in the ANSI code page; the Wine prefix of the tests has 1252.
TEST_P(AnsiCodePage, DecodesWindows1252ToUtf8) {
    // The expected bytes hold for code page 1252 alone, so with another one the test is skipped
    // and does not fail.
    if (::GetACP() != 1252) GTEST_SKIP() << "ANSI code page " << ::GetACP();
    const AnsiCase& c = GetParam();
    EXPECT_EQ(Vexo::detail::decode_8bit(c.ansi.data(), c.ansi.size()), c.utf8);
}

// 0xE9 is U+00E9, in UTF-8 C3 A9, and 0x80 is U+20AC, in UTF-8 E2 82 AC. The long case turns 601
// bytes into 1201, so an output buffer sized like the input would be too small.
INSTANTIATE_TEST_SUITE_P(Texts, AnsiCodePage,
                         ::testing::Values(AnsiCase{"Ascii", "Outlook", "Outlook"},
                                           AnsiCase{"Latin1", "caf\xE9", "caf\xC3\xA9"},
                                           AnsiCase{"EuroAndDashes", "\x80\x96\x97",
                                                    "\xE2\x82\xAC\xE2\x80\x93\xE2\x80\x94"},
                                           AnsiCase{"Empty", "", ""},
                                           AnsiCase{"LongerThanAnyRecordText",
                                                    std::string(600, '\xE9') + "!",
                                                    repeated("\xC3\xA9", 600) + "!"}),
                         [](const auto& info) { return info.param.name; });

// A suite of its own, because a process has one ANSI code page: in any run at least one of the two
// suites is skipped.
class AnsiDoubleByteCodePage : public ::testing::TestWithParam<AnsiCase> {};

// Run once more with the Japanese code page (tests/CMakeLists.txt).
TEST_P(AnsiDoubleByteCodePage, DecodesWindows932ToUtf8) {
    if (::GetACP() != 932) GTEST_SKIP() << "ANSI code page " << ::GetACP();
    const AnsiCase& c = GetParam();
    EXPECT_EQ(Vexo::detail::decode_8bit(c.ansi.data(), c.ansi.size()), c.utf8);
}

// 0x82 0xA0 is one character, U+3042, while 0xB1 stands alone as U+FF71. A lead byte without a
// valid second byte becomes U+FFFD, and the newline after it has to survive.
INSTANTIATE_TEST_SUITE_P(
    Texts, AnsiDoubleByteCodePage,
    ::testing::Values(AnsiCase{"Pairs", "\x82\xA0\x82\xA2", "\xE3\x81\x82\xE3\x81\x84"},
                      AnsiCase{"SingleBytes", "A\xB1", "A\xEF\xBD\xB1"},
                      AnsiCase{"LeadByteBeforeANewline", "\x82\nB", "\xEF\xBF\xBD\nB"},
                      AnsiCase{"LeadByteAtTheEnd", "A\x82", "A\xEF\xBF\xBD"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vexo_test
