// Counts the calls of operator new in this process (allocation_counter.cpp
// replaces the global operator new).
#pragma once

#include <cstdint>

namespace vexo_bench {

uint64_t allocations();

}  // namespace vexo_bench
