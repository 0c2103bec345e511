// The exact result text of a value, for checking the digits of NumberToText.
//
// Built on glibc's printf, which converts long doubles exactly (its "%.17Le"
// gives the 18 significant digits rounded to nearest, ties to even), followed
// by the rounding to the shown digits and the layout of result text. The
// benchmarks and the reference tests run in the C locale, so printf writes "."
// here.
#pragma once

#include <string>

namespace calc5::bench {

std::string ExactResultText(long double value);

}  // namespace calc5::bench
