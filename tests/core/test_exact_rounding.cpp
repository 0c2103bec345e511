// Rounding decisions of the correctly rounded functions and their MPFR reference.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "bits.h"
#include "exact_reference.h"
#include "extended_parts.h"

namespace calc5 {
namespace {

constexpr std::uint64_t kOne = 0x8000000000000000u;

UInt128 Wide(std::uint64_t high, std::uint64_t low) {
  return (UInt128{high} << 64) | low;
}

TEST(ExactRounding, DecidesOnlyClearOfTheMidpoint) {
  struct Case {
    UInt128 m;
    std::uint64_t error;
    std::optional<std::uint64_t> significand;
  };
  const Case cases[] = {
      {Wide(kOne, 0x4000000000000000u), 1, kOne},
      {Wide(kOne, 0xC000000000000000u), 1, kOne + 1},
      {Wide(kOne, 0x8000000000000000u), 1, std::nullopt},
      {Wide(kOne, 0x8000000000000001u), 1, std::nullopt},
      {Wide(kOne, 0x8000000000000002u), 1, kOne + 1},
      {Wide(kOne, 0x7FFFFFFFFFFFFFFEu), 1, kOne},
      {Wide(kOne, 0x7FFFFFFFFFFFFFFFu), 1, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto rounded = RoundToExtended(c.m, 5, c.error, false);
    ASSERT_EQ(rounded.has_value(), c.significand.has_value());
    if (rounded) {
      EXPECT_EQ(rounded->significand, *c.significand);
      EXPECT_EQ(rounded->exponent, 5);
    }
  }
  // Rounding up past the largest significand moves to the next binade.
  const auto carried = RoundToExtended(Wide(~0ull, 0xC000000000000000u), 5, 1, true);
  ASSERT_TRUE(carried.has_value());
  EXPECT_EQ(*carried, (ExtendedParts{true, 6, kOne}));
}

TEST(ExactRounding, PartsRoundTripThroughTheMachineFormat) {
  for (const Float80 value : {Float80(1), Float80(-0.75), MakeFloat80(1ull << 63, -16382 - 63),
                              std::numeric_limits<Float80>::max(),
                              MakeFloat80(0xC90FDAA22168C235, -62), Float80(-1e-300)}) {
    EXPECT_EQ(ToFloat80(PartsOf(value)), value);
    EXPECT_EQ(ToLongDouble(PartsOf(value)), ToLongDouble(value));
  }
  EXPECT_TRUE(std::signbit(ToLongDouble(ExtendedParts{true, 0, 0})));
  EXPECT_EQ(ToLongDouble(ExtendedParts{false, 0, 0x8000000000000000u}), 1.0L);
}

TEST(ExactRounding, ReferenceGivesTheNearestExtended) {
  // ln 2 = 0.B17217F7D1CF79AB C9E3...: the 65th bit and more round up.
  EXPECT_EQ(ReferenceLogProduct(1, 2), (ExtendedParts{false, -1, 0xB17217F7D1CF79ACu}));
  EXPECT_EQ(ReferenceLogProduct(-1, 2), (ExtendedParts{true, -1, 0xB17217F7D1CF79ACu}));
  EXPECT_EQ(ReferenceLogProduct(3, 1), (ExtendedParts{false, 0, 0}));
  // pi/2 = 1.921FB54442D18469 898C...: rounds up.
  EXPECT_EQ(ReferenceAtan(std::numeric_limits<double>::infinity()),
            (ExtendedParts{false, 0, 0xC90FDAA22168C235u}));
  EXPECT_EQ(ReferenceExp(ExtendedParts{false, 0, 0}),
            (ExtendedParts{false, 0, 0x8000000000000000u}));
  EXPECT_EQ(ReferenceSin(0x1p-1074), (ExtendedParts{false, -1074, 0x8000000000000000u}));
}

TEST(ExactRounding, WideProductsCarryAcrossTheHalves) {
  const UInt128 all = ~UInt128{0};
  const UInt256 square = Product128(all, all);  // 2^256 - 2^129 + 1
  EXPECT_TRUE(square.high == all - 1);
  EXPECT_TRUE(square.low == 1);
  EXPECT_TRUE(MultiplyHigh128(all, all) == all - 1);
  const UInt128 fast = MultiplyHigh128Fast(all, all);
  EXPECT_TRUE(fast <= all - 1 && all - 1 - fast < 3);
  EXPECT_EQ(LeadingZeros128(UInt128{1} << 70), 57);
  EXPECT_EQ(LeadingZeros128(1), 127);
  EXPECT_EQ(LeadingZeros128(0), 128);
  // The normalising shift takes the low word's top bits, none for shift 0.
  EXPECT_TRUE(ShiftLeft192(1, 0x8000000000000000u, 0) == 1);
  EXPECT_TRUE(ShiftLeft192(1, 0x8000000000000000u, 1) == 3);
  EXPECT_TRUE(ShiftLeft192(1, ~0ull, 63) == Wide(0, 1ull << 63 | (~0ull >> 1)));
}

// Every double's parts are its exact value with the top bit set, subnormals
// included; an exponent off by one at the normal boundary changes the value.
TEST(ExactRounding, DoubleAndExtendedFieldsGiveNormalisedParts) {
  const struct {
    double value;
    ExtendedParts parts;
  } doubles[] = {
      {1.0, {false, 0, kOne}},
      {-0.75, {true, -1, 0xC000000000000000u}},
      {0x1p-1022, {false, -1022, kOne}},
      {0x1p-1074, {false, -1074, kOne}},
      {-0x3p-1074, {true, -1073, 0xC000000000000000u}},
      {0x0.fffffffffffffp-1022, {false, -1023, 0xFFFFFFFFFFFFF000u}},
      {std::numeric_limits<double>::max(), {false, 1023, 0xFFFFFFFFFFFFF800u}},
  };
  for (const auto& c : doubles) {
    EXPECT_EQ(DoubleBits(c.value).Parts(), c.parts) << c.value;
    EXPECT_EQ(ToLongDouble(c.parts), static_cast<long double>(c.value)) << c.value;
  }
  const struct {
    Float80Bits bits;
    ExtendedParts parts;
  } extendeds[] = {
      {{kOne, 0x3FFF}, {false, 0, kOne}},      {{0, 0x8000}, {true, 0, 0}},
      {{1, 0}, {false, -16445, kOne}},          // the smallest denormal
      {{kOne, 0x8000}, {true, -16382, kOne}},   // a pseudo-denormal
      {{kOne >> 1, 0}, {false, -16383, kOne}},  // the largest power of two below the normals
  };
  for (const auto& c : extendeds)
    EXPECT_EQ(c.bits.Parts(), c.parts) << c.bits.significand;
}

}  // namespace
}  // namespace calc5
