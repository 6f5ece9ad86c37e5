// The last disconnect while other threads wait in exchanges on the handle:
// every such exchange fails at once with the failed-transaction trace, no
// freed state is touched, and the next connect works as after any disconnect.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/library_fixture.h"
#include "tests/support/operation_probes.h"

namespace vexo_test {
namespace {

using std::chrono::seconds;

// Long enough for a slow sanitizer run; reached only when an exchange hangs.
constexpr seconds kPatience{30};

// The agent's handler holds every request until released, so that the
// exchange that sent it waits inside its transaction.
class HeldAnswers {
  public:
    Handler handler() {
        return [this](const Bytes& request) {
            std::unique_lock<std::mutex> hold(lock_);
            ++held_;
            changed_.notify_all();
            changed_.wait(hold, [this] { return released_; });
            return default_reply(request);
        };
    }
    bool wait_until_held(int requests) {
        std::unique_lock<std::mutex> hold(lock_);
        return changed_.wait_for(hold, kPatience, [&] { return held_ >= requests; });
    }
    void release() {
        std::lock_guard<std::mutex> hold(lock_);
        released_ = true;
        changed_.notify_all();
    }

  private:
    std::mutex lock_;
    std::condition_variable changed_;
    int held_ = 0;
    bool released_ = false;
};

// The first operation of a family of the operation oracle; each call checks
// its result and output against what the exchange should yield.
const Probe& operation_of(Family family) {
    return *probes_of(family).front();
}

const Expected kFailed = Expected::failure(Vexo::VEXO_CONFIG_STATUS_FAILED);

// Threads that each run one operation and report when it has returned,
// with what disagreed with `expected` (empty when nothing did). The held
// answers are released at the latest when the threads are joined.
class Exchanges {
  public:
    Exchanges(HeldAnswers& held, int threads, const Probe& operation, const Expected& expected)
        : held_(held), results_(static_cast<size_t>(threads)) {
        for (size_t t = 0; t < results_.size(); ++t) {
            threads_.emplace_back([this, t, &operation, expected] {
                std::string result = operation.check(expected);
                std::lock_guard<std::mutex> hold(lock_);
                results_[t] = std::move(result);
                ++done_;
                changed_.notify_all();
            });
        }
    }
    ~Exchanges() { join(); }
    Exchanges(const Exchanges&) = delete;
    Exchanges& operator=(const Exchanges&) = delete;

    bool wait_until_done() {
        std::unique_lock<std::mutex> hold(lock_);
        return changed_.wait_for(hold, kPatience, [this] { return done_ == results_.size(); });
    }
    void join() {
        held_.release();
        for (std::thread& thread : threads_) {
            if (thread.joinable()) thread.join();
        }
    }
    std::vector<std::string> results() {
        std::lock_guard<std::mutex> hold(lock_);
        return results_;
    }

  private:
    HeldAnswers& held_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<std::string> results_;
    size_t done_ = 0;
    std::vector<std::thread> threads_;
};

class DisconnectDuringExchange : public LibraryTest {
  protected:
    // Connects again and exchanges on the new connection.
    void expect_a_working_connection(const Probe& operation) {
        EXPECT_EQ(AgentConnect::vexoConnect(), 0u);
        EXPECT_EQ(operation.check(default_answer(operation)), "");
        EXPECT_EQ(agent().connections(), 2);
        EXPECT_EQ(AgentConnect::vexoDisconnect(), 0u);
    }
};

class EveryExchangePath : public DisconnectDuringExchange,
                          public ::testing::WithParamInterface<Family> {};

TEST_P(EveryExchangePath, FailsTheWaitingExchangeWhileTheAgentStillHoldsItsRequest) {
    const Probe& operation = operation_of(GetParam());
    FakeAgent& agent = connected_agent();
    HeldAnswers held;
    agent.on_request(held.handler());

    Exchanges exchange(held, 1, operation, kFailed);
    ASSERT_TRUE(held.wait_until_held(1));
    EXPECT_EQ(AgentConnect::vexoDisconnect(), 0u);
    const bool returned = exchange.wait_until_done();
    exchange.join();

    ASSERT_TRUE(returned) << "the exchange waited for the agent's answer";
    EXPECT_EQ(exchange.results(), std::vector<std::string>{""});
    EXPECT_EQ(traces(), (Messages{"No more client, so close the pipe.\n",
                                  transact_failed(kErrorCutByDisconnect)}));
    EXPECT_EQ(Internals::pipe(), nullptr);
    expect_a_working_connection(operation);
}

INSTANTIATE_TEST_SUITE_P(Operations, EveryExchangePath, ::testing::ValuesIn(kFamilies),
                         [](const auto& info) { return std::string(family_name(info.param)); });

// One exchange waits for the agent, the others for the handle it holds. A
// thread that reaches the handle only after the disconnect fails as without
// a connection.
TEST_F(DisconnectDuringExchange, FailsEveryExchangeWaitingOnTheHandle) {
    constexpr int kThreads = 4;
    const Probe& operation = operation_of(Family::ScalarGet);
    FakeAgent& agent = connected_agent();
    HeldAnswers held;
    agent.on_request(held.handler());

    Exchanges exchanges(held, kThreads, operation, kFailed);
    ASSERT_TRUE(held.wait_until_held(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // let the others queue up
    EXPECT_EQ(AgentConnect::vexoDisconnect(), 0u);
    const bool returned = exchanges.wait_until_done();
    exchanges.join();

    ASSERT_TRUE(returned) << "an exchange waited for the agent's answer";
    EXPECT_EQ(exchanges.results(), std::vector<std::string>(kThreads, ""));
    Messages messages = traces();
    ASSERT_EQ(messages.size(), size_t{kThreads} + 1);
    EXPECT_EQ(messages[0], "No more client, so close the pipe.\n");
    EXPECT_EQ(
        std::count(messages.begin(), messages.end(), transact_failed(kErrorCutByDisconnect)) +
            std::count(messages.begin(), messages.end(), transact_failed(kErrorInvalidHandle)),
        kThreads);
    EXPECT_GE(std::count(messages.begin(), messages.end(), transact_failed(kErrorCutByDisconnect)),
              1);
    expect_a_working_connection(operation);
}

// A disconnect that leaves a client keeps the pipe, and the exchange its answer.
TEST_F(DisconnectDuringExchange, ThatIsNotTheLastLeavesTheExchangeRunning) {
    const Probe& operation = operation_of(Family::ScalarGet);
    FakeAgent& agent = connected_agent();
    ASSERT_EQ(AgentConnect::vexoConnect(), 0u);
    traces();
    HeldAnswers held;
    agent.on_request(held.handler());

    Exchanges exchange(held, 1, operation, default_answer(operation));
    ASSERT_TRUE(held.wait_until_held(1));
    EXPECT_EQ(AgentConnect::vexoDisconnect(), 0u);
    exchange.join();

    EXPECT_EQ(exchange.results(), std::vector<std::string>{""});
    EXPECT_EQ(traces(), Messages{"Still has 1 client(s), don't close the pipe.\n"});
    EXPECT_EQ(operation.check(default_answer(operation)), "");
    EXPECT_EQ(agent.connections(), 1);
}

}  // namespace
}  // namespace vexo_test
