// The trace monitor on POSIX: binds the debugger output datagram socket and
// drains it continuously, so that a short socket queue loses nothing.
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

#include "tests/support/endpoint.h"
#include "tests/support/trace_monitor.h"

namespace vexo_test {

struct TraceMonitor::Impl {
    int fd = -1;
    std::mutex lock;
    std::vector<std::string> messages;
    std::atomic<bool> stopping{false};
    std::thread reader;

    void drain() {
        std::lock_guard<std::mutex> hold(lock);
        char buffer[4096];
        for (;;) {
            const ssize_t received = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (received < 0) break;
            messages.emplace_back(buffer, static_cast<size_t>(received));
        }
    }
};

TraceMonitor::TraceMonitor() : impl_(new Impl) {
    const sockaddr_un address = endpoint_address(kDebugOutputName);
    ::mkdir(pipe_directory().c_str(), 0700);
    ::unlink(address.sun_path);
    impl_->fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (impl_->fd < 0 ||
        ::bind(impl_->fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error(std::string("trace monitor cannot bind: ") + std::strerror(errno));
    }
    impl_->reader = std::thread([impl = impl_.get()] {
        while (!impl->stopping) {
            pollfd ready{impl->fd, POLLIN, 0};
            if (::poll(&ready, 1, 10) > 0) impl->drain();
        }
    });
}

TraceMonitor::~TraceMonitor() {
    impl_->stopping = true;
    impl_->reader.join();
    ::close(impl_->fd);
    ::unlink(endpoint_address(kDebugOutputName).sun_path);
}

std::vector<std::string> TraceMonitor::take() {
    impl_->drain();
    std::lock_guard<std::mutex> hold(impl_->lock);
    return std::exchange(impl_->messages, {});
}

}  // namespace vexo_test
