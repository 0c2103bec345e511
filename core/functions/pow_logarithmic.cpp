// y × ln(base) and e^t for pow's logarithmic path, in fixed-point integers.
//
// Both compute a 128-bit approximation with a proven error bound and let
// RoundToExtended decide the rounding to 64 bits; the bounds are worked out
// at each step below (units of the last bit of the quantity named). With
// relative errors below 2^-104, the rounding stays undecided for about one
// argument in 2^39, where MPFR gives the value.
#include <bit>
#include <cstdint>

#include "exact_functions.h"
#include "exact_reference.h"
#include "exact_tables.h"
#include "exact_test_interface.h"

namespace calc5 {

namespace {

using Approximation = WideApproximation;

// floor(2^scale / divisor): a coefficient of a series, below by less than 1.
constexpr UInt128 Fraction(UInt128 divisor, int scale) {
  return (UInt128{1} << scale) / divisor;
}

// Coefficients[k] = floor(2^126/(k + 1)), the logarithm's series.
template <int kCount>
constexpr auto SeriesCoefficients() {
  struct Table {
    UInt128 values[kCount];
  } table{};
  for (int k = 0; k < kCount; ++k)
    table.values[k] = Fraction(UInt128(k + 1), 126);
  return table;
}

// (a × b) >> 63 truncated, for a < 2^127 and b < 2^63: below by less than 1.
inline UInt128 MultiplyShift63(UInt128 a, std::uint64_t b) {
  return (Product64(static_cast<std::uint64_t>(a >> 64), b) << 1) +
         (Product64(static_cast<std::uint64_t>(a), b) >> 63);
}

// ---- ln(base) ----
//
// base = 2^E × m, m in [1, 2). Row i of the table has c = 1 + i/128 nearest
// to m and inverse ≈ 2^11/c, so r = m × inverse/2^11 − 1 is exact in a signed
// 64-bit integer at scale 2^-63, with |r| < 2^-7.8 (the generator checks it):
//
//   ln(base) = E ln 2 + ln(2^11/inverse) + ln(1 + r),  ln(1 + r) = r × P(r),
//   P(r) = Σ_{k=0..13} (−r)^k/(k + 1).
//
// P at scale 2^-126, by Horner from the top: each coefficient is below by
// less than 1 unit and each product by less than 1, and the error carried
// shrinks by |r| each step, so the rounding errors stay below 2.1 units. The
// terms left out sum to less than |r|^14/15 × 1.01 < 2^-113.0, 7,900 units.
// So P is within 8,000 units.
constexpr int kLogDegree = 13;
constexpr std::uint64_t kSeriesError = 8000;

constexpr auto kLogCoefficients = SeriesCoefficients<kLogDegree + 1>();

UInt128 LogSeries(std::uint64_t rMagnitude, bool rNegative) {
  UInt128 sum = kLogCoefficients.values[kLogDegree];
  for (int k = kLogDegree - 1; k >= 0; --k) {
    const UInt128 product = MultiplyShift63(sum, rMagnitude);
    const UInt128 coefficient = kLogCoefficients.values[k];
    sum = rNegative ? coefficient + product : coefficient - product;
  }
  return sum;
}

Approximation LogOf(double base) {
  const ExtendedParts parts = DoubleBits(base).Parts();    // a subnormal normalised
  const std::uint64_t mantissa = parts.significand >> 11;  // leading bit at bit 52
  const int exponent = parts.exponent;
  const int rowIndex = static_cast<int>((mantissa + (std::uint64_t{1} << 44)) >> 45) - 128;
  const tables::LogRow& row = tables::kLogTable[rowIndex];

  const auto r = static_cast<std::int64_t>(mantissa * row.inverse - (std::uint64_t{1} << 63));
  const bool rNegative = r < 0;
  const std::uint64_t rMagnitude =
      rNegative ? std::uint64_t{0} - static_cast<std::uint64_t>(r) : static_cast<std::uint64_t>(r);
  const UInt128 series = LogSeries(rMagnitude, rNegative);
  // |r| × P at scale 2^-189, as its high 128 bits (scale 2^-125) and the rest.
  const UInt128 low = Product64(static_cast<std::uint64_t>(series), rMagnitude);
  const UInt128 high =
      Product64(static_cast<std::uint64_t>(series >> 64), rMagnitude) + (low >> 64);

  if ((exponent == 0 && rowIndex == 0) || (exponent == -1 && rowIndex == 128)) {
    // ln(base) = ln(1 + r) alone, so it keeps P's relative accuracy: |r| is
    // at least 2^-53, so high ≥ 2^72 and the shift below is under 64. The
    // product's error is |r| × 8,000 units of P, below 2 × 8,000 + 1 units of
    // the normalised m (P ≥ 0.99), plus 1 for the bits dropped.
    const int shift = LeadingZeros128(high);
    const UInt128 m = ShiftLeft192(high, static_cast<std::uint64_t>(low), shift);
    return {rNegative, m, 2 - shift, 2 * kSeriesError + 2};
  }

  // Otherwise |ln(base)| > 2^-9 (the nearest rows to base = 1 are a table
  // step away), and the sum is formed at scale 2^-116 in a signed 128-bit
  // integer (|ln(base)| < 745). E ln 2 is within 1,075 × 2^-129 + 1 unit,
  // under 1.2; the row's logarithm within 1.01; r × P within 1.01 (its own
  // error is far below a unit there). The sum is within 4 units.
  const int eMagnitude = exponent < 0 ? -exponent : exponent;
  const auto ln2High = static_cast<std::uint64_t>(tables::kLn2 >> 64);
  const auto ln2Low = static_cast<std::uint64_t>(tables::kLn2);
  const UInt128 scaledLn2 = (Product64(static_cast<std::uint64_t>(eMagnitude), ln2High) << 52) +
                            (Product64(static_cast<std::uint64_t>(eMagnitude), ln2Low) >> 12);
  const auto termLn2 = static_cast<Int128>(scaledLn2);
  const auto termRow = static_cast<Int128>(row.minusLog >> 12);
  const auto termSeries = static_cast<Int128>(high >> 9);
  const Int128 sum =
      (exponent < 0 ? -termLn2 : termLn2) + termRow + (rNegative ? -termSeries : termSeries);
  const bool negative = sum < 0;
  const UInt128 magnitude =
      negative ? UInt128{0} - static_cast<UInt128>(sum) : static_cast<UInt128>(sum);
  const int shift = LeadingZeros128(magnitude);  // at most 20
  return {negative, magnitude << shift, 11 - shift, std::uint64_t{4} << shift};
}

// The bound for CorrectlyRoundedExp's e^s, in units of 2^-126 (worked out there).
constexpr std::uint64_t kExpSeriesError = 1u << 15;
constexpr int kExpDegree = 10;
static_assert(tables::kExpSeriesLength == kExpDegree + 1);

}  // namespace

// t = y × ln(base): the 128-bit m of ln(base) times y's 53-bit significand
// (shifted to 64 bits), keeping the high 128 bits of the 192-bit product.
// The error of m carries over as at most error × y/2^64 < error units, the
// truncation adds one, and the normalising shift by one bit doubles both.
WideApproximation LogProductApproximation(double y, double base) {
  const Approximation ln = LogOf(base);
  const DoubleBits yBits(y);  // normal: Pow gives 1 for a zero or subnormal y before this
  const std::uint64_t ySignificand = yBits.NormalSignificand() << 11;
  const int yExponent = yBits.BiasedExponent() - DoubleBits::kBias;
  const UInt128 low = Product64(static_cast<std::uint64_t>(ln.m), ySignificand);
  UInt128 high = Product64(static_cast<std::uint64_t>(ln.m >> 64), ySignificand) + (low >> 64);
  int exponent = ln.exponent + yExponent + 1;
  if ((high >> 127) == 0) {
    high = (high << 1) | (static_cast<std::uint64_t>(low) >> 63);
    --exponent;
  }
  const bool negative = ln.negative != yBits.Negative();
  return {negative, high, exponent, 2 * ln.error + 2};
}

ExtendedParts CorrectlyRoundedLogProduct(double y, double base) {
  const WideApproximation t = LogProductApproximation(y, base);
  if (const auto rounded = RoundToExtended(t))
    return *rounded;
  CountFallback(FallbackPath::LogProduct);
  return ReferenceLogProduct(y, base);
}

// e^t = 2^K × 2^(j/128) × e^s, with k = 128 K + j the integer nearest to
// t × 128/ln 2 and s = t − k ln 2/128, |s| < 2^-8.5.
//
// t is taken at scale 2^-117 (below by less than 1 unit when |t| < 2^-54, exact
// otherwise); k ln 2/128 with ln 2 to 2^-129 and k < 2^17.1 is within 33 units,
// so s is within 34 units of 2^-117, 17,500 units of 2^-126. e^s at scale 2^-126
// by Horner to degree 10: rounding errors below 4.1 units (1 per coefficient,
// 3 per product, carried errors shrinking by |s|), the terms left out below
// |s|^11/11! × 1.01 < 2^-119, 130 units: e^s is within 17,700 < 2^15 units.
// The product with 2^(j/128) (to half a unit of 2^-127) keeps the high 128
// bits at scale 2^-125, within 2^15 + 1.2 units, and normalising shifts by at
// most 3 bits.
WideApproximation ExpApproximation(ExtendedParts t) {
  const int shift = t.exponent + 54;
  const UInt128 tFixed =
      shift >= 0 ? UInt128{t.significand} << shift : UInt128{t.significand >> -shift};
  const UInt128 kScaled =
      Product64(static_cast<std::uint64_t>(tFixed >> 64), tables::kScaledInverseLn2);
  const auto kMagnitude = static_cast<std::uint64_t>((kScaled + (UInt128{1} << 108)) >> 109);
  const UInt128 multiple =
      (Product64(kMagnitude, static_cast<std::uint64_t>(tables::kLn2 >> 64)) << 46) +
      (Product64(kMagnitude, static_cast<std::uint64_t>(tables::kLn2)) >> 18);
  // s for |t|, then both signs follow t's.
  bool sNegative = tFixed < multiple;
  UInt128 s = sNegative ? multiple - tFixed : tFixed - multiple;
  if (t.negative)
    sNegative = !sNegative;
  const std::int64_t k =
      t.negative ? -static_cast<std::int64_t>(kMagnitude) : static_cast<std::int64_t>(kMagnitude);

  const UInt128 sScaled = s << 11;  // scale 2^-128
  UInt128 series = tables::kExpSeries[kExpDegree];
  for (int n = kExpDegree - 1; n >= 0; --n) {
    const UInt128 product = MultiplyHigh128Fast(series, sScaled);
    const UInt128 coefficient = tables::kExpSeries[n];
    series = sNegative ? coefficient - product : coefficient + product;
  }

  const UInt128 power = tables::kExp2Table[k & 127];
  const UInt128 product = MultiplyHigh128(power, series);
  const int normalise = LeadingZeros128(product);
  const auto scaleExponent = static_cast<int>(k >> 7);  // floor(k/128)
  return {false, product << normalise, 2 - normalise + scaleExponent,
          (kExpSeriesError + 2) << normalise};
}

ExtendedParts CorrectlyRoundedExp(ExtendedParts t) {
  constexpr std::uint64_t kOne = std::uint64_t{1} << 63;
  // |t| < 2^-66: e^t lies within 2^-65 of 1, closer than the neighbours'
  // midpoints 1 − 2^-65 and 1 + 2^-64.
  if (t.significand == 0 || t.exponent < -66)
    return {false, 0, kOne};
  const WideApproximation e = ExpApproximation(t);
  if (const auto rounded = RoundToExtended(e))
    return *rounded;
  CountFallback(FallbackPath::Exp);
  return ReferenceExp(t);
}

}  // namespace calc5
