// What the tests see of the correctly rounded functions (exact_functions.h)
// beyond their values. The calculator calls none of these functions (the
// fast paths share the estimates' error constants and count their
// fallbacks here).
//
// - The approximations, the fast paths before rounding: the long comparison
//   (tests/exact) measures their true errors against the bounds they state.
// - The fallback counts: how often a fast path left the rounding to its
//   reference (exact_reference.h). The comparison checks that this stays as
//   rare as the bounds predict, the worst-case replay that each known hard
//   argument takes the path it should.
//
// The counts are the only state: relaxed atomic counters, so the functions
// may run on several threads at once and a reading is the exact total of the
// fallbacks that have finished (a reading while another thread computes may
// or may not include that one). They are counted on the fallback path only,
// beside MPFR's microseconds; the fast path does not touch them.
#pragma once

#include <cstdint>
#include <optional>

#include "extended_parts.h"

namespace calc5 {

// The approximations. Each is (−1)^negative × m × 2^(exponent − 127) within
// `error` units of m's last bit.

enum class TrigFunction { Sin, Cos, Tan };
// For finite nonzero x with |x| < 2^53, or nothing when x lies within 2^-64
// of a multiple of pi/2 in units of pi/2 (beyond what the reduction keeps;
// the reference then decides).
std::optional<WideApproximation> TrigApproximation(TrigFunction function, double x);

// For a finite x with 2^-34 ≤ |x| < 2^66 (beyond, the nearest is x or the
// nearest to ±π/2 directly).
WideApproximation AtanApproximation(double x);
// The first estimate of atan|x| in double arithmetic, for the same x, tried
// before AtanApproximation: within kAtanEstimateError units of the last place
// of the extended numbers at the head's exponent.
DoubleSum AtanEstimate(double x);
// The same from Dekker's products instead of fused multiply-adds, for the
// test that both give the same sums.
DoubleSum AtanEstimateWithoutFma(double x);
inline constexpr double kAtanEstimateError = 0x1p-17;

// The first estimate of tan|x| in double arithmetic for 2^-32 ≤ |x| < 1,
// tried before TrigApproximation: within kTanEstimateError units of the last
// place of the extended numbers at the head's exponent.
DoubleSum TanEstimate(double x);
// The same from Dekker's products instead of fused multiply-adds.
DoubleSum TanEstimateWithoutFma(double x);
inline constexpr double kTanEstimateError = 0x1p-17;

// For the arguments of CorrectlyRoundedLogProduct.
WideApproximation LogProductApproximation(double y, double base);
// For 2^-66 ≤ |t| < 709.78125 (e^t of a smaller |t| rounds to 1 directly).
WideApproximation ExpApproximation(ExtendedParts t);

// The fallback counts; sine, cosine and tangent share one.
enum class FallbackPath { Trig, Atan, LogProduct, Exp };
struct FallbackCounts {
  std::uint64_t trig = 0;
  std::uint64_t atan = 0;
  std::uint64_t logProduct = 0;
  std::uint64_t exp = 0;

  friend bool operator==(const FallbackCounts&, const FallbackCounts&) = default;
};
// The counts since the program started.
FallbackCounts FallbackCountsSoFar();
// Called by a correctly rounded function as it asks its reference.
void CountFallback(FallbackPath path);

}  // namespace calc5
