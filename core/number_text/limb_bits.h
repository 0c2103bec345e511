// Bit fields of natural numbers held as 64-bit limbs, least significant
// first: how the two 18-digit conversions read a quotient and a remainder
// off a product or a shifted numerator.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "bits.h"

namespace calc5::number_text_detail {

// The limbs of a 256-bit number.
inline std::array<std::uint64_t, 4> Limbs(const UInt256& x) {
  return {static_cast<std::uint64_t>(x.low), static_cast<std::uint64_t>(x.low >> 64),
          static_cast<std::uint64_t>(x.high), static_cast<std::uint64_t>(x.high >> 64)};
}

// Bits [position, position + 64), zero beyond the top limb; position >= 0.
inline std::uint64_t Bits64(std::span<const std::uint64_t> limbs, int position) {
  const std::size_t index = static_cast<std::size_t>(position / 64);
  const int shift = position % 64;
  const std::uint64_t low = index < limbs.size() ? limbs[index] >> shift : 0;
  const std::uint64_t high =
      shift != 0 && index + 1 < limbs.size() ? limbs[index + 1] << (64 - shift) : 0;
  return low | high;
}

inline bool Bit(std::span<const std::uint64_t> limbs, int position) {
  return (Bits64(limbs, position) & 1) != 0;
}

// Whether any of bits [0, position) is set.
inline bool AnyBitBelow(std::span<const std::uint64_t> limbs, int position) {
  for (std::size_t i = 0; i < limbs.size() && static_cast<int>(i) * 64 < position; ++i) {
    const int bits = position - static_cast<int>(i) * 64;
    const std::uint64_t mask = bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
    if ((limbs[i] & mask) != 0)
      return true;
  }
  return false;
}

}  // namespace calc5::number_text_detail
