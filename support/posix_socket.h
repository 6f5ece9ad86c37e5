// Unix-domain sockets at the agent's POSIX endpoints, for the project's own
// programs (tests, fuzzers, benchmarks, tools): sockets bound at a path that
// is claimed carefully and removed only while it is still ours, and clients.
// The endpoints' paths are in posix_endpoint_path.h.
#pragma once

#include <sys/socket.h>
#include <sys/types.h>

#include <string>

#include "support/posix_descriptor.h"

namespace vexo_support {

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

// "what: strerror(error)", as the texts above say why a call failed.
std::string failure(const std::string& what, int error);

}  // namespace vexo_support
