// The raw twins on Windows: the library's open of the pipe (CreateFileA,
// waiting while every instance is busy) and its switch to message mode, once;
// then one TransactNamedPipe of the same request with the same capacity per
// round trip. The connection case opens, switches and closes.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <string>

#include "bench/raw_twin.h"
#include "platform/endpoint.h"

namespace vexo_bench {

namespace {

using Vexo::detail::kConfigPipePath;

unsigned char g_receive[kRawReceiveSize];

HANDLE open_pipe() {
    constexpr DWORD kFlags = SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION;
    for (;;) {
        const HANDLE pipe = ::CreateFileA(kConfigPipePath, GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                          OPEN_EXISTING, kFlags, nullptr);
        if (pipe != INVALID_HANDLE_VALUE) {
            DWORD mode = PIPE_READMODE_MESSAGE;
            if (::SetNamedPipeHandleState(pipe, &mode, nullptr, nullptr)) return pipe;
            ::CloseHandle(pipe);
            return INVALID_HANDLE_VALUE;
        }
        if (::GetLastError() != ERROR_PIPE_BUSY || !::WaitNamedPipeA(kConfigPipePath, 2000)) {
            return INVALID_HANDLE_VALUE;
        }
    }
}

HANDLE as_handle(RawConnection connection) {
    return reinterpret_cast<HANDLE>(connection);
}

}  // namespace

const std::string& endpoint() {
    static const std::string path = kConfigPipePath;
    return path;
}

bool raw_setup(const Case& c, RawConnection* connection) {
    *connection =
        c.twin == Twin::RoundTrip ? reinterpret_cast<RawConnection>(open_pipe()) : kNoRawConnection;
    return c.twin != Twin::RoundTrip || *connection != kNoRawConnection;
}

bool raw_call(const Case& c, RawConnection connection) {
    if (c.twin == Twin::ConnectClose) {
        const HANDLE pipe = open_pipe();
        return pipe != INVALID_HANDLE_VALUE && ::CloseHandle(pipe);
    }
    _Vexo_CLIENT_DATA request = raw_request(c);
    DWORD received = 0;
    return ::TransactNamedPipe(as_handle(connection), &request, sizeof request, g_receive,
                               c.capacity, &received, nullptr) &&
           raw_answered(c, g_receive, received);
}

void raw_teardown(RawConnection connection) {
    if (connection != kNoRawConnection) ::CloseHandle(as_handle(connection));
}

}  // namespace vexo_bench
