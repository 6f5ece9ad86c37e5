// An agent that stalls on a request until the test lets its answer go, so
// that a client's time limit always runs out first, however loaded the
// machine: no timer races the limit.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include "tests/support/fake_agent.h"

namespace vexo_test {

// The limit that cuts the exchanges of a held answer.
constexpr uint32_t kLimitMs = 100;
// A limit that an agent answering at once meets however loaded the machine:
// the exchanges that must be answered run within it.
constexpr uint32_t kPatientLimitMs = 60000;

class HeldAnswer {
  public:
    // How long the agent holds the answer when the test never lets it go: a
    // client that waits for it instead of giving up gets it then, and fails
    // its test rather than hanging it.
    static constexpr std::chrono::seconds kLongestHold{20};

    // The agent's next request that no script answers gets `answer`, once
    // let go; later ones get what `others` makes of them (by default the
    // default answer), also while the answer is held.
    HeldAnswer(FakeAgent& agent, Reply answer, Handler others = default_reply)
        : agent_(agent), held_(std::make_shared<Held>()) {
        agent_.on_request([held = held_, answer = std::move(answer),
                           others = std::move(others)](const Bytes& request) {
            std::unique_lock<std::mutex> lock(held->lock);
            if (held->arrived) {
                lock.unlock();
                return others(request);
            }
            held->arrived = true;
            held->changed.notify_all();
            held->changed.wait_for(lock, kLongestHold, [&] { return held->let_go; });
            return answer;
        });
    }
    ~HeldAnswer() {
        let_go();
        agent_.on_request(default_reply);
    }
    HeldAnswer(const HeldAnswer&) = delete;
    HeldAnswer& operator=(const HeldAnswer&) = delete;

    // Waits until the agent has the request; false when none came within
    // kLongestHold.
    bool await_request() {
        std::unique_lock<std::mutex> lock(held_->lock);
        return held_->changed.wait_for(lock, kLongestHold, [&] { return held_->arrived; });
    }

    // The agent answers now; it goes on serving as before.
    void let_go() {
        const std::lock_guard<std::mutex> lock(held_->lock);
        held_->let_go = true;
        held_->changed.notify_all();
    }

  private:
    // Shared with the agent's thread, which may hold it past the test.
    struct Held {
        std::mutex lock;
        std::condition_variable changed;
        bool arrived = false;
        bool let_go = false;
    };

    FakeAgent& agent_;
    std::shared_ptr<Held> held_;
};

}  // namespace vexo_test
