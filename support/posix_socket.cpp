/*
 * Binds, listens on and connects Unix-domain sockets by path. bind_socket removes a leftover
 * socket file only after a probe connect finds nobody serving it, then records the new file's
 * device and inode in the BoundSocket; remove_if_ours compares these before it unlinks. Binding
 * and listening report a problem as text, empty on success, while connect_socket returns an empty
 * Descriptor with errno set.
 */
#include "support/posix_socket.h"

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace vexo_support {

namespace {

bool make_address(const std::string& path, sockaddr_un& address) {
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    // The terminating NUL must fit too: with a sun_path of 108 bytes, a path of 107 is copied as
    // 108 bytes and one of 108 is refused.
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

int connect_to(const sockaddr_un& address, int type) {
    const int fd = ::socket(AF_UNIX, type | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // close may overwrite errno, which someone_serves and bind_socket's siblings report or
        // test after the failure.
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// Whether some process serves the socket at the address.
bool someone_serves(const sockaddr_un& address, int type) {
    const Descriptor probe(connect_to(address, type | SOCK_NONBLOCK));
    // A non-blocking connect to a listener with a full backlog fails with EAGAIN, yet the socket
    // is served and its file must stay.
    return probe.get() >= 0 || errno == EAGAIN || errno == EINPROGRESS;
}

}  // namespace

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
    // lstat does not follow links, so a symbolic link is refused even when it points to a socket.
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
    struct stat made {};
    ::stat(path.c_str(), &made);
    // The move swaps, so a descriptor that bound already held passes to the local fd and is closed
    // on return.
    bound.fd = std::move(fd);
    bound.path = path;
    bound.device = made.st_dev;
    bound.inode = made.st_ino;
    return {};
}

std::string listen_socket(const std::string& path, int type, int backlog, BoundSocket& bound) {
    if (std::string problem = bind_socket(path, type, bound); !problem.empty()) return problem;
    if (::listen(bound.fd.get(), backlog) != 0) {
        // Saved first, as the calls in remove_if_ours can change errno.
        const int error = errno;
        remove_if_ours(bound);
        return failure("listen", error);
    }
    return {};
}

void remove_if_ours(const BoundSocket& bound) {
    struct stat current {};
    if (!bound.path.empty() && ::stat(bound.path.c_str(), &current) == 0 &&
        current.st_dev == bound.device && current.st_ino == bound.inode) {
        ::unlink(bound.path.c_str());
    }
}

Descriptor connect_socket(const std::string& path, int type) {
    sockaddr_un address;
    if (!make_address(path, address)) {
        errno = ENAMETOOLONG;
        return Descriptor();
    }
    return Descriptor(connect_to(address, type));
}

}  // namespace vexo_support
