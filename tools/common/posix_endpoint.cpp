/*
 * Implements the stop on signals and the claiming of socket paths. A signal handler writes a byte
 * to a pipe, so a waiting loop can poll for a stop like any other descriptor. bind_socket clears a
 * leftover socket file, binds, and records the new file's device and inode, which remove_if_ours
 * compares before it deletes.
 */
#include "tools/common/posix_endpoint.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace vexo_tools::posix {

namespace {

// Global because a signal handler receives no context; this is why only one StopSignals may live
// at a time.
int g_stop_pipe[2] = {-1, -1};
struct sigaction g_old_int {};
struct sigaction g_old_term {};

extern "C" void on_stop_signal(int) {
    // The write may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    [[maybe_unused]] const ssize_t ignored = ::write(g_stop_pipe[1], "x", 1);
    errno = saved;
}

bool make_address(const std::string& path, sockaddr_un& address) {
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    // A path that fills the array is refused too, since the terminating zero needs a byte.
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Whether some process serves the socket at the address.
bool someone_serves(const sockaddr_un& address, int type) {
    Descriptor probe(::socket(AF_UNIX, type | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (probe.get() < 0) return false;
    const int result =
        ::connect(probe.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
    // EAGAIN and EINPROGRESS mean that the non-blocking connect could not finish at once, not that
    // nobody is there.
    return result == 0 || errno == EAGAIN || errno == EINPROGRESS;
}

}  // namespace

Descriptor::~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
}

StopSignals::StopSignals() {
    // The pipe exists before the handlers that write to it. It does not block, so a full pipe
    // cannot hang the handler.
    if (::pipe2(g_stop_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, &g_old_int);
    ::sigaction(SIGTERM, &action, &g_old_term);
    ok_ = true;
}

StopSignals::~StopSignals() {
    // Handlers are put back before the pipe closes, or a late signal would write to a closed or
    // reused descriptor.
    if (!ok_) return;
    ::sigaction(SIGINT, &g_old_int, nullptr);
    ::sigaction(SIGTERM, &g_old_term, nullptr);
    ::close(g_stop_pipe[0]);
    ::close(g_stop_pipe[1]);
    g_stop_pipe[0] = g_stop_pipe[1] = -1;
}

int StopSignals::fd() const {
    return g_stop_pipe[0];
}

std::string failure(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

std::string bind_socket(const std::string& path, int type, BoundSocket& bound) {
    sockaddr_un address;
    if (!make_address(path, address)) return path + ": the path is too long for a socket";

    std::error_code error;
    const std::filesystem::path directory = std::filesystem::path(path).parent_path();
    if (!directory.empty()) std::filesystem::create_directories(directory, error);
    if (error) return directory.string() + ": " + error.message();

    struct stat existing {};
    // lstat looks at the path itself, so a symbolic link is refused even when it leads to a
    // socket.
    if (::lstat(path.c_str(), &existing) == 0) {
        if (!S_ISSOCK(existing.st_mode)) return path + " exists and is not a socket";
        if (someone_serves(address, type)) return path + " is in use by another process";
        if (::unlink(path.c_str()) != 0) return failure(path, errno);
    } else if (errno != ENOENT) {
        return failure(path, errno);
    }

    Descriptor fd(::socket(AF_UNIX, type | SOCK_CLOEXEC, 0));
    if (fd.get() < 0) return failure("socket", errno);
    if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return failure(path, errno);
    }
    // Taken from the path, because fstat on the descriptor would describe the socket and not the
    // file that bind made.
    struct stat made {};
    ::stat(path.c_str(), &made);
    // `bound` is filled only on success. The move swaps, so a descriptor it held before is closed
    // on return.
    bound.fd = std::move(fd);
    bound.path = path;
    bound.device = made.st_dev;
    bound.inode = made.st_ino;
    return {};
}

void remove_if_ours(const BoundSocket& bound) {
    // An empty path means that nothing was bound. Another process may have put its own socket at
    // the same path, which device and inode reveal.
    struct stat current {};
    if (!bound.path.empty() && ::stat(bound.path.c_str(), &current) == 0 &&
        current.st_dev == bound.device && current.st_ino == bound.inode) {
        ::unlink(bound.path.c_str());
    }
}

}  // namespace vexo_tools::posix
