// The tangent of angles below 1 in magnitude from a first estimate in double
// arithmetic, decided without the 128-bit path unless it lies too close to a
// rounding boundary.
#pragma once

#include <optional>

#include "extended_parts.h"

namespace calc5 {

// The extended number nearest to tan x for finite x with |x| < 1, or nothing
// where the estimate cannot decide it (about once in 2^16 arguments) or
// |x| ≥ 1.
std::optional<ExtendedParts> RoundedTanOfSmallAngle(double x);

// The estimate of tan|x| for 2^-32 ≤ |x| < 1: within kTanEstimateError units
// of the last place of the extended numbers at the head's exponent.
DoubleSum TanEstimate(double x);
// The same from Dekker's products instead of fused multiply-adds, for the
// test that both give the same sums.
DoubleSum TanEstimateWithoutFma(double x);
inline constexpr double kTanEstimateError = 0x1p-17;

}  // namespace calc5
