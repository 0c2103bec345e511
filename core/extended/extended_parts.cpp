#include "extended_parts.h"

namespace calc5 {

Float80 ToFloat80(ExtendedParts parts) {
  const std::uint16_t top = static_cast<std::uint16_t>(
      (parts.negative ? Float80Bits::kSignBit : 0) |
      (parts.significand == 0 ? 0 : parts.exponent + Float80Bits::kBias));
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
  return BitsOf(value).Parts();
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

}  // namespace calc5
