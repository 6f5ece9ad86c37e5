// A test with the library in its initial state, a trace monitor bound and,
// on request, a fake agent on the endpoint. The library's state is reset
// after each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <vexo/AgentConnect.h>

#include "agent_link/trace.h"
#include "config_interface/internals.h"
#include "platform/platform.h"
#include "tests/support/fake_agent.h"
#include "tests/support/platform_errors.h"
#include "tests/support/trace_monitor.h"

namespace vexo_test {

using Vexo::AgentConnect;
using Internals = Vexo::detail::AgentConnectInternals;
using Messages = std::vector<std::string>;
// The trace of every connect (the trace tests hold it to the system's text).
using Vexo::detail::messages::kConnectRequest;

inline void reset_library() {
    Vexo::detail::use_platform(nullptr);
    AgentConnect::vexoSetExchangeTimeout(0);
    void* pipe = Internals::pipe();
    if (Vexo::detail::is_open(pipe)) Vexo::detail::kNativePlatform.close_pipe(pipe);
    Internals::set_pipe(nullptr);
    Internals::set_clients(0);
}

inline std::string transact_failed(int32_t error) {
    return "TransactNamedPipe failed, error = " + std::to_string(error) + ".";
}

class LibraryTest : public ::testing::Test {
  protected:
    void SetUp() override { reset_library(); }
    void TearDown() override { reset_library(); }

    FakeAgent& start_agent(int instances = 1) {
        agent_.reset();  // the old agent's endpoint goes before the new one binds
        agent_ = std::make_unique<FakeAgent>(instances);
        return *agent_;
    }
    FakeAgent& agent() { return *agent_; }
    // The agent goes as a process that ends: its endpoint and its connections.
    void stop_agent() { agent_.reset(); }

    // Connects to a freshly started agent and forgets the connect's trace.
    FakeAgent& connected_agent() {
        FakeAgent& started = start_agent();
        EXPECT_EQ(AgentConnect::vexoConnect(), 0u);
        trace_.take();
        return started;
    }

    Messages traces() { return trace_.take(); }

  private:
    TraceMonitor trace_;
    std::unique_ptr<FakeAgent> agent_;
};

}  // namespace vexo_test
