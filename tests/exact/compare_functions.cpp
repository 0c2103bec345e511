// Compares the core's function values with MPFR's correctly rounded ones on
// many pseudo-random arguments:
//
//   calc5-compare-functions FUNCTION COUNT [SEED]
//
// FUNCTION is sin, cos, tan, atan or pow. Prints the count of arguments and of
// differences (and the first few differences); exits 1 when any differ.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <random>
#include <string>

#include "exact_fallback.h"
#include "math_functions.h"

namespace calc5 {
namespace {

class NoReports final : public MathErrorReporter {
 public:
  void ShowMathError(const std::string&) override {}
};

// Angles as the calculator meets them (a few turns), any double below 2^53,
// and doubles next to multiples of pi/2, where the reduction loses most.
double TrigArgument(std::mt19937_64& random) {
  std::uniform_real_distribution<double> unit(0, 1);
  switch (random() % 4) {
    case 0:
      return (unit(random) - 0.5) * 8 * std::numbers::pi;
    case 1:
      return std::ldexp(unit(random), static_cast<int>(random() % 1100) - 1045) *
             (random() % 2 ? 1 : -1);
    case 2: {
      const double multiple = static_cast<double>(random() % (1u << 20)) * std::numbers::pi / 2;
      return std::nextafter(multiple, random() % 2 ? 1e300 : -1e300);
    }
    default:
      return std::ldexp(unit(random), static_cast<int>(random() % 54));
  }
}

double AtanArgument(std::mt19937_64& random) {
  std::uniform_real_distribution<double> unit(0, 1);
  const double magnitude = random() % 2
                               ? std::ldexp(unit(random), static_cast<int>(random() % 80) - 40)
                               : std::ldexp(unit(random), static_cast<int>(random() % 2098) - 1074);
  return random() % 2 ? magnitude : -magnitude;
}

struct PowArguments {
  double x;
  double y;
};

// Positive bases and exponents that are not integers, so every pair takes
// the logarithmic path; y spread so that t covers the whole range.
PowArguments PowPair(std::mt19937_64& random) {
  std::uniform_real_distribution<double> unit(0, 1);
  const double x = std::ldexp(0.5 + unit(random) / 2, static_cast<int>(random() % 2098) - 1074);
  const double t = (unit(random) * 2 - 1) * 720;
  double y = t / std::log(x);
  if (!std::isfinite(y) || y == std::trunc(y))
    y = 0.5;
  return {x, y};
}

long double ExpectedPow(double x, double y) {
  const ExtendedParts t = ExactLogProduct(y, x);
  const long double value = ToLongDouble(t);
  if (value >= 709.78125L)
    return INFINITY;
  if (value <= -709.78125L)
    return 0;
  return ToLongDouble(ExactExp(t));
}

int Run(const std::string& function, long long count, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  NoReports reporter;
  long long differences = 0;
  for (long long i = 0; i < count; ++i) {
    double x = 0;
    double y = 0;
    long double got = 0;
    long double want = 0;
    if (function == "sin" || function == "cos" || function == "tan") {
      x = TrigArgument(random);
      if (function == "sin") {
        got = Sin(x);
        want = ToLongDouble(ExactSin(x));
      } else if (function == "cos") {
        got = Cos(x);
        want = ToLongDouble(ExactCos(x));
      } else {
        got = Tan(x);
        want = ToLongDouble(ExactTan(x));
      }
    } else if (function == "atan") {
      x = AtanArgument(random);
      got = Atan(x);
      want = ToLongDouble(ExactAtan(x));
    } else if (function == "pow") {
      const PowArguments pair = PowPair(random);
      x = pair.x;
      y = pair.y;
      got = Pow(x, y, reporter);
      want = ExpectedPow(x, y);
    } else {
      std::fprintf(stderr, "unknown function %s\n", function.c_str());
      return 2;
    }
    if (std::memcmp(&got, &want, 10) != 0) {
      if (++differences <= 10)
        std::printf("%s(%a, %a): got %La, want %La\n", function.c_str(), x, y, got, want);
    }
  }
  std::printf("%s: %lld arguments, %lld differences\n", function.c_str(), count, differences);
  return differences == 0 ? 0 : 1;
}

}  // namespace
}  // namespace calc5

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: %s sin|cos|tan|atan|pow COUNT [SEED]\n", argv[0]);
    return 2;
  }
  const long long count = std::strtoll(argv[2], nullptr, 10);
  const std::uint64_t seed = argc == 4 ? std::strtoull(argv[3], nullptr, 10) : 1;
  return calc5::Run(argv[1], count, seed);
}
