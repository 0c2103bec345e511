// The exact functions computed in fixed-point integer arithmetic: each
// returns the extended number nearest to its true value, from a fast path
// with a proven error bound and MPFR's value where that bound cannot decide.
#pragma once

#include <cstdint>

#include "extended_parts.h"

namespace calc5 {

// The extended number nearest to y × ln(base), one rounding of the exact
// product, for a finite nonzero normal y and a finite positive base ≠ 1.
ExtendedParts RoundedLogProduct(double y, double base);

// The extended number nearest to e^t, for |t| < 709.78125.
ExtendedParts RoundedExp(ExtendedParts t);

// How often each fast path left the rounding to MPFR, for the long
// comparison's figures.
struct FallbackCounts {
  std::uint64_t atan = 0;
  std::uint64_t log_product = 0;
  std::uint64_t exp = 0;
};
FallbackCounts& Fallbacks();

}  // namespace calc5
