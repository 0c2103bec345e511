// Pow against x^y correctly rounded to the extended format (MPFR) on the
// benchmarks' squaring and logarithmic arguments, within a bound in units in
// the last place of the extended result: repeated squaring doubles the
// relative error at each squaring, so it grows with |y|; the logarithmic path
// rounds t = y ln x before e^t, which multiplies the relative error of t by
// |t|. Both bounds allow a unit or two besides. (A C library's powl is no
// reference: MinGW's is off by more than these bounds.)
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "inputs.h"
#include "math_functions.h"
#include "mpfr_real.h"

namespace calc5::bench {
namespace {

class IgnoredReports : public MathErrorReporter {
 public:
  void ShowMathError(const std::string&) override {}
};

const PowSet& SetNamed(const std::string& name) {
  for (const PowSet& set : PowSets())
    if (set.name == name)
      return set;
  throw std::invalid_argument("no pow set " + name);
}

// In units in the last place of the extended format (64 bits), whatever
// long double is on this machine.
double UnitsApart(long double value, long double reference) {
  const long double unit = std::ldexp(1.0L, std::ilogb(reference) - 63);
  return static_cast<double>(std::fabs(value - reference) / unit);
}

struct PowSetCase {
  const char* set;
  double (*allowedUnits)(const PowArgs& a);
};

const PowSetCase kPowSetCases[] = {
    {"squaring", [](const PowArgs& a) { return 2 * std::fabs(a.y) + 1; }},
    {"logarithmic", [](const PowArgs& a) { return std::fabs(a.y * std::log(std::fabs(a.x))) + 2; }},
};

long double ExtendedPow(double x, double y) {
  Real base(64), exponent(64), power(64);
  mpfr_set_d(base.get(), x, MPFR_RNDN);
  mpfr_set_d(exponent.get(), y, MPFR_RNDN);
  mpfr_pow(power.get(), base.get(), exponent.get(), MPFR_RNDN);
  return mpfr_get_ld(power.get(), MPFR_RNDN);
}

void PrintTo(const PowSetCase& c, std::ostream* out) {
  *out << c.set;
}

class PowAgainstMpfr : public ::testing::TestWithParam<PowSetCase> {};

TEST_P(PowAgainstMpfr, WithinTheSetsBound) {
  IgnoredReports reports;
  double largestRelative = 0;
  std::size_t compared = 0;
  for (const PowArgs& a : SetNamed(GetParam().set).args) {
    const long double ours = ToLongDouble(Pow(a.x, a.y, reports));
    const long double exact = ExtendedPow(a.x, a.y);
    // Only where both must give a number: the logarithmic path gives +inf or
    // 0 once y ln x leaves the double range, x^y goes on in extended range.
    const long double magnitude = std::fabs(exact);
    if (!(magnitude >= 1e-300L && magnitude <= 1e300L))
      continue;
    ++compared;
    ASSERT_TRUE(std::isfinite(ours)) << "pow(" << a.x << ", " << a.y << ")";
    EXPECT_LE(UnitsApart(ours, exact), GetParam().allowedUnits(a))
        << "pow(" << a.x << ", " << a.y << ")";
    largestRelative =
        std::max(largestRelative, static_cast<double>(std::fabs((ours - exact) / exact)));
  }
  std::printf("%zu arguments compared, largest relative difference %.3g\n", compared,
              largestRelative);
  EXPECT_GT(compared, 500u);
}

INSTANTIATE_TEST_SUITE_P(Sets, PowAgainstMpfr, ::testing::ValuesIn(kPowSetCases),
                         [](const auto& info) { return std::string(info.param.set); });

}  // namespace
}  // namespace calc5::bench
