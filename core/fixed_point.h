// Wide unsigned products for the exact functions' fixed-point arithmetic.
#pragma once

#include <bit>
#include <cstdint>

#include "extended_parts.h"

namespace calc5 {

struct UInt256 {
  UInt128 high;
  UInt128 low;
};

inline UInt128 Product64(std::uint64_t a, std::uint64_t b) {
  return UInt128{a} * b;
}

// The full 256-bit product of two 128-bit numbers.
inline UInt256 Product128(UInt128 a, UInt128 b) {
  const auto a1 = static_cast<std::uint64_t>(a >> 64);
  const auto a0 = static_cast<std::uint64_t>(a);
  const auto b1 = static_cast<std::uint64_t>(b >> 64);
  const auto b0 = static_cast<std::uint64_t>(b);
  const UInt128 low = Product64(a0, b0);
  const UInt128 cross1 = Product64(a1, b0);
  const UInt128 cross0 = Product64(a0, b1);
  const UInt128 high = Product64(a1, b1);
  // Middle column: the high half of the low product plus the low halves of
  // the cross products; its carry goes to the high product.
  const UInt128 middle =
      (low >> 64) + static_cast<std::uint64_t>(cross1) + static_cast<std::uint64_t>(cross0);
  return {high + (cross1 >> 64) + (cross0 >> 64) + (middle >> 64),
          (middle << 64) | static_cast<std::uint64_t>(low)};
}

// The high 128 bits of a × b, truncated: below the true value by less than 1.
inline UInt128 MultiplyHigh128(UInt128 a, UInt128 b) {
  return Product128(a, b).high;
}

// The high 128 bits of a × b, from three of the four partial products:
// below the true value by less than 3.
inline UInt128 MultiplyHigh128Fast(UInt128 a, UInt128 b) {
  const auto a1 = static_cast<std::uint64_t>(a >> 64);
  const auto a0 = static_cast<std::uint64_t>(a);
  const auto b1 = static_cast<std::uint64_t>(b >> 64);
  const auto b0 = static_cast<std::uint64_t>(b);
  const UInt128 cross = (Product64(a1, b0) >> 64) + (Product64(a0, b1) >> 64);
  return Product64(a1, b1) + cross;
}

inline int LeadingZeros128(UInt128 x) {
  const auto high = static_cast<std::uint64_t>(x >> 64);
  return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(x));
}

}  // namespace calc5
