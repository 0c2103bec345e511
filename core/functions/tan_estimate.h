// The tangent of angles below 1 in magnitude from a first estimate in double
// arithmetic, decided without the 128-bit path unless it lies too close to a
// rounding boundary.
#pragma once

#include <optional>

#include "extended_parts.h"

namespace calc5 {

// The extended number nearest to tan x for finite x with |x| < 1, or nothing
// where the estimate cannot decide it (about once in 2^16 arguments) or
// |x| ≥ 1. The estimate itself is in exact_test_interface.h.
std::optional<ExtendedParts> RoundTanEstimate(double x);

}  // namespace calc5
