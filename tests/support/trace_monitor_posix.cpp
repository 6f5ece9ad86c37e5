// The trace monitor on POSIX: binds the debugger output datagram socket and
// drains it continuously, so that a short socket queue loses nothing.
#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/endpoint.h"
#include "support/posix_endpoint_path.h"
#include "support/posix_socket.h"
#include "tests/support/trace_monitor.h"

namespace vexo_test {

// Collects the datagrams arriving on the debugger output socket into a list that take() hands out
// and empties. A background thread drains whenever poll reports data, and take() drains on the
// caller's thread too, so one lock covers both receiving and appending, which keeps the order. The
// destructor joins the thread before it gives up the socket.
struct TraceMonitor::Impl {
    vexo_support::BoundSocket channel;
    std::mutex lock;
    std::vector<std::string> messages;
    std::atomic<bool> stopping{false};
    std::thread reader;

    void drain() {
        std::lock_guard<std::mutex> hold(lock);
        char buffer[4096];
        for (;;) {
            const ssize_t received = ::recv(channel.fd.get(), buffer, sizeof buffer, MSG_DONTWAIT);
            if (received < 0) break;
            messages.emplace_back(buffer, static_cast<size_t>(received));
        }
    }
};

TraceMonitor::TraceMonitor() : impl_(new Impl) {
    const std::string problem = vexo_support::bind_socket(
        vexo_support::endpoint_path(Vexo::detail::kDebugOutputName), SOCK_DGRAM, impl_->channel);
    if (!problem.empty()) throw std::runtime_error("trace monitor cannot bind: " + problem);
    impl_->reader = std::thread([impl = impl_.get()] {
        // The 10 ms poll limit bounds how long the destructor's join waits on a quiet socket.
        while (!impl->stopping) {
            pollfd ready{impl->channel.fd.get(), POLLIN, 0};
            if (::poll(&ready, 1, 10) > 0) impl->drain();
        }
    });
}

TraceMonitor::~TraceMonitor() {
    impl_->stopping = true;
    impl_->reader.join();
    vexo_support::remove_if_ours(impl_->channel);
}

std::vector<std::string> TraceMonitor::take() {
    // Picks up datagrams the reader has not reached yet. drain() releases the lock on return;
    // std::mutex cannot be locked twice by one thread.
    impl_->drain();
    std::lock_guard<std::mutex> hold(impl_->lock);
    return std::exchange(impl_->messages, {});
}

}  // namespace vexo_test
