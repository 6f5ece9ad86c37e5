// The pipe client on POSIX: the pipe "\\.\pipe\NAME" is the Unix-domain
// SOCK_SEQPACKET socket DIR/NAME, one packet per message. The debugger output
// channel is the SOCK_DGRAM socket DIR/vexoDebugOutput. DIR is the endpoint
// directory (platform/endpoint.h), read anew by each open of the pipe.
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <semaphore.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>

#include "platform/agent_account_posix.h"
#include "platform/endpoint.h"
#include "platform/platform.h"

namespace Vexo::detail {

const uint32_t kErrorTimedOut = ETIMEDOUT;
const uint32_t kErrorAccessDenied = EACCES;

namespace {

thread_local uint32_t t_last_error = 0;

bool fail(int error) {
    t_last_error = static_cast<uint32_t>(error);
    return false;
}

// The slot of one connection. Slots are never freed: a closed connection's
// slot goes back to a free list for a later open. So a handle that a thread
// read before the last disconnect still points at a slot, never at freed
// memory; once its slot serves a later open it is that open's handle, as a
// reused handle value is on Windows, and never reaches anything but the
// library's own connection.
//
// `state` holds kOpen while a connection is in the slot, kClosed from the
// start of its close until its last transaction has left, and kTransaction
// for each thread in or waiting for a transaction. The first thread in holds
// the connection for its send and its receive, so that a transaction is
// atomic with respect to other threads on the same handle, as synchronous
// I/O on a pipe handle is; a thread that finds the connection in use sleeps
// on the semaphore until the holder hands it over. Uncontended, taking and
// leaving it is one atomic add each.
//
// A connection whose socket may still receive an answer that no transaction
// waits for any more (a transaction on it ran out of time), whose agent has
// broken it (gone, or restarted), or that this process shares with another
// (it is a child forked since the open), is stale: the next transaction
// first puts a socket of its own to the same endpoint in its place, under the
// same descriptor number. A socket shared with the parent is never shut down:
// that would end the parent's connection too.
struct Connection {
    std::atomic<uint32_t> state{0};
    int fd = -1;
    sem_t handover;                   // posted once per waiting thread
    std::atomic<bool> shared{false};  // the socket is the parent's too
    // Read and written by the thread that holds the connection:
    bool stale = false;
    uint64_t socket_limit = 0;  // the socket's time-outs in milliseconds, 0 for none
    sockaddr_un address{};
    Connection* next_free = nullptr;
    Connection* next_slot = nullptr;  // every slot ever made, for a forked child
};

constexpr uint32_t kOpen = 1;
constexpr uint32_t kClosed = 2;
constexpr uint32_t kTransaction = 4;

// A socket_limit that no limit equals: the time-outs are set anew.
constexpr uint64_t kUnknownLimit = ~uint64_t{0};

uint32_t transactions(uint32_t state) {
    return state / kTransaction;
}
bool usable(uint32_t state) {
    return (state & (kOpen | kClosed)) == kOpen;
}

// Guards the lists of slots. A spin lock, not a mutex, so that a child forked
// while another thread of the parent held it can take it anew.
class SlotsLock {
  public:
    SlotsLock() {
        while (g_held.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
    }
    ~SlotsLock() { g_held.clear(std::memory_order_release); }
    SlotsLock(const SlotsLock&) = delete;
    SlotsLock& operator=(const SlotsLock&) = delete;

    // In a forked child, whose other threads are gone.
    static void release_inherited() { g_held.clear(std::memory_order_relaxed); }

  private:
    static inline std::atomic_flag g_held = ATOMIC_FLAG_INIT;
};

Connection* g_free_slots = nullptr;
Connection* g_all_slots = nullptr;
std::atomic<int> g_open_connections{0};  // slots holding a socket

// In a child just forked, which has only the thread that forked: the
// transactions of the parent's other threads are not here and never leave,
// so each slot keeps only its connection, stale now, or is freed.
void forget_parents_threads() {
    SlotsLock::release_inherited();
    g_free_slots = nullptr;
    for (Connection* slot = g_all_slots; slot != nullptr; slot = slot->next_slot) {
        ::sem_init(&slot->handover, 0, 0);
        const uint32_t state = slot->state.load(std::memory_order_relaxed);
        if (usable(state)) {
            slot->state.store(kOpen, std::memory_order_relaxed);
            slot->stale = true;
            slot->shared.store(true, std::memory_order_relaxed);
            continue;
        }
        // Free, or closing on a thread that is not here: the close ends now.
        if (slot->fd >= 0) {
            ::close(slot->fd);
            g_open_connections.fetch_sub(1, std::memory_order_relaxed);
        }
        slot->fd = -1;
        slot->state.store(0, std::memory_order_relaxed);
        slot->next_free = g_free_slots;
        g_free_slots = slot;
    }
}

bool fork_handled() {
    static const bool registered = ::pthread_atfork(nullptr, nullptr, forget_parents_threads) == 0;
    return registered;
}

Connection* take_slot() {
    if (!fork_handled()) return nullptr;
    {
        const SlotsLock hold;
        if (Connection* slot = g_free_slots) {
            g_free_slots = slot->next_free;
            return slot;
        }
    }
    auto* slot = new (std::nothrow) Connection;
    if (slot != nullptr && ::sem_init(&slot->handover, 0, 0) != 0) {
        delete slot;
        return nullptr;
    }
    if (slot != nullptr) {
        const SlotsLock hold;
        slot->next_slot = g_all_slots;
        g_all_slots = slot;
    }
    return slot;
}

// Ends a closed connection once no transaction is left in it: its descriptor
// goes only now, so that the number is never reused under a running exchange.
// Whoever finds the slot closed and empty first does it.
void finish_close(Connection& connection) {
    uint32_t expected = kClosed;
    if (!connection.state.compare_exchange_strong(expected, 0, std::memory_order_acq_rel)) return;
    ::close(connection.fd);
    connection.fd = -1;
    g_open_connections.fetch_sub(1, std::memory_order_relaxed);
    const SlotsLock hold;
    connection.next_free = g_free_slots;
    g_free_slots = &connection;
}

class Transaction {
  public:
    explicit Transaction(Connection& connection) : connection_(connection) {
        const uint32_t before =
            connection_.state.fetch_add(kTransaction, std::memory_order_acquire);
        began_open_ = usable(before);
        if (transactions(before) == 0) return;
        while (::sem_wait(&connection_.handover) != 0 && errno == EINTR) {
        }
    }
    ~Transaction() {
        const uint32_t before =
            connection_.state.fetch_sub(kTransaction, std::memory_order_acq_rel);
        if (transactions(before) > 1) {
            ::sem_post(&connection_.handover);
        } else if (before == kClosed + kTransaction) {
            finish_close(connection_);
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // The connection was open when the transaction began.
    bool began_open() const { return began_open_; }
    // No close has begun since. Sequentially consistent, as is the close's
    // mark, so that a close either sees the socket no longer shared (and
    // shuts it down) or the transaction sees the close (and sends nothing).
    bool still_open() const { return usable(connection_.state.load(std::memory_order_seq_cst)); }

  private:
    Connection& connection_;
    bool began_open_;
};

Connection* as_connection(PipeHandle pipe) {
    return is_open(pipe) ? static_cast<Connection*>(pipe) : nullptr;
}

// An endpoint directory that an open has chosen. Each one is made once and
// never freed, so that a thread may read the one in force while another
// open chooses the next; a process that moves between a few directories
// keeps a few.
struct Directory {
    const Directory* next;
    bool too_long;  // no socket path in it fits
    char path[sizeof(sockaddr_un::sun_path)];
};

std::atomic<const Directory*> g_directory{nullptr};
const Directory* g_directories = nullptr;  // every one made, under SlotsLock

bool names(const Directory& directory, const char* path) {
    return directory.too_long ? std::strlen(path) >= sizeof directory.path
                              : std::strcmp(directory.path, path) == 0;
}

// Makes the directory in force now the one for the endpoint and the trace
// channel; null when it cannot be kept (no memory).
const Directory* choose_directory() {
    const char* wanted = pipe_directory();
    const Directory* current = g_directory.load(std::memory_order_acquire);
    if (current != nullptr && names(*current, wanted)) return current;
    const SlotsLock hold;
    const Directory* found = g_directories;
    while (found != nullptr && !names(*found, wanted)) found = found->next;
    if (found == nullptr) {
        // malloc, not operator new, which a program may replace to count or fail.
        auto* made = static_cast<Directory*>(std::malloc(sizeof(Directory)));
        if (made == nullptr) return nullptr;
        made->next = g_directories;
        made->too_long = std::strlen(wanted) >= sizeof made->path;
        std::snprintf(made->path, sizeof made->path, "%s", made->too_long ? "" : wanted);
        g_directories = made;
        found = made;
    }
    g_directory.store(found, std::memory_order_release);
    return found;
}

// The directory the latest open chose.
const Directory* opened_directory() {
    const Directory* current = g_directory.load(std::memory_order_acquire);
    return current != nullptr ? current : choose_directory();
}

// The trace channel's: the open connection's directory; with none open, the
// one in force now, so that a connect's messages go where it opens the pipe.
const Directory* trace_directory() {
    return g_open_connections.load(std::memory_order_relaxed) > 0 ? opened_directory()
                                                                  : choose_directory();
}

// The socket DIR/NAME; false when the path does not fit.
bool socket_address(const Directory& directory, const char* name, sockaddr_un* address) {
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    if (directory.too_long) return false;
    const int length =
        std::snprintf(address->sun_path, sizeof address->sun_path, "%s/%s", directory.path, name);
    return length >= 0 && static_cast<size_t>(length) < sizeof address->sun_path;
}

// DIR/NAME for "\\.\pipe\NAME"; false (ENOENT, ENAMETOOLONG, ENOMEM) when
// the name is outside the pipe namespace, the path does not fit or the
// directory cannot be kept.
bool endpoint_address(const Directory* directory, const char* pipe_name, sockaddr_un* address) {
    const size_t prefix = sizeof kPipeNamespace - 1;
    if (std::strncmp(pipe_name, kPipeNamespace, prefix) != 0) return fail(ENOENT);
    if (directory == nullptr) return fail(ENOMEM);
    return socket_address(*directory, pipe_name + prefix, address) ? true : fail(ENAMETOOLONG);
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
    if (!endpoint_address(choose_directory(), pipe_name, &address)) return invalid_pipe_handle();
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
    Connection* connection = take_slot();
    if (connection == nullptr) {
        ::close(fd);
        fail(ENOMEM);
        return invalid_pipe_handle();
    }
    g_open_connections.fetch_add(1, std::memory_order_relaxed);
    connection->fd = fd;
    connection->address = address;
    connection->stale = false;
    connection->shared.store(false, std::memory_order_relaxed);
    connection->socket_limit = 0;
    connection->state.fetch_or(kOpen, std::memory_order_release);
    return connection;
}

bool wait_pipe(const char* pipe_name, uint32_t timeout_ms) {
    sockaddr_un address;
    if (!endpoint_address(opened_directory(), pipe_name, &address)) return false;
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

// The agent's account from the socket's peer credentials. Only the connect
// that has just opened the pipe asks, before any exchange and with no close
// (which the callers serialise with it), so the connection needs no hold,
// and the transactions' hold stays inline in transact.
void check_agent(PipeHandle pipe, AgentAccount* account) {
    Connection* connection = as_connection(pipe);
    if (connection == nullptr || !usable(connection->state.load(std::memory_order_acquire))) {
        return;
    }
    judge_agent_socket(connection->fd, account);
}

bool set_message_mode(PipeHandle pipe) {
    Connection* connection = as_connection(pipe);
    if (connection == nullptr) return fail(EBADF);
    const Transaction hold(*connection);
    if (!hold.began_open()) return fail(EBADF);
    int type = 0;
    socklen_t length = sizeof type;
    if (::getsockopt(connection->fd, SOL_SOCKET, SO_TYPE, &type, &length) != 0) return fail(errno);
    return type == SOCK_SEQPACKET ? true : fail(EPROTOTYPE);
}

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The socket's wait for a time limit. The kernel runs the socket's time-outs
// on its timer wheel, which rounds a wait up by as much as an eighth of it
// and a tick: the socket waits for 3/4 of the limit, less 10 ms, which ends
// before the limit even so, and the rest is waited for on poll's
// high-resolution timer. At least 1 ms, as 0 means no time-out.
uint32_t socket_wait_within(uint32_t limit_ms) {
    const uint32_t wait = limit_ms - limit_ms / 4;
    return wait > 11 ? wait - 10 : 1;
}

// The socket's own time-outs for sending and receiving (SO_SNDTIMEO,
// SO_RCVTIMEO) for `wait_ms` (0 for none), the wait that a limit or the
// interrupt check asks. They are set only when that differs from what the
// socket has, so that exchanges within an unchanged limit make no call
// beyond their send and receive.
bool set_socket_timeouts(Connection& connection, uint32_t wait_ms, uint32_t socket_ms) {
    const timeval wait{static_cast<time_t>(socket_ms / 1000),
                       static_cast<suseconds_t>(socket_ms % 1000 * 1000)};
    if (::setsockopt(connection.fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait) != 0 ||
        ::setsockopt(connection.fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait) != 0) {
        connection.socket_limit = kUnknownLimit;
        return fail(errno);
    }
    connection.socket_limit = wait_ms;
    return true;
}

// Whether a wait that ended with `error` goes on: after a signal's
// interruption, and after a check interval without a limit (EAGAIN), unless
// the caller's interrupt check ends it (errno EINTR then).
bool wait_again(int error) {
    if (error != EINTR && error != EAGAIN) return false;
    const InterruptCheck check = own_interrupt_check();
    if (check != nullptr && check() != 0) {
        errno = EINTR;
        return false;
    }
    return true;
}

// One send of the request and one receive of the answer.
bool send_and_receive(int fd, const void* request, uint32_t request_length, void* response,
                      uint32_t capacity, uint32_t* bytes_read) {
    ssize_t sent;
    do {
        sent = ::send(fd, request, request_length, MSG_NOSIGNAL);
    } while (sent < 0 && wait_again(errno));
    if (sent < 0) return fail(errno);

    // MSG_TRUNC: the length of the whole packet, also of one longer than the buffer.
    ssize_t received;
    do {
        received = ::recv(fd, response, capacity, MSG_TRUNC);
    } while (received < 0 && wait_again(errno));
    if (received < 0) return fail(errno);
    if (received == 0) return fail(EPIPE);  // the agent closed the connection
    if (static_cast<size_t>(received) > capacity) return fail(EMSGSIZE);
    *bytes_read = static_cast<uint32_t>(received);
    return true;
}

// Waits until the socket is ready for `events` or the deadline has come, on
// poll's high-resolution timer, going on after a signal's interruption.
// False with ETIMEDOUT at the deadline, EINTR when the interrupt check ends
// the wait, or the error of the wait.
bool await_ready(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        const auto rest =
            std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now()).count();
        if (rest <= 0) return fail(ETIMEDOUT);
        const timespec wait{static_cast<time_t>(rest / 1000000000),
                            static_cast<long>(rest % 1000000000)};
        pollfd ready{fd, events, 0};
        const int result = ::ppoll(&ready, 1, &wait, nullptr);
        if (result > 0) return true;
        if (result < 0 && !wait_again(errno)) return fail(errno);
    }
}

// Whether a send or receive that failed with `error` goes on: after a
// signal's interruption (unless the interrupt check ends it, errno EINTR
// then) and after the socket's wait ran out, each time once the socket is
// ready within what is left of the limit.
bool ready_again(int fd, int error, short events, Clock::time_point deadline) {
    if (error == EINTR && !wait_again(EINTR)) return fail(EINTR);
    if (error != EINTR && error != EAGAIN) return fail(error);
    return await_ready(fd, events, deadline);
}

// The same within a time limit: both wait on the socket's time-outs, which
// end before the limit (socket_wait_within), and then on poll for the rest.
// The receive waits on the socket only when the send took at most 1/64 of
// the limit, so that a send that did not block costs no further call; after
// a longer send it waits on poll first.
bool send_and_receive_within(Connection& connection, uint32_t limit_ms, const void* request,
                             uint32_t request_length, void* response, uint32_t capacity,
                             uint32_t* bytes_read) {
    const int fd = connection.fd;
    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline = start + milliseconds(limit_ms);
    ssize_t sent;
    while ((sent = ::send(fd, request, request_length, MSG_NOSIGNAL)) < 0) {
        if (!ready_again(fd, errno, POLLOUT, deadline)) return false;
    }
    if (Clock::now() - start > milliseconds(limit_ms / 64) && !await_ready(fd, POLLIN, deadline)) {
        return false;
    }

    ssize_t received;
    while ((received = ::recv(fd, response, capacity, MSG_TRUNC)) < 0) {
        if (!ready_again(fd, errno, POLLIN, deadline)) return false;
    }
    if (received == 0) return fail(EPIPE);
    if (static_cast<size_t>(received) > capacity) return fail(EMSGSIZE);
    *bytes_read = static_cast<uint32_t>(received);
    return true;
}

// Puts a new socket to the connection's endpoint in place of the stale one,
// under the same number: a close on another thread may shut it down at any
// moment. The old socket goes, and with it any answer still coming for it.
// The new one is judged as the connect judges the first: to an agent whose
// account is not trusted nothing is sent (EACCES), and the stale socket stays.
bool replace_socket(Connection& connection) {
    const int fresh = connect_endpoint(connection.address);
    if (fresh < 0) return fail(errno == EAGAIN ? static_cast<int>(kErrorPipeBusy) : errno);
    AgentAccount account;
    judge_agent_socket(fresh, &account);
    if (!account.trusted) {
        ::close(fresh);
        return fail(EACCES);
    }
    const bool replaced = ::dup3(fresh, connection.fd, O_CLOEXEC) == connection.fd;
    const int error = errno;
    ::close(fresh);
    if (!replaced) return fail(error);
    connection.stale = false;
    connection.shared.store(false, std::memory_order_seq_cst);
    connection.socket_limit = 0;
    return true;
}

// Whether a transaction that failed with `error` leaves its connection
// stale: one cut by the time limit or the interrupt check, whose answer may
// still come, and one whose agent has broken the connection (its end closed,
// reset or gone), which no later transaction could use. The socket is shut
// down, so that a late answer finds no reader.
bool gives_up(uint32_t error) {
    return error == ETIMEDOUT || error == EINTR || error == EPIPE || error == ECONNRESET ||
           error == ENOTCONN;
}

// A close that begins while the transaction runs or waits for the handle
// cuts it: its shutdown wakes the receive, and the transaction fails. With a
// time limit given, a transaction without its answer in time fails with
// ETIMEDOUT, and the socket is shut down and left stale, so that the late
// answer is never read; so is one that the interrupt check ended (EINTR),
// and one whose agent broke the connection. Nothing is sent again: the next
// transaction opens the endpoint anew. Without a limit but with an interrupt
// check, the socket's time-outs are the check's interval.
bool transact(PipeHandle pipe, const void* request, uint32_t request_length, void* response,
              uint32_t capacity, uint32_t* bytes_read, uint32_t limit) {
    Connection* connection = as_connection(pipe);
    if (connection == nullptr) return fail(EBADF);
    const Transaction hold(*connection);
    if (!hold.began_open()) return fail(EBADF);
    // A closing connection is not replaced: the transaction fails as the
    // close's cut.
    if (connection->stale && (!hold.still_open() || !replace_socket(*connection))) {
        return hold.still_open() ? false : fail(ECANCELED);
    }
    const uint32_t socket_wait =
        limit != 0 || interrupt_check() == nullptr ? limit : kInterruptCheckMs;
    if (socket_wait != connection->socket_limit &&
        !set_socket_timeouts(*connection, socket_wait,
                             limit != 0 ? socket_wait_within(limit) : socket_wait)) {
        return hold.still_open() ? false : fail(ECANCELED);
    }
    if (limit == 0) {
        const bool answered =
            hold.still_open() && send_and_receive(connection->fd, request, request_length, response,
                                                  capacity, bytes_read);
        if (!answered && gives_up(t_last_error)) {
            ::shutdown(connection->fd, SHUT_RDWR);
            connection->stale = true;
        }
        return hold.still_open() ? answered : fail(ECANCELED);
    }
    const bool answered =
        hold.still_open() && send_and_receive_within(*connection, limit, request, request_length,
                                                     response, capacity, bytes_read);
    if (!answered && gives_up(t_last_error)) {
        ::shutdown(connection->fd, SHUT_RDWR);
        connection->stale = true;
    }
    if (!hold.still_open()) return fail(ECANCELED);
    return answered;
}

// Shuts the socket down when transactions run or wait on it, which wakes
// them, and closes it when the last of them has left. With none, the socket
// is only closed: a shutdown would also end the connection for a process
// that shares the socket (the parent of a forked child that disconnects).
// A socket still shared with the parent is never shut down: no transaction
// waits on it, as each puts a socket of its own in its place first and sends
// nothing once it sees the close.
void close_pipe(PipeHandle pipe) {
    Connection* connection = as_connection(pipe);
    if (connection == nullptr) return;
    uint32_t state = connection->state.load(std::memory_order_acquire);
    do {
        if (!usable(state)) return;  // closed already
    } while (!connection->state.compare_exchange_weak(state, state | kClosed,
                                                      std::memory_order_seq_cst));
    // A transaction that begins from now on finds the connection closed.
    if (transactions(state) > 0 && !connection->shared.load(std::memory_order_seq_cst)) {
        ::shutdown(connection->fd, SHUT_RDWR);
    }
    const uint32_t before = connection->state.fetch_sub(kOpen, std::memory_order_acq_rel);
    if (transactions(before) == 0) finish_close(*connection);
}

uint32_t last_error() {
    return t_last_error;
}

void debug_output(const char* text) {
    const int saved_errno = errno;
    const Directory* directory = trace_directory();
    sockaddr_un address;
    if (directory == nullptr || !socket_address(*directory, kDebugOutputName, &address)) {
        errno = saved_errno;
        return;
    }
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd >= 0) {
        ::sendto(fd, text, std::strlen(text), MSG_DONTWAIT | MSG_NOSIGNAL,
                 reinterpret_cast<const sockaddr*>(&address), sizeof address);
        ::close(fd);
    }
    errno = saved_errno;
}

}  // namespace

const Platform kNativePlatform = {open_pipe, wait_pipe,  check_agent, set_message_mode,
                                  transact,  close_pipe, last_error,  debug_output};

}  // namespace Vexo::detail
