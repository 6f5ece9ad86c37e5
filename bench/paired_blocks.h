// One case's library call against its raw twin, in alternating blocks.
//
// The machine's noise drifts over milliseconds, far more than the library
// costs, so the two are measured in alternating blocks: one pair is a block
// of kBlock library calls and a block of kBlock raw calls (in turns first or
// second). Every pair gives a ratio; the figures are the medians over all
// pairs, so a preemption spoils one pair, not the result. The heap
// allocations of the library's blocks are counted too (the program links
// the test suite's allocation hooks).
#pragma once

#include <cstddef>
#include <vector>

#include "bench/cases.h"

namespace vexo_bench {

// The middle value (the upper of the two middle ones); 0 for none.
double median(std::vector<double> values);

class PairedBlocks {
  public:
    static constexpr int kBlock = 16;

    // Opens the case's connections and makes one call of each side.
    explicit PairedBlocks(const Case& c);
    ~PairedBlocks();
    PairedBlocks(const PairedBlocks&) = delete;
    PairedBlocks& operator=(const PairedBlocks&) = delete;

    // False when a connection could not be opened.
    bool connected() const { return library_open_ && raw_open_; }
    // False once a call has not returned the agent's canned answer.
    bool answered() const { return answered_; }

    // Measures one pair of blocks; answered() afterwards.
    bool measure_pair();

    size_t pairs() const { return ratios_.size(); }
    // Medians over the pairs: nanoseconds per call, and library / raw.
    double library_ns() const;
    double raw_ns() const;
    double ratio() const;
    double allocations_per_call() const;

  private:
    const Case& case_;
    RawConnection raw_ = kNoRawConnection;
    bool library_open_ = false;
    bool raw_open_ = false;
    bool answered_ = false;
    bool library_first_ = true;
    size_t allocated_ = 0;
    std::vector<double> library_ns_, raw_ns_, ratios_;
};

}  // namespace vexo_bench
