// The reference agent on Windows. The endpoint is the message-mode named
// pipe \\.\pipe\vexoConfigPipe with `instances` instances, each served by a
// thread of its own with overlapped I/O, so that a stop ends every wait.
// While every instance has a client, further clients find the pipe busy.
// The agent claims the pipe by holding a named mutex for as long as it
// runs, so that two agents starting at once cannot both serve it.
#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/endpoint.h"
#include "tools/agent_sim/platform.h"
#include "tools/common/system_win32.h"

#include <sddl.h>

namespace vexo_sim {

using vexo_tools::win32::failure;
using vexo_tools::win32::Handle;

namespace {

constexpr const char* kPipeName = Vexo::detail::kConfigPipePath;
constexpr char kClaimName[] = "Local\\vexo-agent-sim.vexoConfigPipe";
constexpr DWORD kBufferBytes = 64 * 1024;

// How an overlapped operation ended.
enum class Io { Done, MoreData, Failed, Stopped };

class Instance {
  public:
    Instance(Handle pipe, HANDLE stop, const Responder& respond)
        : pipe_(std::move(pipe)), stop_(stop), respond_(respond) {}

    // Serves client after client until the stop; the error that ended it
    // otherwise.
    DWORD run() {
        if (!done_.valid()) return ::GetLastError();
        std::vector<uint8_t> request(kMaxRequestBytes);
        for (;;) {
            const Io connected = await_client();
            if (connected == Io::Stopped) return ERROR_SUCCESS;
            // ERROR_NO_DATA: a client came and went before it was served.
            if (connected == Io::Failed && error_ != ERROR_NO_DATA) return error_;
            if (connected == Io::Done) {
                while (serve_one(request)) {
                }
            }
            if (::WaitForSingleObject(stop_, 0) == WAIT_OBJECT_0) return ERROR_SUCCESS;
            // Frees the instance for the next client.
            if (!::DisconnectNamedPipe(pipe_.get())) return ::GetLastError();
        }
    }

  private:
    // Finishes an overlapped operation that `started` (the call's result,
    // `error` its error), unless the stop comes first: then it is cancelled.
    // The error of a failed operation is kept in error_.
    Io finish(BOOL started, DWORD error, DWORD* transferred) {
        *transferred = 0;
        error_ = error;
        if (!started && error != ERROR_IO_PENDING && error != ERROR_MORE_DATA) return Io::Failed;
        if (!started && error == ERROR_IO_PENDING) {
            const HANDLE events[2] = {done_.get(), stop_};
            if (::WaitForMultipleObjects(2, events, FALSE, INFINITE) != WAIT_OBJECT_0) {
                ::CancelIoEx(pipe_.get(), &overlapped_);
                ::GetOverlappedResult(pipe_.get(), &overlapped_, transferred, TRUE);
                return Io::Stopped;
            }
        }
        if (::GetOverlappedResult(pipe_.get(), &overlapped_, transferred, FALSE)) return Io::Done;
        error_ = ::GetLastError();
        return error_ == ERROR_MORE_DATA ? Io::MoreData : Io::Failed;
    }

    OVERLAPPED& fresh_overlapped() {
        overlapped_ = OVERLAPPED{};
        overlapped_.hEvent = done_.get();
        return overlapped_;
    }

    Io await_client() {
        const BOOL started = ::ConnectNamedPipe(pipe_.get(), &fresh_overlapped());
        const DWORD error = started ? ERROR_SUCCESS : ::GetLastError();
        if (error == ERROR_PIPE_CONNECTED) return Io::Done;
        DWORD transferred;
        return finish(started, error, &transferred);
    }

    Io read(void* buffer, DWORD capacity, DWORD* transferred) {
        const BOOL started =
            ::ReadFile(pipe_.get(), buffer, capacity, nullptr, &fresh_overlapped());
        return finish(started, started ? ERROR_SUCCESS : ::GetLastError(), transferred);
    }

    // Reads one request and sends its response; false when the client has
    // gone, the pipe failed, or the agent stops. A request longer than the
    // buffer is read to its end and reaches the responder truncated.
    bool serve_one(std::vector<uint8_t>& request) {
        DWORD length = 0;
        Io io = read(request.data(), static_cast<DWORD>(request.size()), &length);
        const bool truncated = io == Io::MoreData;
        while (io == Io::MoreData) {
            uint8_t rest[4096];
            DWORD ignored;
            io = read(rest, sizeof rest, &ignored);
        }
        if (io != Io::Done) return false;

        const std::vector<uint8_t> response = respond_(request.data(), length, truncated);
        DWORD written = 0;
        const BOOL started =
            ::WriteFile(pipe_.get(), response.data(), static_cast<DWORD>(response.size()), nullptr,
                        &fresh_overlapped());
        return finish(started, started ? ERROR_SUCCESS : ::GetLastError(), &written) == Io::Done &&
               written == response.size();
    }

