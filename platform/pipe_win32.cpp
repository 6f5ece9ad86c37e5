// The pipe client on Windows: the named-pipe calls themselves. The handle the
// library keeps is the HANDLE; INVALID_HANDLE_VALUE is invalid_pipe_handle().
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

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

HANDLE as_handle(PipeHandle pipe) {
    return static_cast<HANDLE>(pipe);
}

PipeHandle open_pipe(const char* pipe_name) {
    const HANDLE pipe =
        ::CreateFileA(pipe_name, kGenericReadWrite, 0, nullptr, OPEN_EXISTING, kOpenFlags, nullptr);
    if (pipe == INVALID_HANDLE_VALUE) remember_error();
    return pipe;
}

bool wait_pipe(const char* pipe_name, uint32_t timeout_ms) {
    if (::WaitNamedPipeA(pipe_name, timeout_ms)) return true;
    remember_error();
    return false;
}

bool set_message_mode(PipeHandle pipe) {
    DWORD mode = PIPE_READMODE_MESSAGE;
    if (::SetNamedPipeHandleState(as_handle(pipe), &mode, nullptr, nullptr)) return true;
    remember_error();
    return false;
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

bool transact(PipeHandle pipe, const void* request, uint32_t request_length, void* response,
              uint32_t capacity, uint32_t* bytes_read) {
    DWORD read = 0;
    if (::TransactNamedPipe(as_handle(pipe), const_cast<void*>(request), request_length, response,
                            capacity, &read, nullptr)) {
        *bytes_read = read;
        return true;
    }
    remember_error();
    if (t_last_error == ERROR_MORE_DATA) discard_rest_of_message(as_handle(pipe));
    return false;
}

void close_pipe(PipeHandle pipe) {
    if (is_open(pipe)) ::CloseHandle(as_handle(pipe));
}

uint32_t last_error() {
    return t_last_error;
}

void debug_output(const char* text) {
    ::OutputDebugStringA(text);
}

}  // namespace

const Platform kNativePlatform = {open_pipe,  wait_pipe,  set_message_mode, transact,
                                  close_pipe, last_error, debug_output};

}  // namespace Vexo::detail
