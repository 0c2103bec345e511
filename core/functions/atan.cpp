// Arc tangent, correctly rounded to the extended format, in fixed-point
// integers.
//
// |x| ≤ 1: atan|x| = atan c + atan v, v = (|x| − c)/(1 + c|x|);
// |x| > 1: atan|x| = π/2 − atan c − atan v, v = (1 − c|x|)/(|x| + c);
// with c = i/128 nearest to |x| or to 1/|x|, so |v| ≤ 2^-8 × 1.0002, and
// atan v = v × Q(v²), Q(w) = Σ_{k=0..6} (−w)^k/(2k + 1). Where c = 0 and
// |x| < 1/256, atan|x| = |x| × Q(x²) keeps Q's relative accuracy.
//
// Error bound. Q at scale 2^-127 as 1 − w/3 + w²/5 − w³ T, the first terms
// in 128 bits (each product below by less than 3 units, w² by 3 units of
// 2^-128: within 6.4 units) and T = 1/7 − w/9 + w² (1/11 − w/13) in 64 bits
// at scale 2^-66, within 4 of its units; times w³ < 2^-47.97 that is below
// 2^15.03, 33,400 units, and the product w³ T adds 1.2. The terms left out
// stay below w^7/15 < 2^-115.9, 2,185 units; so within 36,000 units. The
// products run side by side rather than one after the other.
// v comes from a reciprocal of the denominator to within 2^-122 relative
// (a 64-bit quotient, ±2 of its last bit, and one Newton step in 128 bits)
// and lands at scale 2^-128 within 2 units, v² within 2. v × Q at scale
// 2^-127 is within 1 + 36,000 × 2^-8 × 1.0002 + 3 < 145 units. The sums with
// the table value (half a unit of 2^-128) and π/2 (half a unit of 2^-127)
// are formed exactly; the shifts that normalise them scale the bound, which
// stays below 2^17 units of the 128-bit result, a relative 2^-110: undecided
// roundings come about once in 2^46 arguments, and MPFR gives those.
//
// First estimate in double arithmetic: atan|x| as an unevaluated sum
// head + middle + tail of three doubles, which `RoundToExtended` decides
// without the 128-bit path unless it lies within the bound of a midpoint
// (about once in 2^16 arguments, and at powers of two).
//
// Reduction as above with the reduced argument r as a pair q + e of doubles:
// c|x| is an exact pair (a rounded product and its error from a fused
// multiply-add or Dekker's product), so the numerator and the denominator
// are exact pairs or within 2^-104 of one; q is their rounded quotient and
// e the exact remainder, with the low parts, times the reciprocal.
// |q| ≤ ρ = 2^-8 × 1.0002, |e| < 2^-58.6 and |r − (q + e)| < 2^-108. With
// B the table value (0, atan c or π/2 − atan c as a pair of doubles within
// 2^-105.9),
//   atan|x| = B ± atan r,
//   atan r = q + e (1 − q²) − q³/3 + q⁵ (1/5 − q²/7 + q⁴/9),
// leaving out e q⁴ (< 2^-90.6, the terms in e² far less) and the series from
// q^11/11 on (< 2^-91.4). q³/3 is exact to 2^-127: q² and q × q² as exact
// pairs, and 1/3 as its double 1/3 − 2^-54/3 with the product's error kept.
// The quintic part is within 8 rounding errors of its size, 2^-92.3; the
// sum in `tail` (below 2^-42.3) loses less than 2^-95.3. In all below 2^-89
// absolute where B ≠ 0; the result is then above 2^-9, whose extended
// spacing is at least 2^-72, so the bound is 2^-17 units of the last place.
// Where B = 0 (|x| < 1/256, q = |x|, e = 0) the same terms are relative to
// |x|: below |x| × 2^-82.3, again below 2^-17 units.
#include <bit>
#include <cmath>
#include <cstdint>

#include "double_arithmetic.h"
#include "exact_functions.h"
#include "exact_reference.h"
#include "exact_tables.h"
#include "exact_test_interface.h"

