// The status with which the tests' agents answer a put of the day-time sleep:
// made of the value put, so that an answer for another request shows.
#pragma once

#include <cstdint>

namespace vexo_test {

inline uint32_t status_for(uint32_t seconds) {
    return seconds ^ 0x5A000000;
}

}  // namespace vexo_test
