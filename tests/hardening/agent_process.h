// An agent in a process of its own on the real endpoint, forked from the test.
// The endpoint listens before the constructor returns, so a connect made
// after it is queued for the agent. The child uses system calls only.
#pragma once

#include <sys/types.h>

#include "support/posix_socket.h"

namespace vexo_test {

class AgentProcess {
  public:
    enum class Behaviour {
        Answer,            // answers every request OK with a zero payload of the size the item
                           // expects, one connection after another
        DieAfterRequest,   // reads one request, then kills itself with SIGKILL
        HangAfterRequest,  // reads one request, reports it and waits to be killed
        CloseAtOnce,       // accepts one connection, closes it unread and exits
    };

    explicit AgentProcess(Behaviour behaviour);
    ~AgentProcess();  // kills the child if it still runs and reaps it
    AgentProcess(const AgentProcess&) = delete;
    AgentProcess& operator=(const AgentProcess&) = delete;

    // HangAfterRequest: blocks until the child holds the request.
    void wait_for_request();
    void kill();
    // Reaps the child; its status as waitpid reports it.
    int wait();

  private:
    vexo_support::BoundSocket endpoint_;  // served by the child
    pid_t pid_ = -1;
    int report_fd_ = -1;
    bool reaped_ = false;
    int status_ = 0;
};

}  // namespace vexo_test
