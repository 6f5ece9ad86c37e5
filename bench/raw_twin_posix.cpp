// The raw twins on POSIX: a SOCK_SEQPACKET socket connected to the endpoint,
// one send and one receive per round trip; socket, connect and close for the
// connection case.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "bench/endpoint.h"
#include "bench/raw_twin.h"

namespace vexo_bench {

namespace {

unsigned char g_receive[kRawReceiveSize];

int connect_socket() {
    const sockaddr_un address = endpoint_address();
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

bool raw_setup(const Case& c, RawConnection* connection) {
    *connection = c.twin == Twin::RoundTrip ? connect_socket() : kNoRawConnection;
    return c.twin != Twin::RoundTrip || *connection >= 0;
}

bool raw_call(const Case& c, RawConnection connection) {
    if (c.twin == Twin::ConnectClose) {
        const int connected = connect_socket();
        return connected >= 0 && ::close(connected) == 0;
    }
    const int fd = static_cast<int>(connection);
    const _Vexo_CLIENT_DATA request = raw_request(c);
    if (::send(fd, &request, sizeof request, MSG_NOSIGNAL) != sizeof request) return false;
    const ssize_t received = ::recv(fd, g_receive, c.capacity, 0);
    return raw_answered(c, g_receive, received);
}

void raw_teardown(RawConnection connection) {
    if (connection >= 0) ::close(static_cast<int>(connection));
}

}  // namespace vexo_bench
