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

// The fast paths' approximations before rounding, exposed so that the long
// comparison can measure the true errors against their bounds.
// For the arguments of RoundedLogProduct.
WideApproximation LogProductApproximation(double y, double base);
// For 2^-66 ≤ |t| < 709.78125 (e^t of a smaller |t| rounds to 1 directly).
WideApproximation ExpApproximation(ExtendedParts t);
// For a finite x with 2^-34 ≤ |x| < 2^66 (beyond, the nearest is x or the
// nearest to ±π/2 directly).
WideApproximation AtanApproximation(double x);
// The first estimate of atan|x| in double arithmetic, for the same x: within
// kAtanEstimateError units of the last place of the extended numbers at the
// head's exponent.
DoubleSum AtanEstimate(double x);
// The same from Dekker's products instead of fused multiply-adds, for the
// test that both give the same sums.
DoubleSum AtanEstimateWithoutFma(double x);
inline constexpr double kAtanEstimateError = 0x1p-17;

}  // namespace calc5
