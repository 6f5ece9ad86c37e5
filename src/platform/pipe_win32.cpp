// The pipe client on Windows: the named-pipe calls themselves. The handle the
// library keeps is the HANDLE of the open; INVALID_HANDLE_VALUE is
// invalid_pipe_handle().
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <cstring>
#include <new>

#include "platform/agent_account_win32.h"
#include "platform/platform.h"

namespace Vexo::detail {

const uint32_t kErrorTimedOut = WAIT_TIMEOUT;
const uint32_t kErrorAccessDenied = ERROR_ACCESS_DENIED;

namespace {

constexpr DWORD kGenericReadWrite = 0xC0000000;  // GENERIC_READ | GENERIC_WRITE

// Overlapped I/O, so that a transaction can end at the exchange time limit;
// without a limit it waits for its completion as synchronous I/O would.
// Whoever serves the pipe may identify the caller but not impersonate it: a
// process that creates the pipe's name before the agent must not gain the
// caller's rights.
constexpr DWORD kOpenFlags = SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION | FILE_FLAG_OVERLAPPED;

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
//
// A transaction that runs out of time leaves its answer to come on the pipe,
// and one whose agent broke the pipe (closed its end, or went) leaves a pipe
// that no transaction can use: the pipe is stale, and the next transaction
// first closes the stale handle, which frees the agent's instance, and then
// opens the pipe anew. The pipe stays known by the value of its first
// handle, which the library holds.
struct OpenPipe {
    HANDLE handle;   // the value the library holds
    HANDLE io;       // the handle the transactions use, INVALID_HANDLE_VALUE
                     // while a stale one is replaced; changed under g_pipes_lock
    HANDLE done;     // the event of the running transaction
    SRWLOCK turn;    // one transaction at a time, as synchronous I/O on a handle
    bool stale;      // read and written by the transaction that has its turn
    uint32_t users;  // 1 until the close has ended, plus one per transaction
    bool closing;
    OpenPipe* next;
    char name[MAX_PATH];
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

class Turn {
  public:
    explicit Turn(OpenPipe& open) : lock_(open.turn) { ::AcquireSRWLockExclusive(&lock_); }
    ~Turn() { ::ReleaseSRWLockExclusive(&lock_); }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

