/*
 * Opens both sides of a case, times blocks of calls on each and reduces the collected pairs to
 * medians. The constructor makes one untimed call per side, and the outcome lands in answered_,
 * which measure_pair tests first and updates last, so one failure ends all measuring. A complete
 * pair adds one entry to each of the three vectors, which therefore stay equally long.
 */
#include "bench/paired_blocks.h"

#include <algorithm>
#include <chrono>

#include "tests/support/allocation_hooks.h"

namespace vexo_bench {

namespace {

using Clock = std::chrono::steady_clock;

// Nanoseconds per call of a block; false when a call failed.
template <typename Call>
bool time_block(Call call, double* nanoseconds) {
    const auto start = Clock::now();
    for (int i = 0; i < PairedBlocks::kBlock; ++i) {
        if (!call()) return false;
    }
    *nanoseconds = std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
                   PairedBlocks::kBlock;
    return true;
}

}  // namespace

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    // Only the middle element needs its sorted place: 4, 1, 3, 2 gives index 2 and so 3. The
    // vector is a copy, so the caller's order survives.
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

PairedBlocks::PairedBlocks(const Case& c) : case_(c) {
    library_open_ = library_setup(c);
    raw_open_ = raw_setup(c, &raw_);
    // The short circuit keeps calls off a connection that did not open.
    answered_ = connected() && c.library_call() && raw_call(c, raw_);
}

PairedBlocks::~PairedBlocks() {
    if (raw_open_) raw_teardown(raw_);
    if (library_open_) library_teardown(case_);
}

bool PairedBlocks::measure_pair() {
    if (!answered_) return false;
    const auto library = [this] { return case_.library_call(); };
    const auto raw = [this] { return raw_call(case_, raw_); };
    double lib = 0, twin = 0;
    const size_t before = vexo_test::allocations_on_this_thread();
    if (library_first_) {
        answered_ = time_block(library, &lib) && time_block(raw, &twin);
    } else {
        answered_ = time_block(raw, &twin) && time_block(library, &lib);
    }
    allocated_ += vexo_test::allocations_on_this_thread() - before;
    library_first_ = !library_first_;
    // Storing the figures after the allocation count is read keeps the vectors' own growth out of
    // it.
    if (answered_) {
        library_ns_.push_back(lib);
        raw_ns_.push_back(twin);
        ratios_.push_back(lib / twin);
    }
    return answered_;
}

double PairedBlocks::library_ns() const {
    return median(library_ns_);
}
double PairedBlocks::raw_ns() const {
    return median(raw_ns_);
}
// The median of the pairs' ratios, not the quotient of the two medians: 100/50, 120/100 and 90/60
// give 1.5, while the medians give 100/60.
double PairedBlocks::ratio() const {
    return median(ratios_);
}
double PairedBlocks::allocations_per_call() const {
    return pairs() == 0 ? 0
                        : static_cast<double>(allocated_) / static_cast<double>(pairs() * kBlock);
}

}  // namespace vexo_bench
