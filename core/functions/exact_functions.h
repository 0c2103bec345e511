// The correctly rounded functions on extended parts: each returns the
// extended number nearest to the true value of its function.
//
// Each function F is built in three layers, named alike throughout:
//   FApproximation     the fast path alone: a 128-bit approximation in
//                      fixed-point integers with a proven error bound, before
//                      rounding; may leave the rounding undecided
//                      (exact_test_interface.h, for the tests);
//   CorrectlyRoundedF  that approximation rounded by `RoundToExtended`
//                      (extended_parts.h), or, for the rare arguments whose
//                      bound straddles a rounding midpoint, the reference
//                      value (this header);
//   ReferenceF         MPFR's correctly rounded value (exact_reference.h):
//                      slow and exact, the fallback and the tests' reference.
// The arc tangent tries a first estimate in doubles (AtanEstimate) before
// its 128-bit approximation.
// The functions of math_functions.h take the special arguments (zero, NaN,
// infinities, the trigonometric range, pow's overflow bound) and return these
// values as extended numbers.
#pragma once

#include "extended_parts.h"

namespace calc5 {

// Sine, cosine and tangent, for finite x with |x| < 2^53.
ExtendedParts CorrectlyRoundedSin(double x);
ExtendedParts CorrectlyRoundedCos(double x);
ExtendedParts CorrectlyRoundedTan(double x);
// Both from one reduction, each exactly what the separate function gives.
struct SineCosineParts {
  ExtendedParts sine;
  ExtendedParts cosine;
};
SineCosineParts CorrectlyRoundedSinCos(double x);

// Arc tangent, for x neither zero nor NaN (±∞ gives ±π/2 rounded).
ExtendedParts CorrectlyRoundedAtan(double x);

// Pow's logarithmic path in two roundings:
// y × ln(base), one rounding of the exact product, for a finite nonzero
// normal y and a finite positive base ≠ 1;
ExtendedParts CorrectlyRoundedLogProduct(double y, double base);
// e^t, for |t| < 709.78125.
ExtendedParts CorrectlyRoundedExp(ExtendedParts t);

}  // namespace calc5
