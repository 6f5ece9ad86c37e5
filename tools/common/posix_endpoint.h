// POSIX pieces shared by the tools' platform layers: owned descriptors, a
// stop on SIGINT and SIGTERM, and Unix-domain sockets bound at a path that
// is claimed carefully and removed only while it is still ours. Included by
// the tools' *_posix.cpp files only.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>

namespace vexo_tools::posix {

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

  private:
    int fd_;
};

// While it lives, SIGINT and SIGTERM make fd() readable instead of ending
// the process; the previous handlers come back after. One at a time.
class StopSignals {
  public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    bool ok() const { return ok_; }
    int fd() const;

  private:
    bool ok_ = false;
};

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
// (SOCK_SEQPACKET, SOCK_DGRAM) there. A socket file that nobody serves is
// replaced; one that some process serves, or a file that is not a socket,
// is left alone and refused. Returns an empty text, or why it failed.
std::string bind_socket(const std::string& path, int type, BoundSocket& bound);

// Removes the socket file if it is still the one `bound` made.
void remove_if_ours(const BoundSocket& bound);

}  // namespace vexo_tools::posix
