// The tangent of |x| < 1 as an unevaluated sum of three doubles, rounded by
// `RoundToExtended`; the 128-bit path (trig.cpp) takes what it declines.
//
// |x| < 2^-32: 0 < tan|x| − |x| < |x|³/3 × 1.0001 < |x| × 2^-65.5, less than
// half the spacing above |x|: the nearest is x itself.
//
// Series, for |t| ≤ ρ = 2^-8 (1 + 2^-44), w = t² ≤ 2^-16:
//   tan t = t + t³/3 + t⁵ P(w),  P(w) = 2/15 + 17/315 w + 62/2835 w²
//                                       + 1382/155925 w³,
// leaving out the terms from 21844/6081075 t^13 on (< 2^-104 |t|). t³/3 is
// `third` + part of `rest` within 2^-103 |t|³ (`CubeAndThird`: exact pairs
// from fused multiply-adds or Dekker's products).
// t⁵ P comes from t², t³, t⁵, the first coefficient and P's sums with eight
// roundings of 2^-53 that count (the others are scaled by w): within 2^-50
// of its size, which is below 2^-34.9 |t|; the sum into `rest` rounds by
// 2^-87.9 |t|. So
//   |t + third + rest − tan t| < 2^-84.7 |t|.
// For |x| < 2^-8 (t = |x|) the estimate is |x| + third (as a fast two-sum)
// + rest: 2^-84.7 |x| is 2^-20.7 units of the last place at the head's
// exponent.
//
// Table, for 2^-8 ≤ |x| < 1: a = i/128 nearest to |x|, t = |x| − a exact
// (Sterbenz; the rounding of 128|x| + 1/2 can move i only where |t| lies
// within 2^-52 of 2^-8), and with T = tan a, U = 1 + T²,
//   tan|x| = T + δ,  δ = τ U/(1 − T τ),  τ = tan t.
// T and U as pairs of doubles within 2^-105 (the tables' halves of 2^-127
// and 2^-126, and the splits). τ = τh + τl: t + third by a fast two-sum and
// its error plus `rest`, within 2^-84.5 |t| (the sum adds 2^-87.9), and
// |τl| < 2^-34.8 |τ|.
// N = τ U = Nh + Nl, Nh × its exact error, the cross terms rounded: four
// roundings of size 2^-34.7 |N| and τl Ul left out, within 2^-85.7 |N|;
// with τ's error, 2^-84 of N's size.
// D = 1 − T τ: 1 − Th τh by a fast two-sum of 1 and the rounded product, the
// product's exact error, Th τl and Tl τh: five errors of 2^-95.1 or less,
// D within 2^-92.8 relative; renormalised by a fast two-sum, |Dl| < 2^-52.9 Dh.
// δ = q1 + q2, q1 = Nh/Dh rounded, Nh − q1 Dh exact (Sterbenz, then the
// product's exact error), q2 = (that + Nl − q1 Dl) × (1/Dh rounded): q2 is
// below 2^-34.6 |δ| and within 2^-51.4 of itself (1/Dh for 1/D, and two
// roundings), the two sums round by 2^-87.6 |N| each: within 2^-85.3 |δ|.
// In all δ within 2^-83.5 |δ|, and |δ| = |tan|x| − T| < 1.0001 tan|x|
// (T < 2.0001 tan|x|, as tan 2y/tan y = 2/(1 − tan² y)). |q1| < Th (at most
// Th/2 and a little for i = 1), so head = Th + q1 by a fast two-sum;
// middle is its error plus Tl (rounding 2^-104), tail = q2. The sum is within
// 2^-83.5 tan|x| + 2^-105: at most 2^-19.5 units of the last place.
// Both bounds lie below kTanEstimateError = 2^-17, which exact.error_bounds
// checks against MPFR; middle and tail stay within what `RoundToExtended`
// takes (below 2^-51 and 2^-33.8 of the head).
#include "tan_estimate.h"

#include <cmath>
#include <cstdint>

#include "double_arithmetic.h"
#include "exact_tables.h"
#include "exact_test_interface.h"

