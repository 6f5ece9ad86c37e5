// A minimal agent for the benchmarks on Windows: a message-mode named pipe
// whose instances are each served by a thread of its own, answering every
// request at once with its canned answer (agent_answers.h), but for those it
// keeps unanswered (stalls). It runs until it is ended; clients wait for the
// pipe to appear.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <cstdio>
#include <thread>
#include <vector>

#include "bench/agent_answers.h"
#include "platform/endpoint.h"

namespace {

using namespace vexo_bench;

// Two round-trip connections at a time, and the opens and closes of the
// connection case, which must not find every instance still reconnecting.
constexpr int kInstances = 4;
constexpr DWORD kBufferSize = 1 << 16;

HANDLE create_instance(bool first) {
    const DWORD open_mode = PIPE_ACCESS_DUPLEX | (first ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0);
    return ::CreateNamedPipeA(Vexo::detail::kConfigPipePath, open_mode,
                              PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT,
                              PIPE_UNLIMITED_INSTANCES, kBufferSize, kBufferSize, 0, nullptr);
}

// One whole request message, of which the first sizeof request bytes are
// kept; false once the client has gone.
bool read_request(HANDLE pipe, unsigned char (&request)[kBufferSize], DWORD* length) {
    if (::ReadFile(pipe, request, sizeof request, length, nullptr)) return true;
    if (::GetLastError() != ERROR_MORE_DATA) return false;
    unsigned char rest[kBufferSize];
    DWORD read = 0;
    while (!::ReadFile(pipe, rest, sizeof rest, &read, nullptr)) {
        if (::GetLastError() != ERROR_MORE_DATA) return false;
    }
    return true;
}

void serve(const Answers& answers, HANDLE pipe) {
    static thread_local unsigned char request[kBufferSize];
    for (;;) {
        const bool connected =
            ::ConnectNamedPipe(pipe, nullptr) || ::GetLastError() == ERROR_PIPE_CONNECTED;
        DWORD length = 0;
        while (connected && read_request(pipe, request, &length)) {
            if (stalls(request, length)) continue;
            const Answer& answer = answer_for(answers, request, length);
            DWORD written = 0;
            if (!::WriteFile(pipe, answer.data(), static_cast<DWORD>(answer.size()), &written,
                             nullptr)) {
                break;
            }
        }
        ::DisconnectNamedPipe(pipe);
    }
}

}  // namespace

int main() {
    const Answers answers = make_answers();
    std::vector<HANDLE> pipes;
    for (int i = 0; i < kInstances; ++i) {
        const HANDLE pipe = create_instance(i == 0);
        if (pipe == INVALID_HANDLE_VALUE) {
            std::fprintf(stderr, "cannot create the pipe, error %lu\n", ::GetLastError());
            return 1;
        }
        pipes.push_back(pipe);
    }
    std::vector<std::thread> servers;
    for (HANDLE pipe : pipes) servers.emplace_back([&answers, pipe] { serve(answers, pipe); });
    for (std::thread& server : servers) server.join();
    return 0;
}
