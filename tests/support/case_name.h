// The test name of a table row: its name (for INSTANTIATE_TEST_SUITE_P).
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace vexo_test {

template <typename Case>
std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

}  // namespace vexo_test
