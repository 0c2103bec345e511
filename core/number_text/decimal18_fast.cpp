// The fast 18-digit decimal form: |value| * 10^(18 - E) by one 128-bit
// power of ten, exact where the power is, and otherwise trusted only where
// its error bound cannot change the rounding.
#include <array>
#include <bit>
#include <optional>

#include "decimal18.h"
#include "limb_bits.h"

namespace calc5::number_text_detail {

namespace {

// |value| * 10^k split at the point: the integer part, and whether the
// fraction rounds it up (ties to even) — no answer where the scaling's error
// could put the fraction on either side of one half. An integer part of
// 10^18 or more means k was too large.
struct Scaled {
  std::uint64_t integerPart;
  std::optional<bool> roundUp;
};

constexpr std::uint64_t kSaturated = kTen18;

bool RoundsUp(UInt128 remainder, UInt128 half, std::uint64_t integerPart) {
  return remainder > half || (remainder == half && (integerPart & 1) != 0);
}

// Magnitudes of 19 and 20 digits (k = -1, -2), where exact ties (an integer
// ending in 5 or 50) are common: divide exactly. Here the binary exponent is
// at least -6, so |value| * 2^8 is an integer below 2^75.
Scaled ScaledByDivision(const ExtendedParts& x, int k) {
  const UInt128 magnitude = static_cast<UInt128>(x.significand) << (x.exponent - 63 + 8);
  const std::uint64_t divisor = kPow10U64[-k] << 8;
  const UInt128 quotient = magnitude / divisor;
  if (quotient >= kTen18)
    return {kSaturated, std::nullopt};
  const auto integerPart = static_cast<std::uint64_t>(quotient);
  return {integerPart, RoundsUp(2 * (magnitude - quotient * divisor), divisor, integerPart)};
}

// 0 <= k < 28: 10^k = 5^k * 2^k exactly, so |value| * 10^k is m * 5^k
// (below 2^127) times 2^-shift, and the quotient and remainder are exact.
// The scaled value is at least 10^16 > 2^53 here, so the shift is below 74;
// it is at least 1, as magnitudes from 2^63 on start at k = -1.
Scaled ScaledByPowerOfFive(const ExtendedParts& x, int k) {
  const UInt128 scaled = static_cast<UInt128>(x.significand) * kPow5[k];
  const int shift = -(x.exponent - 63 + k);
  const UInt128 quotient = scaled >> shift;
  if (quotient >= kTen18)
    return {kSaturated, std::nullopt};
  const auto integerPart = static_cast<std::uint64_t>(quotient);
  return {integerPart,
          RoundsUp(scaled - (quotient << shift), UInt128{1} << (shift - 1), integerPart)};
}

// Any k of the extended range: 10^k = 10^(28 c) * 5^r * 2^r, with 10^(28 c)
// from the table (exact for c = 1, within 2^-128 relative for the others;
// c = 0 takes ScaledByPowerOfFive).
Scaled ScaledByCoarsePower(const ExtendedParts& x, int k) {
  const int coarse = k >= 0 ? k / kCoarseStep : -((-k + kCoarseStep - 1) / kCoarseStep);
  const int r = k - coarse * kCoarseStep;
  const Significand128& power = kCoarsePowersOfTen[coarse - kCoarseFirst];
  const auto product = Limbs(Product128(static_cast<UInt128>(x.significand) * kPow5[r],
                                        UInt128{power.high} << 64 | power.low));
  // product * 2^-shift is the scaled value; shift lies in [131, 200].
  const int shift = -(x.exponent - 63 + r + power.binaryExponent);
  const std::uint64_t integerPart = Bits64(product, shift);
  // The fraction, left-aligned in 128 bits, and whether bits below those are set.
  const std::uint64_t fractionHigh = Bits64(product, shift - 64);
  const std::uint64_t fractionLow = Bits64(product, shift - 128);
  const bool sticky = AnyBitBelow(product, shift - 128);
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  // An inexact power is off by at most 2^-128 relative, so the scaled value
  // (below 10^19 < 2^63.12) by less than 2^-64.8: a fraction more than 2^-64
  // from one half rounds the same way as the exact one.
  if (coarse != 1 && (fractionHigh == kHalf || fractionHigh == kHalf - 1))
    return {integerPart, std::nullopt};
  return {integerPart,
          fractionHigh > kHalf ||
              (fractionHigh == kHalf && (fractionLow != 0 || sticky || (integerPart & 1) != 0))};
}

Scaled ScaledToEighteenDigits(const ExtendedParts& x, int exponent) {
  const int k = 18 - exponent;
  if (k == -1 || k == -2)
    return ScaledByDivision(x, k);
  if (k >= 0 && k < kCoarseStep)
    return ScaledByPowerOfFive(x, k);
  return ScaledByCoarsePower(x, k);
}

// The form when the scaling decides it; no answer within its error bound of
// a tie, or of a power of ten where the digit count changes.
std::optional<Decimal18> Decimal18ByScaling(const Float80Bits& bits) {
  const ExtendedParts x = bits.Parts();
  // The magnitude has the exponent of its top bit's power of two, or the next.
  int exponent = DecimalExponentOfPowerOfTwo(x.exponent);
  Scaled scaled = ScaledToEighteenDigits(x, exponent);
  if (scaled.integerPart >= kTen18) {
    ++exponent;
    scaled = ScaledToEighteenDigits(x, exponent);
  }
  if (scaled.integerPart < kTen17 || scaled.integerPart >= kTen18 || !scaled.roundUp)
    return std::nullopt;
  return Rounded(scaled.integerPart, *scaled.roundUp, exponent);
}

}  // namespace

Decimal18 Decimal18Fast(const Float80Bits& bits) {
  if (const std::optional<Decimal18> form = Decimal18ByScaling(bits))
    return *form;
  return Decimal18Exact(Float80FromBits(bits));
}

Decimal18 Decimal18Fast(Float80 value) {
  return Decimal18Fast(BitsOf(value));
}

}  // namespace calc5::number_text_detail
