/*
 * Checks writing numbers as text, reading them back, and the choice of decimal separator. Two
 * routines compute an 18-digit decimal form, and the fast one is held against the exact one on
 * fixed rows and on thousands of generated values. Reading has three endings that the tests keep
 * apart: true with the target written, false with the target untouched, and EOverflow with the
 * target untouched when the number fits no double. Finally both directions are joined: a written
 * text is read and written again, and has to come out the same. The random generators have fixed
 * seeds, so a failure repeats on the next run.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ios>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "checked.h"
#include "decimal18.h"
#include "number_text.h"
#include "powers_of_ten.h"

namespace calc5 {
namespace {

using number_text_detail::Decimal18;
using number_text_detail::Decimal18Exact;
using number_text_detail::Decimal18Fast;

// Built without a text, the separator is the point, which the last test in the file confirms.
const DecimalSeparator kPoint;
const DecimalSeparator kComma(",");

constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr double kDoubleMax = std::numeric_limits<double>::max();

// Builds an extended value from its raw fields, which also allows encodings that arithmetic does
// not produce, such as the pseudo-infinity and the unnormal in the first table. Bit 15 of
// signAndExponent is the sign and the low 15 bits are the biased exponent.
Float80 FromBits(std::uint64_t significand, unsigned signAndExponent) {
  return Float80FromBits({significand, static_cast<std::uint16_t>(signAndExponent)});
}

// ---------------------------------------------------------------- NumberToText

struct FormatRow {
  const char* name;
  Float80 value;
  const char* text;
};

TEST(NumberToText, WorkedExamplesAndEdges) {
  // Both products are formed in extended precision; in double they would already be infinite and
  // print INF.
  const Float80 squareOf1e200 = Float80(1e200) * Float80(1e200);
  const Float80 squareOfDoubleMax = Float80(kDoubleMax) * Float80(kDoubleMax);
  const FormatRow rows[] = {
      {"5", 5.0, "5.000000"},
      {"0.5", 0.5, "0.500000"},
      {"1/3", 1.0 / 3, "0.333333"},
      {"-2/3", -2.0 / 3, "-0.666667"},
      {"123.456789", 123.456789, "123.456790"},
      {"1234567.5", 1234567.5, "1234567.500000"},
      {"12345678.5", 12345678.5, "12345679.000000"},
      {"12345678.9", 12345678.9, "12345679.000000"},
      {"99999999.4", 99999999.4, "99999999.000000"},
      {"99999999.5", 99999999.5, "1E8"},
      {"123456789", 123456789.0, "1.2345679E8"},
      {"-123456789", -123456789.0, "-1.2345679E8"},
      {"1e20", 1e20, "1E20"},
      {"0.0078125", 0.0078125, "0.007813"},
      {"-0.0000007", -0.0000007, "-0.000001"},
      {"0.0000005 (double below it)", 0.0000005, "0.000000"},
      {"-0.0000005", -0.0000005, "0.000000"},
      {"-0.0000004", -0.0000004, "0.000000"},
      {"1e-7", 1e-7, "0.000000"},
      {"-1e-7", -1e-7, "0.000000"},
      {"0", 0.0, "0.000000"},
      {"-0", -0.0, "0.000000"},
      {"0.9999995 (double above it)", 0.9999995, "1.000000"},
      {"1e200 squared in extended", squareOf1e200, "1E400"},
      {"1e300 * 1e300 in extended", Float80(1e300) * Float80(1e300), "1E600"},
      {"1e400L", 1e400L, "1E400"},
      {"largest double", kDoubleMax, "1.7976931E308"},
      {"largest double squared in extended", squareOfDoubleMax, "3.2317006E616"},
      {"largest extended", std::numeric_limits<Float80>::max(), "1.1897315E4932"},
      {"smallest extended denormal", std::numeric_limits<Float80>::denorm_min(), "0.000000"},
      {"99999999.99999999", 99999999.99999999L, "1E8"},
      {"100000000", 1e8, "1E8"},
      {"0.0000015", 0.0000015L, "0.000002"},
      {"0.0000025L (just below 2.5e-6: rounded twice)", 0.0000025L, "0.000003"},
      {"1234.5678", 1234.5678, "1234.567800"},
      {"-98765432.1", -98765432.1, "-98765432.000000"},
      {"1.25e-5", 1.25e-5, "0.000013"},
      {"+inf", kInf, "INF"},
      {"-inf", -kInf, "-INF"},
      {"nan", std::numeric_limits<Float80>::quiet_NaN(), "NAN"},
      {"-nan", -std::numeric_limits<Float80>::quiet_NaN(), "NAN"},
      {"pseudo-infinity", FromBits(0, 0x7FFF), "NAN"},
      {"unnormal", FromBits(0x4000000000000000, 0x3FFF), "NAN"},
  };
  for (const FormatRow& row : rows) {
    EXPECT_EQ(NumberToText(row.value, kPoint), row.text) << row.name;
  }
}

// A register's text is written from the double without widening it; it must
// be the text of the widened value, the special values and subnormals too.
TEST(NumberToText, DoubleGivesTheTextOfItsWidenedValue) {
  const double values[] = {5.0,
                           -2.0 / 3,
                           123.456789,
                           99999999.5,
                           -123456789.0,
                           0.0000005,
                           -0.0000007,
                           1e-7,
                           0.0,
                           -0.0,
                           0.9999995,
                           kDoubleMax,
                           -kDoubleMax,
                           std::numeric_limits<double>::min(),
                           -std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN(),
                           -std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::signaling_NaN()};
  // The fixed seed gives the same 20000 values in every run.
  std::mt19937_64 random(7);
  std::vector<double> all(std::begin(values), std::end(values));
  // Any 64 bits are some double, so this spreads the values evenly over the exponents; about one
  // in 2048 is infinite or NaN.
  for (int i = 0; i < 20000; ++i)
    all.push_back(std::bit_cast<double>(random()));
  for (const double value : all) {
    // The text starts non-empty to show that AppendNumberText adds to the string and keeps what is
    // already there.
    std::string text = "x = ";
    AppendNumberText(text, value, kComma);
    EXPECT_EQ(text, "x = " + NumberToText(static_cast<long double>(value), kComma))
        << std::hexfloat << value;
  }
}

TEST(NumberToText, WritesTheSeparatorGiven) {
  EXPECT_EQ(NumberToText(2.5, kComma), "2,500000");
  EXPECT_EQ(NumberToText(-123456789.0, kComma), "-1,2345679E8");
  // With a single significant digit the exponent form has no separator at all.
  EXPECT_EQ(NumberToText(1e20, kComma), "1E20");
  // This separator takes two bytes in UTF-8, so the writer cannot assume a single char.
  EXPECT_EQ(NumberToText(2.5, DecimalSeparator("\u066B")), "2\u066B500000");
}

// The 18-digit forms come from exact rational arithmetic; the ties pin
// ties-to-even and the carry into a new leading digit.
TEST(DecimalForm, ExactEighteenDigits) {
  // A form holds 18 digits, read as 0.ddd..., and a power of ten: 1 is {100000000000000000, 1},
  // that is 0.1 * 10^1. The sign is not part of it, so -5 has the form of 5.
  struct Row {
    const char* name;
    Float80 value;
    Decimal18 form;
  };
  // On a tie the 18th digit decides. 1234567890123456785 drops its 5 and keeps the even 8;
  // 1234567890123456795 ends in an odd 9 before the 5 and goes up to ...680. In 10^18 - 0.5 all 18
  // nines round up, so the digits become 10^17 and the exponent goes from 18 to 19.
  const Row rows[] = {
      {"largest extended", std::numeric_limits<Float80>::max(), {118973149535723177u, 4933}},
      {"smallest denormal",
       std::numeric_limits<Float80>::denorm_min(),
       {364519953188247460u, -4950}},
      {"smallest normal", std::numeric_limits<Float80>::min(), {336210314311209351u, -4931}},
      {"largest double", kDoubleMax, {179769313486231571u, 309}},
      {"largest double squared",
       Float80(kDoubleMax) * Float80(kDoubleMax),
       {323170060713110001u, 617}},
      {"smallest double", std::numeric_limits<double>::denorm_min(), {494065645841246544u, -323}},
      {"0.1L", 0.1L, {100000000000000000u, 0}},
      {"1", 1.0L, {100000000000000000u, 1}},
      {"0.0000025L (a tie for the sixth decimal after rounding)",
       0.0000025L,
       {250000000000000000u, -5}},
      {"2^-26 (tie, even kept)", 0x1p-26L, {149011611938476562u, -7}},
      {"3*2^-26 (tie, odd up)", 0x3p-26L, {447034835815429688u, -7}},
      {"1234567890123456785 (tie, even kept)", 1234567890123456785.0L, {123456789012345678u, 19}},
      {"1234567890123456795 (tie, odd up)", 1234567890123456795.0L, {123456789012345680u, 19}},
      {"12345678901234567850 (tie, even kept)", 12345678901234567850.0L, {123456789012345678u, 20}},
      {"12345678901234567950 (tie, odd up)", 12345678901234567950.0L, {123456789012345680u, 20}},
      {"2^64-1", 18446744073709551615.0L, {184467440737095516u, 20}},
      {"10^18-0.5 (carry)", 999999999999999999.5L, {100000000000000000u, 19}},
      {"1e400L", 1e400L, {100000000000000000u, 401}},
      {"1e-4000L", 1e-4000L, {100000000000000000u, -3999}},
      {"-5", -5.0L, {500000000000000000u, 1}},
  };
  for (const Row& row : rows) {
    // Both routines meet the same literal, so an error they share is caught here; the comparison
    // of one with the other further down could not see it.
    EXPECT_EQ(Decimal18Exact(row.value), row.form) << row.name;
    EXPECT_EQ(Decimal18Fast(row.value), row.form) << row.name;
  }
}

// Values for the comparison of the fast conversion with the exact one.
std::vector<Float80> SampleValues() {
  std::mt19937_64 random(20240917);
  std::vector<Float80> values;
  // Adds the value and its two neighbours in the extended format. Around a tie or a power of ten
  // this gives one value on the boundary and one on either side, where a slightly inexact
  // conversion would round the wrong way.
  const auto add = [&](Float80 value) {
    const long double v = ToLongDouble(value);
    values.push_back(value);
    values.push_back(std::nextafter(v, kInf));
    values.push_back(std::nextafter(v, -kInf));
  };
  // Every exponent of the extended range.
  for (int i = 0; i < 6000; ++i) {
    // The biased exponent runs from 1 to 0x7FFE, leaving out 0 for denormals and 0x7FFF for
    // infinities and NaNs. Normal values need the top significand bit, which is set below.
    const unsigned biased = 1 + random() % 0x7FFE;
    add(FromBits(random() | (std::uint64_t{1} << 63), biased));
  }
  // Denormals of every length.
  for (int i = 0; i < 300; ++i)
    add(FromBits(random() >> (random() % 64), 0));
  // Exact ties at the 19th digit: n * 2^-j with n * 5^j of 19 digits.
  for (int i = 0; i < 600; ++i) {
    const int j = static_cast<int>(random() % 28);
    // The quotient 10^18 / 5^j rounded up: the smallest n for which n * 5^j has 19 digits. For j =
    // 1 it is 200000000000000000.
    const std::uint64_t low =
        (1000000000000000000u + number_text_detail::kPow5[j] - 1) / number_text_detail::kPow5[j];
    // An odd n keeps the last digit of n * 5^j at 5 for j of 1 or more. With j = 1 and n =
    // 200000000000000001 the value is 100000000000000000.5, whose 19th digit is a lone 5: a tie.
    // At j = 0, n stays below 10^19 and so fits 64 bits.
    const std::uint64_t n = (low + random() % (9 * low)) | 1;
    // n fits the 64-bit significand and ldexp only changes the exponent, so the tie is exact.
    add(std::ldexp(static_cast<long double>(n), -j));
  }
  // Ties of integers of 20 digits: the 18-digit form drops "50".
  for (int i = 0; i < 300; ++i) {
    // n stays below 1.8 * 10^19, under 2^64, even after its last two digits are replaced by 50.
    // From 12345678901234567890 comes 12345678901234567850, a tie that is also in the table above.
    const std::uint64_t n = 10000000000000000000u + random() % 8000000000000000000u;
    add(static_cast<long double>(n / 100 * 100 + 50));
  }
  // Integers and short decimals.
  for (int i = 0; i < 600; ++i) {
    add(static_cast<long double>(random() >> (random() % 64)));
    const long double digits = static_cast<long double>(random() % 1000000000);
    // The scale runs from -30 to 29, so scale % 32 leaves a non-negative one unchanged, and -scale
    // is at most 30.
    const int scale = static_cast<int>(random() % 60) - 30;
    add(scale >= 0 ? digits * ToLongDouble(number_text_detail::kPow10Units[scale % 32])
                   : digits / ToLongDouble(number_text_detail::kPow10Units[-scale]));
  }
  // Digit-count boundaries: powers of ten.
  for (int p = -4950; p <= 4932; p += 7)
    add(std::pow(10.0L, static_cast<long double>(p)));
  return values;
}

TEST(DecimalForm, FastMatchesExact) {
  for (const Float80 v : SampleValues()) {
    // Zero has no leading digit to normalise, and a neighbour of the largest value can be
    // infinite; neither has an 18-digit form.
    if (v == 0 || IsInf(v))
      continue;
    // Stops at the first mismatch and prints the value in hexadecimal, which identifies it to the
    // bit.
    ASSERT_EQ(Decimal18Fast(v), Decimal18Exact(v)) << std::hexfloat << ToLongDouble(v);
  }
}

// ---------------------------------------------------------------- TextToNumber

constexpr double kUnset = 7777.0;

struct ParseRow {
  const char* text;
  double value;
};

TEST(TextToNumber, AcceptedTexts) {
  // Blanks around the number are skipped and one sign is allowed. Digits may be absent on either
  // side of the separator, or on both, which gives 0, and an exponent marker without digits counts
  // for nothing: 1e+ is 1. Results too small for a double become zero and keep their sign, so
  // -1e-400 gives -0.0.
  const ParseRow rows[] = {
      {"2.5", 2.5},
      {" 2.5 ", 2.5},
      {"+2.5", 2.5},
      {"-.5", -0.5},
      {"5.", 5},
      {".", 0},
      {"-.", -0.0},
      {".e5", 0},
      {"-0", -0.0},
      {"1e3", 1000},
      {"1E+3", 1000},
      {"1e", 1},
      {"1e+", 1},
      {"1e-", 1},
      {"1e-3", 0.001},
      {"0.1", 0.1},
      {"1e0000000005", 100000},
      {"1.2345679E8", 123456790},
      {"   -7", -7},
      {"007.50", 7.5},
      {"1e-400", 0},
      {"-1e-400", -0.0},
      {"1e-4999", 0},
      {"4.9e-324", 0x1p-1074},
      {"1.7976931348623158e308", kDoubleMax},
      {"18446744073709551616", 0x1p64},
      {" +2.5 ", 2.5},
  };
  for (const ParseRow& row : rows) {
    double target = kUnset;
    // The bits are compared because -0.0 == 0.0 would let a lost sign pass.
    EXPECT_TRUE(TextToNumber(row.text, target, kPoint)) << row.text;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(target), std::bit_cast<std::uint64_t>(row.value))
        << row.text << " gave " << target;
  }
}

// Rounded in extended precision at every step, then to double: one unit off
// the correctly rounded double.
TEST(TextToNumber, RoundsAtEachStepOneUnitOffTheNearest) {
  struct Row {
    // value is what the reader has to return and nearest is the correctly rounded double; the rows
    // include errors in both directions.
    const char* text;
    double value;
    double nearest;
  };
  const Row rows[] = {
      {"594624098391845713.9e29", 0x1.4d4c5fa42de5ap+155, 0x1.4d4c5fa42de5bp+155},
      {"1792485184385.0152e-122", 0x1.58dc63f310412p-365, 0x1.58dc63f310413p-365},
      {"5.9405012367196624459e96", 0x1.63fcbca434068p+321, 0x1.63fcbca434069p+321},
      {"1.527190396525405780", 0x1.86f5f327d7862p+0, 0x1.86f5f327d7861p+0},
      {"7.70142041717435033", 0x1.ece4127620ac4p+2, 0x1.ece4127620ac3p+2},
  };
  for (const Row& row : rows) {
    double target = kUnset;
    EXPECT_TRUE(TextToNumber(row.text, target, kPoint)) << row.text;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(target), std::bit_cast<std::uint64_t>(row.value))
        << row.text << " gave " << std::hexfloat << target;
    // One step from nearest towards value has to land on value, which keeps the two columns within
    // one unit of each other.
    EXPECT_EQ(std::nextafter(row.nearest, row.value), row.value) << row.text;
  }
}

TEST(TextToNumber, RefusedTextsLeaveTheTarget) {
  // The exponent digits build a running value, and a further digit is refused once it has reached
  // 500. 4999 passes because 499 precedes its last digit, while 5000 does not; leading zeros leave
  // the value at 0 and do no harm. Some literals are split in two because a hexadecimal escape
  // would otherwise take the following digit as part of itself.
  const char* const rows[] = {
      "",
      "   ",
      "-",
      "+",
      "+-1",
      "e5",
      "E5",
      "2,5",
      "1 000",
      "0x10",
      "INF",
      "NAN",
      "inf",
      "5 e3",
      "\t5",
      "5\t",
      "1.2.3",
      "1\xD0\xB5"
      "3",       // Cyrillic "е" as the marker
      "1e4999",  // beyond the extended range
      "1e5000",
      "1e0005000",
      "1e-5000",  // a digit after the running value reached 500
      "1e3.5",
      "1e+-3",
      "--1",
      "1-",
      "\xC2\xA0"
      "1",  // no-break space is not a blank
  };
  for (const char* text : rows) {
    double target = kUnset;
    EXPECT_FALSE(TextToNumber(text, target, kPoint)) << text;
    EXPECT_EQ(target, kUnset) << text;
  }
  // The digits alone overflow the accumulator, whatever the exponent.
  double target = kUnset;
  EXPECT_FALSE(TextToNumber("1" + std::string(4933, '0') + "e-4933", target, kPoint));
  // With one zero fewer the digits reach 10^4932, still below the largest extended value of about
  // 1.19 * 10^4932, and the exponent brings them back to 1.
  EXPECT_TRUE(TextToNumber("1" + std::string(4932, '0') + "e-4932", target, kPoint));
  EXPECT_EQ(target, 1.0);
}

TEST(TextToNumber, BeyondTheDoubleRangeIsOverflow) {
  // These all fit the extended range, so they are numbers and not refused texts.
  // 1.7976931348623159e308 lies past the midpoint above the largest double, about
  // 1.79769313486231581e308, while ...158e308 in the accepted table lies before it.
  for (const char* text : {"1e499", "1e400", "-2e308", "1.7976931348623159e308", "1e4932"}) {
    double target = kUnset;
    EXPECT_THROW(TextToNumber(text, target, kPoint), EOverflow) << text;
    EXPECT_EQ(target, kUnset) << text;
  }
}

TEST(TextToNumber, UsesOnlyTheGivenSeparator) {
  double target = kUnset;
  EXPECT_TRUE(TextToNumber("2,5", target, kComma));
  EXPECT_EQ(target, 2.5);
  EXPECT_TRUE(TextToNumber("-,", target, kComma));
  EXPECT_EQ(std::bit_cast<std::uint64_t>(target), std::bit_cast<std::uint64_t>(-0.0));
  // The accepted texts above have written to target, so it is set again before the refusals are
  // checked.
  target = kUnset;
  EXPECT_FALSE(TextToNumber("2.5", target, kComma));
  // Alone, the point is accepted as 0 under kPoint, but here it is just a foreign character.
  EXPECT_FALSE(TextToNumber(".", target, kComma));
  EXPECT_EQ(target, kUnset);

  const DecimalSeparator arabic("\u066B");
  EXPECT_TRUE(TextToNumber("2\u066B5", target, arabic));
  EXPECT_EQ(target, 2.5);
  target = kUnset;
  // The separator has to match in full; its first byte by itself is neither a separator nor
  // ignored.
  EXPECT_FALSE(TextToNumber("2\xD9", target, arabic));  // first byte of the separator only
  EXPECT_FALSE(TextToNumber("2.5", target, arabic));
  EXPECT_EQ(target, kUnset);
}

// Every text the formatter writes, other than INF and NAN, reads back, and
// the value read formats to the same text.
TEST(TextToNumber, ReadsBackWhatNumberToTextWrites) {
  std::mt19937_64 random(99);
  std::vector<long double> values = {0.0L, -0.0L, 0.5L, 99999999.5L, 1e20L, 1e-7L, -0.0000007L};
  for (int i = 0; i < 3000; ++i) {
    const double d = std::bit_cast<double>(random());
    // Infinities and NaNs are left out because their texts, INF and NAN, are refused by the
    // reader.
    if (std::isfinite(d))
      values.push_back(d);
    // Numbers of up to eight digits scaled by 2^-60 to 2^19 fall on both sides of 1E8, where the
    // exponent form begins, and below the sixth decimal, where the text becomes zero.
    values.push_back(std::ldexp(static_cast<long double>(random() % 100000000),
                                static_cast<int>(random() % 80) - 60));
  }
  for (const DecimalSeparator& separator : {kPoint, kComma, DecimalSeparator("\u066B")}) {
    for (const long double v : values) {
      const std::string text = NumberToText(v, separator);
      double target = kUnset;
      ASSERT_TRUE(TextToNumber(text, target, separator)) << text;
      // The texts are compared and not the numbers, since writing rounds: 123.456789 is written as
      // 123.456790 and reads back as a different double with the same text.
      EXPECT_EQ(NumberToText(target, separator), text);
    }
  }
  // Texts of extended values beyond the double range are number texts too.
  for (const long double v : {1e400L, -3.2317006e616L, 1.1897314e4932L}) {
    double target = kUnset;
    EXPECT_THROW(TextToNumber(NumberToText(v, kPoint), target, kPoint), EOverflow);
    EXPECT_EQ(target, kUnset);
  }
  // Except near the top of the extended range, where the rounded text lies
  // beyond it.
  double target = kUnset;
  // The largest extended value, about 1.18973150 * 10^4932, is written as 1.1897315E4932, slightly
  // more than itself. Reading that leaves the extended range, so the answer is false and not
  // EOverflow.
  EXPECT_FALSE(
      TextToNumber(NumberToText(std::numeric_limits<Float80>::max(), kPoint), target, kPoint));
}

// ------------------------------------------------------------ DecimalSeparator

TEST(DecimalSeparator, KeepsExactlyOneCharacter) {
  // localeText is what the constructor receives and separator is what it has to keep.
  struct Row {
    const char* name;
    std::string localeText;
    std::string separator;
  };
  // Only one complete, well-formed UTF-8 character is kept; anything else falls back to the point.
  // C0 AE is a two-byte spelling of the point itself and is still malformed, ED A0 80 encodes the
  // surrogate U+D800, and F4 90 80 80 would be U+110000, one past the last code point.
  const Row rows[] = {
      {"point", ".", "."},
      {"comma", ",", ","},
      {"arabic decimal separator (2 bytes)", "\u066B", "\u066B"},
      {"4-byte character", "\U0001F600", "\U0001F600"},
      {"empty", "", "."},
      {"two characters", ",,", "."},
      {"character and more", "\u066B,", "."},
      {"truncated sequence", "\xD9", "."},
      {"overlong", "\xC0\xAE", "."},
      {"surrogate", "\xED\xA0\x80", "."},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "."},
      {"lone continuation byte", "\x80", "."},
  };
  for (const Row& row : rows)
    EXPECT_EQ(DecimalSeparator(row.localeText).Text(), row.separator) << row.name;
  EXPECT_EQ(DecimalSeparator().Text(), ".");
}

}  // namespace
}  // namespace calc5
