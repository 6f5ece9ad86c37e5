// A minimal agent for the benchmarks on POSIX: serves the endpoint and
// answers every request at once with its canned answer (agent_answers.h),
// but for those it keeps unanswered (stalls).
// Readiness: the endpoint appears (by rename) only once it is listening.
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "bench/agent_answers.h"
#include "platform/endpoint.h"
#include "support/posix_endpoint_path.h"
#include "support/posix_socket.h"

namespace {

using namespace vexo_bench;

// perror reads errno, so call this before anything else can change it.
int fail(const char* what) {
    std::perror(what);
    return 1;
}

int fail(const std::string& problem) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return 1;
}

}  // namespace

int main() {
    const Answers answers = make_answers();
    const std::string endpoint = vexo_support::endpoint_path(Vexo::detail::kConfigPipeName);
    vexo_support::BoundSocket staging;
    if (const std::string problem = vexo_support::listen_socket(
            endpoint + ".starting", SOCK_SEQPACKET | SOCK_NONBLOCK, SOMAXCONN, staging);
        !problem.empty()) {
        return fail(problem);
    }
    if (::rename(staging.path.c_str(), endpoint.c_str()) != 0) return fail("rename");
    const int listener = staging.fd.get();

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
            if (stalls(request, static_cast<size_t>(length))) continue;
            const Answer& answer = answer_for(answers, request, static_cast<size_t>(length));
            ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
        }
    }
}
