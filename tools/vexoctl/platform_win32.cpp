// vexoctl on Windows: the agent's endpoint is the named pipe
// \\.\pipe\vexoConfigPipe; the debug output is read as a debug-output viewer
// reads it: the shared section DBWIN_BUFFER holds the sender's process id
// and a NUL-terminated text, a sender waits for DBWIN_BUFFER_READY, writes,
// and sets DBWIN_DATA_READY.
#include <atomic>
#include <cstring>

#include "platform/agent_account_win32.h"
#include "platform/endpoint.h"
#include "tools/common/system_win32.h"
#include "tools/vexoctl/platform.h"

namespace vexoctl {

using vexo_tools::win32::failure;
using vexo_tools::win32::Handle;

namespace {

constexpr const char* kPipeName = Vexo::detail::kConfigPipePath;
constexpr char kSectionName[] = "DBWIN_BUFFER";
constexpr DWORD kSectionBytes = 4096;

struct DebugRecord {
    DWORD process_id;
    char text[kSectionBytes - sizeof(DWORD)];
};

// A view of a section, unmapped at the end.
class View {
  public:
    explicit View(const void* address) : address_(address) {}
    ~View() {
        if (address_ != nullptr) ::UnmapViewOfFile(address_);
    }
    View(const View&) = delete;
    View& operator=(const View&) = delete;
    const void* get() const { return address_; }

  private:
    const void* address_;
};

std::atomic<int> g_interrupt{0};

BOOL WINAPI on_console_control(DWORD control) {
    if (control != CTRL_C_EVENT && control != CTRL_BREAK_EVENT) return FALSE;
    int none = 0;
    g_interrupt.compare_exchange_strong(none, 130);
    return TRUE;
}

}  // namespace

void prepare_process() {}

std::string endpoint_name() {
    return kPipeName;
}

AccountsNamingNone accounts_naming_none() {
    AccountsNamingNone none{{}, "an account name nor a SID"};
    const Vexo::detail::AccountList list;
    none.too_long = list.too_long;
    if (!list.set || list.too_long) return none;
    Vexo::detail::for_each_listed_account(
        static_cast<const wchar_t*>(list.text), [&](const wchar_t* entry) {
            Vexo::detail::SidStorage sid;
            if (!Vexo::detail::listed_sid(entry, &sid)) {
                none.entries.push_back(vexo_tools::win32::narrowed(entry));
            }
        });
    return none;
}

std::string trace_channel_name() {
    return std::string("the debug-output section ") + kSectionName;
}

ConnectProblem connect_problem(uint32_t error) {
    const std::string pipe = kPipeName;
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
            return {"absent", "no agent: nothing serves " + pipe +
                                  " (no such pipe; no agent has created it)"};
        case ERROR_PIPE_NOT_CONNECTED:
        case ERROR_NO_DATA:
            return {"not_listening", "not listening: no instance of " + pipe +
                                         " waits for a client (the agent is stopping)"};
        case ERROR_PIPE_BUSY:
            return {"busy", "busy: every instance of " + pipe +
                                " is busy or not answering (none came free within 2 s)"};
        case ERROR_ACCESS_DENIED:
            return {"access_denied",
                    "access denied: this user may not open the agent's pipe " + pipe};
        case ERROR_SEM_TIMEOUT:
        case WAIT_TIMEOUT:
            return {"timeout", "timed out: " + pipe + " took no connection in time"};
        default:
            return {"failed", "failed: cannot open " + pipe + ": " +
                                  failure("CreateFileA", static_cast<DWORD>(error))};
    }
}

std::string manual_page() {
    return "doc\\vexoctl.1.html in the folder of the ZIP";
}

std::string watch_trace(const std::function<void()>& ready,
                        const std::function<void(const TraceMessage& message)>& print) {
    const vexo_tools::win32::ConsoleStop stop;
    if (!stop.ok()) return failure("SetConsoleCtrlHandler", ::GetLastError());

    const Handle section(::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                              kSectionBytes, kSectionName));
    if (!section.valid()) return failure(kSectionName, ::GetLastError());
    // The section of a monitor already running: the messages are its.
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        return std::string(kSectionName) + " is in use by another process (a debug-output monitor)";
    }
    const View view(::MapViewOfFile(section.get(), FILE_MAP_READ, 0, 0, kSectionBytes));
    if (view.get() == nullptr) return failure(kSectionName, ::GetLastError());
    const Handle buffer_ready(::CreateEventA(nullptr, FALSE, FALSE, "DBWIN_BUFFER_READY"));
    if (!buffer_ready.valid()) return failure("DBWIN_BUFFER_READY", ::GetLastError());
    const Handle data_ready(::CreateEventA(nullptr, FALSE, FALSE, "DBWIN_DATA_READY"));
    if (!data_ready.valid()) return failure("DBWIN_DATA_READY", ::GetLastError());

    const auto* record = static_cast<const DebugRecord*>(view.get());
    if (ready) ready();
    ::SetEvent(buffer_ready.get());
    const HANDLE events[2] = {data_ready.get(), stop.event()};
    while (::WaitForMultipleObjects(2, events, FALSE, INFINITE) == WAIT_OBJECT_0) {
        // Any process may write the section: the text is bounded by it, and
        // copied before the buffer is handed back.
        const std::string text(record->text, strnlen(record->text, sizeof record->text));
        const uint32_t process_id = record->process_id;
        ::SetEvent(buffer_ready.get());
        print(TraceMessage{text, process_id});
    }
    return {};
}

InterruptWatch::InterruptWatch() {
    g_interrupt = 0;
    ::SetConsoleCtrlHandler(on_console_control, TRUE);
}

InterruptWatch::~InterruptWatch() {
    ::SetConsoleCtrlHandler(on_console_control, FALSE);
}

int InterruptWatch::exit_status() const {
    return g_interrupt.load();
}

}  // namespace vexoctl
