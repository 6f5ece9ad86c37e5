// Per-call time of each library call against its raw twin, in one run
// against the same agent, with the heap allocations per library call (the
// test suite's hooks replace operator new in this program, counting).
//
// The machine's noise drifts over milliseconds, far more than the library
// costs, so the two are measured in alternating blocks: one iteration is a
// block of kBlock library calls and a block of kBlock raw calls (in turns
// first or second). Every pair of blocks gives a ratio; the figures are the
// medians over all pairs, so a preemption spoils one pair, not the result.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/cases.h"
#include "tests/support/allocation_hooks.h"

namespace {

using vexo_bench::Case;
using Clock = std::chrono::steady_clock;

constexpr int kBlock = 16;

double median(std::vector<double>& values) {
    if (values.empty()) return 0;
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// Nanoseconds per call of a block; false when a call failed.
template <typename Call>
bool time_block(Call call, double* nanoseconds) {
    const auto start = Clock::now();
    for (int i = 0; i < kBlock; ++i) {
        if (!call()) return false;
    }
    *nanoseconds = std::chrono::duration<double, std::nano>(Clock::now() - start).count() / kBlock;
    return true;
}

void paired(benchmark::State& state, const Case* c) {
    int fd;
    if (!vexo_bench::library_setup(*c) || !vexo_bench::raw_setup(*c, &fd)) {
        state.SkipWithError("connect failed: is the agent running?");
        return;
    }
    const auto library = [c] { return c->library_call(); };
    const auto raw = [c, fd] { return vexo_bench::raw_call(*c, fd); };

    std::vector<double> library_ns, raw_ns, ratios;
    size_t allocated = 0;
    bool answered = library() && raw();
    bool library_first = true;
    for (auto _ : state) {
        if (!answered) break;
        double lib = 0, twin = 0;
        const size_t before = vexo_test::allocations_on_this_thread();
        if (library_first) {
            answered = time_block(library, &lib) && time_block(raw, &twin);
        } else {
            answered = time_block(raw, &twin) && time_block(library, &lib);
        }
        allocated += vexo_test::allocations_on_this_thread() - before;
        library_first = !library_first;
        library_ns.push_back(lib);
        raw_ns.push_back(twin);
        ratios.push_back(lib / twin);
    }
    vexo_bench::raw_teardown(fd);
    vexo_bench::library_teardown(*c);
    if (!answered) {
        state.SkipWithError("a call did not return the agent's canned answer");
        return;
    }
    state.counters["library_ns"] = median(library_ns);
    state.counters["raw_ns"] = median(raw_ns);
    state.counters["ratio"] = median(ratios);
    state.counters["allocs"] = static_cast<double>(allocated) / (state.iterations() * kBlock);
    state.counters["allowed_allocs"] = c->allowed_allocations;
    state.SetLabel(vexo_bench::group_name(c->group));
}

}  // namespace

int main(int argc, char** argv) {
    for (const Case* c = vexo_bench::cases_begin(); c != vexo_bench::cases_end(); ++c) {
        benchmark::RegisterBenchmark(c->name, paired, c)->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
