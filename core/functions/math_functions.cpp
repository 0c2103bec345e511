// Mathematical functions of the calculation core.
//
// `Pow` dispatches on the bit patterns of its arguments. Its logarithmic path
// rounds t = y ln|x| once to the nearest extended number and returns the
// extended number nearest to e^t. The values are the correctly rounded
// functions' (exact_functions.h); these wrappers take the special arguments.
#include "math_functions.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "exact_functions.h"

namespace calc5 {

namespace {

constexpr Float80 kInfinity = std::numeric_limits<Float80>::infinity();
constexpr Float80 kQuietNaN = std::numeric_limits<Float80>::quiet_NaN();

// For the kinds that only return (total loss of precision).
class SilentReporter final : public MathErrorReporter {
 public:
  void ShowMathError(const std::string&) override {}
};

Float80 RaiseMathError(MathErrorKind kind, const char* function, double arg1, double arg2,
                       Float80 value, MathErrorReporter& reporter) {
  MathErrorRecord record{kind, function, arg1, arg2, value};
  return MathErrorHook(record, reporter);
}

// Sine, cosine and tangent reduce their argument only below 2^53: the
// exponent field of |angle| is below 1023 + 53.
bool TrigArgumentInRange(double angle) {
  return DoubleBits(angle).BiasedExponent() < DoubleBits::kBias + 53;
}

Float80 TotalLossOfPrecision(const char* function, double angle) {
  SilentReporter silent;
  return RaiseMathError(MathErrorKind::TLoss, function, angle, 0, kQuietNaN, silent);
}

// e^(y ln base), negated on request. t is the extended number nearest to
// y ln base; the overflow and underflow bounds are |t| >= 709.78125 (45426/64).
Float80 PowLogarithmic(double base, double y, bool negate, double x, MathErrorReporter& reporter) {
  const ExtendedParts t = base == 1 ? ExtendedParts{std::signbit(y), 0, 0}  // ln 1 = 0
                                    : CorrectlyRoundedLogProduct(y, base);
  constexpr std::uint64_t kBoundSignificand = std::uint64_t{0xB172} << 48;  // at exponent 9
  const bool beyondBound =
      t.significand != 0 &&
      (t.exponent > 9 || (t.exponent == 9 && t.significand >= kBoundSignificand));
  if (beyondBound && !t.negative)
    return RaiseMathError(MathErrorKind::Overflow, "pow", x, y, kInfinity, reporter);
  if (beyondBound)
    return RaiseMathError(MathErrorKind::Underflow, "pow", x, y, 0, reporter);
  ExtendedParts result = CorrectlyRoundedExp(t);
  result.negative = negate;
  return ToFloat80(result);
}

}  // namespace

const char* MathErrorKindName(MathErrorKind kind) {
  switch (kind) {
    case MathErrorKind::Domain:
      return "DOMAIN";
    case MathErrorKind::Sing:
      return "SING";
    case MathErrorKind::Overflow:
      return "OVERFLOW";
    case MathErrorKind::Underflow:
      return "UNDERFLOW";
    case MathErrorKind::TLoss:
      return "TLOSS";
    case MathErrorKind::PLoss:
      return "PLOSS";
  }
  return "";
}

Float80 MathErrorHook(MathErrorRecord& record, MathErrorReporter& reporter) {
  switch (record.kind) {
    case MathErrorKind::Underflow:
      record.value = 0;
      break;
    case MathErrorKind::TLoss:
      break;
    default:
      reporter.ShowMathError(std::string(record.function) + ": " + MathErrorKindName(record.kind) +
                             " error");
      break;
  }
  return record.value;
}

Float80 Sin(double angle) {
  if (!TrigArgumentInRange(angle))
    return TotalLossOfPrecision("sin", angle);
  return ToFloat80(CorrectlyRoundedSin(angle));
}

Float80 Cos(double angle) {
  if (!TrigArgumentInRange(angle))
    return TotalLossOfPrecision("cos", angle);
  return ToFloat80(CorrectlyRoundedCos(angle));
}

SineCosine SinCos(double angle) {
  if (!TrigArgumentInRange(angle))
    return {TotalLossOfPrecision("sin", angle), TotalLossOfPrecision("cos", angle)};
  const SineCosineParts parts = CorrectlyRoundedSinCos(angle);
  return {ToFloat80(parts.sine), ToFloat80(parts.cosine)};
}

Float80 Tan(double angle) {
  if (!TrigArgumentInRange(angle))
    return TotalLossOfPrecision("tan", angle);
  return ToFloat80(CorrectlyRoundedTan(angle));
}

Float80 Atan(double x) {
  // ±0 and NaN come back unchanged; ±∞ gives ±π/2.
  if (x == 0 || std::isnan(x))
    return x;
  return ToFloat80(CorrectlyRoundedAtan(x));
}

Float80 Sqrt(double x, MathErrorReporter& reporter) {
  // NaNs and +-0 come back as they are; every other argument with the sign
  // bit set, -inf included, is outside the domain.
  if (std::isnan(x) || x == 0)
    return x;
  if (std::signbit(x)) {
    return RaiseMathError(MathErrorKind::Domain, "sqrt", x, 0, kQuietNaN, reporter);
  }
  return SquareRoot(Float80(x));
}

double Fabs(double x) {
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) & 0x7FFFFFFFFFFFFFFFu);
}

