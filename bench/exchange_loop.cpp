// Runs one case a given number of times, for counting system calls (strace)
// and instructions (callgrind) per exchange.
//   vexo_bench_loop --list
//   vexo_bench_loop --endpoint      the agent's socket in this build
//   vexo_bench_loop CASE library|raw ITERATIONS
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/cases.h"

namespace {

// Status 2 is for a bad command line only, so a script can tell it from the 1 that main returns
// when a run fails.
int usage() {
    std::fprintf(stderr,
                 "usage: vexo_bench_loop --list | --endpoint | CASE library|raw ITERATIONS\n");
    return 2;
}

// Setup and teardown run once whatever the count, so the difference between runs of 100 and 200
// iterations is the cost of 100 calls alone. A failed setup returns before any teardown.
bool run_library(const vexo_bench::Case& c, long iterations) {
    if (!vexo_bench::library_setup(c)) return false;
    bool answered = true;
    for (long i = 0; i < iterations && answered; ++i) answered = c.library_call();
    vexo_bench::library_teardown(c);
    return answered;
}

bool run_raw(const vexo_bench::Case& c, long iterations) {
    vexo_bench::RawConnection connection;
    if (!vexo_bench::raw_setup(c, &connection)) return false;
    bool answered = true;
    // The first wrong answer ends the loop, but raw_teardown still runs. With zero iterations the
    // result is true after setup and teardown alone.
    for (long i = 0; i < iterations && answered; ++i) {
        answered = vexo_bench::raw_call(c, connection);
    }
    vexo_bench::raw_teardown(connection);
    return answered;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (auto* c = vexo_bench::cases_begin(); c != vexo_bench::cases_end(); ++c) {
            std::printf("%s\n", c->name);
        }
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--endpoint") == 0) {
        std::printf("%s\n", vexo_bench::endpoint().c_str());
        return 0;
    }
    if (argc != 4) return usage();
    const vexo_bench::Case* c = vexo_bench::find_case(argv[1]);
    const bool library = std::strcmp(argv[2], "library") == 0;
    const long iterations = std::strtol(argv[3], nullptr, 10);
    // A false library flag means either raw or a misspelt word, which the second comparison tells
    // apart. The null test must come before the dereference of c below.
    if (c == nullptr || (!library && std::strcmp(argv[2], "raw") != 0) || iterations < 0) {
        return usage();
    }
    const bool answered = library ? run_library(*c, iterations) : run_raw(*c, iterations);
    if (!answered) std::fprintf(stderr, "%s/%s: no canned answer\n", c->name, argv[2]);
    return answered ? 0 : 1;
}
