// Reads the library's messages from the debugger output channel, as a
// debug-output viewer does; one implementation per platform.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace vexo_test {

class TraceMonitor {
  public:
    TraceMonitor();
    ~TraceMonitor();
    TraceMonitor(const TraceMonitor&) = delete;
    TraceMonitor& operator=(const TraceMonitor&) = delete;

    // The messages received since the last call, in order, exactly as sent.
    std::vector<std::string> take();

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace vexo_test
