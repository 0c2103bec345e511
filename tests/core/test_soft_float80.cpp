#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "soft_float80.h"
#include "soft_float80_samples.h"

namespace calc5 {
namespace {

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

SoftFloat80 Bits(std::uint16_t signAndExponent, std::uint64_t significand) {
  return SoftFloat80::FromBits(significand, signAndExponent);
}

void ExpectBits(SoftFloat80 x, std::uint16_t signAndExponent, std::uint64_t significand) {
  EXPECT_EQ(x.SignAndExponent(), signAndExponent) << std::hex << x.Significand();
  EXPECT_EQ(x.Significand(), significand) << std::hex << x.SignAndExponent();
}

// Cases whose x87 results are known bit for bit, so that they hold on every
// machine, with or without an x87 to compare with.
TEST(SoftFloat80, KnownResults) {
  const SoftFloat80 one = 1, two = 2;
  const SoftFloat80 halfUlp = Bits(0x3FFF - 64, kTop);             // 2^-64: half an ulp of 1
  ExpectBits(one + halfUlp, 0x3FFF, kTop);                         // tie: even kept
  ExpectBits(Bits(0x3FFF, kTop | 1) + halfUlp, 0x3FFF, kTop | 2);  // tie: odd up
  ExpectBits(one - one, 0x0000, 0);                                // exact cancellation: +0
  ExpectBits(SoftFloat80(-0.0) + SoftFloat80(-0.0), 0x8000, 0);
  ExpectBits(SoftFloat80(0.0) / SoftFloat80(0.0), 0xFFFF, 0xC000000000000000u);  // indefinite
  ExpectBits(SquareRoot(-one), 0xFFFF, 0xC000000000000000u);
  ExpectBits(SquareRoot(SoftFloat80(-0.0)), 0x8000, 0);
  ExpectBits(SquareRoot(two), 0x3FFF, 0xB504F333F9DE6484u);
  ExpectBits(one / SoftFloat80(3), 0x3FFD, 0xAAAAAAAAAAAAAAABu);
  // Gradual underflow: 1.5 * 2^-16382 halved is a denormal; the smallest
  // denormal halved is a tie that rounds to even, zero.
  ExpectBits(Bits(0x0001, 0xC000000000000000u) / two, 0x0000, 0x6000000000000000u);
  ExpectBits(Bits(0x0000, 1) / two, 0x0000, 0);
  ExpectBits(Bits(0x0000, 3) / two, 0x0000, 2);
  ExpectBits(Bits(0x7FFE, ~std::uint64_t{0}) * two, 0x7FFF, kTop);  // overflow to infinity
  // NaNs: the larger significand wins, and of equal ones the positive.
  const SoftFloat80 nan1 = Bits(0xFFFF, 0xC000000000000001u),
                    nan2 = Bits(0x7FFF, 0xC000000000000002u);
  ExpectBits(nan1 * nan2, 0x7FFF, 0xC000000000000002u);
  ExpectBits(nan1 + -nan1, 0x7FFF, 0xC000000000000001u);
  ExpectBits(Bits(0x7FFF, kTop | 1) + one, 0x7FFF, 0xC000000000000001u);             // quieted
  ExpectBits(Bits(0x3FFF, 0x4000000000000000u) + one, 0xFFFF, 0xC000000000000000u);  // unnormal
  // The store to double rounds once; a signalling double NaN loads quiet.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(RoundToDouble(Bits(0x3FFF, kTop | 0x400))),
            0x3FF0000000000000u);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(RoundToDouble(Bits(0x3FFF, kTop | 0xC00))),
            0x3FF0000000000002u);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(RoundToDouble(Bits(0x43FE, ~std::uint64_t{0}))),
            0x7FF0000000000000u);
  ExpectBits(SoftFloat80(std::bit_cast<double>(0x7FF0000000000001u)), 0x7FFF, 0xC000000000000800u);
  EXPECT_TRUE(SoftFloat80(-0.0) == SoftFloat80(0.0));
  EXPECT_FALSE(nan1 == nan1);
  EXPECT_TRUE(nan1 != nan1);
}

// Square roots where the first estimate or the rounding sits at a limit:
// significands of all ones, squares and their neighbours, denormals, the
// largest value. Results as the x87 gives them.
TEST(SoftFloat80, SquareRootAtTheLimits) {
  struct Case {
    SoftFloat80 x;
    std::uint16_t signAndExponent;
    std::uint64_t significand;
  };
  const Case cases[] = {
      {Bits(0x3FFF, 0xFFFFFFFFFFFFFFFFu), 0x3FFF, 0xB504F333F9DE6484u},  // just below 2
      // Just below 4: the double estimate reaches 2^64.
      {Bits(0x4000, 0xFFFFFFFFFFFFFFFFu), 0x3FFF, 0xFFFFFFFFFFFFFFFFu},
      {Bits(0x3FFF, 0x8000000000000000u), 0x3FFF, 0x8000000000000000u},
      {Bits(0x4000, 0x8000000000000000u), 0x3FFF, 0xB504F333F9DE6484u},
      {Bits(0x403E, 0xFFFFFFFE00000001u), 0x401E, 0xFFFFFFFF00000000u},  // (2^32 - 1)^2, exact
      {Bits(0x403E, 0xFFFFFFFE00000000u), 0x401E, 0xFFFFFFFEFFFFFFFFu},  // one below a square
      {Bits(0x403E, 0xFFFFFFFE00000002u), 0x401E, 0xFFFFFFFF00000001u},  // one above a square
      // A quarter from (2^32 - 1/2)^2, either side.
      {Bits(0x403E, 0xFFFFFFFF00000000u), 0x401E, 0xFFFFFFFF80000000u},
      {Bits(0x403E, 0xFFFFFFFF00000001u), 0x401E, 0xFFFFFFFF80000000u},
      {Bits(0x4040, 0xFFFFFFFFFFFFFFFFu), 0x401F, 0xFFFFFFFFFFFFFFFFu},
      {Bits(0x0000, 0x0000000000000001u), 0x1FE0, 0xB504F333F9DE6484u},  // the smallest denormal
      {Bits(0x0000, 0x7FFFFFFFFFFFFFFFu), 0x1FFF, 0xFFFFFFFFFFFFFFFFu},  // the largest denormal
      {Bits(0x7FFE, 0xFFFFFFFFFFFFFFFFu), 0x5FFE, 0xFFFFFFFFFFFFFFFFu},  // the largest finite value
      {Bits(0x0001, 0x8000000000000000u), 0x2000, 0x8000000000000000u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << std::hex << c.x.SignAndExponent() << " " << c.x.Significand());
    ExpectBits(SquareRoot(c.x), c.signAndExponent, c.significand);
  }
}

// The software type against the x87 on operands from every corner of the
// format; without an x87 the digest of the results (taken on one) must match.
TEST(SoftFloat80, SameResultsAsTheX87) {
  const soft_float80_samples::Tally tally = soft_float80_samples::Compare(20261230, 200000);
  EXPECT_EQ(tally.differences, 0u) << tally.firstDifference;
  EXPECT_EQ(tally.digest, 0xdcdc655b80ae41c4u)
      << std::hex << tally.digest << std::dec << " over " << tally.operations << " operations";
}

}  // namespace
}  // namespace calc5
