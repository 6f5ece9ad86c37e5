// The platform's error numbers as the library's traces print them, and the
// few results that differ between a named pipe and its POSIX stand-in.
#pragma once

#include <cstdint>

namespace vexo_test {

#if defined(_WIN32)
inline constexpr int32_t kErrorNoEndpoint = 2;       // ERROR_FILE_NOT_FOUND
inline constexpr int32_t kErrorInvalidHandle = 6;    // ERROR_INVALID_HANDLE
inline constexpr int32_t kErrorAnswerTooLong = 234;  // ERROR_MORE_DATA
inline constexpr int32_t kErrorAgentGone = 109;      // ERROR_BROKEN_PIPE
// An exchange cut by the last disconnect on another thread.
inline constexpr int32_t kErrorCutByDisconnect = 995;  // ERROR_OPERATION_ABORTED
// An exchange without an answer within the time limit.
inline constexpr int32_t kErrorTimedOut = 258;  // WAIT_TIMEOUT
// A pipe handle left in byte read mode refuses TransactNamedPipe
// (ERROR_BAD_PIPE) before anything is written.
inline constexpr uint32_t kResultWithoutMessageMode = 1;
#else
inline constexpr int32_t kErrorNoEndpoint = 2;         // ENOENT
inline constexpr int32_t kErrorInvalidHandle = 9;      // EBADF
inline constexpr int32_t kErrorAnswerTooLong = 90;     // EMSGSIZE
inline constexpr int32_t kErrorAgentGone = 32;         // EPIPE
inline constexpr int32_t kErrorCutByDisconnect = 125;  // ECANCELED
inline constexpr int32_t kErrorTimedOut = 110;         // ETIMEDOUT
// A SOCK_SEQPACKET socket is always in message mode.
inline constexpr uint32_t kResultWithoutMessageMode = 0;
#endif

}  // namespace vexo_test
