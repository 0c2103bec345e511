// Table-driven tests name each row by its `name` field.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace calc5::testing {

template <typename Case>
std::string NameOfCase(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

}  // namespace calc5::testing
