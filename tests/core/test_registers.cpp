// Calculator registers: form conversions, angle normalisation, what the
// readers leave after a refusal, and what completed commands leave behind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "case_names.h"
#include "constants.h"
#include "fake_window.h"

namespace calc5 {
namespace {

using testing::FakeWindow;
using testing::kNotANumber;
using testing::kOverflow;
using testing::kSeparatorEvent;
using testing::kZeroNumber;
using testing::NameOfCase;

// The calculator needs the window, and regs refers into the calculator, so the members must be
// declared in this order. gtest builds a new fixture for each test.
class Conversions : public ::testing::Test {
 protected:
  FakeWindow window;
  Calculator calculator{window};
  Registers& regs = calculator.Regs();
};

TEST_F(Conversions, ToExponentialQuadrantsAndAxes) {
  calculator.ToExponential(3, 4);
  EXPECT_EQ(regs.Modulus, 5);
  EXPECT_NEAR(regs.AngleDeg, 53.13010235415598, 1e-13);
  EXPECT_NEAR(regs.AngleRad, 0.9272952180016122, 1e-15);

  // -4 / -3 is the same quotient as 4 / 3, whose arctangent is 53.13 degrees. The negative real
  // part adds 180, giving 233.13 where atan2 would give -126.87.
  calculator.ToExponential(-3, -4);  // third quadrant: above 180, not negative
  EXPECT_NEAR(regs.AngleDeg, 233.13010235415598, 1e-12);

  calculator.ToExponential(-1, 0);
  EXPECT_EQ(regs.AngleDeg, 180);
  EXPECT_EQ(regs.AngleRad, kPi);

  // The origin shares the rule of the positive imaginary axis: modulus 0 still gets 90 degrees.
  // The readers refuse a typed zero pair, but a product can come out as one.
  for (double y : {2.0, 0.0}) {
    calculator.ToExponential(0, y);
    EXPECT_EQ(regs.Modulus, y);
    EXPECT_EQ(regs.AngleDeg, 90);
    EXPECT_EQ(regs.AngleRad, 1.5707963267948966);
  }

  // -0.0 compares equal to zero, so the point belongs to the axis, not the third quadrant, and its
  // angle is -90 rather than 270.
  calculator.ToExponential(-0.0, -2);  // negative imaginary axis
  EXPECT_EQ(regs.Modulus, 2);
  EXPECT_EQ(regs.AngleRad, -kPi / 2);
  EXPECT_EQ(regs.AngleDeg, -90);
}

// 1e150 squared is 1e300 and fits a double; 1e200 squared is 1e400 and does not. In the last call
// the sum of squares is about 1e200 and fits, so the fault comes from 1e100 / 1e-300 = 1e400.
TEST_F(Conversions, ToExponentialOverflowLeavesModulus) {
  calculator.ToExponential(1e150, 0);
  EXPECT_EQ(regs.Modulus, 1e150);
  regs.Modulus = 7;
  EXPECT_THROW(calculator.ToExponential(1e200, 0), EOverflow);
  EXPECT_EQ(regs.Modulus, 7);
  // A quotient beyond the double range for a tiny real part.
  EXPECT_THROW(calculator.ToExponential(1e-300, 1e100), EOverflow);
}

TEST_F(Conversions, ToAlgebraicNormalisesByWholeTurns) {
  for (double angle : {360.0, -720.0}) {
    calculator.ToAlgebraic(2, angle);
    EXPECT_EQ(regs.Re, 2);
    EXPECT_EQ(regs.Im, 0);
    EXPECT_EQ(regs.AngleRad, 0);
    // EXPECT_EQ takes -0.0 for 0, so the sign needs its own check: -360 + 360 gives +0, while
    // std::fmod(-720, 360) gives -0.0.
    EXPECT_FALSE(std::signbit(regs.AngleRad)) << angle;
  }
  calculator.ToAlgebraic(2, 5);
  // A copy, because regs would show the next conversion's values. 725 - 360 - 360 is exactly 5, so
  // Re and Im can be compared without a tolerance.
  const Registers at5 = regs;
  regs.AngleDeg = 725;
  calculator.ToAlgebraic(2, regs.AngleDeg);
  EXPECT_EQ(regs.Re, at5.Re);
  EXPECT_EQ(regs.Im, at5.Im);
  EXPECT_EQ(regs.AngleDeg, 725);  // never written by the conversion

  calculator.ToAlgebraic(1, 90);
  EXPECT_EQ(regs.Re, 6.123233995736766e-17);  // cosine of the double pi/2
  EXPECT_EQ(regs.Im, 1);

  calculator.ToAlgebraic(5, 53.13010235415598);
  EXPECT_NEAR(regs.Re, 3, 1e-15);
  EXPECT_NEAR(regs.Im, 4, 1e-15);
}

TEST(AngleNormalisation, MatchesRepeatedStepsOfOneTurn) {
  struct Case {
    double angle, expected;
  };
  // Doubles near 2^55 lie 8 apart, and both 16 and 360 are multiples of 8, so subtracting 360
  // repeatedly does not round. The integer remainder, 144, is therefore the exact answer.
  const double big = 0x1p55 + 16;  // still exact in steps of 360
  const double bigRemainder = static_cast<double>(static_cast<std::int64_t>(big) % 360);
  for (const Case& c : {Case{360, 0}, Case{725, 5}, Case{359.5, 359.5}, Case{-359.5, -359.5},
                        Case{-360, 0}, Case{-725, -5}, Case{-720, 0}, Case{big, bigRemainder},
                        Case{-big, -bigRemainder}, Case{720.25, 0.25}}) {
    const double result = NormalizeUpFromMinus360(NormalizeDownFrom360(c.angle));
    EXPECT_EQ(result, c.expected) << c.angle;
    if (c.expected == 0) {
      EXPECT_FALSE(std::signbit(result)) << c.angle;
    }
  }
  // Near 1e300, subtracting 360 from a double does not change it, so a plain loop would not end.
  // The check is on the open range, not on an exact remainder.
  for (double huge : {1e300, -1e300, 0x1p62, -0x1p63}) {
    const double result = NormalizeUpFromMinus360(NormalizeDownFrom360(huge));
    EXPECT_GT(result, -360) << huge;
    EXPECT_LT(result, 360) << huge;
  }
}

// What the readers leave in the registers after a refusal or a fault.
struct ReaderCase {
  const char* name;
  int operation;
  std::array<const char*, 4> edits;
  double re, im, modulus, angleDeg, powerN;
  std::vector<std::string> events;
};

std::ostream& operator<<(std::ostream& out, const ReaderCase& c) {
  return out << c.name;
}

class Readers : public ::testing::TestWithParam<ReaderCase> {};

// Markers that differ from one another and from the numbers typed in the table, so a register
// still holding one was not written.
constexpr double kOldRe = 111, kOldIm = 222, kOldModulus = 333, kOldAngle = 444, kOldPower = 555;

TEST_P(Readers, LeaveRegisters) {
  const ReaderCase& c = GetParam();
  FakeWindow window;
  for (int i = 0; i < 4; ++i)
    window.edits[i] = c.edits[i];
  window.items = {c.operation, 0, 0};
  Calculator calculator(window);
  Registers& regs = calculator.Regs();
  // Seeded after construction and before the command. The table then shows the route of the input:
  // the first pair of fields goes to Re and Im, the second to Modulus and AngleDeg even in
  // algebraic form. A field is stored before the next one is parsed, so "3", "x" leaves Re at 3. A
  // power reads its exponent before the first number.
  regs.Re = kOldRe, regs.Im = kOldIm, regs.Modulus = kOldModulus, regs.AngleDeg = kOldAngle;
  regs.PowerN = kOldPower;
  testing::Start(calculator, window);
  EXPECT_EQ(window.events, c.events);
  EXPECT_EQ(regs.Re, c.re);
  EXPECT_EQ(regs.Im, c.im);
  EXPECT_EQ(regs.Modulus, c.modulus);
  EXPECT_EQ(regs.AngleDeg, c.angleDeg);
  EXPECT_EQ(regs.PowerN, c.powerN);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Refusals, Readers, ::testing::Values(
  ReaderCase{"FirstFieldNotANumber", 0, {"x", "4", "", ""},
             kOldRe, kOldIm, kOldModulus, kOldAngle, kOldPower, {kNotANumber}},
  ReaderCase{"SecondFieldNotANumber", 0, {"3", "x", "", ""},
             3, kOldIm, kOldModulus, kOldAngle, kOldPower, {kNotANumber}},
  ReaderCase{"BothZero", 0, {"0", "0", "", ""}, 0, 0, kOldModulus, kOldAngle, kOldPower,
             {kZeroNumber}},
  ReaderCase{"NegativeZeroCountsAsZero", 1, {"0", "-0", "", ""}, 0, -0.0, kOldModulus, kOldAngle,
             kOldPower, {kZeroNumber}},
  ReaderCase{"BelowSubnormalIsZero", 0, {"1e-400", "0", "", ""}, 0, 0, kOldModulus, kOldAngle,
             kOldPower, {kZeroNumber}},
  ReaderCase{"FirstFieldBeyondDoubleRange", 0, {"1e400", "4", "", ""},
             kOldRe, kOldIm, kOldModulus, kOldAngle, kOldPower, {kOverflow}},
  ReaderCase{"SecondFieldBeyondDoubleRange", 0, {"3", "1e400", "", ""},
             3, kOldIm, kOldModulus, kOldAngle, kOldPower, {kOverflow}},
  ReaderCase{"SecondNumberFirstFieldNotANumber", 3, {"3", "4", "x", "6"},
             3, 4, kOldModulus, kOldAngle, kOldPower, {kNotANumber}},
  ReaderCase{"SecondNumberSecondFieldNotANumber", 4, {"3", "4", "5", "x"},
             3, 4, 5, kOldAngle, kOldPower, {kNotANumber}},
  ReaderCase{"SecondNumberBothZero", 5, {"3", "4", "0", "0"}, 3, 4, 0, 0, kOldPower,
             {kZeroNumber}},
  ReaderCase{"PowerNotANumberFirstNumberUnread", 2, {"3", "4", "x", ""},
             kOldRe, kOldIm, kOldModulus, kOldAngle, kOldPower, {kNotANumber}},
  ReaderCase{"PowerAcceptedFirstRefused", 2, {"0", "0", "0", ""},
             0, 0, kOldModulus, kOldAngle, 0, {kZeroNumber}}
), NameOfCase<ReaderCase>);
// clang-format on

TEST(CompletedCommands, LeaveResultInRegisters) {
  FakeWindow window;
  Calculator calculator(window);
  Registers& regs = calculator.Regs();

  window.edits = {"3", "-4", "", ""};  // conversion to exponential keeps the signed Im
  testing::Start(calculator, window);
  EXPECT_EQ(regs.Im, -4);
  EXPECT_NEAR(regs.AngleDeg, -53.13010235415598, 1e-13);

  window.edits = {"2", "400", "", ""};
  window.items = {1, 0, 0};  // conversion to algebraic: the typed angle stays, Im loses its sign
  testing::Start(calculator, window);
  EXPECT_EQ(regs.AngleDeg, 400);
  EXPECT_EQ(regs.Modulus, 2);
  window.edits = {"2", "-30", "", ""};
  testing::Start(calculator, window);
  // 2 * sin(-30 degrees) is -1, yet Im ends as 1: the line shows the minus as a separate sign, and
  // a conversion does not put it back into Im.
  EXPECT_NEAR(regs.Im, 1, 1e-15);

  window.edits = {"3", "4", "5", ""};
  window.items = {2, 0, 0};  // algebraic power: the result tail restores the sign
  testing::Start(calculator, window);
  EXPECT_NEAR(regs.Im, -3116, 1e-9);
  // (3 + 4i)^5 is -237 - 3116i. SavedIm carries the signed value past the printing that strips Im.
  EXPECT_EQ(regs.SavedIm, regs.Im);

  // The angle is 3 * 100 = 300 degrees and 8 * sin(300 degrees) is -6.928, so the positive Im
  // expected below has lost its minus.
  window.edits = {"2", "100", "3", ""};
  window.items = {2, 1, 0};  // exponential power: normalised angle, Im without its sign
  testing::Start(calculator, window);
  EXPECT_EQ(regs.AngleDeg, 300);
  EXPECT_NEAR(regs.Im, 6.928203230275509, 1e-14);

  window.edits = {"3", "4", "5", "-6"};
  window.items = {5, 0, 0};
  testing::Start(calculator, window);
  EXPECT_EQ(regs.Re, 8);
  EXPECT_EQ(regs.Im, -2);
  EXPECT_EQ(regs.SavedIm, -2);
  EXPECT_EQ(regs.Modulus, std::sqrt(68.0));
  EXPECT_EQ(regs.SignChar, '+');
}

TEST(CompletedCommands, FaultInArithmeticLeavesOperandsFromConversion) {
  FakeWindow window;
  // The second form is exponential, so modulus 0 at 30 degrees converts to 0 + 0i and replaces the
  // 3 and 4 read first.
  window.edits = {"3", "4", "0", "30"};
  window.items = {4, 0, 1};
  Calculator calculator(window);
  testing::Start(calculator, window);
  // The second number's conversion wrote Re and Im; the quotient then faulted.
  EXPECT_EQ(calculator.Regs().Re, 0);
  EXPECT_EQ(calculator.Regs().Im, 0);

  window.edits = {"1e200", "0", "1e200", "0"};
  window.items = {3, 0, 0};
  testing::Start(calculator, window);
  EXPECT_EQ(calculator.Regs().Re, 1e200);
  EXPECT_EQ(calculator.Regs().Im, 0);
}

// Calls the line writer directly, so no separator event follows. The two heads differ in the
// spaces around the equals sign, and -0.0 prints with a plus.
TEST(ResultLines, StandardHeadSignAndAbsoluteImaginaryPart) {
  FakeWindow window;
  Calculator calculator(window);
  Registers& regs = calculator.Regs();
  regs.Re = 4;
  regs.Im = -6.928203230275509;
  calculator.AppendAlgebraicLine(Head::Standard);
  regs.Re = 1;
  regs.Im = -0.0;
  calculator.AppendAlgebraicLine(Head::Conversion);
  EXPECT_EQ(window.events,
            (std::vector<std::string>{"memo: Алгебраический вид : Z=4.000000 - 6.928203 * i",
                                      "memo: Алгебраический вид : Z = 1.000000 + 0.000000 * i"}));
  EXPECT_EQ(regs.SignChar, '+');

  // A NaN imaginary part has no sign to choose. The throw comes before a line is appended, so the
  // event count stays at 2.
  regs.Im = std::numeric_limits<double>::quiet_NaN();
  EXPECT_THROW(calculator.AppendAlgebraicLine(Head::Standard), EInvalidOp);
  EXPECT_EQ(regs.SignChar, '+');
  EXPECT_EQ(window.events.size(), 2u);
}

TEST(ResultLines, CommaSeparatorReadsAndWritesComma) {
  FakeWindow window;
  Calculator calculator(window);
  // The comma replaces the point in both directions: 3,0 is read and 3.0 refused. Both runs add to
  // the same event list.
  calculator.SetDecimalSeparator(DecimalSeparator(","));
  window.edits = {"3,0", "4", "", ""};
  testing::Start(calculator, window);
  window.edits = {"3.0", "4", "", ""};
  testing::Start(calculator, window);
  EXPECT_EQ(window.events, (std::vector<std::string>{
                               "memo: Экспоненциальный вид : Z =5,000000 * exp [ 53,130102 ° * i ]",
                               testing::kSeparatorEvent, testing::kNotANumber}));
}

}  // namespace
}  // namespace calc5