namespace calc5 {

namespace {

struct TanRow {
  DoublePair tangent;        // tan(i/128)
  DoublePair secantSquared;  // 1 + tan²(i/128)
};

const auto kTanRows = [] {
  struct {
    TanRow rows[129];
  } table{};
  for (int i = 0; i <= 128; ++i)
    table.rows[i] = {PairOf(tables::kTanTable[i], 127),
                     PairOf(tables::kSecantSquaredTable[i], 126)};
  return table;
}();

// tan t − t ≈ third + rest for |t| ≤ ρ (bounds above).
struct SeriesTail {
  double third;
  double rest;
};

template <bool kFused>
[[gnu::always_inline]] inline SeriesTail TanSeriesTail(double t) {
  const auto [square, cube, third, thirdRest] = CubeAndThird<kFused>(t);
  const double polynomial = (2.0 / 15 + square * (17.0 / 315)) +
                            (square * square) * (62.0 / 2835 + square * (1382.0 / 155925));
  const double quintic = (cube * square) * polynomial;
  return {third, thirdRest + quintic};
}

template <bool kFused>
[[gnu::always_inline]] inline DoubleSum TanEstimateWith(double a) {
  if (a < 0x1p-8) {
    // A fast two-sum, so that the head lies in the binade of the result
    // also where |x| + third crosses a power of two.
    const SeriesTail tail = TanSeriesTail<kFused>(a);
    const double head = a + tail.third;
    return {head, (a - head) + tail.third, tail.rest};
  }
  const int index = static_cast<int>(a * 128 + 0.5);
  const double t = a - index * 0x1p-7;
  const TanRow& row = kTanRows.rows[index];
  const double tangent = row.tangent.high;
  const double secant = row.secantSquared.high;

  const SeriesTail tail = TanSeriesTail<kFused>(t);
  const double tau = t + tail.third;
  const double tauLow = ((t - tau) + tail.third) + tail.rest;

  const double num = tau * secant;
  const double numLow =
      ProductError<kFused>(tau, secant, num) + (tau * row.secantSquared.low + tauLow * secant);

  const double product = tangent * tau;
  const double denRounded = 1 - product;
  const double denRest =
      ((1 - denRounded) - product) -
      (ProductError<kFused>(tangent, tau, product) + (tangent * tauLow + row.tangent.low * tau));
  const double den = denRounded + denRest;
  const double denLow = (denRounded - den) + denRest;

  const double q = num / den;
  const double inverse = 1 / den;
  const double qDen = q * den;
  const double remainder = (num - qDen) - ProductError<kFused>(q, den, qDen);
  const double correction = ((remainder + numLow) - q * denLow) * inverse;

  const double head = tangent + q;
  const double headError = q - (head - tangent);
  return {head, headError + row.tangent.low, correction};
}

template <bool kFused>
[[gnu::always_inline]] inline std::optional<ExtendedParts> RoundTanEstimateWith(double x) {
  const DoubleBits bits(x);
  const bool negative = bits.Negative();
  const double a = std::fabs(x);
  if (!(a < 1))
    return std::nullopt;
  if (a < 0x1p-32) {
    if (a == 0)
      return ExtendedParts{negative, 0, 0};
    return bits.Parts();
  }
  return RoundToExtended(TanEstimateWith<kFused>(a), kTanEstimateError, negative);
}

#if defined(__x86_64__) || defined(__i386__)
// The fused forms where the processor has them, chosen once (before this
// file's initialisation the portable form runs: the same results).
[[gnu::target("fma")]] DoubleSum TanEstimateFused(double a) {
  return TanEstimateWith<true>(a);
}
[[gnu::target("fma")]] std::optional<ExtendedParts> RoundTanEstimateFused(double x) {
  return RoundTanEstimateWith<true>(x);
}
const bool kHasFusedMultiplyAdd = ProcessorHasFusedMultiplyAdd();
#endif

}  // namespace

std::optional<ExtendedParts> RoundTanEstimate(double x) {
#if defined(__x86_64__) || defined(__i386__)
  return kHasFusedMultiplyAdd ? RoundTanEstimateFused(x) : RoundTanEstimateWith<false>(x);
#else
  return RoundTanEstimateWith<true>(x);
#endif
}

DoubleSum TanEstimate(double x) {
#if defined(__x86_64__) || defined(__i386__)
  return kHasFusedMultiplyAdd ? TanEstimateFused(std::fabs(x))
                              : TanEstimateWith<false>(std::fabs(x));
#else
  return TanEstimateWith<true>(std::fabs(x));
#endif
}

DoubleSum TanEstimateWithoutFma(double x) {
  return TanEstimateWith<false>(std::fabs(x));
}

}  // namespace calc5
