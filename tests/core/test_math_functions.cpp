/*
 * Compares the elementary functions and their error hook with tabulated constants and with MPFR
 * results, many of them to the last bit. Functions that can report an error are given a
 * RecordingReporter, whose whole list of texts is compared, so a missing, repeated or reworded
 * report fails just as a wrong value does. ExpectValue compares the numbers in long double,
 * exactly or within a relative bound. For the logarithmic path of Pow the expected value comes
 * from LogarithmicPathByMpfr, which makes the same two roundings. The trigonometric functions take
 * no reporter; an angle out of range shows only as NaN.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "checked.h"
#include "exact_reference.h"
#include "math_functions.h"

namespace calc5 {
namespace {

constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
constexpr double kInfD = std::numeric_limits<double>::infinity();
constexpr double kNaND = std::numeric_limits<double>::quiet_NaN();
constexpr long double kHalfPi = 0xC90FDAA22168C235p-63L;  // pi/2 rounded to 64 bits

// Keeps the texts in order of arrival. They accumulate over calls, so the table loops make a new
// reporter for each row.
class RecordingReporter : public MathErrorReporter {
 public:
  void ShowMathError(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

// Turns a row's report into the complete list expected: nullptr means no report at all, a text
// means exactly that one, once.
std::vector<std::string> ReportsOf(const char* report) {
  if (report == nullptr)
    return {};
  return {report};
}

// Gives the shortest text that reads back as the same long double, so values one unit apart print
// differently. to_chars writes no terminating zero; the string has to end at the pointer it
// returns.
std::string Printed(long double x) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, x).ptr);
}

// Exact when tolerance is 0 (NaN matches NaN); otherwise within that relative error.
void ExpectValue(Float80 actualValue, Float80 expectedValue, long double tolerance) {
  // An expected infinity needs tolerance 0, since inf - inf is NaN and would fail the bounded
  // comparison. An expected 0 makes the bound 0, so it is exact under any tolerance.
  const long double actual = ToLongDouble(actualValue), expected = ToLongDouble(expectedValue);
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << actual;
  } else if (tolerance == 0) {
    // 0 and -0 pass as equal here, so the row -0^3 accepts either zero; tests that care about the
    // sign look at the sign bit themselves.
    EXPECT_EQ(actual, expected);
  } else {
    // Long doubles throughout: gtest's EXPECT_NEAR would round them to double.
    EXPECT_LE(std::fabs(actual - expected), std::fabs(expected) * tolerance)
        << Printed(actual) << " vs " << Printed(expected);
  }
}

TEST(MathErrorHook, KindsDecideReportAndValue) {
  // The hook receives value and has to give back returned. Underflow is the one kind that changes
  // it, 1e-4000 becoming 0. Underflow and TLoss stay silent, while the other four report.
  struct Case {
    MathErrorKind kind;
    const char* name;
    long double value;
    long double returned;
    const char* report;
  } const cases[] = {
      {MathErrorKind::Domain, "DOMAIN", kNaN, kNaN, "pow: DOMAIN error"},
      {MathErrorKind::Sing, "SING", kInf, kInf, "pow: SING error"},
      {MathErrorKind::Overflow, "OVERFLOW", kInf, kInf, "pow: OVERFLOW error"},
      {MathErrorKind::Underflow, "UNDERFLOW", 1e-4000L, 0, nullptr},
      {MathErrorKind::TLoss, "TLOSS", 0.5L, 0.5L, nullptr},
      {MathErrorKind::PLoss, "PLOSS", 2, 2, "pow: PLOSS error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(MathErrorKindName(c.kind), c.name);
    RecordingReporter reporter;
    // The arguments 1 and 2 are the same for all rows, so differences in the result come from the
    // kind and the value.
    MathErrorRecord record{c.kind, "pow", 1, 2, c.value};
    ExpectValue(MathErrorHook(record, reporter), c.returned, 0);
    EXPECT_EQ(reporter.shown, ReportsOf(c.report));
  }
  // The report starts with the function name held in the record: the same kind now reads sqrt
  // where the table had pow.
  RecordingReporter reporter;
  MathErrorRecord record{MathErrorKind::Domain, "sqrt", -1, 0, kNaN};
  MathErrorHook(record, reporter);
  EXPECT_EQ(reporter.shown, ReportsOf("sqrt: DOMAIN error"));
}

// Which path a power takes decides how a huge result ends. 1.2^4095, about 1.77e324, comes from
// repeated squaring and is returned although no double can hold it; 1.3^4095, about 4e466, takes
// the logarithmic path and gives infinity with a report.
TEST(Pow, CaseTable) {
  // As an exponent this counts as zero: its top 16 bits are all clear, so 0^1e-310 ends like 0^0.
  // The larger subnormal 2^-1025 sets bit 49, which lies within those bits, and counts as
  // positive. As a base it is not zero: ln 1e-310 is about -713.8, which enters the logarithmic
  // path.
  constexpr double kSubnormal = 1e-310;
  // A negative base with this exponent is a DOMAIN error, as with a fraction, though 2^63 is an
  // even integer. 2^62 still counts as an integer: -1 to that power is 1.
  constexpr double kTwoTo63 = 0x1p63;
  struct Case {
    const char* name;
    double x, y;
    long double expected;
    long double tolerance;  // relative; 0 for exact
    const char* report;
  } const cases[] = {
      // A base of +-0.
      {"0^2", 0.0, 2, 0, 0, nullptr},
      {"-0^3", -0.0, 3, 0, 0, nullptr},
      {"0^inf", 0.0, kInfD, 0, 0, nullptr},
      {"0^2^-1025", 0.0, 0x1p-1025, 0, 0, nullptr},  // the top 16 bits of y are already positive
      {"0^0", 0.0, 0, 1, 0, "pow: DOMAIN error"},
      {"0^1e-310", 0.0, kSubnormal, 1, 0, "pow: DOMAIN error"},
      {"0^-1", 0.0, -1, kInf, 0, "pow: DOMAIN error"},
      {"0^-0", 0.0, -0.0, kInf, 0, "pow: DOMAIN error"},
      {"-0^-2", -0.0, -2, kInf, 0, "pow: DOMAIN error"},
      // An infinite or NaN base, whatever y.
      {"inf^2", kInfD, 2, kInf, 0, "pow: OVERFLOW error"},
      {"-inf^3", -kInfD, 3, kInf, 0, "pow: OVERFLOW error"},
      {"nan^0", kNaND, 0, kInf, 0, "pow: OVERFLOW error"},
      {"inf^-2", kInfD, -2, 0, 0, nullptr},
      {"nan^-0", kNaND, -0.0, 0, 0, nullptr},
      // y zero or subnormal, infinite or NaN.
      {"2^0", 2, 0, 1, 0, nullptr},
      {"-3^-0", -3, -0.0, 1, 0, nullptr},
      {"1e-310^1e-310", kSubnormal, kSubnormal, 1, 0, nullptr},
      {"2^inf", 2, kInfD, kInf, 0, "pow: OVERFLOW error"},
      {"0.5^-inf", 0.5, -kInfD, kInf, 0, "pow: OVERFLOW error"},
      {"1^nan", 1, kNaND, kInf, 0, "pow: OVERFLOW error"},
      // Repeated squaring in extended precision.
      {"2^10", 2, 10, 1024, 0, nullptr},
      {"2^-2", 2, -2, 0.25L, 0, nullptr},
      {"-2^3", -2, 3, -8, 0, nullptr},
      {"-2^-3", -2, -3, -0.125L, 0, nullptr},
      {"3^40", 3, 40, 12157665459056928801.0L, 0, nullptr},  // 64 bits: exact only in extended
      {"1.2^4095", 1.2, 4095, 1.766861733835533649440172e+324L, 1e-15L, nullptr},
      // Integers on the logarithmic path.
      {"10^400", 10, 400, kInf, 0, "pow: OVERFLOW error"},
      {"1.3^4095", 1.3, 4095, kInf, 0, "pow: OVERFLOW error"},
      {"10^-400", 10, -400, 0, 0, nullptr},
      {"-10^301", -10, 301, -1e301L, 1e-17L, nullptr},
      {"-10^300", -10, 300, 1e300L, 1e-17L, nullptr},
      {"-10^401", -10, 401, kInf, 0, "pow: OVERFLOW error"},  // not negated
      {"-10^-401", -10, -401, 0, 0, nullptr},
      {"-1^(2^52+1)", -1, 0x1p52 + 1, -1, 0, nullptr},  // odd: its units bit is the last one
      {"-1^2^62", -1, 0x1p62, 1, 0, nullptr},
      // Fractions and integers of 2^63 or more.
      {"-8^(1/3)", -8, 1.0 / 3, kNaN, 0, "pow: DOMAIN error"},
      {"-2^0.5", -2, 0.5, kNaN, 0, "pow: DOMAIN error"},
      {"-2^2^63", -2, kTwoTo63, kNaN, 0, "pow: DOMAIN error"},
      {"1^1e300", 1, 1e300, 1, 0, nullptr},
      {"0.5^1e300", 0.5, 1e300, 0, 0, nullptr},
      {"2^0.5", 2, 0.5, 1.41421356237309504880L, 1e-19L, nullptr},
      // A subnormal base takes the logarithmic path.
      {"1e-310^0.001", kSubnormal, 0.001, 0.4897788193684461871363896L, 1e-18L, nullptr},
      {"1e-310^-0.5", kSubnormal, -0.5, 0xe.eaaba2e5dbfce8ap+511L, 0, nullptr},
      {"1e-310^1", kSubnormal, 1, 0, 0, nullptr},
      {"1e-310^-1", kSubnormal, -1, kInf, 0, "pow: OVERFLOW error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingReporter reporter;
    ExpectValue(Pow(c.x, c.y, reporter), c.expected, c.tolerance);
    EXPECT_EQ(reporter.shown, ReportsOf(c.report));
  }
}

TEST(Pow, SquaringBeyondTheDoubleRangeFaultsOnlyWhenStored) {
  RecordingReporter reporter;
  const Float80 power = Pow(1.2, 4095, reporter);
  EXPECT_TRUE(reporter.shown.empty());
  // Neither 3 nor any other nonzero start could be confused with the 0 stored at the end, so the
  // last check proves that the second Store wrote.
  double destination = 3;
  EXPECT_THROW(Store(destination, power), EOverflow);
  EXPECT_EQ(destination, 3);
  // Its reciprocal lies below the double range: stored as 0 without a fault.
  Store(destination, Pow(1.2, -4095, reporter));
  // The reciprocal is about 5.7e-325, less than half the smallest subnormal double of 4.9e-324, so
  // it rounds to 0.
  EXPECT_EQ(destination, 0);
}

// The logarithmic path on a fixed grid, bit for bit: e^t rounded for t the
// extended number nearest to y ln x, by MPFR, also where |t| nears the
// overflow bound.
long double LogarithmicPathByMpfr(double x, double y) {
  // The product y ln x is rounded to extended before the exponential sees it, and that rounding is
  // part of the expected result; e^(y ln x) rounded once could differ in the last bits. x has to
  // be positive, so callers pass |x|.
  const long double t = ToLongDouble(ReferenceLogProduct(y, x));
  // The bound lies just below ln of the largest double, about 709.7827, and applies to both signs.
  // At -713.8, for 1e-310^1, the result is therefore 0, although a subnormal double could hold it.
  if (std::fabs(t) >= 709.78125L)
    return t > 0 ? kInf : 0;
  return ToLongDouble(ReferenceExp(PartsOf(t)));
}

TEST(Pow, LogarithmicPathIsTheNearestToExpOfTheRoundedProduct) {
  const double bases[] = {
      1e-310, 1e-300, 1e-30, 0.001, 0.3, 0.7,     0.99, 0.999999, 1 + 0x1p-40, 1.0029378212232924,
      1.5,    2,      2.5,   3,     10,  123.456, 1e10, 1e100,    1e300};
  // The whole numbers here are 4096 or more in size; a smaller one might go by repeated squaring,
  // which this reference does not model.
  const double exponents[] = {
      -1000.5, -7.25, -0.5,  -1e-10,     1e-10, 1.0 / 3,           0.5, 0.75, 1.5, 3.7, 10.1,
      100.3,   5000,  -6001, 123456.789, 1e6,   236109.99988854979};
  for (double x : bases) {
    for (double y : exponents) {
      SCOPED_TRACE(testing::Message() << x << "^" << y);
      RecordingReporter reporter;
      const long double expected = LogarithmicPathByMpfr(x, y);
      ExpectValue(Pow(x, y, reporter), expected, 0);
      // Overflow to infinity is reported exactly once, while a result cut to 0 is not reported.
      EXPECT_EQ(reporter.shown.size(), expected == kInf ? 1u : 0u);
    }
  }
  // Odd integers of 4096 or more take the same path on |x| and are negated.
  RecordingReporter reporter;
  // The reference gets |x| = 1.0001 and its result, about 1.506, is negated, since 4097 is odd.
  ExpectValue(Pow(-1.0001, 4097, reporter), -LogarithmicPathByMpfr(1.0001, 4097), 0);
  EXPECT_TRUE(reporter.shown.empty());
}

TEST(Trigonometry, ComputedBelowTwoTo53) {
  ExpectValue(Sin(1e15), 0.8582727931702358355238864L, 1e-18L);
  ExpectValue(Cos(0.5), 0.8775825618903727161162816L, 1e-18L);
  // The double nearest pi/2 lies 6.1e-17 below it.
  const Float80 tangent = Tan(1.5707963267948966);
  EXPECT_TRUE(IsFinite(tangent));
  // The tangent here is nearly the reciprocal of that distance of 6.1e-17, so a small absolute
  // error in reducing the angle would ruin every digit.
  ExpectValue(tangent, 16331239353195369.75596774L, 1e-18L);
  // Doubles from 2^52 to 2^53 are 1 apart, so this is the last one below 2^53, where the functions
  // begin to return NaN.
  const double largest_in_range = 0x1p53 - 1;
  EXPECT_EQ(Sin(largest_in_range), ToLongDouble(ReferenceSin(largest_in_range)));
}

// One reduction for both values must not change either of them, in any
// quadrant, near the quadrant boundaries or out of range.
TEST(Trigonometry, SinCosGivesTheSeparateValues) {
  std::vector<double> angles{0.0,
                             -0.0,
                             1e-300,
                             0.785398,
                             0.7853982,
                             1.5707963267948966,
                             3.141592653589793,
                             -2.5,
                             6.283185307179586,
                             1e6,
                             -1e15,
                             0x1p53 - 1,
                             0x1p53,
                             kInfD,
                             kNaND};
  // Steps of about 0.0123 up to 9.88 on either side go a little past 3 pi, so each quadrant is
  // visited with both signs.
  for (int i = -800; i <= 800; ++i)
    angles.push_back(i * 0.0123456789);
  for (double angle : angles) {
    SCOPED_TRACE(angle);
    const SineCosine both = SinCos(angle);
    // Tolerance 0 asks for identical values, and NaN matches NaN for the angles of 2^53 and
    // beyond.
    ExpectValue(both.sine, Sin(angle), 0);
    ExpectValue(both.cosine, Cos(angle), 0);
  }
}

TEST(Trigonometry, TotalLossOfPrecisionGivesNaN) {
  const double angles[] = {0x1p53, 1e16, -1e16, kInfD, -kInfD, kNaND};
  for (double angle : angles) {
    SCOPED_TRACE(angle);
    EXPECT_TRUE(IsNaN(Sin(angle)));
    EXPECT_TRUE(IsNaN(Cos(angle)));
    EXPECT_TRUE(IsNaN(Tan(angle)));
  }
}

TEST(Atan, LimitsAndSignedValues) {
  EXPECT_EQ(Atan(kInfD), kHalfPi);
  EXPECT_EQ(Atan(-kInfD), -kHalfPi);
  // Halving only lowers the exponent, so kHalfPi / 2 is pi/4 correctly rounded to 64 bits.
  EXPECT_EQ(Atan(1), kHalfPi / 2);
  // -0 equals 0, so only the sign bit shows that the sign was kept.
  EXPECT_TRUE(SignBit(Atan(-0.0)));
  EXPECT_TRUE(IsNaN(Atan(kNaND)));
  EXPECT_EQ(Atan(1e-300), static_cast<long double>(1e-300));  // x − x³/3 rounds to x
  // The true value is 1e-300 below pi/2, far less than half a unit in the last place.
  EXPECT_EQ(Atan(1e300), kHalfPi);
}

TEST(Sqrt, Table) {
  // All rows are exact to the 64th bit. A negative subnormal is a DOMAIN error like -1, so it is
  // not treated as zero.
  struct Case {
    const char* name;
    double x;
    long double expected;
    const char* report;
  } const cases[] = {
      {"4", 4, 2, nullptr},
      {"2", 2, 0xB504F333F9DE6484p-63L, nullptr},
      {"2^-1074", 0x1p-1074, 0x1p-537L, nullptr},  // subnormals have a true root
      {"1e-310", 1e-310, 0x894BC396CE5D6C6Ap-578L, nullptr},
      {"+inf", kInfD, kInf, nullptr},
      {"+0", 0.0, 0, nullptr},
      {"nan", kNaND, kNaN, nullptr},
      {"-1", -1, kNaN, "sqrt: DOMAIN error"},
      {"-1e-310", -1e-310, kNaN, "sqrt: DOMAIN error"},
      {"-inf", -kInfD, kNaN, "sqrt: DOMAIN error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingReporter reporter;
    ExpectValue(Sqrt(c.x, reporter), c.expected, 0);
    EXPECT_EQ(reporter.shown, ReportsOf(c.report));
  }
  RecordingReporter reporter;
  // -0 has its sign bit set but is not a negative number: it comes back as -0 without a report,
  // unlike -1e-310.
  const Float80 negative_zero = Sqrt(-0.0, reporter);
  EXPECT_EQ(negative_zero, 0);
  EXPECT_TRUE(SignBit(negative_zero));
  EXPECT_TRUE(reporter.shown.empty());
}

TEST(Fabs, ClearsTheSignBit) {
  EXPECT_EQ(Fabs(-2.5), 2.5);
  EXPECT_EQ(Fabs(-kInfD), kInfD);
  EXPECT_FALSE(std::signbit(Fabs(-0.0)));
  // The sign of a NaN is invisible to comparisons, so the test reads the bit itself and also
  // checks that the value is still NaN.
  const double nan = Fabs(-kNaND);
  EXPECT_TRUE(std::isnan(nan));
  EXPECT_FALSE(std::signbit(nan));
}

}  // namespace
}  // namespace calc5