Float80 Pow(double x, double y, MathErrorReporter& reporter) {
  const DoubleBits xBits(x);
  const DoubleBits yBits(y);
  const int xExponent = xBits.BiasedExponent();
  const int yExponent = yBits.BiasedExponent();
  const auto fail = [&](MathErrorKind kind, Float80 value) {
    return RaiseMathError(kind, "pow", x, y, value, reporter);
  };

  if (xBits.IsZero()) {  // +-0
    const auto yTop = static_cast<std::int16_t>(yBits.Encoding() >> 48);
    if (yTop > 0)
      return 0;
    return fail(MathErrorKind::Domain, yTop == 0 ? 1 : kInfinity);
  }
  if (xExponent == DoubleBits::kMaxBiased) {
    return std::signbit(y) ? fail(MathErrorKind::Underflow, 0)
                           : fail(MathErrorKind::Overflow, kInfinity);
  }
  if (yExponent == 0)
    return 1;
  if (yExponent == DoubleBits::kMaxBiased)
    return fail(MathErrorKind::Overflow, kInfinity);

  // y is finite and nonzero. Integer test on the bits: below 1 it is not an
  // integer, from 2^52 on it is; in between, the fraction bits below the units
  // must be clear.
  const std::uint64_t significand = yBits.NormalSignificand();
  // The position of the units bit in the significand.
  const int unitsShift = DoubleBits::kBias + DoubleBits::kFractionBits - yExponent;
  bool isInteger = false;
  bool isOdd = false;
  if (unitsShift < 0) {
    isInteger = true;  // and even
  } else if (unitsShift <= 52) {
    isInteger = (significand & ((1ull << unitsShift) - 1)) == 0;
    isOdd = isInteger && ((significand >> unitsShift) & 1) != 0;
  }
  const bool negativeBase = std::signbit(x);

  if (!isInteger || yExponent >= DoubleBits::kBias + 63) {
    if (negativeBase)
      return fail(MathErrorKind::Domain, kQuietNaN);
    return PowLogarithmic(x, y, false, x, reporter);
  }

  if (yExponent < DoubleBits::kBias + 12) {  // |y| < 4096
    // Range test: b is about 32 log2|x| (biased exponent e, top four fraction
    // bits f); the test passes when b * 2^(k+1) fits a signed 16-bit number,
    // with 2^k <= |y| < 2^(k+1). A subnormal x (e = 0) never passes.
    const int highestBit = yExponent - DoubleBits::kBias;
    const std::int64_t b =
        32 * (xExponent - DoubleBits::kBias) + 2 * static_cast<int>(xBits.Fraction() >> 48);
    const std::int64_t scaled = b * (std::int64_t{2} << highestBit);
    if (scaled >= -32768 && scaled <= 32767) {
      // Passing the test bounds |x|^|y| between 2^-1024 and 2^1640, so the
      // squaring neither overflows nor underflows the extended range and 1/r
      // is a normal extended value; the result may still lie beyond the double
      // range, which its store then faults on.
      const unsigned magnitude = static_cast<unsigned>(significand >> unitsShift);
      const Float80 base = x;
      Float80 r = base;
      for (int bit = highestBit - 1; bit >= 0; --bit) {
        r *= r;
        if ((magnitude >> bit) & 1)
          r *= base;
      }
      return std::signbit(y) ? Float80(1) / r : r;
    }
  }
  return PowLogarithmic(Fabs(x), y, negativeBase && isOdd, x, reporter);
}

}  // namespace calc5
