// The fake agent on POSIX: a SOCK_SEQPACKET listener at the endpoint, one
// thread per connection.
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/endpoint.h"
#include "support/posix_endpoint_path.h"
#include "support/posix_socket.h"
#include "tests/support/fake_agent.h"

namespace vexo_test {

using Vexo::detail::kConfigPipeName;

struct FakeAgent::Impl {
    int instances;
    vexo_support::BoundSocket listener;
    int wake[2] = {-1, -1};
    std::thread acceptor;
    std::atomic<bool> stopping{false};

    mutable std::mutex lock;
    mutable std::condition_variable freed;  // an instance's client has gone
    ReplyScript* replies = nullptr;
    std::vector<int> connection_fds;
    std::vector<std::thread> servers;
    int accepted = 0;
    int active = 0;

    bool busy = false;
    std::vector<int> placeholders;  // our own pending connections while busy

    void serve(int fd) {
        std::vector<uint8_t> buffer(1 << 16);
        for (;;) {
            const ssize_t received = ::recv(fd, buffer.data(), buffer.size(), 0);
            if (received <= 0) break;
            const Reply reply = replies->answer(Bytes(buffer.begin(), buffer.begin() + received));
            if (reply.kind == Reply::Kind::Close) break;
            if (reply.delay.count() > 0) std::this_thread::sleep_for(reply.delay);
            if (::send(fd, reply.bytes.data(), reply.bytes.size(), MSG_NOSIGNAL) < 0) break;
        }
        std::lock_guard<std::mutex> hold(lock);
        ::shutdown(fd, SHUT_RDWR);
        --active;
        freed.notify_all();
    }

    // Called with the lock held.
    bool busy_now() {
        if (busy) return true;
        for (int fd : placeholders) ::close(fd);
        accepted -= static_cast<int>(placeholders.size());
        placeholders.clear();
        return false;
    }

    // Accepts under the lock, so that hold_busy never races with an accept
    // that would make room in the queue it fills.
    void accept_loop() {
        while (!stopping) {
            pollfd fds[2] = {{listener.fd.get(), POLLIN, 0}, {wake[0], POLLIN, 0}};
            // The destructor sets stopping before it writes the wake byte, so this continue ends
            // the loop. A timeout falls through, which lets busy_now release expired placeholders.
            if (::poll(fds, 2, 2) < 0 || (fds[1].revents & POLLIN)) continue;
            std::unique_lock<std::mutex> hold(lock);
            if (busy_now() || active >= instances) {
                // Waiting connections keep the listener readable, so poll would return at once and
                // the loop would spin. The sleep is taken unlocked so that serve can lower active
                // meanwhile.
                hold.unlock();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            const int fd = ::accept4(listener.fd.get(), nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            ++accepted;
            // Raised under the lock before the thread exists, so serve cannot lower it first.
            ++active;
            connection_fds.push_back(fd);
            servers.emplace_back([this, fd] { serve(fd); });
        }
    }
};

FakeAgent::FakeAgent(int instances) : impl_(new Impl) {
    impl_->replies = &replies_;
    impl_->instances = instances;
    const std::string problem =
        vexo_support::listen_socket(vexo_support::endpoint_path(kConfigPipeName),
                                    SOCK_SEQPACKET | SOCK_NONBLOCK, 0, impl_->listener);
    if (!problem.empty()) throw std::runtime_error("fake agent cannot listen: " + problem);
    if (::pipe2(impl_->wake, O_CLOEXEC) != 0) {
        // A constructor that throws gets no destructor call, so the socket is removed here.
        vexo_support::remove_if_ours(impl_->listener);
        throw std::runtime_error("fake agent cannot make a pipe");
    }
    impl_->acceptor = std::thread([this] { impl_->accept_loop(); });
}

FakeAgent::~FakeAgent() {
    impl_->stopping = true;
    [[maybe_unused]] ssize_t ignored = ::write(impl_->wake[1], "x", 1);
    // Once the acceptor has ended, no more threads or descriptors are added, so the lists below
    // are complete.
    impl_->acceptor.join();
    {
        std::lock_guard<std::mutex> hold(impl_->lock);
        // Shutdown wakes servers blocked in recv. Closing waits until they have been joined, as
        // they still use the descriptors.
        for (int fd : impl_->connection_fds) ::shutdown(fd, SHUT_RDWR);
        for (int fd : impl_->placeholders) ::close(fd);
    }
    for (std::thread& server : impl_->servers) server.join();
    for (int fd : impl_->connection_fds) ::close(fd);
    ::close(impl_->wake[0]);
    ::close(impl_->wake[1]);
    vexo_support::remove_if_ours(impl_->listener);
}

int FakeAgent::connections() const {
    std::lock_guard<std::mutex> hold(impl_->lock);
    return impl_->accepted - static_cast<int>(impl_->placeholders.size());
}

bool FakeAgent::await_free_instance(std::chrono::milliseconds patience) const {
    std::unique_lock<std::mutex> hold(impl_->lock);
    return impl_->freed.wait_for(hold, patience,
                                 [this] { return impl_->active < impl_->instances; });
}

void FakeAgent::hold_busy() {
    std::lock_guard<std::mutex> hold(impl_->lock);
    impl_->busy = true;
    // Fill the accept queue with connections of our own until it refuses more.
    for (;;) {
        vexo_support::Descriptor placeholder =
            vexo_support::connect_socket(impl_->listener.path, SOCK_SEQPACKET | SOCK_NONBLOCK);
        if (placeholder.get() < 0) break;
        impl_->placeholders.push_back(placeholder.release());
        ++impl_->accepted;
    }
}

void FakeAgent::end_busy() {
    std::lock_guard<std::mutex> hold(impl_->lock);
    impl_->busy = false;
}

}  // namespace vexo_test
