// A scripted agent on the real endpoint. It records the exact bytes of every
// request and answers by script; one implementation per platform.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/wire.h"

namespace vexo_test {

struct Reply {
    enum class Kind {
        Send,      // send bytes as one message
        Close,     // close the connection without answering
        Oversize,  // send bytes, then expect the client to carry on
    };
    Kind kind = Kind::Send;
    Bytes bytes;
    // How long the agent waits before it answers; the agent serves its other
    // connections meanwhile.
    std::chrono::milliseconds delay{0};

    static Reply raw(Bytes bytes) { return {Kind::Send, std::move(bytes)}; }
    static Reply answer(int32_t item, uint32_t status, const Bytes& payload = {}) {
        return raw(response_bytes(item, status, payload));
    }
    static Reply ok(int32_t item, const Bytes& payload = {}) { return answer(item, 0, payload); }
    static Reply close() { return {Kind::Close, {}}; }
    // The same answer, sent after a wait.
    Reply after(std::chrono::milliseconds wait) const {
        Reply late = *this;
        late.delay = wait;
        return late;
    }
};

using Handler = std::function<Reply(const Bytes& request)>;

// The answer for any request when no script is given: OK for the item asked,
// with a zero payload of the size the item expects.
Reply default_reply(const Bytes& request);

// The agent's script and its record of requests, shared by the serving
// threads of either platform's agent.
class ReplyScript {
  public:
    // Records the request and picks its answer: the next scripted one, else
    // the handler's, which runs outside the script's lock.
    Reply answer(const Bytes& request);
    void add(std::vector<Reply> replies);
    void set_handler(Handler handler);
    std::vector<Bytes> requests() const;

  private:
    mutable std::mutex lock_;
    std::deque<Reply> scripted_;
    Handler handler_ = default_reply;
    std::vector<Bytes> requests_;
};

class FakeAgent {
  public:
    // Serves the endpoint with the given number of instances (clients that
    // may be connected at once).
    explicit FakeAgent(int instances = 1);
    ~FakeAgent();
    FakeAgent(const FakeAgent&) = delete;
    FakeAgent& operator=(const FakeAgent&) = delete;

    // Answers in order, one per request; when none is left, the handler.
    void script(std::vector<Reply> replies);
    void on_request(Handler handler);

    // Every request received so far, in order.
    std::vector<Bytes> requests() const;
    // Connections accepted so far.
    int connections() const;

    // Makes every instance busy until end_busy() (or the agent's end): a
    // client's open fails as busy until then.
    void hold_busy();
    // Lets the instances that hold_busy() took go: they take clients again
    // as soon as the agent has taken them back.
    void end_busy();

    // Waits until an instance waits for a client, one whose client has gone
    // included; false when none did within the patience.
    bool await_free_instance(std::chrono::milliseconds patience = std::chrono::seconds(30)) const;

    // The pipe's name as a client opens it.
    static std::string pipe_name();

    struct Impl;

  private:
    ReplyScript replies_;  // outlives impl_, whose threads use it
    std::unique_ptr<Impl> impl_;
};

}  // namespace vexo_test
