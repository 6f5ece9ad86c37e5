// vexoctl on POSIX: the agent's endpoint is the SOCK_SEQPACKET socket
// DIR/vexoConfigPipe, the debug-output channel the SOCK_DGRAM socket
// DIR/vexoDebugOutput, which the trace binds; DIR is the endpoint directory
// in force (VEXO_PIPE_DIR in the environment, else the build's). The trace
// asks for the sender's credentials on each datagram (SO_PASSCRED), which
// carry its process id.
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include "platform/agent_account_posix.h"
#include "platform/endpoint.h"
#include "tools/common/system_posix.h"
#include "tools/vexoctl/platform.h"

namespace vexoctl {

using vexo_tools::posix::Descriptor;

namespace {

std::string endpoint_path() {
    return vexo_tools::posix::endpoint_path(Vexo::detail::kConfigPipeName);
}
// The library's error for a pipe whose every instance stayed busy.
constexpr uint32_t kErrorPipeBusy = 231;

std::string trace_path() {
    return vexo_tools::posix::endpoint_path(Vexo::detail::kDebugOutputName);
}

volatile std::sig_atomic_t g_interrupt = 0;
struct sigaction g_old_int {};
struct sigaction g_old_term {};
struct sigaction g_old_hup {};

extern "C" void on_interrupt(int signal_number) {
    // The first signal wins: SIGINT followed by SIGTERM still gives exit status 130.
    if (g_interrupt == 0) g_interrupt = signal_number;
}

// Removes the trace's socket file however the watch ends.
struct RemoveWhenDone {
    // A reference, so the guard must be declared after the socket it names; it then runs while
    // that socket still exists.
    const vexo_tools::posix::BoundSocket& bound;
    ~RemoveWhenDone() { vexo_tools::posix::remove_if_ours(bound); }
};

}  // namespace

void prepare_process() {
    ::signal(SIGPIPE, SIG_IGN);
}

std::string endpoint_name() {
    return endpoint_path();
}

std::string trace_channel_name() {
    return trace_path();
}

ConnectProblem connect_problem(uint32_t error) {
    const std::string endpoint = endpoint_path();
    switch (error) {
        case ENOENT:
        case ENOTDIR: {
            // Words from a look at the directory; the reason is the connect's.
            const std::string directory_path = vexo_tools::posix::pipe_directory();
            struct stat directory {};
            return {"absent",
                    "no agent: nothing serves " + endpoint +
                        (::stat(directory_path.c_str(), &directory) == 0
                             ? " (no such file; no agent has created it)"
                             : " (no such file, nor its directory " + directory_path + ")")};
        }
        case ECONNREFUSED: {
            struct stat status {};
            const bool socket = ::lstat(endpoint.c_str(), &status) != 0 || S_ISSOCK(status.st_mode);
            return {"not_listening",
                    "not listening: nobody listens at " + endpoint +
                        (socket ? " (the socket file is left from an agent that stopped)"
                                : " (the file is not a socket)")};
        }
        case kErrorPipeBusy:
            return {"busy", "busy: every instance of " + endpoint +
                                " is busy or not answering (none came free within 2 s; an agent "
                                "that has stalled takes no connection)"};
        case EACCES:
        case EPERM:
            return {"access_denied", "access denied: this user may not connect to " + endpoint};
        case ETIMEDOUT:
            return {"timeout", "timed out: " + endpoint + " took no connection in time"};
        default:
            return {"failed", "failed: cannot connect to " + endpoint + ": " +
                                  vexo_tools::posix::failure("connect", static_cast<int>(error))};
    }
}

AccountsNamingNone accounts_naming_none() {
    AccountsNamingNone none{{}, "a user name nor a uid"};
    Vexo::detail::for_each_listed_account(::secure_getenv(Vexo::detail::kAgentAccountsVariable),
                                          [&](const char* entry) {
                                              uid_t uid = 0;
                                              if (!Vexo::detail::listed_uid(entry, &uid))
                                                  none.entries.emplace_back(entry);
                                          });
    return none;
}

std::string manual_page() {
    return "man vexoctl";
}

std::string watch_trace(const std::function<void()>& ready,
                        const std::function<void(const TraceMessage& message)>& print) {
    vexo_tools::posix::BoundSocket channel;
    if (std::string problem = vexo_tools::posix::bind_socket(trace_path(), SOCK_DGRAM, channel);
        !problem.empty()) {
        return problem;
    }
    const RemoveWhenDone remove{channel};
    const int on = 1;
    if (::setsockopt(channel.fd.get(), SOL_SOCKET, SO_PASSCRED, &on, sizeof on) != 0) {
        return vexo_tools::posix::failure("SO_PASSCRED", errno);
    }
    const vexo_tools::posix::StopSignals stop;
    if (!stop.ok()) return vexo_tools::posix::failure("pipe", errno);
    if (ready) ready();
    std::vector<char> buffer(64 * 1024);
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))];
    for (;;) {
        pollfd polled[2] = {{stop.fd(), POLLIN, 0}, {channel.fd.get(), POLLIN, 0}};
        if (::poll(polled, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return vexo_tools::posix::failure("poll", errno);
        }
        if (polled[0].revents != 0) return {};
        iovec part{buffer.data(), buffer.size()};
        msghdr message{};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        const ssize_t received = ::recvmsg(channel.fd.get(), &message, MSG_DONTWAIT);
        if (received < 0) continue;
        TraceMessage trace{std::string_view(buffer.data(), static_cast<size_t>(received)), {}};
        for (cmsghdr* header = CMSG_FIRSTHDR(&message); header != nullptr;
             header = CMSG_NXTHDR(&message, header)) {
            if (header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_CREDENTIALS) {
                ucred credentials;
                std::memcpy(&credentials, CMSG_DATA(header), sizeof credentials);
                trace.process_id = static_cast<uint32_t>(credentials.pid);
            }
        }
        print(trace);
    }
}

InterruptWatch::InterruptWatch() {
    g_interrupt = 0;
    struct sigaction action {};
    action.sa_handler = on_interrupt;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, &g_old_int);
    ::sigaction(SIGTERM, &action, &g_old_term);
    // A closed terminal or session (SIGHUP) ends an import as SIGTERM does.
    ::sigaction(SIGHUP, &action, &g_old_hup);
}

InterruptWatch::~InterruptWatch() {
    ::sigaction(SIGINT, &g_old_int, nullptr);
    ::sigaction(SIGTERM, &g_old_term, nullptr);
    ::sigaction(SIGHUP, &g_old_hup, nullptr);
}

int InterruptWatch::exit_status() const {
    // The shell's convention of 128 plus the signal number: 2 gives 130 and 15 gives 143.
    return g_interrupt == 0 ? 0 : 128 + g_interrupt;
}

}  // namespace vexoctl
