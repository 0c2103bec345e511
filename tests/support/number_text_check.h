// Every value of every number set through NumberToText against its exact
// result text, and each text back through TextToNumber against strtod. Run
// by ctest (tests/reference/) and, for its goal line, by calc5-bench.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace calc5::bench {

struct NumberTextCheck {
  std::size_t values = 0;
  std::size_t mismatches = 0;      // NumberToText text differs from the exact text
  std::size_t readBack = 0;        // texts TextToNumber turned into a double
  std::size_t readBackOneUlp = 0;  // TextToNumber one unit off strtod
  std::size_t readBackWorse = 0;   // further off
  // The first few mismatches: value, text, exact text and set.
  std::vector<std::string> firstMismatches;
};

// Reads back with strtod, and so expects the C locale (a program's locale
// until it calls setlocale).
NumberTextCheck CheckNumberText();

}  // namespace calc5::bench
