// Counts, and on request fails, the heap allocations of the calling thread.
// The hooks replace the global operator new of the test program.
#pragma once

#include <cstddef>

namespace vexo_test {

// Allocations made by this thread since the program started.
size_t allocations_on_this_thread();

// Makes the allocation `index` (0 = the next one) of this thread fail, as an
// exhausted heap would; -1 turns failing off.
void fail_allocation_on_this_thread(long index);

// Counts the allocations this thread makes while the scope lives.
class AllocationCount {
  public:
    AllocationCount() : start_(allocations_on_this_thread()) {}
    size_t made() const { return allocations_on_this_thread() - start_; }

  private:
    size_t start_;
};

// Blocks allocated and not yet released by this thread (all threads' frees
// of them counted).
long live_blocks_of_this_thread();

}  // namespace vexo_test
