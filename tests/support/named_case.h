// Prints a table row by its name in test listings and failure messages.
#pragma once

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#define VEXO_NAMED_CASE(Type)                                                            \
    [[maybe_unused]] inline std::ostream& operator<<(std::ostream& out, const Type& c) { \
        return out << c.name;                                                            \
    }

namespace vexo_test {

// The test name of a table row: its name.
template <typename Case>
std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

}  // namespace vexo_test
