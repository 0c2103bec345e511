// The reference layer of the correctly rounded functions (exact_functions.h):
// their values from MPFR.
//
// Each returns the extended number (64-bit significand) nearest to the true
// value, ties to even. The fast paths call these for the rare arguments whose
// rounding their bounds cannot decide; the tests compare with them. They are
// slow (microseconds) and exact.
#pragma once

#include "extended_parts.h"

namespace calc5 {

ExtendedParts ReferenceSin(double x);
ExtendedParts ReferenceCos(double x);
ExtendedParts ReferenceTan(double x);
ExtendedParts ReferenceAtan(double x);

// The extended number nearest to y × ln(base), for finite y and a finite
// positive base: one rounding of the exact product.
ExtendedParts ReferenceLogProduct(double y, double base);

// The extended number nearest to e^t.
ExtendedParts ReferenceExp(ExtendedParts t);

}  // namespace calc5
