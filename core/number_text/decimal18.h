// The 18-digit decimal form of an extended value: what the writer rounds
// to its text. Two conversions give it: an exact one with big-integer
// arithmetic, the reference, and a fast one by 128-bit powers of ten that
// falls back to the exact one when its error bound leaves the rounding open.
#pragma once

#include <bit>
#include <cstdint>

#include "float80.h"
#include "powers_of_ten.h"

namespace calc5::number_text_detail {

// 18 significant digits of a finite nonzero magnitude, rounded to nearest,
// ties to even: |value| ~ digits * 10^(exponent - 18), so that
// 10^(exponent - 1) <= |value| < 10^exponent before rounding.
// 10^17 <= digits < 10^18; a rounding that carries gives 10^17 and exponent + 1.
//   1 -> {100000000000000000, 1}   0x1p-26 -> {149011611938476562, -7} (a tie)
//   0.0000025L (2.4999999999999999999872e-6) -> {250000000000000000, -5}
struct Decimal18 {
  std::uint64_t digits = 0;
  int exponent = 0;
  friend bool operator==(const Decimal18&, const Decimal18&) = default;
};

// Exact conversion with big-integer arithmetic: the reference.
Decimal18 Decimal18Exact(Float80 value);
// Scaling by a 128-bit power of ten, exact from 1e-38 to 1e18 and by integer
// division for 19 and 20 digits; elsewhere it falls back to Decimal18Exact
// when the scaled value lies within the scaling's error bound of a tie.
Decimal18 Decimal18Fast(Float80 value);
// The same from the fields, which the writer has already.
Decimal18 Decimal18Fast(const Float80Bits& bits);

// ------------------------------------------------- shared by the conversions

// E of 2^b: floor(b * log10(2)) + 1. The 64-bit constant gives the exact
// floor for every b of the extended range (checked exhaustively when it was
// chosen), so a magnitude in [2^b, 2^(b+1)) has E or E + 1. Both conversions
// check the exponent they end up with, so a wrong estimate costs time only.
inline int DecimalExponentOfPowerOfTwo(int b) {
  constexpr Int128 kLog10Of2 = 0x4D104D427DE7FBCC;  // floor(log10(2) * 2^64)
  return static_cast<int>((b * kLog10Of2) >> 64) + 1;
}

// The 18 digits of the scaled value `integerPart` + fraction, the fraction
// rounded up or not; a carry to 10^18 becomes 10^17 with the exponent one higher.
inline Decimal18 Rounded(std::uint64_t integerPart, bool roundUp, int exponent) {
  const std::uint64_t digits = integerPart + (roundUp ? 1 : 0);
  if (digits == kTen18)
    return {kTen17, exponent + 1};
  return {digits, exponent};
}

}  // namespace calc5::number_text_detail
