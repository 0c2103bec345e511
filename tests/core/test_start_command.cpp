// The Start command end to end: field texts and selector states in, lines,
// messages and reports out.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "case_names.h"
#include "fake_window.h"

namespace calc5 {
namespace {

using testing::FakeWindow;
using testing::kInvalidOp;
using testing::kNotANumber;
using testing::kOverflow;
using testing::kSeparatorEvent;
using testing::kZeroNumber;
using testing::NameOfCase;

// One run of the command: what the window holds before it and the full transcript expected after
// it. The tables fill the fields by position, so a new field belongs at the end; put in the
// middle, it would shift the values in the rows. Rows with an empty pair of braces leave the four
// check boxes off.
struct StartCase {
  const char* name;
  // 0 converts to exponential form, 1 to algebraic; 2 is a power, 3 a product, 4 a quotient and 5
  // a sum. The rows with -1 and 6 expect no events, not even a message or the closing separator.
  int operation;
  // The first two texts are the first number. The third is the exponent of a power, or begins the
  // second number of a product, quotient or sum. A pair means real and imaginary part, or modulus
  // and angle in degrees, depending on the operation and form. They stay texts so that parsing is
  // tested too: "-0", "1e-310" and "six" take different paths.
  std::array<const char*, 4> edits;
  // 0 reads the first number as algebraic, 1 as exponential. With "3", "4", "5" a power gives (3 +
  // 4i)^5 = -237 - 3116i for 0, but 3^5 = 243 at 5 * 4 = 20 degrees for 1. The two conversions
  // leave it at 0, since the operation itself fixes how their fields are read.
  int firstForm = 0;
  // The same choice for the second number, so it matters to operations 3 to 5. With "1", "1", "2",
  // "90" and a 1 here, the sum is (1 + i) + 2i = 1 + 3i.
  int secondForm = 0;
  // The extra lines come out in the reverse of this order, sine first and the squared modulus
  // last, after the result lines and before the separator. The squared modulus is printed from a
  // wider range than double: a modulus of 1e200 gives 1E400, not an overflow.
  std::array<bool, 4> checks{};  // CheckBox1 (|Z|^2), 2 (tg), 3 (cos), 4 (sin)
  // Memo lines, math error reports and messages share one list, so their relative order is tested.
  // A completed command ends with the separator. A fault ends without it but keeps the lines
  // already written: (1e100)^3 prints 1E300, then overflows when that is squared for the modulus.
  // A pow report does not stop the command by itself: 0 to the power -1 is reported, yet runs on
  // with INF to the separator.
  std::vector<std::string> events;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of StartCase.
// Without it a failure would print the bytes of the object instead of the case name.
std::ostream& operator<<(std::ostream& out, const StartCase& c) {
  return out << c.name;
}

// Holds no state: the test body builds its own window and calculator, so the rows can run in any
// order.
class StartCommand : public ::testing::TestWithParam<StartCase> {};

// For a power, the form of the input decides which line is computed first; the other is converted
// from it, and the angles may then differ by a turn. 2 at 100 degrees cubed prints 300 degrees
// directly. The same number typed in algebraic form goes through 4 - 6.928i, in the fourth
// quadrant, and prints -60.
TEST_P(StartCommand, Appends) {
  const StartCase& c = GetParam();
  FakeWindow window;
  for (int i = 0; i < 4; ++i)
    window.edits[i] = c.edits[i];
  // The order is fixed: operation, first form, second form. A swap would still compile, since the
  // three are plain integers.
  window.items = {c.operation, c.firstForm, c.secondForm};
  window.checks = c.checks;
  // The calculator works on this window by reference, so the window is declared first and outlives
  // it.
  Calculator calculator(window);
  // Faults that leave the conversion methods as exceptions arrive here as events, so no
  // EXPECT_THROW is needed. For "1e200", "0" the sum of squares is 1e400, and the overflow message
  // is the whole transcript.
  testing::Start(calculator, window);
  // Compares the complete list, so an extra, missing or misplaced line fails too. The numbers are
  // compared as displayed, with at most eight significant digits padded to six decimals:
  // 126.86989765 becomes 126.8699 and prints as 126.869900, not 126.869898.
  EXPECT_EQ(window.events, c.events);
  // Must hold after refusals and faults as well as after lines printed with a minus; a minus left
  // in the register could show up in a later line.
  EXPECT_EQ(calculator.Regs().SignChar, '+');
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(SingleNumber, StartCommand, ::testing::Values(
  StartCase{"ToExponentialWithAllExtras", 0, {"3", "4", "", ""}, 0, 0, {true, true, true, true}, {
    "memo: Экспоненциальный вид : Z =5.000000 * exp [ 53.130102 ° * i ]",
    "memo:     sin(phi) = 0.800000", "memo:     cos(phi) = 0.600000",
    "memo:     tg(phi) = 1.333333", "memo:     |Z|^2 = 25.000000", kSeparatorEvent}},
  StartCase{"ToExponentialThirdQuadrant", 0, {"-3", "-4", "", ""}, 0, 0, {}, {
    "memo: Экспоненциальный вид : Z =5.000000 * exp [ 233.130100 ° * i ]", kSeparatorEvent}},
  StartCase{"ToExponentialNegativeImaginaryAxis", 0, {"0", "-2", "", ""}, 0, 0, {}, {
    "memo: Экспоненциальный вид : Z =2.000000 * exp [ -90.000000 ° * i ]", kSeparatorEvent}},
  StartCase{"TangentOnImaginaryAxis", 0, {"0", "1", "", ""}, 0, 0, {false, true, false, false}, {
    "memo: Экспоненциальный вид : Z =1.000000 * exp [ 90.000000 ° * i ]",
    "memo:     tg(phi) = 1.6331239E16", kSeparatorEvent}},
  StartCase{"ToExponentialSumOfSquaresOverflows", 0, {"1e200", "0", "", ""}, 0, 0, {}, {kOverflow}},
  StartCase{"ToAlgebraicNegativeAngle", 1, {"2", "-30", "", ""}, 0, 0, {}, {
    "memo: Алгебраический вид : Z = 1.732051 - 1.000000 * i", kSeparatorEvent}},
  StartCase{"ToAlgebraicSmallAngle", 1, {"3", "4", "", ""}, 0, 0, {}, {
    "memo: Алгебраический вид : Z = 2.992692 + 0.209269 * i", kSeparatorEvent}},
  StartCase{"ToAlgebraicBeyondOneTurnWithSine", 1, {"2", "400", "", ""}, 0, 0,
    {false, false, false, true}, {
    "memo: Алгебраический вид : Z = 1.532089 + 1.285575 * i",
    "memo:     sin(phi) = 0.642788", kSeparatorEvent}},
  StartCase{"SquaredModulusBeyondDoubleRange", 1, {"1e200", "30", "", ""}, 0, 0,
    {true, false, false, false}, {
    "memo: Алгебраический вид : Z = 8.660254E199 + 5E199 * i",
    "memo:     |Z|^2 = 1E400", kSeparatorEvent}},
  StartCase{"PowerAlgebraic", 2, {"3", "4", "5", ""}, 0, 0, {}, {
    "memo: Алгебраический вид : Z=-237.000000 - 3116.000000 * i",
    "memo: Экспоненциальный вид : Z=3125.000000 * exp [ 265.650510 ° * i ]", kSeparatorEvent}},
  StartCase{"PowerExponential", 2, {"3", "4", "5", ""}, 1, 0, {}, {
    "memo: Экспоненциальный вид : Z=243.000000 * exp [ 20.000000 ° * i ]",
    "memo: Алгебраический вид : Z=228.345310 + 83.110895 * i", kSeparatorEvent}},
  StartCase{"PowerExponentialAngleNormalised", 2, {"2", "100", "3", ""}, 1, 0, {}, {
    "memo: Экспоненциальный вид : Z=8.000000 * exp [ 300.000000 ° * i ]",
    "memo: Алгебраический вид : Z=4.000000 - 6.928203 * i", kSeparatorEvent}},
  StartCase{"PowerAlgebraicSameNumberPrintsNegativeAngle", 2,
    {"-0.3472963553338606", "1.969615506024416", "3", ""}, 0, 0, {}, {
    "memo: Алгебраический вид : Z=4.000000 - 6.928203 * i",
    "memo: Экспоненциальный вид : Z=8.000000 * exp [ -60.000000 ° * i ]", kSeparatorEvent}},
  StartCase{"PowerExponentialNegativeAngle", 2, {"1", "-200", "2", ""}, 1, 0, {}, {
    "memo: Экспоненциальный вид : Z=1.000000 * exp [ -40.000000 ° * i ]",
    "memo: Алгебраический вид : Z=0.766044 - 0.642788 * i", kSeparatorEvent}},
  StartCase{"PowerExponentialFullTurn", 2, {"1", "90", "4", ""}, 1, 0, {}, {
    "memo: Экспоненциальный вид : Z=1.000000 * exp [ 0.000000 ° * i ]",
    "memo: Алгебраический вид : Z=1.000000 + 0.000000 * i", kSeparatorEvent}},
  StartCase{"PowerAlgebraicTinyNegativeSine", 2, {"0", "1", "4", ""}, 0, 0, {}, {
    "memo: Алгебраический вид : Z=1.000000 - 0.000000 * i",
    "memo: Экспоненциальный вид : Z=1.000000 * exp [ 0.000000 ° * i ]", kSeparatorEvent}},
  StartCase{"PowerExponentialNegativeModulusIntegerPower", 2, {"-2", "30", "2", ""}, 1, 0, {}, {
    "memo: Экспоненциальный вид : Z=4.000000 * exp [ 60.000000 ° * i ]",
    "memo: Алгебраический вид : Z=2.000000 + 3.464102 * i", kSeparatorEvent}},
  StartCase{"PowerZero", 2, {"3", "4", "0", ""}, 0, 0, {}, {
    "memo: Алгебраический вид : Z=1.000000 + 0.000000 * i",
    "memo: Экспоненциальный вид : Z=1.000000 * exp [ 0.000000 ° * i ]", kSeparatorEvent}},
  StartCase{"PowerNegativeModulusFractionalPowerIsDomainErrorThenNaN", 2, {"-4", "30", "0.5", ""},
    1, 0, {}, {
    "matherror: pow: DOMAIN error",
    "memo: Экспоненциальный вид : Z=NAN * exp [ 15.000000 ° * i ]", kInvalidOp}},
  StartCase{"PowerZeroModulusNegativePowerCompletesWithInfinity", 2, {"0", "30", "-1", ""}, 1, 0,
    {true, false, false, false}, {
    "matherror: pow: DOMAIN error",
    "memo: Экспоненциальный вид : Z=INF * exp [ -30.000000 ° * i ]",
    "memo: Алгебраический вид : Z=INF - INF * i", "memo:     |Z|^2 = INF", kSeparatorEvent}},
  StartCase{"PowerInfiniteModulusAtZeroAngle", 2, {"0", "360", "-1", ""}, 1, 0, {}, {
    "matherror: pow: DOMAIN error",
    "memo: Экспоненциальный вид : Z=INF * exp [ 0.000000 ° * i ]", kInvalidOp}},
  StartCase{"PowerAlgebraicOverflowBothPowsReportThenInfiniteQuotient", 2, {"3", "4", "1000", ""},
    0, 0, {}, {
    "matherror: pow: OVERFLOW error", "matherror: pow: OVERFLOW error",
    "memo: Алгебраический вид : Z=-INF - INF * i", kInvalidOp}},
  StartCase{"PowerExponentialAngleProductOverflows", 2, {"1", "1e300", "1e10", ""}, 1, 0, {},
    {kOverflow}},
  StartCase{"ToExponentialStartUp", 0, {"3", "4", "5", "6"}, 0, 0, {}, {
    "memo: Экспоненциальный вид : Z =5.000000 * exp [ 53.130102 ° * i ]", kSeparatorEvent}},
  StartCase{"ToExponentialSecondQuadrant", 0, {"-3", "4", "", ""}, 0, 0, {}, {
    "memo: Экспоненциальный вид : Z =5.000000 * exp [ 126.869900 ° * i ]", kSeparatorEvent}},
  StartCase{"ToExponentialFourthQuadrant", 0, {"3", "-4", "", ""}, 0, 0, {}, {
    "memo: Экспоненциальный вид : Z =5.000000 * exp [ -53.130102 ° * i ]", kSeparatorEvent}},
  StartCase{"ZeroRealPartAccepted", 0, {"0", "5", "", ""}, 0, 0, {}, {
    "memo: Экспоненциальный вид : Z =5.000000 * exp [ 90.000000 ° * i ]", kSeparatorEvent}},
  // A subnormal is not zero, but its square rounds to zero at the store.
  StartCase{"SubnormalRealPartAccepted", 0, {"1e-310", "0", "", ""}, 0, 0, {}, {
    "memo: Экспоненциальный вид : Z =0.000000 * exp [ 0.000000 ° * i ]", kSeparatorEvent}},
  StartCase{"ZeroModulusWithAngleAccepted", 1, {"0", "30", "", ""}, 0, 0, {}, {
    "memo: Алгебраический вид : Z = 0.000000 + 0.000000 * i", kSeparatorEvent}},
  StartCase{"ModulusWithZeroAngleAccepted", 1, {"5", "0", "", ""}, 0, 0, {}, {
    "memo: Алгебраический вид : Z = 5.000000 + 0.000000 * i", kSeparatorEvent}},
  StartCase{"ToAlgebraicPositiveAngle", 1, {"2", "30", "", ""}, 0, 0, {}, {
    "memo: Алгебраический вид : Z = 1.732051 + 1.000000 * i", kSeparatorEvent}},
  StartCase{"PowerExponentialAngleBeyondOneTurn", 2, {"1", "200", "2", ""}, 1, 0, {}, {
    "memo: Экспоненциальный вид : Z=1.000000 * exp [ 40.000000 ° * i ]",
    "memo: Алгебраический вид : Z=0.766044 + 0.642788 * i", kSeparatorEvent}},
  // The logarithmic path rounds t = n ln|Z| once and then e^t: these three
  // lie next to a display tie or the overflow bound.
  StartCase{"PowerExponentialHalfNearDisplayTie", 2, {"9.7785202038463999e+41", "0", "0.5", ""},
    1, 0, {}, {
    "memo: Экспоненциальный вид : Z=9.88864E20 * exp [ 0.000000 ° * i ]",
    "memo: Алгебраический вид : Z=9.88864E20 + 0.000000 * i", kSeparatorEvent}},
  StartCase{"PowerExponentialFractionNearDisplayTie", 2,
    {"9410550.5155949183", "0", "2.18551806751374", ""}, 1, 0, {}, {
    "memo: Экспоненциальный вид : Z=1.741653E15 * exp [ 0.000000 ° * i ]",
    "memo: Алгебраический вид : Z=1.741653E15 + 0.000000 * i", kSeparatorEvent}},
  StartCase{"PowerExponentialJustBelowOverflowBound", 2,
    {"8.8743557082796273e+62", "0", "4.8969532021887492", ""}, 1, 0, {}, {
    "memo: Экспоненциальный вид : Z=1.7950652E308 * exp [ 0.000000 ° * i ]",
    "memo: Алгебраический вид : Z=1.7950652E308 + 0.000000 * i", kSeparatorEvent}},
  StartCase{"PowerExponentialZero", 2, {"3", "4", "0", ""}, 1, 0, {}, {
    "memo: Экспоненциальный вид : Z=1.000000 * exp [ 0.000000 ° * i ]",
    "memo: Алгебраический вид : Z=1.000000 + 0.000000 * i", kSeparatorEvent}},
  // The modulus of 1e-310 + 0i is stored as zero: pow(0, 0) reports once per evaluation.
  StartCase{"PowerAlgebraicZeroModulusZeroExponentReportsTwice", 2, {"1e-310", "0", "0", ""},
    0, 0, {}, {
    "matherror: pow: DOMAIN error", "matherror: pow: DOMAIN error",
    "memo: Алгебраический вид : Z=1.000000 + 0.000000 * i",
    "memo: Экспоненциальный вид : Z=1.000000 * exp [ 0.000000 ° * i ]", kSeparatorEvent}},
  StartCase{"PowerExponentialZeroModulusZeroExponentReportsOnce", 2, {"0", "30", "0", ""},
    1, 0, {}, {
    "matherror: pow: DOMAIN error",
    "memo: Экспоненциальный вид : Z=1.000000 * exp [ 0.000000 ° * i ]",
    "memo: Алгебраический вид : Z=1.000000 + 0.000000 * i", kSeparatorEvent}},
  StartCase{"PowerAlgebraicSquaringBeyondDoubleRangeAtRe", 2, {"1.2", "0", "4095", ""}, 0, 0, {},
    {kOverflow}},
  StartCase{"PowerAlgebraicInfinityTimesZeroSine", 2, {"3", "0", "1000", ""}, 0, 0, {}, {
    "matherror: pow: OVERFLOW error", "matherror: pow: OVERFLOW error", kInvalidOp}},
  StartCase{"PowerAlgebraicAngleBeyondTwoTo53GivesNaN", 2, {"0", "1", "1e16", ""}, 0, 0, {},
    {kInvalidOp}},
  StartCase{"PowerAlgebraicModulusOfResultOverflows", 2, {"1e100", "0", "3", ""}, 0, 0, {}, {
    "memo: Алгебраический вид : Z=1E300 + 0.000000 * i", kOverflow}},
  StartCase{"PowerAlgebraicAngleArgumentBeyondDoubleRange", 2, {"-3", "4", "1e308", ""}, 0, 0,
    {}, {"matherror: pow: OVERFLOW error", kOverflow}},
  StartCase{"PowerExponentialSquaringBeyondDoubleRange", 2, {"1.2", "0", "4095", ""}, 1, 0, {},
    {kOverflow}},
  StartCase{"PowerRefusedExponentSkipsFirstNumber", 2, {"x", "y", "z", ""}, 0, 0, {},
    {kNotANumber}},
  StartCase{"NoOperationSelected", -1, {"3", "4", "", ""}, 0, 0, {}, {}},
  StartCase{"OperationOutOfRange", 6, {"3", "4", "", ""}, 0, 0, {}, {}}
), NameOfCase<StartCase>);

// Both result lines come from the algebraic result: (3 + 4i)(5 + 6i) is (15 - 24) + (18 + 20)i =
// -9 + 38i, with modulus sqrt(1525) = 39.05. The quotient divides 39 and 2 by 5^2 + 6^2 = 61. With
// a zero divisor those numerators are zero too, and 0 / 0 is an invalid operation rather than a
// division by zero. A zero product prints 90 degrees, the angle the conversion gives the origin.
// The second number is read after the first has been accepted, so "0", "0", "x", "y" reports the
// zero, not the bad text.
INSTANTIATE_TEST_SUITE_P(TwoNumbers, StartCommand, ::testing::Values(
  StartCase{"Product", 3, {"3", "4", "5", "6"}, 0, 0, {}, {
    "memo: Алгебраический вид : Z=-9.000000 + 38.000000 * i",
    "memo: Экспоненциальный вид : Z=39.051248 * exp [ 103.324530 ° * i ]", kSeparatorEvent}},
  StartCase{"Quotient", 4, {"3", "4", "5", "6"}, 0, 0, {}, {
    "memo: Алгебраический вид : Z=0.639344 + 0.032787 * i",
    "memo: Экспоненциальный вид : Z=0.640184 * exp [ 2.935673 ° * i ]", kSeparatorEvent}},
  StartCase{"Sum", 5, {"3", "4", "5", "6"}, 0, 0, {}, {
    "memo: Алгебраический вид : Z=8.000000 + 10.000000 * i",
    "memo: Экспоненциальный вид : Z=12.806248 * exp [ 51.340192 ° * i ]", kSeparatorEvent}},
  StartCase{"SumNegativeImaginary", 5, {"3", "4", "5", "-6"}, 0, 0, {}, {
    "memo: Алгебраический вид : Z=8.000000 - 2.000000 * i",
    "memo: Экспоненциальный вид : Z=8.246211 * exp [ -14.036243 ° * i ]", kSeparatorEvent}},
  StartCase{"SumNegativeZeroImaginary", 5, {"1", "-0", "1", "-0"}, 0, 0, {}, {
    "memo: Алгебраический вид : Z=2.000000 + 0.000000 * i",
    "memo: Экспоненциальный вид : Z=2.000000 * exp [ 0.000000 ° * i ]", kSeparatorEvent}},
  StartCase{"SumOnImaginaryAxis", 5, {"3", "4", "-3", "6"}, 0, 0, {}, {
    "memo: Алгебраический вид : Z=0.000000 + 10.000000 * i",
    "memo: Экспоненциальный вид : Z=10.000000 * exp [ 90.000000 ° * i ]", kSeparatorEvent}},
  StartCase{"ProductFirstExponential", 3, {"2", "90", "3", "0"}, 1, 0, {}, {
    "memo: Алгебраический вид : Z=0.000000 + 6.000000 * i",
    "memo: Экспоненциальный вид : Z=6.000000 * exp [ 90.000000 ° * i ]", kSeparatorEvent}},
  StartCase{"ProductBothExponential", 3, {"2", "30", "3", "60"}, 1, 1, {}, {
    "memo: Алгебраический вид : Z=0.000000 + 6.000000 * i",
    "memo: Экспоненциальный вид : Z=6.000000 * exp [ 90.000000 ° * i ]", kSeparatorEvent}},
  StartCase{"QuotientBothExponential", 4, {"6", "90", "3", "30"}, 1, 1, {}, {
    "memo: Алгебраический вид : Z=1.000000 + 1.732051 * i",
    "memo: Экспоненциальный вид : Z=2.000000 * exp [ 60.000000 ° * i ]", kSeparatorEvent}},
  StartCase{"QuotientByZeroModulusIsInvalidNotZeroDivide", 4, {"3", "4", "0", "30"}, 0, 1, {},
    {kInvalidOp}},
  StartCase{"ProductWithZeroModulus", 3, {"3", "4", "0", "30"}, 0, 1, {}, {
    "memo: Алгебраический вид : Z=0.000000 + 0.000000 * i",
    "memo: Экспоненциальный вид : Z=0.000000 * exp [ 90.000000 ° * i ]", kSeparatorEvent}},
  StartCase{"SumWithZeroModulus", 5, {"3", "4", "0", "30"}, 0, 1, {}, {
    "memo: Алгебраический вид : Z=3.000000 + 4.000000 * i",
    "memo: Экспоненциальный вид : Z=5.000000 * exp [ 53.130102 ° * i ]", kSeparatorEvent}},
  StartCase{"ProductRealPartOverflows", 3, {"1e200", "0", "1e200", "0"}, 0, 0, {}, {kOverflow}},
  StartCase{"SumModulusOverflowsAfterAlgebraicLine", 5, {"1e200", "1e200", "1e200", "1e200"},
    0, 0, {}, {"memo: Алгебраический вид : Z=2E200 + 2E200 * i", kOverflow}},
  StartCase{"SumSecondExponential", 5, {"1", "1", "2", "90"}, 0, 1, {}, {
    "memo: Алгебраический вид : Z=1.000000 + 3.000000 * i",
    "memo: Экспоненциальный вид : Z=3.162278 * exp [ 71.565051 ° * i ]", kSeparatorEvent}},
  StartCase{"QuotientNegativeImaginary", 4, {"1", "0", "0", "1"}, 0, 0, {}, {
    "memo: Алгебраический вид : Z=0.000000 - 1.000000 * i",
    "memo: Экспоненциальный вид : Z=1.000000 * exp [ -90.000000 ° * i ]", kSeparatorEvent}},
  StartCase{"FirstZeroRefusedBeforeSecondIsRead", 3, {"0", "0", "x", "y"}, 0, 0, {},
    {kZeroNumber}},
  StartCase{"SecondZeroRefused", 4, {"3", "4", "0", "0"}, 0, 0, {}, {kZeroNumber}},
  StartCase{"SecondNotANumber", 5, {"3", "4", "5", "six"}, 0, 0, {}, {kNotANumber}}
), NameOfCase<StartCase>);
// clang-format on

}  // namespace
}  // namespace calc5
