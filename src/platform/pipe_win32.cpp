// The pipe client on Windows: the named-pipe calls themselves. The handle the
// library keeps is the HANDLE; INVALID_HANDLE_VALUE is invalid_pipe_handle().
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <new>

#include "platform/agent_account_win32.h"
#include "platform/platform.h"

namespace Vexo::detail {

namespace {

constexpr DWORD kGenericReadWrite = 0xC0000000;  // GENERIC_READ | GENERIC_WRITE

// Synchronous I/O (no FILE_FLAG_OVERLAPPED). Whoever serves the pipe may
// identify the caller but not impersonate it: a process that creates the
// pipe's name before the agent must not gain the caller's rights.
constexpr DWORD kOpenFlags = SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION;

// The error of this thread's last failed call, taken right after the call
// so that nothing in between can change it.
thread_local uint32_t t_last_error = 0;

void remember_error() {
    t_last_error = static_cast<uint32_t>(::GetLastError());
}

// Every pipe the library holds open, with the threads that use it, so that a
// close on another thread can cut their transactions and the handle is
// closed only after the last of them has left: its value, which Windows
// reuses, never names another object under a running exchange, and a handle
// already closed is never used or closed again.
struct OpenPipe {
    HANDLE handle;
    uint32_t users;  // 1 until the close has ended, plus one per transaction
    bool closing;
    OpenPipe* next;
};

SRWLOCK g_pipes_lock = SRWLOCK_INIT;
OpenPipe* g_pipes = nullptr;

class PipesLock {
  public:
    PipesLock() { ::AcquireSRWLockExclusive(&g_pipes_lock); }
    ~PipesLock() { ::ReleaseSRWLockExclusive(&g_pipes_lock); }
    PipesLock(const PipesLock&) = delete;
    PipesLock& operator=(const PipesLock&) = delete;
};

// The open pipe of a handle, with one more user; null when the library holds
// no such pipe open.
OpenPipe* enter(PipeHandle pipe) {
    const PipesLock hold;
    for (OpenPipe* open = g_pipes; open != nullptr; open = open->next) {
        if (open->handle == pipe) {
            ++open->users;
            return open;
        }
    }
    return nullptr;
}

// One user less; the last one closes the handle. True when a close has
// begun since the user entered.
bool leave(OpenPipe* open) {
    bool closing;
    bool last;
    {
        const PipesLock hold;
        closing = open->closing;
        last = --open->users == 0;
    }
    if (last) {
        ::CloseHandle(open->handle);
        delete open;
    }
    return closing;
}

// How long a close keeps cutting transactions that are still running.
constexpr ULONGLONG kCutPatienceMs = 1000;

uint32_t users_of(const OpenPipe* open) {
    const PipesLock hold;
    return open->users;
}

// Cancels the I/O of every thread on the pipe. A transaction that is about
// to start its I/O misses a cancel, so the cancel is repeated until the
// transactions have left; one still running after the patience keeps the
// handle until it leaves.
void cut_transactions(const OpenPipe* open) {
    const ULONGLONG deadline = ::GetTickCount64() + kCutPatienceMs;
    while (users_of(open) > 1 && ::GetTickCount64() < deadline) {
        ::CancelIoEx(open->handle, nullptr);
        if (users_of(open) > 1) ::Sleep(1);
    }
}

PipeHandle open_pipe(const char* pipe_name) {
    const HANDLE pipe =
        ::CreateFileA(pipe_name, kGenericReadWrite, 0, nullptr, OPEN_EXISTING, kOpenFlags, nullptr);
    if (pipe == INVALID_HANDLE_VALUE) {
        remember_error();
        return pipe;
    }
    auto* open = new (std::nothrow) OpenPipe{pipe, 1, false, nullptr};
    if (open == nullptr) {
        ::CloseHandle(pipe);
        t_last_error = ERROR_NOT_ENOUGH_MEMORY;
        return INVALID_HANDLE_VALUE;
    }
    const PipesLock hold;
    open->next = g_pipes;
    g_pipes = open;
    return pipe;
}

bool wait_pipe(const char* pipe_name, uint32_t timeout_ms) {
    if (::WaitNamedPipeA(pipe_name, timeout_ms)) return true;
    remember_error();
    return false;
}

// The agent's account from the pipe's server process and owner.
void check_agent(PipeHandle pipe, AgentAccount* account) {
    OpenPipe* open = enter(pipe);
    if (open == nullptr) return;
    judge_agent_pipe(open->handle, account);
    leave(open);
}

bool set_message_mode(PipeHandle pipe) {
    OpenPipe* open = enter(pipe);
    if (open == nullptr) {
        t_last_error = ERROR_INVALID_HANDLE;
        return false;
    }
    DWORD mode = PIPE_READMODE_MESSAGE;
    const bool set = ::SetNamedPipeHandleState(open->handle, &mode, nullptr, nullptr) != 0;
    if (!set) remember_error();
    leave(open);
    return set;
}

// A message longer than the receive buffer stays in the pipe after
// ERROR_MORE_DATA, and unread data fails every later transaction: read the
// rest of that one message and drop it.
void discard_rest_of_message(HANDLE pipe) {
    char sink[4096];
    DWORD read = 0;
    while (!::ReadFile(pipe, sink, sizeof sink, &read, nullptr) &&
           ::GetLastError() == ERROR_MORE_DATA) {
    }
}

// A close that begins while the transaction runs cuts it: the transaction
// fails with ERROR_OPERATION_ABORTED, whatever its I/O did.
bool transact(PipeHandle pipe, const void* request, uint32_t request_length, void* response,
              uint32_t capacity, uint32_t* bytes_read) {
    OpenPipe* open = enter(pipe);
    if (open == nullptr) {
        t_last_error = ERROR_INVALID_HANDLE;
        return false;
    }
    DWORD read = 0;
    const bool answered = ::TransactNamedPipe(open->handle, const_cast<void*>(request),
                                              request_length, response, capacity, &read, nullptr);
    if (!answered) {
        remember_error();
        if (t_last_error == ERROR_MORE_DATA) discard_rest_of_message(open->handle);
    }
    if (leave(open)) {
        t_last_error = ERROR_OPERATION_ABORTED;
        return false;
    }
    if (answered) *bytes_read = read;
    return answered;
}

void close_pipe(PipeHandle pipe) {
    OpenPipe* open = nullptr;
    {
        const PipesLock hold;
        for (OpenPipe** link = &g_pipes; *link != nullptr; link = &(*link)->next) {
            if ((*link)->handle == pipe) {
                open = *link;
                *link = open->next;
                open->closing = true;
                break;
            }
        }
    }
    if (open == nullptr) return;  // not open, or closed already
    cut_transactions(open);
    leave(open);
}

uint32_t last_error() {
    return t_last_error;
}

void debug_output(const char* text) {
    ::OutputDebugStringA(text);
}

}  // namespace

const Platform kNativePlatform = {open_pipe, wait_pipe,  check_agent, set_message_mode,
                                  transact,  close_pipe, last_error,  debug_output};

}  // namespace Vexo::detail
