#include "extended_parts.h"

#include <bit>
#include <cmath>

namespace calc5 {

Float80 ToFloat80(ExtendedParts parts) {
  const std::uint16_t top = static_cast<std::uint16_t>(
      (parts.negative ? 0x8000 : 0) | (parts.significand == 0 ? 0 : parts.exponent + 16383));
  return Float80FromBits({parts.significand, top});
}

long double ToLongDouble(ExtendedParts parts) {
#if CALC5_SOFT_EXTENDED
  return ToLongDouble(ToFloat80(parts));
#else
  return ToFloat80(parts);
#endif
}

ExtendedParts PartsOf(Float80 value) {
  const Float80Bits bits = BitsOf(value);
  ExtendedParts parts;
  parts.significand = bits.significand;
  parts.negative = (bits.signAndExponent & 0x8000) != 0;
  parts.exponent = parts.significand == 0 ? 0 : (bits.signAndExponent & 0x7FFF) - 16383;
  return parts;
}

std::optional<ExtendedParts> RoundToExtended(UInt128 m, int exponent, std::uint64_t error,
                                             bool negative) {
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  const auto high = static_cast<std::uint64_t>(m >> 64);
  const auto low = static_cast<std::uint64_t>(m);
  // The interval [m − error, m + error] must not contain the midpoint
  // between two neighbouring extended numbers. Crossing a multiple of 2^64
  // does not change the nearest one, nor does crossing 2^127 downwards while
  // the bound stays far below the spacing 2^63 there.
  const std::uint64_t distance = low >= kHalf ? low - kHalf : kHalf - low;
  if (distance <= error)
    return std::nullopt;
  if (high == ~std::uint64_t{0} && low > kHalf)  // rounds up to 2^128
    return ExtendedParts{negative, exponent + 1, kHalf};
  return ExtendedParts{negative, exponent, high + (low > kHalf ? 1 : 0)};
}

std::optional<ExtendedParts> RoundToExtended(const DoubleSum& sum, double error, bool negative) {
  // In units u = 2^(e − 63) the sum is head/u + y + z, head/u an integer in
  // [2^63, 2^64), y and z exact scalings of middle and tail. Adding and
  // subtracting 1.5 × 2^52 rounds a double below 2^51 in magnitude to an
  // integer; y minus that integer is exact, and so is f minus its integer.
  // The one rounding is f's own, below 2^-53 × 2^32 = 2^-21 units.
  const auto bits = std::bit_cast<std::uint64_t>(sum.head);
  const int exponent = static_cast<int>(bits >> 52) - 1023;
  const std::uint64_t significand = ((bits & 0xFFFFFFFFFFFFFu) | std::uint64_t{1} << 52) << 11;
  const double unitsPerValue =
      std::bit_cast<double>(static_cast<std::uint64_t>(1086 - exponent) << 52);
  constexpr double kRounder = 0x1.8p52;
  const double y = sum.middle * unitsPerValue;
  const double yWhole = (y + kRounder) - kRounder;
  const double f = (y - yWhole) + sum.tail * unitsPerValue;
  const double fWhole = (f + kRounder) - kRounder;
  const double fraction = f - fWhole;
  // The real lies within error + 2^-21 units of the integer plus fraction.
  if (!(std::fabs(fraction) < 0.5 - error - 0x1p-21))
    return std::nullopt;
  const __int128 rounded =
      static_cast<__int128>(significand) + static_cast<std::int64_t>(yWhole + fWhole);
  // A sum that crosses a power of two (rare) is left to the caller's other path.
  if (rounded <= static_cast<__int128>(1) << 63 || rounded >= static_cast<__int128>(1) << 64)
    return std::nullopt;
  return ExtendedParts{negative, exponent, static_cast<std::uint64_t>(rounded)};
}

}  // namespace calc5
