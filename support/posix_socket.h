// Unix-domain sockets at the agent's POSIX endpoints, for the project's own
// programs (tests, fuzzers, benchmarks, tools): the endpoints' paths in the
// endpoint directory, owned descriptors, sockets bound at a path that is
// claimed carefully and removed only while it is still ours, and clients.
#pragma once

#include <sys/socket.h>
#include <sys/types.h>

#include <string>
#include <utility>

namespace vexo_support {

// Owns a descriptor; -1 when empty.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor();
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    int get() const { return fd_; }
    // Gives the descriptor up without closing it.
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

// The endpoint directory in force: VEXO_PIPE_DIR in the environment when set
// and not empty, else the build's.
std::string pipe_directory();

// DIRECTORY/NAME, the socket of the endpoint NAME (Vexo::detail::kConfigPipeName,
// kDebugOutputName of platform/endpoint.h).
std::string endpoint_path(const char* name, const std::string& directory = pipe_directory());

// "what: strerror(error)".
std::string failure(const std::string& what, int error);

// A Unix-domain socket bound at a path, remembering which file it made.
struct BoundSocket {
    Descriptor fd;
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
};

// Creates the directories above `path`, then binds a new socket of `type`
// (SOCK_SEQPACKET, SOCK_DGRAM, with SOCK_NONBLOCK if wanted; always
// close-on-exec) there. A socket file that nobody serves is replaced; one
// that some process serves, or a file that is not a socket, is left alone
// and refused. Returns an empty text, or why it failed.
std::string bind_socket(const std::string& path, int type, BoundSocket& bound);

// bind_socket, then listen with the given backlog.
std::string listen_socket(const std::string& path, int type, int backlog, BoundSocket& bound);

// Removes the socket file if it is still the one `bound` made.
void remove_if_ours(const BoundSocket& bound);

// A close-on-exec socket of `type` connected to the socket at `path`; empty,
// with errno set, when the connect fails. Allocates nothing.
Descriptor connect_socket(const std::string& path, int type);

}  // namespace vexo_support
