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
#include <bit>
#include <cstdint>

#include "exact_fallback.h"
#include "exact_functions.h"
#include "exact_tables.h"
#include "fixed_point.h"
#include "math_functions.h"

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
  const auto e = static_cast<__int128>((UInt128{1} << 127) - product);
  const auto eScaled = static_cast<std::int64_t>(e >> 3);  // scale 2^-124
  const __int128 correction = (static_cast<__int128>(first) * eScaled) >> 61;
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

struct Magnitude {
  std::uint64_t mantissa;
  int exponent;  // |x| = mantissa × 2^(exponent − 52)
};

Magnitude MagnitudeOf(std::uint64_t bits) {
  std::uint64_t mantissa = bits & 0xFFFFFFFFFFFFFu;
  int biased = static_cast<int>((bits >> 52) & 0x7FF);
  if (biased == 0) {
    const int shift = std::countl_zero(mantissa) - 11;
    mantissa <<= shift;
    biased = 1 - shift;
  } else {
    mantissa |= std::uint64_t{1} << 52;
  }
  return {mantissa, biased - 1023};
}

ExtendedParts RoundedAtan(double x) {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const bool negative = (bits >> 63) != 0;
  const auto [mantissa, exponent] = MagnitudeOf(bits);
  if (exponent >= 66)
    return {negative, 0, kHalfPiSignificand};
  if (exponent <= -34) {
    // atan|x| = |x| − δ with 0 < δ < |x|^3/3 < 2^(3 exponent + 2), less than
    // half the spacing below |x| (2^(exponent − 65)): the nearest is x itself.
    return {negative, exponent, mantissa << 11};
  }
  const WideApproximation a = AtanApproximation(x);
  if (const auto rounded = RoundToExtended(a))
    return *rounded;
  ++Fallbacks().atan;
  return ExactAtan(x);
}

}  // namespace

WideApproximation AtanApproximation(double x) {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const bool negative = (bits >> 63) != 0;
  const auto [mantissa, exponent] = MagnitudeOf(bits);
  if (exponent <= -9) {                                    // |x| < 1/256: atan|x| = |x| × Q(x²)
    const UInt128 square = Product64(mantissa, mantissa);  // scale 2^(2 exponent − 104)
    const int shift = 2 * exponent + 24;                   // to scale 2^-128
    const UInt128 w = shift >= 0 ? square << shift : square >> -shift;
    const UInt128 series = AtanSeries(w);
    const std::uint64_t v = mantissa << 11;  // |x| = v × 2^(exponent − 63)
    const UInt128 low = Product64(static_cast<std::uint64_t>(series), v);
    const UInt128 high = Product64(static_cast<std::uint64_t>(series >> 64), v) + (low >> 64);
    // |x| × Q = high × 2^(exponent − 126); high ≥ 2^125.
    const int normalise = LeadingZeros128(high);
    const UInt128 m = (high << normalise) | (static_cast<std::uint64_t>(low) >> (64 - normalise));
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

Float80 Atan(double x) {
  if ((std::bit_cast<std::uint64_t>(x) << 1) == 0)  // ±0 unchanged
    return x;
  const auto bits = std::bit_cast<std::uint64_t>(x);
  if (((bits >> 52) & 0x7FF) == 0x7FF) {
    if ((bits << 12) != 0)  // NaN unchanged
      return x;
    return ToFloat80({(bits >> 63) != 0, 0, kHalfPiSignificand});
  }
  return ToFloat80(RoundedAtan(x));
}

}  // namespace calc5
