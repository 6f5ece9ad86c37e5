// The timed run of the Windows build, where no Google Benchmark is at hand:
// every case against its raw twin in alternating blocks (paired_blocks.h),
// as the POSIX benchmark measures them. Each case runs in several
// repetitions, in an order shuffled over all cases' repetitions, each
// repetition measuring pairs of blocks for a minimum time; a case's figures
// are the medians over its repetitions.
//
//   vexo_bench [--repetitions N] [--min-time SECONDS] [--agent-wait SECONDS]
//
// Prints one tab-separated line per case: name, group, library ns, raw ns,
// ratio, allocations per library call, allowed allocations, pairs measured;
// for a case whose calls failed, name, group and "failed".
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/cases.h"
#include "bench/paired_blocks.h"

namespace {

using vexo_bench::Case;
using vexo_bench::median;
using vexo_bench::PairedBlocks;
using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// Pairs of blocks a repetition measures at least, however long they take.
constexpr size_t kMinimumPairs = 100;

struct Options {
    int repetitions = 3;
    double min_time = 0.5;
    double agent_wait = 30;
};

struct Repetition {
    double library_ns, raw_ns, ratio, allocations;
    size_t pairs;
};

bool parse(int argc, char** argv, Options* options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        char* end = nullptr;
        const double value = std::strtod(argv[i + 1], &end);
        if (end == argv[i + 1] || *end != '\0' || value <= 0) return false;
        if (std::strcmp(argv[i], "--repetitions") == 0) {
            if (value > 1000 || value != std::floor(value)) return false;
            options->repetitions = static_cast<int>(value);
        } else if (std::strcmp(argv[i], "--min-time") == 0) {
            options->min_time = value;
        } else if (std::strcmp(argv[i], "--agent-wait") == 0) {
            options->agent_wait = value;
        } else {
            return false;
        }
    }
    return argc % 2 == 1;
}

// Waits until the agent answers the first case, or the time is up.
bool await_agent(double seconds) {
    const auto deadline = Clock::now() + Seconds(seconds);
    for (;;) {
        if (PairedBlocks(*vexo_bench::cases_begin()).answered()) return true;
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// One repetition of a case; false when a call failed.
bool measure(const Case& c, double min_time, Repetition* result) {
    PairedBlocks pairs(c);
    const auto end = Clock::now() + Seconds(min_time);
    while (pairs.answered() && (Clock::now() < end || pairs.pairs() < kMinimumPairs))
        pairs.measure_pair();
    if (!pairs.answered()) return false;
    *result = {pairs.library_ns(), pairs.raw_ns(), pairs.ratio(), pairs.allocations_per_call(),
               pairs.pairs()};
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, &options)) {
        std::fprintf(stderr,
                     "usage: vexo_bench [--repetitions N] [--min-time SECONDS] "
                     "[--agent-wait SECONDS]\n");
        return 2;
    }
    if (!await_agent(options.agent_wait)) {
        std::fprintf(stderr, "the benchmark agent does not answer\n");
        return 1;
    }

    std::vector<const Case*> runs;
    for (int r = 0; r < options.repetitions; ++r) {
        for (const Case* c = vexo_bench::cases_begin(); c != vexo_bench::cases_end(); ++c) {
            runs.push_back(c);
        }
    }
    std::shuffle(runs.begin(), runs.end(), std::mt19937(20240601));

    std::map<const Case*, std::vector<Repetition>> measured;
    std::map<const Case*, bool> failed;
    for (const Case* c : runs) {
        Repetition repetition;
        if (measure(*c, options.min_time, &repetition)) {
            measured[c].push_back(repetition);
        } else {
            failed[c] = true;
        }
    }

    for (const Case* c = vexo_bench::cases_begin(); c != vexo_bench::cases_end(); ++c) {
        if (failed[c]) {
            std::printf("%s\t%s\tfailed\n", c->name, vexo_bench::group_name(c->group));
            continue;
        }
        std::vector<double> library, raw, ratio;
        double allocations = 0;
        size_t pairs = 0;
        for (const Repetition& r : measured[c]) {
            library.push_back(r.library_ns);
            raw.push_back(r.raw_ns);
            ratio.push_back(r.ratio);
            allocations = std::max(allocations, r.allocations);
            pairs += r.pairs;
        }
        std::printf("%s\t%s\t%.1f\t%.1f\t%.4f\t%.2f\t%d\t%zu\n", c->name,
                    vexo_bench::group_name(c->group), median(library), median(raw), median(ratio),
                    allocations, c->allowed_allocations, pairs);
    }
    return 0;
}
