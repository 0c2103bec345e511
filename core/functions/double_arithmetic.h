// Exact steps of double arithmetic for the first estimates of the arc tangent
// and the tangent, which carry their values as unevaluated sums of doubles.
#pragma once

#include <cmath>

#include "extended_parts.h"

namespace calc5 {

// a × b − product exactly, for product = a × b rounded (no overflow, and the
// error far above the subnormal range): one fused multiply-add, or Dekker's
// product of 26-bit halves. Both are exact, so either gives the same estimate.
template <bool kFused>
[[gnu::always_inline]] inline double ProductError(double a, double b, double product) {
  if constexpr (kFused) {
    return __builtin_fma(a, b, -product);
  } else {
    constexpr double kSplitter = 134217729.0;  // 2^27 + 1
    const double aScaled = kSplitter * a;
    const double aHigh = aScaled - (aScaled - a);
    const double aLow = a - aHigh;
    const double bScaled = kSplitter * b;
    const double bHigh = bScaled - (bScaled - b);
    const double bLow = b - bHigh;
    return ((aHigh * bHigh - product) + aHigh * bLow + aLow * bHigh) + aLow * bLow;
  }
}

// q², q³ and q³/3 for the odd series of the first estimates: q² + squareError
// and cube + cubeLow are q² and q³ within 2^-104.4 |q|³ (exact pairs but for
// the rounded q × squareError and sum), and q³/3 = third + thirdRest within
// 2^-103 |q|³, 1/3 taken as its double 1/3 − 2^-54/3 with that product's
// error kept. For q and its powers far above the subnormal range.
struct CubeTerms {
  double square;
  double cube;
  double third;
  double thirdRest;
};

template <bool kFused>
[[gnu::always_inline]] inline CubeTerms CubeAndThird(double q) {
  constexpr double kThird = 0x1.5555555555555p-2;  // 1/3 − 2^-54/3
  const double square = q * q;
  const double squareError = ProductError<kFused>(q, q, square);
  const double cube = q * square;
  const double cubeLow = ProductError<kFused>(q, square, cube) + q * squareError;
  const double third = cube * kThird;
  // q³/3 = third + (its product's error) + (cube × 2^-54 + cubeLow)/3.
  const double thirdRest =
      ProductError<kFused>(cube, kThird, third) + (cube * 0x1p-54 + cubeLow) * kThird;
  return {square, cube, third, thirdRest};
}

#if defined(__x86_64__) || defined(__i386__)
// Whether the processor has fused multiply-adds (the build targets the
// baseline x86-64, which has none), for choosing the form once at start-up.
inline bool ProcessorHasFusedMultiplyAdd() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("fma");
}
#endif

// A value of the fixed-point tables as the double nearest to it and the
// double nearest to the rest: within 2^-106 of it for values below 2.
struct DoublePair {
  double high;
  double low;
};

inline DoublePair PairOf(UInt128 value, int scale) {
  const auto high = static_cast<double>(value);
  const auto rest = static_cast<Int128>(value - static_cast<UInt128>(high));
  return {std::ldexp(high, -scale), std::ldexp(static_cast<double>(rest), -scale)};
}

}  // namespace calc5
