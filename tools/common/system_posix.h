// POSIX pieces shared by the tools' platform layers: owned descriptors, a
// stop on SIGINT and SIGTERM, and the endpoints' paths and Unix-domain
// sockets (of support/). Included by the tools' *_posix.cpp files only.
#pragma once

#include "support/posix_descriptor.h"
#include "support/posix_endpoint_path.h"
#include "support/posix_socket.h"

namespace vexo_tools::posix {

using vexo_support::bind_socket;
using vexo_support::BoundSocket;
using vexo_support::Descriptor;
using vexo_support::endpoint_path;
using vexo_support::failure;
using vexo_support::pipe_directory;
using vexo_support::remove_if_ours;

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

}  // namespace vexo_tools::posix
