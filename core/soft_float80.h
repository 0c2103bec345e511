// The 80-bit extended format in software.
//
// `SoftFloat80` holds the x87 encoding (64-bit significand with an explicit
// integer bit, 15-bit biased exponent, sign) and gives the results the x87
// gives with its default settings: 64-bit precision, rounding to nearest with
// ties to even, every exception masked. Underflow is gradual, zeros are
// signed, an invalid operation gives the "real indefinite" NaN, and of two
// NaN operands the one with the larger significand comes out, quieted.
// Encodings the x87 rejects (unnormals, pseudo-NaNs, pseudo-infinities) are
// invalid operands; pseudo-denormals are read as denormals are.
//
// The class detects no faults itself: like the hardware type it stands in
// for, it is the raw arithmetic under the checked `Ext` of checked.h.
#pragma once

#include <bit>
#include <cstdint>
#include <limits>

namespace calc5 {

class SoftFloat80 {
 public:
  constexpr SoftFloat80() = default;
  // Exact; a signalling NaN is quieted, as loading it on the x87 does.
  constexpr SoftFloat80(double value)  // NOLINT: implicit, as for the hardware type
      : SoftFloat80(FromDoubleBits(std::bit_cast<std::uint64_t>(value))) {}
  constexpr SoftFloat80(int value)  // NOLINT
      : SoftFloat80(FromInteger(value < 0, value < 0 ? 0 - static_cast<std::uint64_t>(value)
                                                     : static_cast<std::uint64_t>(value))) {}
  // Exact where long double is this format, rounded to nearest otherwise.
  // For values that come from outside the core's own arithmetic.
  SoftFloat80(long double value);  // NOLINT

  static constexpr SoftFloat80 FromBits(std::uint64_t significand, std::uint16_t signAndExponent) {
    SoftFloat80 x;
    x.significand_ = significand;
    x.signAndExponent_ = signAndExponent;
    return x;
  }
  static constexpr SoftFloat80 FromUInt64(std::uint64_t value) { return FromInteger(false, value); }

  constexpr std::uint64_t Significand() const { return significand_; }
  constexpr std::uint16_t SignAndExponent() const { return signAndExponent_; }

  friend SoftFloat80 operator+(SoftFloat80 a, SoftFloat80 b);
  friend SoftFloat80 operator-(SoftFloat80 a, SoftFloat80 b);
  friend SoftFloat80 operator*(SoftFloat80 a, SoftFloat80 b);
  friend SoftFloat80 operator/(SoftFloat80 a, SoftFloat80 b);
  // The sign bit flipped, NaNs included.
  constexpr SoftFloat80 operator-() const {
    return FromBits(significand_, static_cast<std::uint16_t>(signAndExponent_ ^ 0x8000));
  }
  SoftFloat80& operator+=(SoftFloat80 b) { return *this = *this + b; }
  SoftFloat80& operator-=(SoftFloat80 b) { return *this = *this - b; }
  SoftFloat80& operator*=(SoftFloat80 b) { return *this = *this * b; }
  SoftFloat80& operator/=(SoftFloat80 b) { return *this = *this / b; }

  // IEEE comparisons: false for an unordered pair, except !=.
  friend bool operator==(SoftFloat80 a, SoftFloat80 b);
  friend bool operator!=(SoftFloat80 a, SoftFloat80 b) { return !(a == b); }
  friend bool operator<(SoftFloat80 a, SoftFloat80 b);
  friend bool operator>(SoftFloat80 a, SoftFloat80 b) { return b < a; }
  friend bool operator<=(SoftFloat80 a, SoftFloat80 b);
  friend bool operator>=(SoftFloat80 a, SoftFloat80 b) { return b <= a; }

 private:
  static constexpr SoftFloat80 FromInteger(bool negative, std::uint64_t magnitude) {
    const std::uint16_t sign = negative ? 0x8000 : 0;
    if (magnitude == 0)
      return FromBits(0, sign);
    const int leadingZeros = std::countl_zero(magnitude);
    return FromBits(magnitude << leadingZeros,
                    static_cast<std::uint16_t>(sign | (16383 + 63 - leadingZeros)));
  }
  static constexpr SoftFloat80 FromDoubleBits(std::uint64_t bits) {
    const std::uint16_t sign = (bits >> 63) != 0 ? 0x8000 : 0;
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & 0xFFFFFFFFFFFFFu;
    constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
    if (exponent == 0x7FF) {
      const std::uint64_t quiet = fraction != 0 ? std::uint64_t{1} << 62 : 0;
      return FromBits(kIntegerBit | quiet | (fraction << 11), sign | 0x7FFF);
    }
    if (exponent == 0) {
      if (fraction == 0)
        return FromBits(0, sign);
      // fraction * 2^-1074, normalised.
      const int leadingZeros = std::countl_zero(fraction);
      return FromBits(fraction << leadingZeros,
                      static_cast<std::uint16_t>(sign | (16383 + 63 - leadingZeros - 1074)));
    }
    return FromBits(kIntegerBit | (fraction << 11),
                    static_cast<std::uint16_t>(sign | (exponent - 1023 + 16383)));
  }

