// An owned POSIX descriptor, for the project's own programs (tests, fuzzers,
// benchmarks, tools).
#pragma once

#include <unistd.h>

#include <utility>

namespace vexo_support {

// Owns a descriptor; -1 when empty.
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
    // Gives the descriptor up without closing it.
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

}  // namespace vexo_support
