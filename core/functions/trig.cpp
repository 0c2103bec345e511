// Sine, cosine and tangent in integer fixed-point arithmetic.
//
// Reduction. A double x with 1/2 <= |x| < 2^53 is M × 2^-s with M a 53-bit
// integer and 0 <= s <= 53, so x × 2/pi needs 2/pi from its first bit on:
// M times floor(2/pi × 2^256) gives x × 2/pi = q + r (q an integer, |r| <=
// 1/2) with an absolute error below x × 2^-256 <= 2^-203. Of r, 192 bits
// are kept (error below 2 units of 2^-192). When |r| >= 2^-64, normalizing
// leaves a 128-bit R with |r| = R × 2^(-128-lz) within 2 units of R. No
// double below 2^53 comes closer than 2^-61.1 to a multiple of pi/2 in this
// sense (the best approximations are the convergents of 2^(e+1)/pi, which the
// comparison in tests/exact enumerates); for |r| < 2^-64 the fallback would
// decide. y = r × pi/2 then carries at most 7 units of its last place (R's 2
// and pi/2's rounding 1/2, each doubled when the product normalizes, and 1 of
// truncation). Smaller |x| is its own reduced argument, exactly.
//
// Kernel, for 0 < y <= pi/4. With k = round(256 y) and t = y - k/256,
// |t| <= 2^-9, and
//   sin y = sin a - sin a (1 - cos t) + cos a sin t,
//   cos y = cos a - cos a (1 - cos t) - sin a sin t      (a = k/256)
// from the table, with 1 - cos t and 1 - sin t / t by their series in
// u = t^2 up to u^5; the first term left out is below 2^-136 (u^6/12!, u <=
// 2^-18). For k = 0 (y < 2^-9) sin y = y (1 - (1 - sin t/t)) keeps y's
// relative accuracy, so a tiny argument or one near a multiple of pi loses
// nothing; cos y = 1 - (1 - cos t).
//
// Error bounds, from the steps' errors (each truncated product below by < 3
// units, each table entry and coefficient within 1/2, the input error
// carried through each product by its other factor's size):
//   u: < 3.1 units of 2^-128; 1 - sin t/t: < 3.6; 1 - cos t: < 4.6;
//   sin t (k >= 1): < 11.1 (t's 8 from y included);
//   sin y, cos y for k >= 1: < 22 units of 2^-128, absolute; both are above
//   2^-10, so normalizing by lz <= 9 bits gives 24 << lz units of the last
//   place;
//   sin y for k = 0: < 7 + 3 + 3.6 units of y's last place, doubled when the
//   result normalizes by one bit: 16 << shift;
//   cos y for k = 0: 1 - (1 - cos t) within 3.6 + 1: 8.
// The tangent divides exactly (floor of the 256-by-128-bit quotient); its
// relative error is the sum of both operands' plus the truncation:
// 2 (e1 + e2) + 2 units of the quotient's last place.
// Every bound stays far below 2^62, and the share of arguments that reach the
// fallback is about 2 × bound / 2^64: below 2^-45 even for the widest. The
// exception are arguments whose value lies that close to a rounding midpoint,
// such as short significands: cos 2^-32 = 1 - 2^-65 + 2^-130/24, sin(3 ×
// 2^-31) = x - 4.5 units of its last place + x^5/120. tests/exact checks each
// bound against MPFR on millions of arguments.
#include <bit>
#include <cmath>

#include "exact_functions.h"
#include "exact_reference.h"
#include "exact_tables.h"
#include "exact_test_interface.h"
#include "tan_estimate.h"