  std::uint64_t significand_ = 0;
  std::uint16_t signAndExponent_ = 0;
};

// Correctly rounded square root; -0 gives -0, other negatives the real indefinite.
SoftFloat80 SquareRoot(SoftFloat80 x);
// Rounded once to nearest, ties to even, with gradual underflow; beyond the
// double range it gives an infinity. NaNs keep their sign and the top of
// their payload; an unsupported encoding gives the default double NaN.
double RoundToDouble(SoftFloat80 x);
// Exact (long double has at least this format's range and precision on
// every target that builds the core).
long double ToLongDouble(SoftFloat80 x);

constexpr bool IsNaN(SoftFloat80 x) {
  // Unsupported encodings (integer bit clear, exponent nonzero) act as NaNs.
  const int exponent = x.SignAndExponent() & 0x7FFF;
  const bool integerBit = (x.Significand() >> 63) != 0;
  return (exponent == 0x7FFF && (x.Significand() << 1) != 0) || (exponent != 0 && !integerBit);
}
constexpr bool IsInf(SoftFloat80 x) {
  return (x.SignAndExponent() & 0x7FFF) == 0x7FFF && x.Significand() == std::uint64_t{1} << 63;
}
constexpr bool IsFinite(SoftFloat80 x) {
  return !IsNaN(x) && !IsInf(x);
}
constexpr bool SignBit(SoftFloat80 x) {
  return (x.SignAndExponent() & 0x8000) != 0;
}

}  // namespace calc5

// The limits of the format, as for the hardware long double on x86-64.
template <>
class std::numeric_limits<calc5::SoftFloat80> {
  using T = calc5::SoftFloat80;
  static constexpr T Of(std::uint64_t significand, std::uint16_t signAndExponent) {
    return T::FromBits(significand, signAndExponent);
  }

 public:
  static constexpr bool is_specialized = true;
  static constexpr bool is_signed = true;
  static constexpr bool is_integer = false;
  static constexpr bool is_exact = false;
  static constexpr bool has_infinity = true;
  static constexpr bool has_quiet_NaN = true;
  static constexpr bool has_signaling_NaN = true;
  static constexpr std::float_denorm_style has_denorm = std::denorm_present;
  static constexpr bool has_denorm_loss = false;
  static constexpr std::float_round_style round_style = std::round_to_nearest;
  static constexpr bool is_iec559 = true;
  static constexpr bool is_bounded = true;
  static constexpr bool is_modulo = false;
  static constexpr int digits = 64;
  static constexpr int digits10 = 18;
  static constexpr int max_digits10 = 21;
  static constexpr int radix = 2;
  static constexpr int min_exponent = -16381;
  static constexpr int min_exponent10 = -4931;
  static constexpr int max_exponent = 16384;
  static constexpr int max_exponent10 = 4932;
  static constexpr bool traps = false;
  static constexpr bool tinyness_before = false;

  static constexpr T min() noexcept { return Of(std::uint64_t{1} << 63, 0x0001); }
  static constexpr T lowest() noexcept { return Of(~std::uint64_t{0}, 0xFFFE); }
  static constexpr T max() noexcept { return Of(~std::uint64_t{0}, 0x7FFE); }
  static constexpr T epsilon() noexcept { return Of(std::uint64_t{1} << 63, 0x3FFF - 63); }
  static constexpr T round_error() noexcept { return Of(std::uint64_t{1} << 63, 0x3FFE); }
  static constexpr T infinity() noexcept { return Of(std::uint64_t{1} << 63, 0x7FFF); }
  static constexpr T quiet_NaN() noexcept { return Of(std::uint64_t{3} << 62, 0x7FFF); }
  static constexpr T signaling_NaN() noexcept { return Of((std::uint64_t{1} << 63) | 1, 0x7FFF); }
  static constexpr T denorm_min() noexcept { return Of(1, 0x0000); }
};
