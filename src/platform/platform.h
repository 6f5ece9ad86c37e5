// The operating system below the library, behind two seams; each has one
// implementation per platform, and the build links exactly one of each
// (VEXO_PLATFORM in CMake: posix or win32).
//
// 1. The pipe client and the debugger output channel, a table of operations
//    (pipe_posix.cpp, pipe_win32.cpp). Tests may route the library's calls
//    through a table of their own (use_platform).
//    The table's check_agent judges the account of the agent's end
//    (agent_account_posix.h, agent_account_win32.h).
// 2. The platform's default 8-bit code page, in which the agent's records
//    hold their texts (codepage_posix.cpp, codepage_win32.cpp).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>

#include "platform/agent_account.h"

namespace Vexo::detail {

// Pointer-sized: null, invalid_pipe_handle(), or an open connection.
using PipeHandle = void*;

inline PipeHandle invalid_pipe_handle() {
    return reinterpret_cast<PipeHandle>(~static_cast<uintptr_t>(0));
}
inline bool is_open(PipeHandle pipe) {
    return pipe != nullptr && pipe != invalid_pipe_handle();
}

// The library's handle field is read by exchanges on any thread while the
// last disconnect may clear it: every access to it is atomic.
inline PipeHandle load_pipe(const PipeHandle& field) {
    return __atomic_load_n(&field, __ATOMIC_ACQUIRE);
}
inline void store_pipe(PipeHandle& field, PipeHandle value) {
    __atomic_store_n(&field, value, __ATOMIC_RELEASE);
}

// The error that means every instance of the pipe is busy.
constexpr uint32_t kErrorPipeBusy = 231;

// The error of a transaction that had no answer within its time limit:
// ETIMEDOUT (110) on POSIX, WAIT_TIMEOUT (258) on Windows.
extern const uint32_t kErrorTimedOut;

// The error of an agent refused for its account, as the open of a
// replacement connection reports it: EACCES (13) on POSIX,
// ERROR_ACCESS_DENIED (5) on Windows.
extern const uint32_t kErrorAccessDenied;

// The caller's check whether a waiting exchange is to end (POSIX): called on
// the thread that set it, on a signal's interruption of the wait and, without
// a time limit, at least every kInterruptCheckMs while the agent does not
// answer; non-zero ends the exchange as a failed transaction (EINTR), its
// connection stale as after a time-out. Null, the default, for none.
using InterruptCheck = int (*)();
extern std::atomic<InterruptCheck> g_interrupt_check;
extern std::atomic<std::thread::id> g_interrupt_check_thread;
constexpr uint32_t kInterruptCheckMs = 1000;
inline InterruptCheck interrupt_check() {
    return g_interrupt_check.load(std::memory_order_relaxed);
}
inline void set_interrupt_check(InterruptCheck check) {
    g_interrupt_check_thread.store(std::this_thread::get_id(), std::memory_order_relaxed);
    g_interrupt_check.store(check, std::memory_order_release);
}
// The check when it belongs to the calling thread, else null.
inline InterruptCheck own_interrupt_check() {
    const InterruptCheck check = g_interrupt_check.load(std::memory_order_acquire);
    return check != nullptr && g_interrupt_check_thread.load(std::memory_order_relaxed) ==
                                   std::this_thread::get_id()
               ? check
               : nullptr;
}

struct Platform {
    // Opens an existing pipe by its Windows name for exclusive reading and
    // writing. Returns the handle, or invalid_pipe_handle() with last_error()
    // set (kErrorPipeBusy when every instance is busy).
    PipeHandle (*open_pipe)(const char* pipe_name);
    // Waits up to timeout_ms for a free instance of the pipe. False on any
    // failure, a timeout included.
    bool (*wait_pipe)(const char* pipe_name, uint32_t timeout_ms);
    // Reads the account the agent's end of an open pipe runs under and
    // judges it (agent_account.h). Sends and receives nothing.
    void (*check_agent)(PipeHandle pipe, AgentAccount* account);
    // Switches an open pipe to whole-message reads. False on failure.
    bool (*set_message_mode)(PipeHandle pipe);
    // Writes the request as one message and reads one response message of at
    // most capacity bytes. True with *bytes_read set when a response arrived;
    // false with last_error() set otherwise, a response longer than the
    // capacity included. Atomic with respect to other threads on the handle.
    // A close of the handle on another thread cuts a transaction that runs
    // or waits on it: the transaction fails at once. limit_ms is the time
    // limit the caller gives it, 0 for none: a transaction whose answer has
    // not arrived within limit_ms milliseconds fails with kErrorTimedOut;
    // the answer, should it come later, is never taken by a later
    // transaction on the handle (the next one opens the pipe anew under the
    // same handle first). So does the first transaction in a process forked
    // since the open (POSIX): a child never uses the parent's connection.
    bool (*transact)(PipeHandle pipe, const void* request, uint32_t request_length, void* response,
                     uint32_t capacity, uint32_t* bytes_read, uint32_t limit_ms);
    // Closes a handle; a null or invalid one is ignored. Transactions on it
    // are woken; what they hold lives until the last of them has left.
    void (*close_pipe)(PipeHandle pipe);
    // The calling thread's error number of its last failed call above.
    uint32_t (*last_error)();
    // Sends one NUL-terminated text to the debugger output channel. Never fails.
    void (*debug_output)(const char* text);
};

// The platform of this build.
extern const Platform kNativePlatform;

// The platform in use: kNativePlatform unless a test replaced it.
const Platform& platform();

// Test seam: routes the library's calls through other operations (which may
// wrap kNativePlatform); nullptr restores the native platform.
void use_platform(const Platform* replacement);

// 8-bit text of the platform's default code page (UTF-8 on POSIX, the ANSI
// code page on Windows) to UTF-8; what is not a valid character becomes
// U+FFFD. May throw std::bad_alloc.
std::string decode_8bit(const char* text, size_t length);

}  // namespace Vexo::detail
