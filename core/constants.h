// Constants of the form conversions.
#pragma once

namespace calc5 {

// The double nearest pi (400921FB54442D18).
inline constexpr double kPi = 0x1.921FB54442D18p+1;
// The extended value nearest 1/180.
inline constexpr long double kOneOver180 = 0xB60B60B60B60B60Bp-71L;
// The extended value nearest the reciprocal of the double kPi (not of pi itself).
inline constexpr long double kOneOverPi = 0xA2F9836E4E4416F4p-65L;

}  // namespace calc5
