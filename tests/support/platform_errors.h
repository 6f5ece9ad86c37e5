// The platform's error numbers as the library's traces print them.
#pragma once

#include <cstdint>

namespace vexo_test {

#if defined(_WIN32)
inline constexpr int32_t kErrorNoEndpoint = 2;       // ERROR_FILE_NOT_FOUND
inline constexpr int32_t kErrorInvalidHandle = 6;    // ERROR_INVALID_HANDLE
inline constexpr int32_t kErrorAnswerTooLong = 234;  // ERROR_MORE_DATA
inline constexpr int32_t kErrorAgentGone = 109;      // ERROR_BROKEN_PIPE
#else
inline constexpr int32_t kErrorNoEndpoint = 2;      // ENOENT
inline constexpr int32_t kErrorInvalidHandle = 9;   // EBADF
inline constexpr int32_t kErrorAnswerTooLong = 90;  // EMSGSIZE
inline constexpr int32_t kErrorAgentGone = 32;      // EPIPE
#endif

}  // namespace vexo_test