namespace calc5 {

namespace {

using tables::kCosine;
using tables::kHalfPi;
using tables::kInverseFactorial;
using tables::kSine;
using tables::kTwoOverPi;

// Below the true high half by less than 3.
inline UInt128 MulHigh(UInt128 a, UInt128 b) {
  return MultiplyHigh128Fast(a, b);
}

// x taken positive: x = q × pi/2 + y.
struct Reduced {
  WideApproximation y;  // |y|
  bool yNegative;
  unsigned quadrant;  // q mod 4
};

// |y| within 7 units of its last place (0 for |x| < 1/2), or nothing when
// |r| < 2^-64. The sign of x is not read.
std::optional<Reduced> Reduce(DoubleBits x) {
  const int biased = x.BiasedExponent();
  if (biased < DoubleBits::kBias - 1) {  // |x| < 1/2
    const ExtendedParts parts = x.Parts();
    return Reduced{{false, UInt128{parts.significand} << 64, parts.exponent, 0}, false, 0};
  }
  const std::uint64_t m = x.NormalSignificand();
  const int s = DoubleBits::kBias + DoubleBits::kFractionBits - biased;  // 0 .. 53

  // P = m × floor(2/pi × 2^256) in five words, p[0] least significant;
  // x × 2/pi = P × 2^(-256-s).
  const UInt128 t0 = Product64(m, kTwoOverPi[0]);
  const UInt128 t1 = Product64(m, kTwoOverPi[1]);
  const UInt128 t2 = Product64(m, kTwoOverPi[2]);
  const UInt128 t3 = Product64(m, kTwoOverPi[3]);
  std::uint64_t p[5];
  p[0] = static_cast<std::uint64_t>(t3);
  UInt128 sum = (t3 >> 64) + static_cast<std::uint64_t>(t2);
  p[1] = static_cast<std::uint64_t>(sum);
  sum = (sum >> 64) + (t2 >> 64) + static_cast<std::uint64_t>(t1);
  p[2] = static_cast<std::uint64_t>(sum);
  sum = (sum >> 64) + (t1 >> 64) + static_cast<std::uint64_t>(t0);
  p[3] = static_cast<std::uint64_t>(sum);
  p[4] = static_cast<std::uint64_t>((sum >> 64) + (t0 >> 64));

  // Shift right by s: the integer part lands in w4, the top 192 bits of the
  // fraction in w3 w2 w1.
  std::uint64_t w[5];
  for (int i = 0; i < 5; ++i)
    w[i] = s == 0 ? p[i] : (p[i] >> s) | (i < 4 ? p[i + 1] << (64 - s) : 0);
  unsigned quadrant = static_cast<unsigned>(w[4]) & 3;
  UInt128 high = UInt128{w[3]} << 64 | w[2];
  std::uint64_t low = w[1];
  const bool yNegative = (w[3] >> 63) != 0;
  if (yNegative) {  // r = fraction - 1: take its magnitude, 2^192 - fraction
    quadrant = (quadrant + 1) & 3;
    high = UInt128{0} - high - (low != 0 ? 1 : 0);
    low = std::uint64_t{0} - low;
  }
  const auto top = static_cast<std::uint64_t>(high >> 64);
  if (top == 0)
    return std::nullopt;  // |r| < 2^-64
  const int lz = std::countl_zero(top);
  const UInt128 r = ShiftLeft192(high, low, lz);
  // |r| = r × 2^(-128-lz); |y| = |r| × pi/2.
  const UInt256 product = Product128(r, kHalfPi);
  WideApproximation y;
  y.negative = false;
  y.error = 7;
  if ((product.high >> 127) != 0) {
    y.m = product.high;
    y.exponent = -lz;
  } else {
    y.m = product.high << 1 | product.low >> 127;
    y.exponent = -lz - 1;
  }
  return Reduced{y, yNegative, quadrant};
}

// 1 - sin t / t and 1 - cos t for u = t^2 <= 2^-18, each as a multiple of
// 2^-128, by Horner's scheme in u; the inner values stay positive.
UInt128 SineTail(UInt128 u) {
  UInt128 a = kInverseFactorial[11];
  for (int n = 9; n >= 3; n -= 2)
    a = kInverseFactorial[n] - MulHigh(u, a);
  return MulHigh(u, a);
}

UInt128 CosineTail(UInt128 u) {
  UInt128 a = kInverseFactorial[10];
  for (int n = 8; n >= 2; n -= 2)
    a = kInverseFactorial[n] - MulHigh(u, a);
  return MulHigh(u, a);
}

// A multiple v of 2^-128 (v >= 2^118) within error units, normalized.
WideApproximation FromFixed(UInt128 v, std::uint64_t error) {
  const int lz = LeadingZeros128(v);
  return {false, v << lz, -1 - lz, error << lz};
}

struct SineCosineOfY {
  WideApproximation sine;
  WideApproximation cosine;
};

// sin y and cos y for y from Reduce, within 24 << lz units of their last
// places from the table and 16 << shift and 8 without it (bounds above).
SineCosineOfY Kernel(const WideApproximation& y) {
  if (y.exponent >= -9) {  // y >= 2^-9: from the table
    const UInt128 fixed = y.m >> (-1 - y.exponent);
    const auto k = static_cast<unsigned>((fixed + (UInt128{1} << 119)) >> 120);
    const UInt128 center = UInt128{k} << 120;
    const bool tNegative = fixed < center;
    const UInt128 t = tNegative ? center - fixed : fixed - center;
    const UInt128 u = MulHigh(t, t);
    const UInt128 sineT = t - MulHigh(t, SineTail(u));
    const UInt128 cosineTail = CosineTail(u);
    const UInt128 sa = kSine[k - 1];
    const UInt128 ca = kCosine[k - 1];
    const UInt128 sineBase = sa - MulHigh(sa, cosineTail);
    const UInt128 cosineBase = ca - MulHigh(ca, cosineTail);
    const UInt128 sineShift = MulHigh(ca, sineT);
    const UInt128 cosineShift = MulHigh(sa, sineT);
    return {FromFixed(tNegative ? sineBase - sineShift : sineBase + sineShift, 24),
            FromFixed(tNegative ? cosineBase + cosineShift : cosineBase - cosineShift, 24)};
  }
  const int shift = -2 * y.exponent - 2;  // u = m^2 × 2^(2 exponent - 254)
  const UInt128 u = shift >= 128 ? 0 : MulHigh(y.m, y.m) >> shift;
  WideApproximation sine{false, y.m - MulHigh(y.m, SineTail(u)), y.exponent, 16};
  if ((sine.m >> 127) == 0) {
    sine.m <<= 1;
    sine.exponent -= 1;
    sine.error *= 2;
  }
  return {sine, WideApproximation{false, ~CosineTail(u), -1, 8}};
}

// floor((high × 2^128 + low) / d) for high < d and d's top bit set: long
// division in two 64-bit digits.
UInt128 DivideWide(UInt128 high, UInt128 low, UInt128 d) {
  const auto d1 = static_cast<std::uint64_t>(d >> 64);
  const auto d0 = static_cast<std::uint64_t>(d);
  UInt128 remainder = high;
  UInt128 quotient = 0;
  for (int i = 0; i < 2; ++i) {
    const auto digit = static_cast<std::uint64_t>(i == 0 ? low >> 64 : low);
    // The estimate from the top words exceeds the true digit by at most 2.
    std::uint64_t estimate = static_cast<std::uint64_t>(remainder >> 64) >= d1
                                 ? ~std::uint64_t{0}
                                 : static_cast<std::uint64_t>(remainder / d1);
    for (;; --estimate) {
      // estimate × d = productHigh × 2^64 + productLow
      const UInt128 p0 = Product64(estimate, d0);
      const UInt128 productHigh = Product64(estimate, d1) + (p0 >> 64);
      const auto productLow = static_cast<std::uint64_t>(p0);
      if (productHigh < remainder || (productHigh == remainder && productLow <= digit)) {
        const UInt128 borrow = productLow > digit ? 1 : 0;
        remainder = (remainder - productHigh - borrow) << 64 | (digit - productLow);
        break;
      }
    }
    quotient = quotient << 64 | estimate;
  }
  return quotient;
}

// n / d within 2 (n.error + d.error) + 2 units of its last place.
WideApproximation Divide(const WideApproximation& n, const WideApproximation& d) {
  const std::uint64_t error = 2 * (n.error + d.error) + 2;
  if (n.m < d.m)
    return {false, DivideWide(n.m, 0, d.m), n.exponent - d.exponent - 1, error};
  return {false, DivideWide(n.m >> 1, (n.m & 1) << 127, d.m), n.exponent - d.exponent, error};
}

WideApproximation Signed(WideApproximation f, bool negative) {
  f.negative = negative;
  return f;
}

WideApproximation SineOf(const Reduced& r, const SineCosineOfY& k, bool xNegative) {
  switch (r.quadrant) {
    case 0:
      return Signed(k.sine, r.yNegative != xNegative);
    case 1:
      return Signed(k.cosine, xNegative);
    case 2:
      return Signed(k.sine, r.yNegative == xNegative);
    default:
      return Signed(k.cosine, !xNegative);
  }
}

WideApproximation CosineOf(const Reduced& r, const SineCosineOfY& k) {
  switch (r.quadrant) {
    case 0:
      return Signed(k.cosine, false);
    case 1:
      return Signed(k.sine, !r.yNegative);
    case 2:
      return Signed(k.cosine, true);
    default:
      return Signed(k.sine, r.yNegative);
  }
}

WideApproximation TangentOf(const Reduced& r, const SineCosineOfY& k, bool xNegative) {
  // tan(q pi/2 + y) is tan y for even q and -cot y for odd q.
  if ((r.quadrant & 1) == 0)
    return Signed(Divide(k.sine, k.cosine), r.yNegative != xNegative);
  return Signed(Divide(k.cosine, k.sine), r.yNegative == xNegative);
}

WideApproximation Select(TrigFunction function, const Reduced& r, const SineCosineOfY& k,
                         bool xNegative) {
  switch (function) {
    case TrigFunction::Sin:
      return SineOf(r, k, xNegative);
    case TrigFunction::Cos:
      return CosineOf(r, k);
    default:
      return TangentOf(r, k, xNegative);
  }
}

// sin(±0) = ±0, tan(±0) = ±0, cos(±0) = 1.
ExtendedParts ValueAtZero(TrigFunction function, bool negative) {
  if (function == TrigFunction::Cos)
    return ExtendedParts{false, 0, std::uint64_t{1} << 63};
  return ExtendedParts{negative, 0, 0};
}

// The rounding of the fast path's approximation, or MPFR's value when there
// is none or it cannot decide.
ExtendedParts Decide(TrigFunction function, const std::optional<WideApproximation>& a, double x) {
  if (a) {
    if (const auto rounded = RoundToExtended(*a))
      return *rounded;
  }
  CountFallback(FallbackPath::Trig);
  switch (function) {
    case TrigFunction::Sin:
      return ReferenceSin(x);
    case TrigFunction::Cos:
      return ReferenceCos(x);
    default:
      return ReferenceTan(x);
  }
}

ExtendedParts CorrectlyRounded(TrigFunction function, double x) {
  const DoubleBits bits(x);
  if (bits.IsZero())
    return ValueAtZero(function, bits.Negative());
  return Decide(function, TrigApproximation(function, x), x);
}

// Out of line, so that the reduction and the kernel stay inlined in it as
// they were before the small angles' estimate came first.
[[gnu::noinline]] ExtendedParts CorrectlyRoundedTanByReduction(double x) {
  return CorrectlyRounded(TrigFunction::Tan, x);
}

}  // namespace

std::optional<WideApproximation> TrigApproximation(TrigFunction function, double x) {
  const DoubleBits bits(x);
  const std::optional<Reduced> reduced = Reduce(bits);
  if (!reduced)
    return std::nullopt;
  return Select(function, *reduced, Kernel(reduced->y), bits.Negative());
}

ExtendedParts CorrectlyRoundedSin(double x) {
  return CorrectlyRounded(TrigFunction::Sin, x);
}

ExtendedParts CorrectlyRoundedCos(double x) {
  return CorrectlyRounded(TrigFunction::Cos, x);
}

ExtendedParts CorrectlyRoundedTan(double x) {
  if (std::fabs(x) < 1) {
    if (const auto rounded = RoundTanEstimate(x))
      return *rounded;
  }
  return CorrectlyRoundedTanByReduction(x);
}

SineCosineParts CorrectlyRoundedSinCos(double x) {
  const DoubleBits bits(x);
  if (bits.IsZero())
    return {ValueAtZero(TrigFunction::Sin, bits.Negative()),
            ValueAtZero(TrigFunction::Cos, bits.Negative())};
  const std::optional<Reduced> reduced = Reduce(bits);
  if (!reduced)
    return {Decide(TrigFunction::Sin, std::nullopt, x), Decide(TrigFunction::Cos, std::nullopt, x)};
  const SineCosineOfY k = Kernel(reduced->y);
  return {Decide(TrigFunction::Sin, SineOf(*reduced, k, bits.Negative()), x),
          Decide(TrigFunction::Cos, CosineOf(*reduced, k), x)};
}

}  // namespace calc5
