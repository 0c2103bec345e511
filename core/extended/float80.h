// The raw 80-bit extended type of the core, `Float80`.
//
// On x86-64 it is the processor's long double (the x87 format); elsewhere,
// or when CALC5_SOFT_EXTENDED is set, it is `SoftFloat80`, which gives the
// same results bit for bit. Both come with the same helpers, so the core
// never names long double itself.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "bits.h"
#include "soft_float80.h"

#if !defined(CALC5_SOFT_EXTENDED)
#if defined(__x86_64__)
#define CALC5_SOFT_EXTENDED 0
#else
#define CALC5_SOFT_EXTENDED 1
#endif
#endif

namespace calc5 {

#if CALC5_SOFT_EXTENDED

using Float80 = SoftFloat80;

constexpr Float80 Float80FromBits(Float80Bits bits) {
  return SoftFloat80::FromBits(bits.significand, bits.signAndExponent);
}
constexpr Float80Bits BitsOf(Float80 x) {
  return {x.Significand(), x.SignAndExponent()};
}
constexpr Float80 Float80FromUInt64(std::uint64_t value) {
  return SoftFloat80::FromUInt64(value);
}
// significand * 2^exponent, for a normal result and a significand with its
// top bit set.
constexpr Float80 MakeFloat80(std::uint64_t significand, int exponent) {
  return SoftFloat80::FromBits(significand,
                               static_cast<std::uint16_t>(exponent + 63 + Float80Bits::kBias));
}

#else

#if !defined(__x86_64__)
#error "the hardware extended type needs x86-64; build with CALC5_SOFT_EXTENDED"
#endif
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the 80-bit extended format with a 64-bit significand");

using Float80 = long double;

inline Float80 Float80FromBits(Float80Bits bits) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &bits.significand, 8);
  std::memcpy(bytes + 8, &bits.signAndExponent, 2);
  long double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}
inline Float80Bits BitsOf(Float80 x) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &x, sizeof bytes);
  Float80Bits bits;
  std::memcpy(&bits.significand, bytes, 8);
  std::memcpy(&bits.signAndExponent, bytes + 8, 2);
  return bits;
}
constexpr Float80 Float80FromUInt64(std::uint64_t value) {
  return static_cast<long double>(value);
}
constexpr Float80 MakeFloat80(std::uint64_t significand, int exponent) {
  // Powers of two are exact, and every partial product lies between the
  // significand and the result, so no step rounds.
  long double value = static_cast<long double>(significand);
  long double factor = exponent < 0 ? 0.5L : 2.0L;
  for (unsigned n = exponent < 0 ? -exponent : exponent; n != 0; n >>= 1) {
    if ((n & 1) != 0)
      value *= factor;
    if (n > 1)
      factor *= factor;
  }
  return value;
}

inline bool IsNaN(Float80 x) {
  return std::isnan(x);
}
inline bool IsInf(Float80 x) {
  return std::isinf(x);
}
inline bool IsFinite(Float80 x) {
  return std::isfinite(x);
}
inline bool IsFiniteResult(Float80 x) {
  return std::isfinite(x);
}
inline bool SignBit(Float80 x) {
  return std::signbit(x);
}
inline Float80 SquareRoot(Float80 x) {
  return sqrtl(x);
}
inline double RoundToDouble(Float80 x) {
  return static_cast<double>(x);
}
inline double QuotientToDouble(Float80 a, Float80 b) {
  return static_cast<double>(a / b);
}

#endif

}  // namespace calc5
