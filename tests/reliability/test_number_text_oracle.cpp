// The fuzz targets judge the core's number text by the oracle in tests/support/; a
// wrong oracle would report faults that are not there, or hide real ones.
// These cases pin it to the rules of number text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "number_text_oracle.h"
#include "reader_prediction.h"

namespace calc5::oracle {
namespace {

// One row of the table. The value is compared only for Finite, but the sign is compared for every
// outcome, so a refused text needs its sign too: "-" is NotNumber with negative set.
struct ReadCase {
  const char* text;
  const char* separator;
  Outcome outcome;
  long double value;  // for Finite
  bool negative;
  const char* label = nullptr;  // for texts too long to name a row
};

// Names the row in ctest: the text (or its label), and the separator when it
// is not '.'.
std::ostream& operator<<(std::ostream& out, const ReadCase& c) {
  if (c.label != nullptr)
    out << c.label;
  else
    out << '"' << c.text << '"';
  if (std::string(c.separator) != ".")
    out << " with \"" << c.separator << '"';
  return out;
}

class OracleReads : public testing::TestWithParam<ReadCase> {};

TEST_P(OracleReads, Outcome) {
  const ReadCase& c = GetParam();
  const Reading r = ReadNumberText(c.text, c.separator);
  EXPECT_EQ(r.outcome, c.outcome);
  EXPECT_EQ(r.negative, c.negative);
  if (c.outcome == Outcome::Finite) {
    // The quotient makes the tolerance relative, so 1e-310 and 1.7976931348623157e308 are held to
    // the same precision. It is formed in long double before the cast. A Finite row must not have
    // the value 0, which has its own outcome.
    EXPECT_NEAR(static_cast<double>(r.value / c.value), 1.0, 1e-15);
  }
}

// The rows keep only the c_str() pointers of these strings, so the strings must stay at namespace
// scope to outlive the tests that read them.
const std::string kMaxExtendedDigits = "1" + std::string(4931, '0');  // 10^4931: in range
// The largest x87 extended value is about 1.19*10^4932, so 10^4931 still fits and 2*10^4932 does
// not.
const std::string kBeyondExtendedDigits = "2" + std::string(4932, '0');
// Every digit counts in the running integer, also fraction digits that the
// exponent would bring back into range.
const std::string kFractionOverflowsInteger = "1." + std::string(4935, '0');

// The rows fix two upper limits. 1e499 is beyond a double but within extended precision, so it is
// Overflow; 1e4999 is beyond both and is NotNumber. Downwards there is no refusal: 1e-400 and
// -1e-4999 are Zero with their sign kept, while 1e-310, a subnormal double, is still Finite.
// Literals such as "\xB5" "3" are split because a hex escape takes in every hex digit that follows
// it.
INSTANTIATE_TEST_SUITE_P(
    Grammar, OracleReads,
    testing::Values(
        ReadCase{"2.5", ".", Outcome::Finite, 2.5L, false},
        ReadCase{" +2.5 ", ".", Outcome::Finite, 2.5L, false},
        ReadCase{"-.5", ".", Outcome::Finite, -0.5L, true},
        ReadCase{"5.", ".", Outcome::Finite, 5, false}, ReadCase{".", ".", Outcome::Zero, 0, false},
        ReadCase{"-.", ".", Outcome::Zero, 0, true}, ReadCase{".e5", ".", Outcome::Zero, 0, false},
        ReadCase{"-0", ".", Outcome::Zero, 0, true},
        ReadCase{"1E+3", ".", Outcome::Finite, 1000, false},
        ReadCase{"1e", ".", Outcome::Finite, 1, false},
        ReadCase{"1e+", ".", Outcome::Finite, 1, false},
        ReadCase{"1e-3", ".", Outcome::Finite, 0.001L, false},
        ReadCase{"1\xD0\xB5"
                 "3",
                 ".", Outcome::NotNumber, 0, false},
        ReadCase{"", ".", Outcome::NotNumber, 0, false},
        ReadCase{"   ", ".", Outcome::NotNumber, 0, false},
        ReadCase{"-", ".", Outcome::NotNumber, 0, true},
        ReadCase{"e5", ".", Outcome::NotNumber, 0, false},
        ReadCase{"2,5", ".", Outcome::NotNumber, 0, false},
        ReadCase{"1 000", ".", Outcome::NotNumber, 0, false},
        ReadCase{"0x10", ".", Outcome::NotNumber, 0, false},
        ReadCase{"INF", ".", Outcome::NotNumber, 0, false},
        ReadCase{"5 e3", ".", Outcome::NotNumber, 0, false},
        ReadCase{"\t1", ".", Outcome::NotNumber, 0, false},
        ReadCase{"1.2.3", ".", Outcome::NotNumber, 0, false},
        ReadCase{"2,5", ",", Outcome::Finite, 2.5L, false},
        ReadCase{"2.5", ",", Outcome::NotNumber, 0, false},
        ReadCase{"2\xD9\xAB"
                 "5",
                 "\xD9\xAB", Outcome::Finite, 2.5L, false},
        ReadCase{"2\xD9", "\xD9\xAB", Outcome::NotNumber, 0, false},
        ReadCase{"1e499", ".", Outcome::Overflow, 0, false},
        ReadCase{"-2e308", ".", Outcome::Overflow, 0, true},
        ReadCase{"1.7976931348623157e308", ".", Outcome::Finite, 1.7976931348623157e308L, false},
        ReadCase{"1e4999", ".", Outcome::NotNumber, 0, false},
        ReadCase{"1e5000", ".", Outcome::NotNumber, 0, false},
        ReadCase{"1e-400", ".", Outcome::Zero, 0, false},
        ReadCase{"-1e-4999", ".", Outcome::Zero, 0, true},
        ReadCase{"1e-310", ".", Outcome::Finite, 1e-310L, false},
        ReadCase{"1e0000000005", ".", Outcome::Finite, 100000, false},
        ReadCase{"1.2345679E8", ".", Outcome::Finite, 123456790, false},
        ReadCase{kMaxExtendedDigits.c_str(), ".", Outcome::Overflow, 0, false, "10^4931 in digits"},
        ReadCase{kBeyondExtendedDigits.c_str(), ".", Outcome::NotNumber, 0, false,
                 "2*10^4932 in digits"},
        ReadCase{kFractionOverflowsInteger.c_str(), ".", Outcome::NotNumber, 0, false,
                 "1. and 4935 zeros"}));

// Pins which spellings may appear as a result, not only which can be read. Fixed form has six
// decimals and at most eight integer digits; the scientific form starts at exponent 8, without
// trailing zeros in the mantissa or leading zeros in the exponent.
TEST(OracleResultShape, FixedScientificAndSpecialTexts) {
  for (const char* good : {"5.000000", "-0.666667", "12345679.000000", "1E8", "-1.2345679E8",
                           "1E400", "3.2317006E616", "INF", "-INF", "NAN"})
    EXPECT_TRUE(IsResultNumberShape(good, ".")) << good;
  // Each text breaks one rule: 1E7 belongs in fixed form, 1.0E8 has a trailing zero, 1.23456789E8
  // has nine digits where eight are the limit, and a value rounded to zero must not keep its minus
  // sign.
  for (const char* bad : {"-0.000000", "5.00000", "05.000000", "123456789.000000", "1E7", "1.0E8",
                          "1.23456789E8", "+5.000000", "5,000000", "1E08", "-NAN", ""})
    EXPECT_FALSE(IsResultNumberShape(bad, ".")) << bad;
  EXPECT_TRUE(IsResultNumberShape("2,500000", ","));
  // Sixteen characters, seventeen bytes.
  EXPECT_TRUE(
      IsResultNumberShape("-16711680\xD9\xAB"
                          "000000",
                          "\xD9\xAB"));
  // One integer digit more than the accepted text above, nine instead of eight; the two-byte
  // separator must not change that limit.
  EXPECT_FALSE(
      IsResultNumberShape("-167116801\xD9\xAB"
                          "000000",
                          "\xD9\xAB"));
}

// A shown number is split into a mantissa and a power of ten, and halfUnit is half of the last
// significant place on the mantissa's scale, not on that of the whole number.
TEST(OracleResultShape, ShownValueAndRoundingUnit) {
  const ShownNumber fixed = ParseResultNumber("123.456790", ".");
  EXPECT_NEAR(static_cast<double>(fixed.mantissa), 1.2345679, 1e-15);
  EXPECT_EQ(fixed.exponent10, 2);
  // With mantissa 1.2345679 the eighth digit stands at 1e-7, so half a unit is 0.5e-7; counting
  // the final 0 as a ninth digit would give 0.5e-8.
  EXPECT_NEAR(static_cast<double>(fixed.halfUnit), 0.5e-7, 1e-22);  // 8 digits, not 9
  const ShownNumber small = ParseResultNumber("-0.000001", ".");
  EXPECT_NEAR(static_cast<double>(small.mantissa), -1.0, 1e-15);
  EXPECT_EQ(small.exponent10, -6);
  // Leading zeros do not count: -0.000001 has the single digit 1, so its unit is 1 and half of it
  // 0.5.
  EXPECT_NEAR(static_cast<double>(small.halfUnit), 0.5, 1e-15);
  const ShownNumber scientific = ParseResultNumber("1.2345679E8", ".");
  EXPECT_EQ(scientific.exponent10, 8);
  EXPECT_NEAR(static_cast<double>(scientific.mantissa), 1.2345679, 1e-15);
}

// The fields are judged in order and the first refusal decides. The first argument selects which
// fields are read and which zeros are refused.
TEST(OracleReaders, FirstRefusalWins) {
  using A = std::array<std::string, 4>;
  EXPECT_EQ(PredictReaders(0, A{"abc", "4", "", ""}, "."), ReaderAnswer::RefuseText);
  EXPECT_EQ(PredictReaders(0, A{"0", "-0", "", ""}, "."), ReaderAnswer::RefuseZero);
  EXPECT_EQ(PredictReaders(0, A{"3", "1e400", "", ""}, "."), ReaderAnswer::Overflow);
  EXPECT_EQ(PredictReaders(2, A{"abc", "4", "0", ""}, "."), ReaderAnswer::RefuseText);
  // Here two zeros do not stop the reading, so the bad third text decides; with selector 4 below,
  // the same two zeros are refused before "x" is looked at.
  EXPECT_EQ(PredictReaders(2, A{"0", "0", "x", ""}, "."), ReaderAnswer::RefuseText);
  EXPECT_EQ(PredictReaders(2, A{"0", "0", "0", ""}, "."), ReaderAnswer::RefuseZero);
  EXPECT_EQ(PredictReaders(4, A{"0", "0", "x", "y"}, "."), ReaderAnswer::RefuseZero);
  EXPECT_EQ(PredictReaders(4, A{"3", "4", "0", "0"}, "."), ReaderAnswer::RefuseZero);
  // A single zero in the second pair is accepted; only both together are refused, as the row above
  // shows.
  EXPECT_EQ(PredictReaders(4, A{"3", "4", "0", "30"}, "."), ReaderAnswer::Accepted);
  // 1e-400 reads as zero and so completes a pair of zeros, whereas 1e-310 in the next row is small
  // but not zero.
  EXPECT_EQ(PredictReaders(1, A{"1e-400", "0", "", ""}, "."), ReaderAnswer::RefuseZero);
  EXPECT_EQ(PredictReaders(1, A{"1e-310", "0", "", ""}, "."), ReaderAnswer::Accepted);
}

}  // namespace
}  // namespace calc5::oracle
