// The raw twins on POSIX: a SOCK_SEQPACKET socket connected to the endpoint,
// one send and one receive per round trip; socket, connect and close for the
// connection case.
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "bench/raw_twin.h"
#include "platform/endpoint.h"
#include "support/posix_endpoint_path.h"
#include "support/posix_socket.h"

namespace vexo_bench {

namespace {

unsigned char g_receive[kRawReceiveSize];

// A raw connection to the agent's endpoint; -1 when it fails.
int connect_endpoint() {
    return vexo_support::connect_socket(endpoint(), SOCK_SEQPACKET).release();
}

}  // namespace

const std::string& endpoint() {
    static const std::string path = vexo_support::endpoint_path(Vexo::detail::kConfigPipeName);
    return path;
}

bool raw_setup(const Case& c, RawConnection* connection) {
    *connection = c.twin == Twin::RoundTrip ? connect_endpoint() : kNoRawConnection;
    return c.twin != Twin::RoundTrip || *connection >= 0;
}

bool raw_call(const Case& c, RawConnection connection) {
    if (c.twin == Twin::ConnectClose) {
        const int connected = connect_endpoint();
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
