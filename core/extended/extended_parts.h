// Extended values by their parts, for the functions that compute their
// results in integer arithmetic and round them themselves.
//
// The exact functions (sine, cosine, tangent, arc tangent and pow's
// logarithmic path) work on fixed-point integers and must return the extended
// number nearest to the true value. `RoundToExtended` makes that decision
// from an approximation and its error bound, or declines when the bound
// straddles a rounding boundary; the functions then ask `exact_reference.h`.
// `ToFloat80` is the one place where such a result becomes an extended
// value of the core.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "bits.h"
#include "float80.h"

namespace calc5 {

// The extended value with these parts; the exponent must lie in the normal
// range of the format (−16382 to 16383).
Float80 ToFloat80(ExtendedParts parts);
// The same value as a long double (exact on every target that builds the core).
// For the tests, which compare with MPFR's values as long doubles.
long double ToLongDouble(ExtendedParts parts);

// The parts of a finite extended value, a denormal normalised. For the tests,
// which hand extended values to the reference functions.
ExtendedParts PartsOf(Float80 value);

// An approximation m × 2^(exponent − 127) of a positive real v, with m's top
// bit set and |m × 2^(exponent − 127) − v| ≤ error × 2^(exponent − 127).
// The bound must stay below 2^62.
// Returns the extended number nearest to v, signed by `negative`, when every
// real within the error bound rounds to it; otherwise nothing. The true value
// is never itself a midpoint for the transcendental results this serves.
//
//   m = 0x8000'0000'0000'0000'4000'0000'0000'0000, error 1
//     → significand 0x8000'0000'0000'0000 (well below the midpoint)
//   m = 0x8000'0000'0000'0000'8000'0000'0000'0000, error 1
//     → nothing (the midpoint lies within the bound)
std::optional<ExtendedParts> RoundToExtended(UInt128 m, int exponent, std::uint64_t error,
                                             bool negative);

// A fast path's 128-bit result before rounding: the real
// (−1)^negative × m × 2^(exponent − 127), m's top bit set, within `error`
// units of m's last bit.
struct WideApproximation {
  bool negative;
  UInt128 m;
  int exponent;
  std::uint64_t error;
};

inline std::optional<ExtendedParts> RoundToExtended(const WideApproximation& a) {
  return RoundToExtended(a.m, a.exponent, a.error, a.negative);
}

// A positive real as the unevaluated sum head + middle + tail of doubles:
// head normal and positive, |middle| × 2^(63 − e) < 2^51 and |tail| × 2^(63 −
// e) < 2^31 for head in [2^e, 2^(e + 1)), e ≥ −1000.
struct DoubleSum {
  double head;
  double middle;
  double tail;
};

// As RoundToExtended, for a sum within `error` units of 2^(e − 63) (e as
// above) of the real, error ≤ 2^-4. Needs the default rounding to nearest.
inline std::optional<ExtendedParts> RoundToExtended(const DoubleSum& sum, double error,
                                                    bool negative) {
  // In units u = 2^(e − 63) the sum is head/u + y + z, head/u an integer in
  // [2^63, 2^64), y and z exact scalings of middle and tail. Adding and
  // subtracting 1.5 × 2^52 rounds a double below 2^51 in magnitude to an
  // integer; y minus that integer is exact, and so is f minus its integer.
  // The one rounding is f's own, below 2^-53 × 2^32 = 2^-21 units.
  const ExtendedParts head = DoubleBits(sum.head).Parts();
  const double unitsPerValue =
      std::bit_cast<double>(static_cast<std::uint64_t>(DoubleBits::kBias + 63 - head.exponent)
                            << DoubleBits::kFractionBits);
  constexpr double kRounder = 0x1.8p52;
  const double y = sum.middle * unitsPerValue;
  const double yWhole = (y + kRounder) - kRounder;
  const double f = (y - yWhole) + sum.tail * unitsPerValue;
  const double fWhole = (f + kRounder) - kRounder;
  const double fraction = f - fWhole;
  // The real lies within error + 2^-21 units of the integer plus fraction.
  if (!(std::fabs(fraction) < 0.5 - error - 0x1p-21))
    return std::nullopt;
  const Int128 rounded =
      static_cast<Int128>(head.significand) + static_cast<std::int64_t>(yWhole + fWhole);
  // A sum that crosses a power of two (rare) is left to the caller's other path.
  if (rounded <= Int128{1} << 63 || rounded >= Int128{1} << 64)
    return std::nullopt;
  return ExtendedParts{negative, head.exponent, static_cast<std::uint64_t>(rounded)};
}

}  // namespace calc5
