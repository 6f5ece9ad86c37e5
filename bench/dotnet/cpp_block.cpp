// The C++ side of the .NET benchmark: a block of scalar gets through the C++
// library, timed here so that the call into this library is not counted.
#include <chrono>

#include <vexo/AgentConnect.h>

#include "bench/canned_answers.h"

// Nanoseconds per call of `calls` calls of vexoGetDaytimeSleepDuration; -1
// when one of them did not return the agent's canned value.
extern "C" __attribute__((visibility("default"))) double vexo_bench_cpp_block(int calls) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    for (int i = 0; i < calls; ++i) {
        if (Vexo::AgentConnect::vexoGetDaytimeSleepDuration() != vexo_bench::kScalarValue)
            return -1;
    }
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / calls;
}
