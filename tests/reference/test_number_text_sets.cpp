// NumberToText on every value of the benchmarks' number sets against the
// exact result text (from glibc's exact "%.17Le"), and the texts read back
// by TextToNumber against strtod. The program runs in the C locale.
#include <gtest/gtest.h>

#include "number_text_check.h"

namespace calc5::bench {
namespace {

const NumberTextCheck& Check() {
  static const NumberTextCheck check = CheckNumberText();
  return check;
}

TEST(NumberTextSets, EveryTextIsTheExactText) {
  ASSERT_GT(Check().values, 8000u);
  EXPECT_EQ(Check().mismatches, 0u) << ::testing::PrintToString(Check().firstMismatches);
}

// The reader rounds at each step, so a text may read one unit away from the
// correctly rounded double, never further.
TEST(NumberTextSets, TextsReadBackWithinOneUnitOfStrtod) {
  ASSERT_GT(Check().readBack, 7000u);
  EXPECT_EQ(Check().readBackWorse, 0u);
  RecordProperty("one_unit_off", static_cast<int>(Check().readBackOneUlp));
  RecordProperty("read_back", static_cast<int>(Check().readBack));
}

}  // namespace
}  // namespace calc5::bench
