// The fake agent on Windows: a message-mode named pipe with the chosen number
// of instances, each served by a thread of its own with overlapped I/O, so
// that the agent stops without waiting for its clients.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/endpoint.h"
#include "tests/support/fake_agent.h"

namespace vexo_test {

namespace {

using Vexo::detail::kConfigPipePath;
constexpr DWORD kBufferSize = 1 << 16;

// The one message a placeholder of hold_busy() sends: shorter than any request.
const Bytes kPlaceholderMark = {0xB5};

class Event {
  public:
    explicit Event(bool manual_reset)
        : handle_(::CreateEventA(nullptr, manual_reset, FALSE, nullptr)) {
        if (handle_ == nullptr) throw std::runtime_error("fake agent cannot create an event");
    }
    ~Event() { ::CloseHandle(handle_); }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    HANDLE get() const { return handle_; }

  private:
    HANDLE handle_;
};

}  // namespace

struct FakeAgent::Impl {
    int instances;
    Event stop{true};
    std::vector<std::thread> servers;
    std::vector<HANDLE> placeholders;  // our own clients while busy

    mutable std::mutex lock;
    std::condition_variable marked;
    std::condition_variable listening;  // an instance has begun to wait for a client
    ReplyScript* replies = nullptr;
    int accepted = 0;
    int marks_expected = 0;
    int marks_seen = 0;

    // One more instance of the pipe; INVALID_HANDLE_VALUE on failure.
    HANDLE create_instance(bool first) const {
        const DWORD open_mode =
            PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | (first ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0);
        return ::CreateNamedPipeA(
            kConfigPipePath, open_mode, PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT,
            static_cast<DWORD>(instances), kBufferSize, kBufferSize, 0, nullptr);
    }

    enum class Io { Done, Failed, Stopped };

    // Completes an overlapped operation, begun with result `started` and
    // error `error`, unless the agent stops first: then it is cancelled.
    Io complete(HANDLE pipe, OVERLAPPED& overlapped, BOOL started, DWORD* error,
                DWORD* transferred) {
        *transferred = 0;
        if (!started) {
            if (*error != ERROR_IO_PENDING) return Io::Failed;
            const HANDLE events[2] = {overlapped.hEvent, stop.get()};
            if (::WaitForMultipleObjects(2, events, FALSE, INFINITE) != WAIT_OBJECT_0) {
                ::CancelIoEx(pipe, &overlapped);
                ::GetOverlappedResult(pipe, &overlapped, transferred, TRUE);
                return Io::Stopped;
            }
        }
        if (::GetOverlappedResult(pipe, &overlapped, transferred, FALSE)) return Io::Done;
        *error = ::GetLastError();
        return Io::Failed;
    }

    // What each instance is doing, so that connections() counts every client
    // whose open has succeeded: an instance that is about to listen, or whose
    // listening has just completed, may have a client it has not counted yet.
    enum class Phase { Starting, Listening, Serving, Gone };
    struct Instance {
        Phase phase = Phase::Starting;
        HANDLE connected = nullptr;  // while listening: set once a client is there
    };
    std::vector<Instance> states;

    bool settled() const {
        for (const Instance& state : states) {
            if (state.phase == Phase::Starting) return false;
            if (state.phase == Phase::Listening &&
                ::WaitForSingleObject(state.connected, 0) == WAIT_OBJECT_0) {
                return false;
            }
        }
        return true;
    }

    void enter(size_t index, Phase phase, HANDLE connected = nullptr) {
        std::lock_guard<std::mutex> hold(lock);
        states[index] = {phase, connected};
        if (phase == Phase::Serving) ++accepted;
        if (phase == Phase::Listening) listening.notify_all();
    }

    // Called with the lock held.
    bool listens() const {
        for (const Instance& state : states) {
            if (state.phase == Phase::Listening &&
                ::WaitForSingleObject(state.connected, 0) != WAIT_OBJECT_0) {
                return true;
            }
        }
        return false;
    }

    // Waits for a client and counts it; false when the agent stops.
    bool await_client(size_t index, HANDLE pipe) {
        Event done(true);
        OVERLAPPED overlapped{};
        overlapped.hEvent = done.get();
        const BOOL started = ::ConnectNamedPipe(pipe, &overlapped);
        DWORD error = started ? ERROR_SUCCESS : ::GetLastError();
        // Connected before the instance listened; or connected and gone
        // already (a client that opens and closes at once): its read fails
        // at once, and the instance listens again.
        if (error == ERROR_PIPE_CONNECTED || error == ERROR_NO_DATA) {
            enter(index, Phase::Serving);
            return true;
        }
        enter(index, Phase::Listening, done.get());
        DWORD transferred;
        const bool connected =
            complete(pipe, overlapped, started, &error, &transferred) == Io::Done;
        enter(index, connected ? Phase::Serving : Phase::Gone);
        return connected;
    }

    // One whole message; false when the client has gone or the agent stops.
    bool read_message(HANDLE pipe, Bytes& message) {
        Event done(true);
        message.clear();
        for (;;) {
            uint8_t buffer[kBufferSize];
            OVERLAPPED overlapped{};
            overlapped.hEvent = done.get();
            const BOOL started = ::ReadFile(pipe, buffer, sizeof buffer, nullptr, &overlapped);
            DWORD error = started ? ERROR_SUCCESS : ::GetLastError();
            DWORD transferred;
            const Io io = complete(pipe, overlapped, started, &error, &transferred);
            message.insert(message.end(), buffer, buffer + transferred);
            if (io == Io::Done) return true;
            if (io == Io::Stopped || error != ERROR_MORE_DATA) return false;
        }
    }

