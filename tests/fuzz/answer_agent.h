// An agent thread on the real endpoint that answers each request with the
// answer it was given last, byte for byte, and keeps the last request.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "support/posix_socket.h"
#include "tests/support/wire.h"

namespace vexo_fuzz {

using vexo_test::Bytes;

class AnswerAgent {
  public:
    AnswerAgent();  // listens before it returns
    ~AnswerAgent();
    AnswerAgent(const AnswerAgent&) = delete;
    AnswerAgent& operator=(const AnswerAgent&) = delete;

    void set_answer(Bytes answer);
    // The requests received since the last call (at most the last one is kept,
    // with the count of all).
    size_t take_requests(Bytes* last);

  private:
    void serve();

    vexo_support::BoundSocket listener_;
    int wake_[2] = {-1, -1};
    std::mutex lock_;
    Bytes answer_;
    Bytes last_request_;
    size_t requests_ = 0;
    std::thread thread_;
};

}  // namespace vexo_fuzz
