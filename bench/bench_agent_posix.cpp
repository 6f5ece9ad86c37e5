// A minimal agent for the benchmarks on POSIX: serves the endpoint and
// answers every request at once with its canned answer (agent_answers.h).
// Readiness: the endpoint appears (by rename) only once it is listening.
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "bench/agent_answers.h"
#include "bench/endpoint.h"

namespace {

using namespace vexo_bench;

int fail(const char* what) {
    std::perror(what);
    return 1;
}

}  // namespace

int main() {
    const Answers answers = make_answers();
    ::mkdir(VEXO_PIPE_DIR, 0755);
    const sockaddr_un endpoint = endpoint_address();
    const sockaddr_un staging = endpoint_address(".starting");
    ::unlink(staging.sun_path);

    const int listener = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener < 0) return fail("socket");
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&staging), sizeof staging) != 0) {
        return fail("bind");
    }
    if (::listen(listener, SOMAXCONN) != 0) return fail("listen");
    if (::rename(staging.sun_path, endpoint.sun_path) != 0) return fail("rename");

    const int poller = ::epoll_create1(EPOLL_CLOEXEC);
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = listener;
    if (poller < 0 || ::epoll_ctl(poller, EPOLL_CTL_ADD, listener, &event) != 0) {
        return fail("epoll");
    }

    static unsigned char request[64 * 1024];
    epoll_event ready[64];
    for (;;) {
        const int count = ::epoll_wait(poller, ready, 64, -1);
        if (count < 0 && errno != EINTR) return fail("epoll_wait");
        for (int i = 0; i < count; ++i) {
            const int fd = ready[i].data.fd;
            if (fd == listener) {
                int client;
                while ((client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0) {
                    epoll_event client_event{};
                    client_event.events = EPOLLIN;
                    client_event.data.fd = client;
                    if (::epoll_ctl(poller, EPOLL_CTL_ADD, client, &client_event) != 0) {
                        ::close(client);
                    }
                }
                continue;
            }
            const ssize_t length = ::recv(fd, request, sizeof request, 0);
            if (length <= 0) {
                ::close(fd);  // also leaves the epoll set
                continue;
            }
            const Answer& answer = answer_for(answers, request, static_cast<size_t>(length));
            ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
        }
    }
}
