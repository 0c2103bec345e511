// Correctly rounded sine, cosine and tangent of a double, computed in integer
// fixed-point arithmetic from the bits of the argument.
//
// Each value is the extended number nearest to the true one. A fast path
// gives a 128-bit approximation with a proven error bound; `RoundToExtended`
// decides the rounding from it, and the rare arguments it cannot decide go to
// MPFR (exact_fallback.h).
#pragma once

#include <cstdint>
#include <optional>

#include "extended_parts.h"

namespace calc5 {

// For finite x with |x| < 2^53.
ExtendedParts CorrectlyRoundedSin(double x);
ExtendedParts CorrectlyRoundedCos(double x);
ExtendedParts CorrectlyRoundedTan(double x);
// Both from one reduction, each exactly what the separate function gives.
struct SineCosineParts {
  ExtendedParts sine;
  ExtendedParts cosine;
};
SineCosineParts CorrectlyRoundedSinCos(double x);

// A fast-path value before rounding: the true value lies within
// error × 2^(exponent − 127) of ±significand × 2^(exponent − 127), and the
// significand's top bit is set.
struct TrigApproximation {
  UInt128 significand = 0;
  int exponent = 0;
  std::uint64_t error = 0;
  bool negative = false;
};
enum class TrigFunction { Sin, Cos, Tan };
// The fast path's approximation for finite nonzero x with |x| < 2^53, or
// nothing when x lies within 2^-64 of a multiple of pi/2 in units of pi/2
// (beyond what the reduction keeps; the fallback then decides).
std::optional<TrigApproximation> ApproximateTrig(TrigFunction function, double x);

// How often the fallback has run in this process, over all three functions.
std::uint64_t TrigFallbackCount();

}  // namespace calc5
