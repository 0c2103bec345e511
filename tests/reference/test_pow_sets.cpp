// Pow against glibc's powl on the benchmarks' squaring and logarithmic
// arguments, within a bound in units in the last place of the extended
// result: repeated squaring doubles the relative error at each squaring, so
// it grows with |y|; the logarithmic path rounds t = y ln x before e^t, which
// multiplies the relative error of t by |t|. Both bounds allow powl's own
// error of about one unit besides.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "inputs.h"
#include "math_functions.h"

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

void PrintTo(const PowSetCase& c, std::ostream* out) {
  *out << c.set;
}

class PowAgainstPowl : public ::testing::TestWithParam<PowSetCase> {};

TEST_P(PowAgainstPowl, WithinTheSetsBound) {
  IgnoredReports reports;
  double largestRelative = 0;
  std::size_t compared = 0;
  for (const PowArgs& a : SetNamed(GetParam().set).args) {
    const long double ours = ToLongDouble(Pow(a.x, a.y, reports));
    const long double glibc = powl(a.x, a.y);
    // Only where both must give a number: the logarithmic path gives +inf or
    // 0 once y ln x leaves the double range, powl goes on in extended range.
    const long double magnitude = std::fabs(glibc);
    if (!(magnitude >= 1e-300L && magnitude <= 1e300L))
      continue;
    ++compared;
    ASSERT_TRUE(std::isfinite(ours)) << "pow(" << a.x << ", " << a.y << ")";
    EXPECT_LE(UnitsApart(ours, glibc), GetParam().allowedUnits(a))
        << "pow(" << a.x << ", " << a.y << ")";
    largestRelative =
        std::max(largestRelative, static_cast<double>(std::fabs((ours - glibc) / glibc)));
  }
  std::printf("%zu arguments compared, largest relative difference %.3g\n", compared,
              largestRelative);
  EXPECT_GT(compared, 500u);
}

INSTANTIATE_TEST_SUITE_P(Sets, PowAgainstPowl, ::testing::ValuesIn(kPowSetCases),
                         [](const auto& info) { return std::string(info.param.set); });

}  // namespace
}  // namespace calc5::bench
