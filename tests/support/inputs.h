// Fixed input sets for the benchmarks and the reference tests (tests/reference/).
//
// Every set is generated from a fixed seed with mt19937_64, whose output
// sequence the C++ standard fixes, and with our own mapping from its 64-bit
// words to values, so the sets are the same on every run and every machine.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace calc5::bench {

// About this many values per set.
inline constexpr std::size_t kSetSize = 1024;

struct ValueSet {
  std::string name;
  std::vector<long double> values;
};

// Values for number text, one set per kind of value the calculator formats:
// "log_uniform" (1e-300..1e300, both signs), "integers", "fractions",
// "short_decimals", "fixed_range" (1e-8..1e9, the fixed-notation range of
// result lines), "worked_examples" (the documented examples of number text,
// repeated), "subnormals", "beyond_double" (extended squares outside the double
// range) and "mixed" (an equal share of each of the others, interleaved).
// "mixed" comes last.
const std::vector<ValueSet>& NumberSets();

struct PowArgs {
  double x;
  double y;
};

struct PowSet {
  std::string name;
  std::vector<PowArgs> args;
};

// Arguments of the power function: "cases" (zero, subnormal, infinite and NaN
// bases and exponents: the rows of the case table before any arithmetic),
// "squaring" (integer exponents below 4096 that pow takes by repeated
// squaring), "logarithmic" (fractional exponents and integer exponents too
// large for squaring, results in and beyond range) and "mixed" (a third of each).
const std::vector<PowSet>& PowSets();

// Field texts of one Start command.
struct StartInput {
  std::string edit1, edit2, edit3, edit4;
};

// Operation 0: real and imaginary parts of magnitude 1e-8..1e9, both signs,
// written with up to eight significant digits.
const std::vector<StartInput>& ConversionInputs();
// Product of two numbers in exponential form: moduli 1e-4..1e4, angles
// -720..720 degrees.
const std::vector<StartInput>& ProductInputs();

}  // namespace calc5::bench
