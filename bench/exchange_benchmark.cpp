// Per-call time of each library call against its raw twin, in one run
// against the same agent, with the heap allocations per library call, in
// alternating blocks (paired_blocks.h); Google Benchmark repeats the cases.
#include <benchmark/benchmark.h>

#include "bench/cases.h"
#include "bench/paired_blocks.h"

namespace {

using vexo_bench::Case;

void paired(benchmark::State& state, const Case* c) {
    vexo_bench::PairedBlocks pairs(*c);
    if (!pairs.connected()) {
        state.SkipWithError("connect failed: is the agent running?");
        return;
    }
    for (auto _ : state) {
        if (!pairs.measure_pair()) break;
    }
    if (!pairs.answered()) {
        state.SkipWithError("a call did not return the agent's canned answer");
        return;
    }
    state.counters["library_ns"] = pairs.library_ns();
    state.counters["raw_ns"] = pairs.raw_ns();
    state.counters["ratio"] = pairs.ratio();
    state.counters["allocs"] = pairs.allocations_per_call();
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
