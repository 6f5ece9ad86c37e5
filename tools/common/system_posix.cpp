/*
 * Turns SIGINT and SIGTERM into a readable pipe end that an event loop can wait on. The pipe and
 * the saved handlers are globals because a signal handler receives no object.
 */
#include "tools/common/system_posix.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace vexo_tools::posix {

namespace {

int g_stop_pipe[2] = {-1, -1};
struct sigaction g_old_int {};
struct sigaction g_old_term {};

extern "C" void on_stop_signal(int) {
    const int saved = errno;
    // The pipe is non-blocking, so when it is full the write fails instead of hanging the handler;
    // it is readable by then anyway.
    [[maybe_unused]] const ssize_t ignored = ::write(g_stop_pipe[1], "x", 1);
    errno = saved;
}

}  // namespace

StopSignals::StopSignals() {
    if (::pipe2(g_stop_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, &g_old_int);
    ::sigaction(SIGTERM, &action, &g_old_term);
    ok_ = true;
}

StopSignals::~StopSignals() {
    if (!ok_) return;
    ::sigaction(SIGINT, &g_old_int, nullptr);
    ::sigaction(SIGTERM, &g_old_term, nullptr);
    ::close(g_stop_pipe[0]);
    ::close(g_stop_pipe[1]);
    g_stop_pipe[0] = g_stop_pipe[1] = -1;
}

int StopSignals::fd() const {
    return g_stop_pipe[0];
}

}  // namespace vexo_tools::posix
