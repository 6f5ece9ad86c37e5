// vexoctl on POSIX: the agent's endpoint is the SOCK_SEQPACKET socket
// VEXO_PIPE_DIR/vexoConfigPipe, the debug-output channel the SOCK_DGRAM
// socket VEXO_PIPE_DIR/vexoDebugOutput, which the trace binds.
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "tools/common/system_posix.h"
#include "tools/vexoctl/platform.h"

#ifndef VEXO_PIPE_DIR
#error "VEXO_PIPE_DIR must name the build's endpoint directory"
#endif

namespace vexoctl {

using vexo_tools::posix::Descriptor;

namespace {

constexpr char kEndpointPath[] = VEXO_PIPE_DIR "/vexoConfigPipe";
constexpr char kTracePath[] = VEXO_PIPE_DIR "/vexoDebugOutput";

}  // namespace

std::string endpoint_name() {
    return kEndpointPath;
}

std::string trace_channel_name() {
    return kTracePath;
}

std::string endpoint_problem() {
    struct stat status {};
    if (::lstat(kEndpointPath, &status) != 0) {
        if (errno == ENOENT) {
            struct stat directory {};
            return ::stat(VEXO_PIPE_DIR, &directory) == 0
                       ? "no such file (no agent has created it)"
                       : "no such file, nor its directory " VEXO_PIPE_DIR;
        }
        return std::strerror(errno);
    }
    if (!S_ISSOCK(status.st_mode)) return "the file is not a socket";

    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, kEndpointPath, sizeof address.sun_path - 1);
    const Descriptor probe(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (::connect(probe.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        return "the agent accepted a connection just now; try again";
    }
    switch (errno) {
        case ECONNREFUSED:
            return "nobody is listening (the socket file is left from an agent that stopped)";
        case EAGAIN:
            return "every instance is busy";
        case EACCES:
            return "permission denied";
        default:
            return std::strerror(errno);
    }
}

std::string watch_trace(const std::function<void()>& ready,
                        const std::function<void(std::string_view message)>& print) {
    vexo_tools::posix::BoundSocket channel;
    if (std::string problem = vexo_tools::posix::bind_socket(kTracePath, SOCK_DGRAM, channel);
        !problem.empty()) {
        return problem;
    }
    const vexo_tools::posix::StopSignals stop;
    if (!stop.ok()) {
        vexo_tools::posix::remove_if_ours(channel);
        return vexo_tools::posix::failure("pipe", errno);
    }
    if (ready) ready();
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        pollfd polled[2] = {{stop.fd(), POLLIN, 0}, {channel.fd.get(), POLLIN, 0}};
        if (::poll(polled, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (polled[0].revents != 0) break;
        const ssize_t received =
            ::recv(channel.fd.get(), buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (received >= 0) print(std::string_view(buffer.data(), static_cast<size_t>(received)));
    }
    vexo_tools::posix::remove_if_ours(channel);
    return {};
}

}  // namespace vexoctl
