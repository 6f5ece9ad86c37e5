// The pipe client on POSIX: the pipe "\\.\pipe\NAME" is the Unix-domain
// SOCK_SEQPACKET socket VEXO_PIPE_DIR/NAME, one packet per message. The
// debugger output channel is the SOCK_DGRAM socket VEXO_PIPE_DIR/vexoDebugOutput.
#include <fcntl.h>
#include <semaphore.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <new>
#include <thread>

#include "platform/endpoint.h"
#include "platform/platform.h"

namespace Vexo::detail {

namespace {

thread_local uint32_t t_last_error = 0;

bool fail(int error) {
    t_last_error = static_cast<uint32_t>(error);
    return false;
}

// One open connection. A transaction holds the connection for its send and
// its receive, so that it is atomic with respect to other threads on the same
// handle, as synchronous I/O on a pipe handle is. Uncontended, taking and
// leaving it is one atomic add each; a thread that finds the connection in
// use sleeps on the semaphore until the holder hands it over.
struct Connection {
    int fd;
    std::atomic<uint32_t> users{0};  // threads in or waiting for a transaction
    sem_t handover;                  // posted once per waiting thread
};

class Transaction {
  public:
    explicit Transaction(Connection& connection) : connection_(connection) {
        if (connection_.users.fetch_add(1, std::memory_order_acquire) == 0) return;
        while (::sem_wait(&connection_.handover) != 0 && errno == EINTR) {
        }
    }
    ~Transaction() {
        if (connection_.users.fetch_sub(1, std::memory_order_release) > 1) {
            ::sem_post(&connection_.handover);
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

  private:
    Connection& connection_;
};

Connection* as_connection(PipeHandle pipe) {
    return is_open(pipe) ? static_cast<Connection*>(pipe) : nullptr;
}

// The socket VEXO_PIPE_DIR/NAME; false when the path does not fit.
bool socket_address(const char* name, sockaddr_un* address) {
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    const int length =
        std::snprintf(address->sun_path, sizeof address->sun_path, "%s/%s", kPipeDirectory, name);
    return length >= 0 && static_cast<size_t>(length) < sizeof address->sun_path;
}

// VEXO_PIPE_DIR/NAME for "\\.\pipe\NAME"; false (ENOENT, ENAMETOOLONG) when
// the name is outside the pipe namespace or the path does not fit.
bool endpoint_address(const char* pipe_name, sockaddr_un* address) {
    const size_t prefix = sizeof kPipeNamespace - 1;
    if (std::strncmp(pipe_name, kPipeNamespace, prefix) != 0) return fail(ENOENT);
    return socket_address(pipe_name + prefix, address) ? true : fail(ENAMETOOLONG);
}

// A non-blocking connect, so that a full accept queue shows as EAGAIN
// instead of blocking. Returns the blocking descriptor, or -1 with errno.
int connect_endpoint(const sockaddr_un& address) {
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    int result;
    do {
        result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    } while (result != 0 && errno == EINTR);
    if (result != 0 || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// A wait that found a free instance keeps the connection it made, so that
// the open that follows on this thread gets that instance.
thread_local int t_claimed_fd = -1;
thread_local sockaddr_un t_claimed_address;

PipeHandle open_pipe(const char* pipe_name) {
    sockaddr_un address;
    if (!endpoint_address(pipe_name, &address)) return invalid_pipe_handle();
    int fd = -1;
    if (t_claimed_fd >= 0 && std::memcmp(&t_claimed_address, &address, sizeof address) == 0) {
        fd = t_claimed_fd;
    } else {
        if (t_claimed_fd >= 0) ::close(t_claimed_fd);
        fd = connect_endpoint(address);
    }
    t_claimed_fd = -1;
    if (fd < 0) {
        fail(errno == EAGAIN ? static_cast<int>(kErrorPipeBusy) : errno);
        return invalid_pipe_handle();
    }
    auto* connection = new (std::nothrow) Connection{fd, {0}, {}};
    if (connection == nullptr || ::sem_init(&connection->handover, 0, 0) != 0) {
        delete connection;
        ::close(fd);
        fail(ENOMEM);
        return invalid_pipe_handle();
    }
    return connection;
}

bool wait_pipe(const char* pipe_name, uint32_t timeout_ms) {
    sockaddr_un address;
    if (!endpoint_address(pipe_name, &address)) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        const int fd = connect_endpoint(address);
        if (fd >= 0) {
            if (t_claimed_fd >= 0) ::close(t_claimed_fd);
            t_claimed_fd = fd;
            t_claimed_address = address;
            return true;
        }
        if (errno != EAGAIN) return fail(errno);
        if (std::chrono::steady_clock::now() >= deadline) return fail(ETIMEDOUT);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool set_message_mode(PipeHandle pipe) {
    Connection* connection = as_connection(pipe);
    if (connection == nullptr) return fail(EBADF);
    int type = 0;
    socklen_t length = sizeof type;
    if (::getsockopt(connection->fd, SOL_SOCKET, SO_TYPE, &type, &length) != 0) return fail(errno);
    return type == SOCK_SEQPACKET ? true : fail(EPROTOTYPE);
}

bool transact(PipeHandle pipe, const void* request, uint32_t request_length, void* response,
              uint32_t capacity, uint32_t* bytes_read) {
    Connection* connection = as_connection(pipe);
    if (connection == nullptr) return fail(EBADF);
    const Transaction hold(*connection);

    ssize_t sent;
    do {
        sent = ::send(connection->fd, request, request_length, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    if (sent < 0) return fail(errno);

    // MSG_TRUNC: the length of the whole packet, also of one longer than the buffer.
    ssize_t received;
    do {
        received = ::recv(connection->fd, response, capacity, MSG_TRUNC);
    } while (received < 0 && errno == EINTR);
    if (received < 0) return fail(errno);
    if (received == 0) return fail(EPIPE);  // the agent closed the connection
    if (static_cast<size_t>(received) > capacity) return fail(EMSGSIZE);
    *bytes_read = static_cast<uint32_t>(received);
    return true;
}

void close_pipe(PipeHandle pipe) {
    Connection* connection = as_connection(pipe);
    if (connection == nullptr) return;
    ::close(connection->fd);
    ::sem_destroy(&connection->handover);
    delete connection;
}

uint32_t last_error() {
    return t_last_error;
}

void debug_output(const char* text) {
    sockaddr_un address;
    if (!socket_address(kDebugOutputName, &address)) return;
    const int saved_errno = errno;
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd >= 0) {
        ::sendto(fd, text, std::strlen(text), MSG_DONTWAIT | MSG_NOSIGNAL,
                 reinterpret_cast<const sockaddr*>(&address), sizeof address);
        ::close(fd);
    }
    errno = saved_errno;
}

}  // namespace

const Platform kNativePlatform = {open_pipe,  wait_pipe,  set_message_mode, transact,
                                  close_pipe, last_error, debug_output};

}  // namespace Vexo::detail