namespace calc5 {

namespace {

constexpr std::uint64_t kSeriesError = 36000;  // units of 2^-127
// π/2 rounded to the extended format, for |x| ≥ 2^66 and ±∞: there
// π/2 − atan|x| < 2^-66 is less than the distance from π/2 to the rounding
// midpoint (0.27 of an ulp, 2^-64.9).
constexpr std::uint64_t kHalfPiSignificand = 0xC90FDAA22168C235u;

// floor(2^127/(2k + 1)) for the terms up to w^2, which need 128 bits.
struct Coefficients {
  UInt128 values[3];
};
constexpr Coefficients MakeCoefficients() {
  Coefficients table{};
  for (int k = 0; k < 3; ++k)
    table.values[k] = (UInt128{1} << 127) / (2 * k + 1);
  return table;
}
constexpr Coefficients kCoefficients = MakeCoefficients();

// floor(2^66/k) for the terms from w^3 on, which need 64 bits.
constexpr std::uint64_t TailCoefficient(int k) {
  return static_cast<std::uint64_t>((UInt128{1} << 66) / static_cast<unsigned>(k));
}

// Q(w) at scale 2^-127 for w at scale 2^-128, w < 2^-15.99.
UInt128 AtanSeries(UInt128 w) {
  const UInt128* c = kCoefficients.values;
  const UInt128 square = MultiplyHigh128Fast(w, w);  // scale 2^-128
  const UInt128 head = c[0] - MultiplyHigh128Fast(c[1], w) + MultiplyHigh128Fast(c[2], square);
  // T at scale 2^-66 from w at scale 2^-79 and w² at scale 2^-94.
  const auto w79 = static_cast<std::uint64_t>(w >> 49);
  const auto square94 = static_cast<std::uint64_t>(square >> 34);
  const std::uint64_t outer =
      TailCoefficient(7) - static_cast<std::uint64_t>(Product64(w79, TailCoefficient(9)) >> 79);
  const std::uint64_t inner =
      TailCoefficient(11) - static_cast<std::uint64_t>(Product64(w79, TailCoefficient(13)) >> 79);
  const std::uint64_t tail = outer + static_cast<std::uint64_t>(Product64(square94, inner) >> 94);
  // w³ < 2^80 at scale 2^-128, times T, to scale 2^-127.
  const UInt128 cube = MultiplyHigh128Fast(square, w);
  const UInt128 cubeTail = (Product64(static_cast<std::uint64_t>(cube >> 64), tail) >> 3) +
                           (Product64(static_cast<std::uint64_t>(cube), tail) >> 67);
  return head - cubeTail;
}

// 2^254/d at scale 2^-126, i.e. 1/(d/2^128) in (1, 2], for d ≥ 2^127; below
// or above by at most 16 units.
UInt128 Reciprocal(UInt128 d) {
  const auto dHigh = static_cast<std::uint64_t>(d >> 64);
  const auto dLow = static_cast<std::uint64_t>(d);
  // 2^191/d at scale 2^-63 within 2: d/2^64 lies in [dHigh, dHigh + 1).
  const auto first = static_cast<std::uint64_t>(((UInt128{1} << 127) - 1) / dHigh);
  // e = 1 − d × first/2^191 at scale 2^-127, |e| < 2^-61.9.
  const UInt128 product = Product64(dHigh, first) + (Product64(dLow, first) >> 64);
  const auto e = static_cast<Int128>((UInt128{1} << 127) - product);
  const auto eScaled = static_cast<std::int64_t>(e >> 3);  // scale 2^-124
  const Int128 correction = (static_cast<Int128>(first) * eScaled) >> 61;
  return (UInt128{first} << 63) + static_cast<UInt128>(correction);  // modulo 2^128
}

// |num|/den at scale 2^-128, for 0 < |num| < den × 2^-7.98 and den > 0.
UInt128 Quotient(UInt128 num, UInt128 den) {
  const int denShift = LeadingZeros128(den);
  const int numShift = LeadingZeros128(num);
  const UInt128 high = MultiplyHigh128Fast(num << numShift, Reciprocal(den << denShift));
  // v = high × 2^(denShift − numShift − 126); at scale 2^-128 a right shift.
  const int shift = numShift - denShift - 2;
  return shift >= 128 ? 0 : high >> shift;
}

// |v| × Q(v²) at scale 2^-127, for v at scale 2^-128.
UInt128 AtanOfReduced(UInt128 v) {
  return MultiplyHigh128Fast(v, AtanSeries(MultiplyHigh128(v, v)));
}

struct AtanPairs {
  DoublePair atan[129];             // atan(i/128)
  DoublePair halfPiMinusAtan[129];  // π/2 − atan(i/128), within 2^-126.3 before the split
};

const AtanPairs kAtanPairs = [] {
  AtanPairs pairs{};
  for (int i = 0; i <= 128; ++i) {
    pairs.atan[i] = PairOf(tables::kAtanTable[i], 128);
    pairs.halfPiMinusAtan[i] = PairOf(tables::kHalfPi - (tables::kAtanTable[i] >> 1), 127);
  }
  return pairs;
}();

// base + baseLow + atan(q + e) for |q| ≤ ρ, |e| < 2^-58.6, and base 0 or
// above 2^-7.01 (bounds above).
template <bool kFused>
[[gnu::always_inline]] inline DoubleSum AtanSum(double base, double baseLow, double q, double e) {
  const auto [square, cube, third, thirdRest] = CubeAndThird<kFused>(q);
  const double fourth = square * square;
  const double quintic = cube * square * ((1.0 / 5 - square * (1.0 / 7)) + fourth * (1.0 / 9));
  const double head = base + q;
  const double headError = q - (head - base);  // exact: base = 0 or |base| > |q|
  const double tail = headError + baseLow + (e - e * square) - thirdRest + quintic;
  return {head, -third, tail};
}

// e for q = num/den rounded, with num + numLow and den + denLow exact pairs:
// the remainder num − q × den is exact (q is the rounded quotient), the
// pairs' low parts add to it, and one product by the reciprocal divides.
template <bool kFused>
[[gnu::always_inline]] inline double QuotientRest(double num, double numLow, double den,
                                                  double denLow, double q) {
  const double product = q * den;
  const double remainder = (num - product) - ProductError<kFused>(q, den, product);
  return (remainder + numLow - q * denLow) * (1 / den);
}

template <bool kFused>
[[gnu::always_inline]] inline DoubleSum AtanEstimateWith(double x) {
  const double a = std::fabs(x);
  const ExtendedParts parts = DoubleBits(x).Parts();
  const std::uint64_t mantissa = parts.significand >> 11;  // |x| = mantissa × 2^(exponent − 52)
  const int exponent = parts.exponent;
  if (exponent <= -9)  // |x| < 1/256
    return AtanSum<kFused>(0, 0, a, 0);
  if (a <= 1) {
    // r = (|x| − c)/(1 + c|x|), c = i/128 nearest to |x|: |x| − c is exact
    // (Sterbenz), c|x| an exact pair and 1 + c|x| one after a fast two-sum.
    const int index =
        static_cast<int>((mantissa + (std::uint64_t{1} << (44 - exponent))) >> (45 - exponent));
    const double c = index * 0x1p-7;
    const double product = c * a;
    const double den = 1 + product;
    const double denLow = ((1 - den) + product) + ProductError<kFused>(c, a, product);
    const double num = a - c;
    const double q = num / den;
    const DoublePair& base = kAtanPairs.atan[index];
    return AtanSum<kFused>(base.high, base.low, q, QuotientRest<kFused>(num, 0, den, denLow, q));
  }
  // atan|x| = π/2 − atan c − atan v, v = (1 − c|x|)/(|x| + c), c = i/128
  // within 1/256 + 2^-52 of 1/|x|: i from a rounded quotient, or 0 from 256
  // on. c|x| is an exact pair whose high part lies in [1/2, 2 + 2^-44] for
  // i ≥ 1: 1 − it is exact (Sterbenz, or above 2 the spacing of the
  // operand), the sum with the low part an exact two-sum; |x| + c an exact
  // fast two-sum.
  const int index = exponent >= 8 ? 0 : static_cast<int>(128 / a + 0.5);
  const double c = index * 0x1p-7;
  const double product = c * a;
  const double numHigh = 1 - product;
  const double productLow = ProductError<kFused>(c, a, product);
  const double num = numHigh - productLow;
  const double numRounded = num - numHigh;
  const double numLow = (numHigh - (num - numRounded)) + (-productLow - numRounded);
  const double den = a + c;
  const double denLow = c - (den - a);
  const double q = num / den;
  const DoublePair& base = kAtanPairs.halfPiMinusAtan[index];
  return AtanSum<kFused>(base.high, base.low, -q,
                         -QuotientRest<kFused>(num, numLow, den, denLow, q));
}

// The 128-bit path and MPFR, for the rare arguments the estimate leaves.
ExtendedParts CorrectlyRoundedAtanSlowly(double x) {
  const WideApproximation a = AtanApproximation(x);
  if (const auto rounded = RoundToExtended(a))
    return *rounded;
  CountFallback(FallbackPath::Atan);
  return ReferenceAtan(x);
}

template <bool kFused>
[[gnu::always_inline]] inline ExtendedParts CorrectlyRoundedAtanWith(double x) {
  const ExtendedParts parts = DoubleBits(x).Parts();
  const bool negative = parts.negative;
  const int exponent = parts.exponent;
  if (exponent >= 66)
    return {negative, 0, kHalfPiSignificand};
  if (exponent <= -34) {
    // atan|x| = |x| − δ with 0 < δ < |x|^3/3 < 2^(3 exponent + 2), less than
    // half the spacing below |x| (2^(exponent − 65)): the nearest is x itself.
    return {negative, exponent, parts.significand};
  }
  if (const auto rounded =
          RoundToExtended(AtanEstimateWith<kFused>(x), kAtanEstimateError, negative))
    return *rounded;
  return CorrectlyRoundedAtanSlowly(x);
}

#if defined(__x86_64__) || defined(__i386__)
// The fused forms where the processor has them, chosen once (before this
// file's initialisation the portable form runs: the same results).
[[gnu::target("fma")]] DoubleSum AtanEstimateFused(double x) {
  return AtanEstimateWith<true>(x);
}
[[gnu::target("fma")]] ExtendedParts CorrectlyRoundedAtanFused(double x) {
  return CorrectlyRoundedAtanWith<true>(x);
}
const bool kHasFusedMultiplyAdd = ProcessorHasFusedMultiplyAdd();
#endif

}  // namespace

ExtendedParts CorrectlyRoundedAtan(double x) {
#if defined(__x86_64__) || defined(__i386__)
  return kHasFusedMultiplyAdd ? CorrectlyRoundedAtanFused(x) : CorrectlyRoundedAtanWith<false>(x);
#else
  return CorrectlyRoundedAtanWith<true>(x);
#endif
}

DoubleSum AtanEstimate(double x) {
#if defined(__x86_64__) || defined(__i386__)
  return kHasFusedMultiplyAdd ? AtanEstimateFused(x) : AtanEstimateWith<false>(x);
#else
  return AtanEstimateWith<true>(x);
#endif
}

DoubleSum AtanEstimateWithoutFma(double x) {
  return AtanEstimateWith<false>(x);
}

WideApproximation AtanApproximation(double x) {
  const ExtendedParts parts = DoubleBits(x).Parts();
  const bool negative = parts.negative;
  const std::uint64_t mantissa = parts.significand >> 11;  // |x| = mantissa × 2^(exponent − 52)
  const int exponent = parts.exponent;
  if (exponent <= -9) {                                    // |x| < 1/256: atan|x| = |x| × Q(x²)
    const UInt128 square = Product64(mantissa, mantissa);  // scale 2^(2 exponent − 104)
    const int shift = 2 * exponent + 24;                   // to scale 2^-128
    const UInt128 w = shift >= 0 ? square << shift : square >> -shift;
    const UInt128 series = AtanSeries(w);
    const std::uint64_t v = parts.significand;  // |x| = v × 2^(exponent − 63)
    const UInt128 low = Product64(static_cast<std::uint64_t>(series), v);
    const UInt128 high = Product64(static_cast<std::uint64_t>(series >> 64), v) + (low >> 64);
    // |x| × Q = high × 2^(exponent − 126); high ≥ 2^125.
    const int normalise = LeadingZeros128(high);
    const UInt128 m = ShiftLeft192(high, static_cast<std::uint64_t>(low), normalise);
    return {negative, m, exponent + 1 - normalise, (kSeriesError + 1) << normalise};
  }

  const bool atMostOne = exponent < 0 || (exponent == 0 && mantissa == std::uint64_t{1} << 52);
  if (atMostOne) {
    // Scale 2^-126: |x| and c|x| exact (their last bits are 2^-60 and 2^-67).
    const int index =
        static_cast<int>((mantissa + (std::uint64_t{1} << (44 - exponent))) >> (45 - exponent));
    const UInt128 xFixed = UInt128{mantissa} << (exponent + 74);
    const UInt128 cFixed = UInt128(index) << 119;
    const UInt128 den = (UInt128{1} << 126) +
                        (Product64(static_cast<std::uint64_t>(index), mantissa) << (exponent + 67));
    const bool vNegative = xFixed < cFixed;
    const UInt128 num = vNegative ? cFixed - xFixed : xFixed - cFixed;
    const UInt128 table = tables::kAtanTable[index];  // scale 2^-128
    UInt128 sum = table;
    if (num != 0) {
      const UInt128 reduced = AtanOfReduced(Quotient(num, den)) << 1;
      sum = vNegative ? table - reduced : table + reduced;
    }
    // sum ≥ atan(1/256) × 2^128 > 2^119.99: the shift is at most 8.
    const int normalise = LeadingZeros128(sum);
    return {negative, sum << normalise, -1 - normalise, std::uint64_t{292} << normalise};
  }

  // |x| > 1: c = i/128 nearest to 1/|x| = 2^(52 − exponent)/mantissa.
  const int index =
      exponent > 60 ? 0
                    : static_cast<int>(((std::uint64_t{1} << (60 - exponent)) / mantissa + 1) >> 1);
  UInt128 reduced;  // atan v, sign apart, at scale 2^-127
  bool vNegative = false;
  if (index == 0) {
    // |x| ≥ 256: v = 1/|x| = 2^(127 − exponent)/(mantissa × 2^75).
    const UInt128 v = Reciprocal(UInt128{mantissa} << 75) >> (exponent - 1);
    reduced = AtanOfReduced(v);
  } else {
    // Scale 2^-118: |x| < 257 and c|x| < 2 exact (last bits 2^-52, 2^-59).
    const UInt128 xFixed = UInt128{mantissa} << (exponent + 66);
    const UInt128 cx = Product64(static_cast<std::uint64_t>(index), mantissa) << (exponent + 59);
    const UInt128 one = UInt128{1} << 118;
    vNegative = cx > one;
    const UInt128 num = vNegative ? cx - one : one - cx;
    const UInt128 den = xFixed + (UInt128(index) << 111);
    reduced = num == 0 ? 0 : AtanOfReduced(Quotient(num, den));
  }
  // atan|x| = π/2 − atan c − atan v at scale 2^-127, in (π/4, π/2).
  const UInt128 head = tables::kHalfPi - (tables::kAtanTable[index] >> 1);
  const UInt128 sum = vNegative ? head + reduced : head - reduced;
  const int normalise = LeadingZeros128(sum);
  return {negative, sum << normalise, -normalise, std::uint64_t{148} << normalise};
}

}  // namespace calc5