  private:
    SRWLOCK& lock_;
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

bool closing(const OpenPipe* open) {
    const PipesLock hold;
    return open->closing;
}

HANDLE io_of(const OpenPipe* open) {
    const PipesLock hold;
    return open->io;
}

// One user less; the last one closes the handle. True when a close has
// begun since the user entered.
bool leave(OpenPipe* open) {
    bool was_closing;
    bool last;
    {
        const PipesLock hold;
        was_closing = open->closing;
        last = --open->users == 0;
    }
    if (last) {
        if (open->io != INVALID_HANDLE_VALUE) ::CloseHandle(open->io);
        ::CloseHandle(open->done);
        delete open;
    }
    return was_closing;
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
        const HANDLE io = io_of(open);
        if (io != INVALID_HANDLE_VALUE) ::CancelIoEx(io, nullptr);
        if (users_of(open) > 1) ::Sleep(1);
    }
}

PipeHandle open_pipe(const char* pipe_name) {
    if (std::strlen(pipe_name) >= MAX_PATH) {
        t_last_error = ERROR_FILENAME_EXCED_RANGE;
        return INVALID_HANDLE_VALUE;
    }
    const HANDLE pipe =
        ::CreateFileA(pipe_name, kGenericReadWrite, 0, nullptr, OPEN_EXISTING, kOpenFlags, nullptr);
    if (pipe == INVALID_HANDLE_VALUE) {
        remember_error();
        return pipe;
    }
    const HANDLE done = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    auto* open = done == nullptr ? nullptr : new (std::nothrow) OpenPipe{};
    if (open == nullptr) {
        t_last_error = done == nullptr ? static_cast<uint32_t>(::GetLastError())
                                       : static_cast<uint32_t>(ERROR_NOT_ENOUGH_MEMORY);
        if (done != nullptr) ::CloseHandle(done);
        ::CloseHandle(pipe);
        return INVALID_HANDLE_VALUE;
    }
    open->handle = pipe;
    open->io = pipe;
    open->done = done;
    ::InitializeSRWLock(&open->turn);
    open->users = 1;
    std::strcpy(open->name, pipe_name);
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
    judge_agent_pipe(io_of(open), account);
    leave(open);
}

bool set_message_mode(PipeHandle pipe) {
    OpenPipe* open = enter(pipe);
    if (open == nullptr) {
        t_last_error = ERROR_INVALID_HANDLE;
        return false;
    }
    DWORD mode = PIPE_READMODE_MESSAGE;
    const bool set = ::SetNamedPipeHandleState(io_of(open), &mode, nullptr, nullptr) != 0;
    if (!set) remember_error();
    leave(open);
    return set;
}

// Completes an overlapped operation begun on the pipe: waits for it up to
// limit_ms (INFINITE for no limit), then cancels it. True with *transferred
// set when it succeeded; false with last_error() set otherwise,
// kErrorTimedOut when the limit cut it.
bool complete(HANDLE io, OVERLAPPED& overlapped, BOOL started, DWORD limit_ms, DWORD* transferred) {
    if (started) return ::GetOverlappedResult(io, &overlapped, transferred, FALSE) != 0;
    if (::GetLastError() != ERROR_IO_PENDING) {
        remember_error();
        return false;
    }
    const bool timed_out = ::WaitForSingleObject(overlapped.hEvent, limit_ms) == WAIT_TIMEOUT;
    if (timed_out) ::CancelIoEx(io, &overlapped);
    if (::GetOverlappedResult(io, &overlapped, transferred, TRUE)) return true;
    remember_error();
    if (timed_out && t_last_error == ERROR_OPERATION_ABORTED) t_last_error = kErrorTimedOut;
    return false;
}

// A message longer than the receive buffer stays in the pipe after
// ERROR_MORE_DATA, and unread data fails every later transaction: read the
// rest of that one message and drop it.
void discard_rest_of_message(HANDLE io, HANDLE done) {
    char sink[4096];
    for (;;) {
        OVERLAPPED overlapped{};
        overlapped.hEvent = done;
        DWORD read = 0;
        const BOOL started = ::ReadFile(io, sink, sizeof sink, nullptr, &overlapped);
        if (complete(io, overlapped, started, INFINITE, &read) || t_last_error != ERROR_MORE_DATA) {
            return;
        }
    }
}

// Opens the pipe anew in place of a stale handle. The stale handle is closed
// first: the answer still to come on it goes with it, and the agent's
// instance it holds is freed for the new open (an agent that serves one
// instance at a time has no other). The new pipe is judged as the connect
// judges the first: to an agent whose account is not trusted nothing is sent
// (ERROR_ACCESS_DENIED). Until a new pipe is in place the pipe stays stale.
bool replace_stale(OpenPipe& open) {
    HANDLE stale;
    {
        const PipesLock hold;
        stale = open.io;
        open.io = INVALID_HANDLE_VALUE;
    }
    if (stale != INVALID_HANDLE_VALUE) ::CloseHandle(stale);
    const HANDLE fresh =
        ::CreateFileA(open.name, kGenericReadWrite, 0, nullptr, OPEN_EXISTING, kOpenFlags, nullptr);
    if (fresh == INVALID_HANDLE_VALUE) {
        remember_error();
        return false;
    }
    AgentAccount account;
    judge_agent_pipe(fresh, &account);
    if (!account.trusted) {
        ::CloseHandle(fresh);
        t_last_error = ERROR_ACCESS_DENIED;
        return false;
    }
    DWORD mode = PIPE_READMODE_MESSAGE;
    if (!::SetNamedPipeHandleState(fresh, &mode, nullptr, nullptr)) {
        remember_error();
        ::CloseHandle(fresh);
        return false;
    }
    {
        const PipesLock hold;
        open.io = fresh;
    }
    open.stale = false;
    return true;
}

bool agent_gone(DWORD error) {
    return error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED ||
           error == ERROR_NO_DATA;
}

// Whether a transaction that failed with `error` leaves the pipe stale: one
// cut by the time limit, whose answer may still come, and one on a pipe that
// the agent broke (closed its end, or went). When the transaction says only
// that the pipe is in no state to transact (ERROR_BAD_PIPE, as Wine reports
// a pipe whose server has gone), the pipe itself is asked. Nothing is sent
// again: the next transaction opens the pipe anew.
bool gives_up(HANDLE io, uint32_t error) {
    if (error == kErrorTimedOut || agent_gone(error)) return true;
    if (error != ERROR_BAD_PIPE || ::PeekNamedPipe(io, nullptr, 0, nullptr, nullptr, nullptr)) {
        return false;
    }
    return agent_gone(::GetLastError());
}

// One transaction in its turn: TransactNamedPipe, waited for within the
// limit (0: none). A transaction cut by the limit, or on a pipe that the
// agent broke, leaves the pipe stale.
bool transact_in_turn(OpenPipe& open, const void* request, uint32_t request_length, void* response,
                      uint32_t capacity, DWORD* read, uint32_t limit) {
    if (closing(&open)) {
        t_last_error = ERROR_OPERATION_ABORTED;
        return false;
    }
    if (open.stale && !replace_stale(open)) return false;
    OVERLAPPED overlapped{};
    overlapped.hEvent = open.done;
    const BOOL started = ::TransactNamedPipe(open.io, const_cast<void*>(request), request_length,
                                             response, capacity, nullptr, &overlapped);
    if (complete(open.io, overlapped, started, limit == 0 ? INFINITE : limit, read)) return true;
    if (t_last_error == ERROR_MORE_DATA) {
        discard_rest_of_message(open.io, open.done);
        t_last_error = ERROR_MORE_DATA;
    } else if (gives_up(open.io, t_last_error)) {
        open.stale = true;
    }
    return false;
}

// A close that begins while the transaction runs cuts it: the transaction
// fails with ERROR_OPERATION_ABORTED, whatever its I/O did.
bool transact(PipeHandle pipe, const void* request, uint32_t request_length, void* response,
              uint32_t capacity, uint32_t* bytes_read, uint32_t limit) {
    OpenPipe* open = enter(pipe);
    if (open == nullptr) {
        t_last_error = ERROR_INVALID_HANDLE;
        return false;
    }
    DWORD read = 0;
    bool answered;
    {
        const Turn turn(*open);
        answered =
            transact_in_turn(*open, request, request_length, response, capacity, &read, limit);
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
