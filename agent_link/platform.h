// The operating-system calls the library is built on: the named-pipe client
// and the debugger output channel. One implementation per platform
// (platform_posix.cpp, platform_win32.cpp); the build links exactly one.
#pragma once

#include <cstdint>

namespace Vexo::detail {

// Pointer-sized: null, invalid_pipe_handle(), or an open connection.
using PipeHandle = void*;

inline PipeHandle invalid_pipe_handle() {
    return reinterpret_cast<PipeHandle>(~static_cast<uintptr_t>(0));
}
inline bool is_open(PipeHandle pipe) {
    return pipe != nullptr && pipe != invalid_pipe_handle();
}

// The error that means every instance of the pipe is busy.
constexpr uint32_t kErrorPipeBusy = 231;

struct Platform {
    // Opens an existing pipe by its Windows name for exclusive reading and
    // writing. Returns the handle, or invalid_pipe_handle() with last_error()
    // set (kErrorPipeBusy when every instance is busy).
    PipeHandle (*open_pipe)(const char* pipe_name);
    // Waits up to timeout_ms for a free instance of the pipe. False on any
    // failure, a timeout included.
    bool (*wait_pipe)(const char* pipe_name, uint32_t timeout_ms);
    // Switches an open pipe to whole-message reads. False on failure.
    bool (*set_message_mode)(PipeHandle pipe);
    // Writes the request as one message and reads one response message of at
    // most capacity bytes. True with *bytes_read set when a response arrived;
    // false with last_error() set otherwise, a response longer than the
    // capacity included. Atomic with respect to other threads on the handle.
    bool (*transact)(PipeHandle pipe, const void* request, uint32_t request_length, void* response,
                     uint32_t capacity, uint32_t* bytes_read);
    // Closes a handle; a null or invalid one is ignored.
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

}  // namespace Vexo::detail
