// The reference agent on POSIX. The endpoint is the SOCK_SEQPACKET socket
// PIPE_DIR/vexoConfigPipe, one packet per message, claimed by holding a
// lock on PIPE_DIR/vexoConfigPipe.lock for as long as the agent runs. One
// thread polls the listening socket and every connection. While every
// instance has a client, the agent accepts no more and keeps the listener's
// queue full with a connection of its own, so that any further client finds
// every instance busy at once (its connect fails with EAGAIN) instead of
// waiting in the queue. A client that entered the queue before the agent's
// own connection did is never turned away: it waits for the next instance
// that comes free.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/endpoint.h"
#include "tools/agent_sim/platform.h"
#include "tools/common/system_posix.h"

namespace vexo_sim {

using vexo_tools::posix::BoundSocket;
using vexo_tools::posix::Descriptor;
using vexo_tools::posix::failure;

namespace {

// Connections the queue may hold at the most; the listener's backlog of 0
// lets it hold one.
constexpr size_t kMaxQueued = 8;

// Reads one request from the client and sends the response; false when the
// connection is over (closed by the client, or broken).
bool serve_one(int fd, std::vector<uint8_t>& buffer, const Responder& respond) {
    iovec part{buffer.data(), buffer.size()};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    ssize_t received;
    do {
        received = ::recvmsg(fd, &message, MSG_DONTWAIT);
    } while (received < 0 && errno == EINTR);
    if (received < 0) return errno == EAGAIN;
    if (received == 0) {
        // An empty packet, or the end of the connection: only the latter
        // shuts the socket for reading.
        pollfd state{fd, POLLRDHUP, 0};
        if (::poll(&state, 1, 0) != 0 && (state.revents & (POLLRDHUP | POLLHUP)) != 0) return false;
    }
    const bool truncated = (message.msg_flags & MSG_TRUNC) != 0;
    const std::vector<uint8_t> response =
        respond(buffer.data(), static_cast<size_t>(received), truncated);
    ssize_t sent;
    do {
        sent = ::send(fd, response.data(), response.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    } while (sent < 0 && errno == EINTR);
    return sent == static_cast<ssize_t>(response.size());
}

// Whether a connection came from this process: one of the queue's holders.
bool is_own(int fd) {
    ucred peer{};
    socklen_t length = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.pid == ::getpid();
}

// The agent's own connections that fill the listener's queue.
class QueueHolder {
  public:
    explicit QueueHolder(const std::string& path) {
        address_.sun_family = AF_UNIX;
        std::strncpy(address_.sun_path, path.c_str(), sizeof address_.sun_path - 1);
    }

    // Fills the queue. A client that entered it before the agent could
    // (just as the last instance was taken) is taken out of it into
    // `waiting`, to be served by the next instance that comes free.
    void fill(int listener, std::vector<Descriptor>& waiting) {
        for (size_t attempt = 0; attempt < kMaxQueued && held_.size() < kMaxQueued; ++attempt) {
            Descriptor own(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
            if (::connect(own.get(), reinterpret_cast<const sockaddr*>(&address_),
                          sizeof address_) == 0) {
                held_.push_back(std::move(own));
                continue;
            }
            if (errno != EAGAIN || !held_.empty()) return;
            Descriptor early(::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC));
            if (early.get() < 0) return;
            if (!is_own(early.get())) waiting.push_back(std::move(early));
        }
    }

    // Frees the queue: the holders go, and their queued connections are
    // accepted and closed as they come.
    void release() { held_.clear(); }
    bool holding() const { return !held_.empty(); }

  private:
    sockaddr_un address_{};
    std::vector<Descriptor> held_;
};

// A lock beside the endpoint, held while the agent serves it, so that two
// agents starting at once cannot both take it.
std::string claim(const std::string& path, Descriptor& lock) {
    std::error_code error;
    const std::filesystem::path directory = std::filesystem::path(path).parent_path();
    // A directory the agent makes is its own, 0755: other accounts reach the
    // socket in it but cannot replace it.
    if (std::filesystem::create_directories(directory, error)) {
        std::filesystem::permissions(directory, std::filesystem::perms(0755), error);
    }
    if (error) return directory.string() + ": " + error.message();
    lock = Descriptor(::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
    if (lock.get() < 0) return failure(path + ".lock", errno);
    if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        return errno == EWOULDBLOCK ? path + " is in use by another process"
                                    : failure(path + ".lock", errno);
    }
    return {};
}

}  // namespace

std::optional<std::string> default_pipe_dir() {
    return vexo_tools::posix::pipe_directory();
}

std::string serve(const ServeOptions& options, const Responder& respond) {
    const std::string path =
        vexo_tools::posix::endpoint_path(Vexo::detail::kConfigPipeName, options.pipe_dir);
    Descriptor lock;
    if (std::string problem = claim(path, lock); !problem.empty()) return problem;
    BoundSocket listener;
    if (std::string problem = vexo_tools::posix::bind_socket(path, SOCK_SEQPACKET, listener);
        !problem.empty()) {
        return problem;
    }
    // Every account may connect (a connect needs write permission on the
    // socket file); only the directory's owner can replace it.
    if (::chmod(path.c_str(), 0666) != 0) {
        const int error = errno;
        vexo_tools::posix::remove_if_ours(listener);
        return failure(path, error);
    }
    // Backlog 0: the queue holds one connection, which the holder takes
    // while every instance is busy.
    if (::listen(listener.fd.get(), 0) != 0) {
        const int error = errno;
        vexo_tools::posix::remove_if_ours(listener);
        return failure("listen", error);
    }
    vexo_tools::posix::StopSignals stop;
    ::signal(SIGPIPE, SIG_IGN);
    if (!stop.ok()) {
        vexo_tools::posix::remove_if_ours(listener);
        return failure("pipe", errno);
    }
    if (std::string problem = options.claimed ? options.claimed() : std::string();
        !problem.empty()) {
        vexo_tools::posix::remove_if_ours(listener);
        return problem;
    }
    if (options.ready) options.ready(path);

    QueueHolder holder(path);
    std::vector<Descriptor> clients;
    std::vector<Descriptor> waiting;  // accepted while every instance was busy
    std::vector<uint8_t> buffer(kMaxRequestBytes);
    std::vector<pollfd> polled;
    for (;;) {
        // A client that waited takes the first instance that comes free.
        while (!waiting.empty() && static_cast<int>(clients.size()) < options.instances) {
            clients.push_back(std::move(waiting.front()));
            waiting.erase(waiting.begin());
        }
        const bool busy = static_cast<int>(clients.size()) >= options.instances;
        if (busy && !holder.holding()) holder.fill(listener.fd.get(), waiting);
        if (!busy) holder.release();
        polled.clear();
        polled.push_back({stop.fd(), POLLIN, 0});
        polled.push_back({busy ? -1 : listener.fd.get(), POLLIN, 0});
        for (const Descriptor& client : clients) polled.push_back({client.get(), POLLIN, 0});

        if (::poll(polled.data(), polled.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (polled[0].revents != 0) break;

        // In reverse, so that erasing keeps the indices of the rest.
        for (size_t i = clients.size(); i-- > 0;) {
            if (polled[i + 2].revents == 0) continue;
            if (!serve_one(clients[i].get(), buffer, respond)) {
                clients.erase(clients.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        if (!busy && (polled[1].revents & POLLIN) != 0) {
            Descriptor accepted(::accept4(listener.fd.get(), nullptr, nullptr, SOCK_CLOEXEC));
            if (accepted.get() >= 0 && !is_own(accepted.get())) {
                clients.push_back(std::move(accepted));
            }
        }
    }
    vexo_tools::posix::remove_if_ours(listener);
    return {};
}

}  // namespace vexo_sim