    bool write_message(HANDLE pipe, const Bytes& message) {
        Event done(true);
        OVERLAPPED overlapped{};
        overlapped.hEvent = done.get();
        const BOOL started = ::WriteFile(pipe, message.data(), static_cast<DWORD>(message.size()),
                                         nullptr, &overlapped);
        DWORD error = started ? ERROR_SUCCESS : ::GetLastError();
        DWORD transferred;
        return complete(pipe, overlapped, started, &error, &transferred) == Io::Done;
    }

    // Serves one client until it goes. False when the script closed the
    // connection: the instance is gone then.
    bool serve_client(HANDLE pipe) {
        Bytes request;
        for (bool first = true; read_message(pipe, request); first = false) {
            if (first && request == kPlaceholderMark) {
                std::lock_guard<std::mutex> hold(lock);
                --accepted;
                ++marks_seen;
                marked.notify_all();
                continue;
            }
            const Reply reply = replies->answer(request);
            if (reply.kind == Reply::Kind::Close) return false;
            if (reply.delay.count() > 0 &&
                ::WaitForSingleObject(stop.get(), static_cast<DWORD>(reply.delay.count())) ==
                    WAIT_OBJECT_0) {
                break;
            }
            if (!write_message(pipe, reply.bytes)) break;
        }
        return true;
    }

    void serve_instance(size_t index, HANDLE pipe) {
        while (await_client(index, pipe)) {
            const bool kept = serve_client(pipe);
            enter(index, Phase::Starting);
            // A stopping agent closes its end as a process that ends does.
            if (::WaitForSingleObject(stop.get(), 0) == WAIT_OBJECT_0) break;
            if (kept) {
                ::DisconnectNamedPipe(pipe);
            } else {
                // Closing the server end is what the client sees as the agent going.
                ::CloseHandle(pipe);
                pipe = create_instance(false);
                if (pipe == INVALID_HANDLE_VALUE) break;
            }
        }
        enter(index, Phase::Gone);
        if (pipe != INVALID_HANDLE_VALUE) ::CloseHandle(pipe);
    }
};

FakeAgent::FakeAgent(int instances) : impl_(new Impl) {
    impl_->replies = &replies_;
    impl_->instances = instances;
    std::vector<HANDLE> pipes;
    for (int i = 0; i < instances; ++i) {
        const HANDLE pipe = impl_->create_instance(i == 0);
        if (pipe == INVALID_HANDLE_VALUE) {
            const DWORD error = ::GetLastError();
            for (HANDLE created : pipes) ::CloseHandle(created);
            throw std::runtime_error("fake agent cannot create the pipe, error " +
                                     std::to_string(error));
        }
        pipes.push_back(pipe);
    }
    impl_->states.resize(pipes.size());
    for (size_t i = 0; i < pipes.size(); ++i) {
        impl_->servers.emplace_back(
            [impl = impl_.get(), i, pipe = pipes[i]] { impl->serve_instance(i, pipe); });
    }
}

FakeAgent::~FakeAgent() {
    end_busy();
    ::SetEvent(impl_->stop.get());
    for (std::thread& server : impl_->servers) server.join();
}

int FakeAgent::connections() const {
    for (;;) {
        {
            std::lock_guard<std::mutex> hold(impl_->lock);
            if (impl_->settled()) return impl_->accepted;
        }
        ::Sleep(1);
    }
}

bool FakeAgent::await_free_instance(std::chrono::milliseconds patience) const {
    std::unique_lock<std::mutex> hold(impl_->lock);
    return impl_->listening.wait_for(hold, patience, [this] { return impl_->listens(); });
}

void FakeAgent::hold_busy() {
    // Occupy every free instance with a client of our own until the open is
    // refused as busy. Each placeholder marks itself so that it is not counted.
    std::vector<HANDLE> placeholders;
    for (;;) {
        const HANDLE client = ::CreateFileA(kConfigPipePath, GENERIC_READ | GENERIC_WRITE, 0,
                                            nullptr, OPEN_EXISTING, 0, nullptr);
        if (client == INVALID_HANDLE_VALUE) break;
        DWORD written = 0;
        ::WriteFile(client, kPlaceholderMark.data(), static_cast<DWORD>(kPlaceholderMark.size()),
                    &written, nullptr);
        placeholders.push_back(client);
    }
    std::unique_lock<std::mutex> hold(impl_->lock);
    impl_->marks_expected += static_cast<int>(placeholders.size());
    impl_->marked.wait(hold, [this] { return impl_->marks_seen >= impl_->marks_expected; });
    impl_->placeholders.insert(impl_->placeholders.end(), placeholders.begin(), placeholders.end());
}

void FakeAgent::end_busy() {
    std::lock_guard<std::mutex> hold(impl_->lock);
    for (HANDLE client : impl_->placeholders) ::CloseHandle(client);
    impl_->placeholders.clear();
}

}  // namespace vexo_test
