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

enum class TrigFunction { Sin, Cos, Tan };
// The fast path's approximation for finite nonzero x with |x| < 2^53, or
// nothing when x lies within 2^-64 of a multiple of pi/2 in units of pi/2
// (beyond what the reduction keeps; the fallback then decides).
std::optional<WideApproximation> ApproximateTrig(TrigFunction function, double x);

}  // namespace calc5
