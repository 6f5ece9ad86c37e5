// The reference agent on POSIX. The endpoint is the SOCK_SEQPACKET socket
// PIPE_DIR/vexoConfigPipe, one packet per message. One thread polls the
// listening socket and every connection; while `instances` clients are
// connected it accepts no more, so that further clients wait in the accept
// queue and then find the pipe busy. SIGINT and SIGTERM stop the loop
// through a self-pipe.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "tools/agent_sim/platform.h"

#ifndef VEXO_PIPE_DIR
#error "VEXO_PIPE_DIR must name the build's endpoint directory"
#endif

namespace vexo_sim {

namespace {

constexpr char kPipeName[] = "vexoConfigPipe";

int g_stop_pipe[2] = {-1, -1};

extern "C" void on_stop_signal(int) {
    const int saved = errno;
    [[maybe_unused]] const ssize_t ignored = ::write(g_stop_pipe[1], "x", 1);
    errno = saved;
}

std::string failure(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

// Owns a descriptor.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    int get() const { return fd_; }

  private:
    int fd_;
};

// Stops the loop on SIGINT and SIGTERM while it lives; restores the old
// handlers after.
class StopSignals {
  public:
    StopSignals() {
        if (::pipe2(g_stop_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
        struct sigaction action {};
        action.sa_handler = on_stop_signal;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGINT, &action, &old_int_);
        ::sigaction(SIGTERM, &action, &old_term_);
        ok_ = true;
    }
    ~StopSignals() {
        if (!ok_) return;
        ::sigaction(SIGINT, &old_int_, nullptr);
        ::sigaction(SIGTERM, &old_term_, nullptr);
        ::close(g_stop_pipe[0]);
        ::close(g_stop_pipe[1]);
        g_stop_pipe[0] = g_stop_pipe[1] = -1;
    }
    bool ok() const { return ok_; }
    int fd() const { return g_stop_pipe[0]; }

  private:
    bool ok_ = false;
    struct sigaction old_int_ {};
    struct sigaction old_term_ {};
};

// Whether some process listens at the address.
bool someone_listens(const sockaddr_un& address) {
    Descriptor probe(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (probe.get() < 0) return false;
    const int result =
        ::connect(probe.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
    return result == 0 || errno == EAGAIN || errno == EINPROGRESS;
}

// Makes the path free for our socket: refuses a live agent's socket and
// anything that is not a socket; removes a socket nobody listens on.
std::string claim_path(const sockaddr_un& address) {
    struct stat status {};
    if (::lstat(address.sun_path, &status) != 0) {
        return errno == ENOENT ? std::string() : failure(address.sun_path, errno);
    }
    if (!S_ISSOCK(status.st_mode)) {
        return std::string(address.sun_path) + " exists and is not a socket";
    }
    if (someone_listens(address)) {
        return std::string("another agent already serves ") + address.sun_path;
    }
    if (::unlink(address.sun_path) != 0) return failure(address.sun_path, errno);
    return {};
}

struct Client {
    Descriptor fd;
};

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
    if (received == 0) return false;  // closed (a seqpacket socket has no empty packets)
    const bool truncated = (message.msg_flags & MSG_TRUNC) != 0;
    const std::vector<uint8_t> response =
        respond(buffer.data(), static_cast<size_t>(received), truncated);
    ssize_t sent;
    do {
        sent = ::send(fd, response.data(), response.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    } while (sent < 0 && errno == EINTR);
    return sent == static_cast<ssize_t>(response.size());
}

}  // namespace

std::string default_pipe_dir() {
    return VEXO_PIPE_DIR;
}

std::string serve(const ServeOptions& options, const Responder& respond) {
    std::error_code error;
    std::filesystem::create_directories(options.pipe_dir, error);
    if (error) return options.pipe_dir + ": " + error.message();

    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const int length = std::snprintf(address.sun_path, sizeof address.sun_path, "%s/%s",
                                     options.pipe_dir.c_str(), kPipeName);
    if (length < 0 || static_cast<size_t>(length) >= sizeof address.sun_path) {
        return "the endpoint path " + options.pipe_dir + "/" + kPipeName + " is too long";
    }
    if (std::string problem = claim_path(address); !problem.empty()) return problem;

    Descriptor listener(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
    if (listener.get() < 0) return failure("socket", errno);
    if (::bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return failure(address.sun_path, errno);
    }
    struct stat bound {};
    ::stat(address.sun_path, &bound);
    // Backlog 0: at most one client waits for a free instance; the next
    // finds every instance busy.
    if (::listen(listener.get(), 0) != 0) {
        const int listen_error = errno;
        ::unlink(address.sun_path);
        return failure("listen", listen_error);
    }

    StopSignals stop;
    ::signal(SIGPIPE, SIG_IGN);
    if (!stop.ok()) {
        ::unlink(address.sun_path);
        return failure("pipe", errno);
    }
    if (options.ready) options.ready(address.sun_path);

    std::vector<Client> clients;
    std::vector<uint8_t> buffer(kMaxRequestBytes);
    std::vector<pollfd> polled;
    for (;;) {
        const bool accepting = static_cast<int>(clients.size()) < options.instances;
        polled.clear();
        polled.push_back({stop.fd(), POLLIN, 0});
        polled.push_back({accepting ? listener.get() : -1, POLLIN, 0});
        for (const Client& client : clients) polled.push_back({client.fd.get(), POLLIN, 0});

        if (::poll(polled.data(), polled.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (polled[0].revents != 0) break;

        // Connections first, in reverse so that erasing keeps the indices.
        for (size_t i = clients.size(); i-- > 0;) {
            if (polled[i + 2].revents == 0) continue;
            if (!serve_one(clients[i].fd.get(), buffer, respond)) {
                clients.erase(clients.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        if (accepting && (polled[1].revents & POLLIN) != 0) {
            Descriptor accepted(::accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC));
            if (accepted.get() >= 0) clients.push_back({std::move(accepted)});
        }
    }

    // Remove the socket only if it is still ours.
    struct stat current {};
    if (::stat(address.sun_path, &current) == 0 && current.st_ino == bound.st_ino &&
        current.st_dev == bound.st_dev) {
        ::unlink(address.sun_path);
    }
    return {};
}

std::string replace_file(const std::string& path, const std::string& contents) {
    const std::string temporary = path + ".tmp";
    Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.get() < 0) return failure(temporary, errno);
    size_t written = 0;
    while (written < contents.size()) {
        const ssize_t n = ::write(file.get(), contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int write_error = errno;
            ::unlink(temporary.c_str());
            return failure(temporary, write_error);
        }
        written += static_cast<size_t>(n);
    }
    if (::fsync(file.get()) != 0) {
        const int sync_error = errno;
        ::unlink(temporary.c_str());
        return failure(temporary, sync_error);
    }
    file = Descriptor();
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int rename_error = errno;
        ::unlink(temporary.c_str());
        return failure(path, rename_error);
    }
    // The rename itself is durable once the directory is synced.
    const std::filesystem::path directory = std::filesystem::path(path).parent_path();
    Descriptor dir(
        ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return {};
}

}  // namespace vexo_sim
