// The reference agent on POSIX. The endpoint is the SOCK_SEQPACKET socket
// PIPE_DIR/vexoConfigPipe, one packet per message. One thread polls the
// listening socket and every connection; while `instances` clients are
// connected it accepts no more, so that further clients wait in the accept
// queue and then find the pipe busy.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "tools/agent_sim/platform.h"
#include "tools/common/system_posix.h"

#ifndef VEXO_PIPE_DIR
#error "VEXO_PIPE_DIR must name the build's endpoint directory"
#endif

namespace vexo_sim {

using vexo_tools::posix::BoundSocket;
using vexo_tools::posix::Descriptor;
using vexo_tools::posix::failure;

namespace {

constexpr char kPipeName[] = "vexoConfigPipe";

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
    if (received == 0) return false;  // closed: a seqpacket socket carries no empty packets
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
    BoundSocket listener;
    const std::string path = options.pipe_dir + "/" + kPipeName;
    if (std::string problem = vexo_tools::posix::bind_socket(path, SOCK_SEQPACKET, listener);
        !problem.empty()) {
        return problem;
    }
    // Backlog 0: one client at most waits for a free instance; the next
    // finds every instance busy.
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
    if (options.ready) options.ready(path);

    std::vector<Descriptor> clients;
    std::vector<uint8_t> buffer(kMaxRequestBytes);
    std::vector<pollfd> polled;
    for (;;) {
        const bool accepting = static_cast<int>(clients.size()) < options.instances;
        polled.clear();
        polled.push_back({stop.fd(), POLLIN, 0});
        polled.push_back({accepting ? listener.fd.get() : -1, POLLIN, 0});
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
        if (accepting && (polled[1].revents & POLLIN) != 0) {
            Descriptor accepted(::accept4(listener.fd.get(), nullptr, nullptr, SOCK_CLOEXEC));
            if (accepted.get() >= 0) clients.push_back(std::move(accepted));
        }
    }
    vexo_tools::posix::remove_if_ours(listener);
    return {};
}

std::string replace_file(const std::string& path, const std::string& contents) {
    const std::string temporary = path + ".tmp";
    const auto give_up = [&](const std::string& what, int error) {
        ::unlink(temporary.c_str());
        return failure(what, error);
    };
    Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.get() < 0) return failure(temporary, errno);
    for (size_t written = 0; written < contents.size();) {
        const ssize_t n = ::write(file.get(), contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return give_up(temporary, errno);
        written += static_cast<size_t>(n);
    }
    if (::fsync(file.get()) != 0) return give_up(temporary, errno);
    file = Descriptor();
    if (::rename(temporary.c_str(), path.c_str()) != 0) return give_up(path, errno);
    // The rename lasts once the directory is on disk too.
    const std::filesystem::path directory = std::filesystem::path(path).parent_path();
    const Descriptor dir(
        ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return {};
}

}  // namespace vexo_sim
