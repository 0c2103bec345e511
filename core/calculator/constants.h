// Constants of the form conversions.
#pragma once

#include "float80.h"

namespace calc5 {

// The double nearest pi (400921FB54442D18).
inline constexpr double kPi = 0x1.921FB54442D18p+1;
// The extended value nearest 1/180.
inline constexpr Float80 kOneOver180 = MakeFloat80(0xB60B60B60B60B60B, -71);
// The extended value nearest the reciprocal of the double kPi (not of pi itself).
inline constexpr Float80 kOneOverPi = MakeFloat80(0xA2F9836E4E4416F4, -65);

}  // namespace calc5