    Handle pipe_;
    HANDLE stop_;
    const Responder& respond_;
    Handle done_{::CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    OVERLAPPED overlapped_{};
    DWORD error_ = ERROR_SUCCESS;
};

// Who may use the pipe: local users read and write it (GENERIC_WRITE, which
// a client's open asks for, holds the right to add instances, but every
// instance is made at the start, so none is left to add); LocalSystem and
// the Administrators have full control; network logons and anonymous
// callers are refused, as PIPE_REJECT_REMOTE_CLIENTS refuses remote ones.
constexpr char kPipeSecurity[] =
    "D:P(D;;GA;;;NU)(D;;GA;;;AN)(A;;GA;;;SY)(A;;GA;;;BA)(A;;GRGW;;;AU)";

// The pipe's security descriptor, released at the end.
class PipeSecurity {
  public:
    PipeSecurity() {
        if (::ConvertStringSecurityDescriptorToSecurityDescriptorA(kPipeSecurity, SDDL_REVISION_1,
                                                                   &descriptor_, nullptr)) {
            attributes_.lpSecurityDescriptor = descriptor_;
        }
    }
    ~PipeSecurity() { ::LocalFree(descriptor_); }
    PipeSecurity(const PipeSecurity&) = delete;
    PipeSecurity& operator=(const PipeSecurity&) = delete;

    bool valid() const { return descriptor_ != nullptr; }
    SECURITY_ATTRIBUTES* attributes() { return &attributes_; }

  private:
    PSECURITY_DESCRIPTOR descriptor_ = nullptr;
    SECURITY_ATTRIBUTES attributes_{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
};

// One more instance of the pipe. The first claims the name: it fails while
// another process serves the pipe.
Handle create_instance(int instances, bool first, PipeSecurity& security) {
    const DWORD open_mode =
        PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | (first ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0);
    const DWORD pipe_mode =
        PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS;
    return Handle(::CreateNamedPipeA(kPipeName, open_mode, pipe_mode, static_cast<DWORD>(instances),
                                     kBufferBytes, kBufferBytes, 0, security.attributes()));
}

std::string in_use() {
    return std::string(kPipeName) + " is in use by another process";
}

}  // namespace

std::optional<std::string> default_pipe_dir() {
    return std::nullopt;
}

std::string serve(const ServeOptions& options, const Responder& respond) {
    // The claim: a second agent finds the mutex there.
    const Handle claim(::CreateMutexA(nullptr, FALSE, kClaimName));
    if (!claim.valid()) return failure(kClaimName, ::GetLastError());
    if (::GetLastError() == ERROR_ALREADY_EXISTS) return in_use();
    // Another program may serve the pipe, and not every implementation
    // honours FILE_FLAG_FIRST_PIPE_INSTANCE (Wine lets a second process add
    // instances to a pipe): look first. A timeout means that the pipe exists
    // and every instance is busy.
    if (::WaitNamedPipeA(kPipeName, 1)) return in_use();
    if (const DWORD error = ::GetLastError(); error != ERROR_FILE_NOT_FOUND) {
        return error == ERROR_SEM_TIMEOUT ? in_use() : failure(kPipeName, error);
    }

    const vexo_tools::win32::ConsoleStop stop;
    if (!stop.ok()) return failure("SetConsoleCtrlHandler", ::GetLastError());

    PipeSecurity security;
    if (!security.valid()) return failure("the pipe's security descriptor", ::GetLastError());
    std::vector<Handle> pipes;
    for (int i = 0; i < options.instances; ++i) {
        Handle pipe = create_instance(options.instances, i == 0, security);
        if (!pipe.valid()) {
            const DWORD error = ::GetLastError();
            if (i == 0 && (error == ERROR_ACCESS_DENIED || error == ERROR_PIPE_BUSY)) {
                return in_use();
            }
            return failure(kPipeName, error);
        }
        pipes.push_back(std::move(pipe));
    }
    if (std::string problem = options.claimed ? options.claimed() : std::string();
        !problem.empty()) {
        return problem;
    }
    if (options.ready) options.ready(kPipeName);

    std::mutex lock;
    DWORD first_error = ERROR_SUCCESS;
    std::vector<std::thread> servers;
    for (Handle& pipe : pipes) {
        servers.emplace_back([&, pipe = std::move(pipe)]() mutable {
            Instance instance(std::move(pipe), stop.event(), respond);
            const DWORD error = instance.run();
            if (error == ERROR_SUCCESS) return;
            // An instance that cannot go on ends the agent.
            const std::lock_guard<std::mutex> hold(lock);
            if (first_error == ERROR_SUCCESS) first_error = error;
            ::SetEvent(stop.event());
        });
    }
    for (std::thread& server : servers) server.join();
    return first_error == ERROR_SUCCESS ? std::string() : failure(kPipeName, first_error);
}

}  // namespace vexo_sim
