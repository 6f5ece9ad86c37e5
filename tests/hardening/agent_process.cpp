#include "tests/hardening/agent_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "config_interface/catalogue.h"
#include "platform/endpoint.h"
#include "support/posix_endpoint_path.h"
#include "tests/support/wire.h"

namespace vexo_test {
namespace {

uint32_t le32_at(const uint8_t* bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// OK for the item asked with a zero payload of the size it expects: a
// 20-byte record, or the 12-byte header and the payload.
size_t default_answer(const uint8_t* request, ssize_t length, uint8_t* answer) {
    // A request too short to hold these fields counts as a put of item 0, which gets the plain
    // 20-byte answer.
    int32_t item = length >= 4 ? static_cast<int32_t>(le32_at(request)) : 0;
    const uint32_t direction = length >= 8 ? le32_at(request + 4) : 1;
    int32_t payload = 0;
    // The range check guards the table lookup, since the item comes straight from the message.
    if (direction == 0 && item >= 0 && item < VEXO_CONFIG_ID_COUNT) {
        payload = Vexo::detail::kCatalogue[static_cast<size_t>(item)].get_response;
    }
    const size_t size = message_size(static_cast<size_t>(payload));
    std::memset(answer, 0, size);
    std::memcpy(answer, &item, 4);
    return size;
}

[[noreturn]] void serve(AgentProcess::Behaviour behaviour, int listen_fd, int report_fd) {
    using Behaviour = AgentProcess::Behaviour;
    static uint8_t request[1 << 16];
    static uint8_t answer[1 << 16];
    for (;;) {
        const int fd = ::accept(listen_fd, nullptr, nullptr);
        if (fd < 0) {
            if (errno == EINTR) continue;
            ::_exit(1);
        }
        if (behaviour == Behaviour::CloseAtOnce) {
            ::close(fd);
            ::_exit(0);
        }
        for (;;) {
            const ssize_t received = ::recv(fd, request, sizeof request, 0);
            if (received <= 0) break;
            if (behaviour == Behaviour::DieAfterRequest) ::kill(::getpid(), SIGKILL);
            if (behaviour == Behaviour::HangAfterRequest) {
                [[maybe_unused]] ssize_t ignored = ::write(report_fd, "r", 1);
                for (;;) ::pause();
            }
            const size_t size = default_answer(request, received, answer);
            if (::send(fd, answer, size, MSG_NOSIGNAL) < 0) break;
        }
        ::close(fd);
    }
}

}  // namespace

AgentProcess::AgentProcess(Behaviour behaviour) {
    const std::string problem = vexo_support::listen_socket(
        vexo_support::endpoint_path(Vexo::detail::kConfigPipeName), SOCK_SEQPACKET, 16, endpoint_);
    if (!problem.empty()) throw std::runtime_error("agent cannot listen: " + problem);
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) throw std::runtime_error("agent cannot make a pipe");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("agent cannot fork");
    if (pid_ == 0) {
        ::close(report[0]);
        // This call never returns, so the child cannot go on to run the parent's test code.
        serve(behaviour, endpoint_.fd.get(), report[1]);
    }
    // If the parent kept its copy, the socket would go on listening after the child's death and
    // connects would queue unanswered.
    endpoint_.fd = vexo_support::Descriptor();  // the child's now
    ::close(report[1]);
    report_fd_ = report[0];
}

AgentProcess::~AgentProcess() {
    if (!reaped_) {
        kill();
        wait();
    }
    ::close(report_fd_);
    vexo_support::remove_if_ours(endpoint_);
}

void AgentProcess::wait_for_request() {
    char byte;
    // The read also ends with 0 if the child dies without reporting, because the parent has closed
    // its own write end.
    while (::read(report_fd_, &byte, 1) < 0 && errno == EINTR) {
    }
}

void AgentProcess::kill() {
    // Once reaped, the process id may belong to another process, so no signal is sent.
    if (!reaped_) ::kill(pid_, SIGKILL);
}

int AgentProcess::wait() {
    if (!reaped_) {
        while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
        }
        reaped_ = true;
    }
    return status_;
}

}  // namespace vexo_test
