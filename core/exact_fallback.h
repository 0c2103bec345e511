// Correctly rounded function values from MPFR.
//
// Each returns the extended number (64-bit significand) nearest to the true
// value, ties to even. The exact functions call these for the rare arguments
// whose fast paths cannot decide the rounding; the tests use them as the
// reference. They are slow (microseconds) and exact.
#pragma once

#include "extended_parts.h"

namespace calc5 {

ExtendedParts ExactSin(double x);
ExtendedParts ExactCos(double x);
ExtendedParts ExactTan(double x);
ExtendedParts ExactAtan(double x);

// The extended number nearest to y × ln(base), for finite y and a finite
// positive base: one rounding of the exact product.
ExtendedParts ExactLogProduct(double y, double base);

// The extended number nearest to e^t.
ExtendedParts ExactExp(ExtendedParts t);

// How often each fast path left the rounding to these functions, for the
// long comparison's figures (sine, cosine and tangent share one count).
struct FallbackCounts {
  std::uint64_t trig = 0;
  std::uint64_t atan = 0;
  std::uint64_t logProduct = 0;
  std::uint64_t exp = 0;
};
FallbackCounts& Fallbacks();

}  // namespace calc5
