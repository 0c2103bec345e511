#include "extended_parts.h"

#include <cstring>

namespace calc5 {

long double ToLongDouble(ExtendedParts parts) {
  // The x87 format: 64-bit significand with an explicit integer bit, then
  // 15 bits of biased exponent and the sign.
  const std::uint16_t top = static_cast<std::uint16_t>(
      (parts.negative ? 0x8000 : 0) | (parts.significand == 0 ? 0 : parts.exponent + 16383));
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &parts.significand, 8);
  std::memcpy(bytes + 8, &top, 2);
  long double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

ExtendedParts PartsOf(long double value) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof bytes);
  ExtendedParts parts;
  std::uint16_t top;
  std::memcpy(&parts.significand, bytes, 8);
  std::memcpy(&top, bytes + 8, 2);
  parts.negative = (top & 0x8000) != 0;
  parts.exponent = parts.significand == 0 ? 0 : (top & 0x7FFF) - 16383;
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

}  // namespace calc5
