/*
 * A single thread accepts a client, receives one request per packet and sends back the stored
 * answer. The test's thread shares the answer, the last request and the count with it under one
 * mutex, and stops it through a pipe that is polled beside the socket.
 */
#include "tests/fuzz/answer_agent.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>

#include "platform/endpoint.h"
#include "support/posix_endpoint_path.h"

namespace vexo_fuzz {

AnswerAgent::AnswerAgent() {
    const std::string problem = vexo_support::listen_socket(
        vexo_support::endpoint_path(Vexo::detail::kConfigPipeName), SOCK_SEQPACKET, 4, listener_);
    if (!problem.empty()) throw std::runtime_error("agent cannot listen: " + problem);
    if (::pipe2(wake_, O_CLOEXEC) != 0) throw std::runtime_error("agent cannot make a pipe");
    // Started last, because serve() uses the listener and the wake pipe at once.
    thread_ = std::thread([this] { serve(); });
}

AnswerAgent::~AnswerAgent() {
    // Ends a poll that has no timeout; without this byte the join could wait forever.
    [[maybe_unused]] ssize_t ignored = ::write(wake_[1], "x", 1);
    thread_.join();
    ::close(wake_[0]);
    ::close(wake_[1]);
    vexo_support::remove_if_ours(listener_);
}

void AnswerAgent::set_answer(Bytes answer) {
    std::lock_guard<std::mutex> hold(lock_);
    answer_ = std::move(answer);
}

size_t AnswerAgent::take_requests(Bytes* last) {
    std::lock_guard<std::mutex> hold(lock_);
    *last = std::move(last_request_);
    // A moved-from vector has an unspecified value, so it is emptied explicitly.
    last_request_.clear();
    const size_t count = requests_;
    requests_ = 0;
    return count;
}

// One connection at a time, until woken to stop.
void AnswerAgent::serve() {
    Bytes request(1 << 16);
    int connection = -1;
    for (;;) {
        // While a client is connected the listener is not polled, so a further client waits in the
        // backlog.
        pollfd ready[2] = {{wake_[0], POLLIN, 0},
                           {connection >= 0 ? connection : listener_.fd.get(), POLLIN, 0}};
        // After EINTR both revents are still 0 as initialised, and the loop polls again.
        if (::poll(ready, 2, -1) < 0 && errno != EINTR) break;
        if (ready[0].revents != 0) break;
        if (ready[1].revents == 0) continue;
        if (connection < 0) {
            connection = ::accept4(listener_.fd.get(), nullptr, nullptr, SOCK_CLOEXEC);
            continue;
        }
        const ssize_t received = ::recv(connection, request.data(), request.size(), 0);
        if (received <= 0) {
            ::close(connection);
            connection = -1;
            continue;
        }
        Bytes answer;
        {
            std::lock_guard<std::mutex> hold(lock_);
            last_request_.assign(request.begin(), request.begin() + received);
            // Recorded before the answer is sent, so a caller that has its answer finds the
            // request counted.
            ++requests_;
            answer = answer_;
        }
        ::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
    }
    if (connection >= 0) ::close(connection);
}

}  // namespace vexo_fuzz
