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

#include "bits.h"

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

  // Inline below for normal operands.
  friend inline SoftFloat80 operator+(SoftFloat80 a, SoftFloat80 b);
  friend inline SoftFloat80 operator-(SoftFloat80 a, SoftFloat80 b);
  friend inline SoftFloat80 operator*(SoftFloat80 a, SoftFloat80 b);
  friend inline SoftFloat80 operator/(SoftFloat80 a, SoftFloat80 b);
  // The sign bit flipped, NaNs included.
  constexpr SoftFloat80 operator-() const {
    return FromBits(significand_,
                    static_cast<std::uint16_t>(signAndExponent_ ^ Float80Bits::kSignBit));
  }
  SoftFloat80& operator+=(SoftFloat80 b) { return *this = *this + b; }
  SoftFloat80& operator-=(SoftFloat80 b) { return *this = *this - b; }
  SoftFloat80& operator*=(SoftFloat80 b) { return *this = *this * b; }
  SoftFloat80& operator/=(SoftFloat80 b) { return *this = *this / b; }

  // a * b with double operands (inline below): the same results, without
  // converting a normal double first.
  static SoftFloat80 ProductOfDoubles(double a, double b);
  static SoftFloat80 ProductWithDouble(SoftFloat80 a, double b);
  // RoundToDouble(SoftFloat80(a) / SoftFloat80(b)) (inline below).
  static double QuotientOfDoublesToDouble(double a, double b);

  // IEEE comparisons: false for an unordered pair, except !=.
  friend inline bool operator==(SoftFloat80 a, SoftFloat80 b);
  friend bool operator!=(SoftFloat80 a, SoftFloat80 b) { return !(a == b); }
  friend inline bool operator<(SoftFloat80 a, SoftFloat80 b);
  friend bool operator>(SoftFloat80 a, SoftFloat80 b) { return b < a; }
  friend inline bool operator<=(SoftFloat80 a, SoftFloat80 b);
  friend bool operator>=(SoftFloat80 a, SoftFloat80 b) { return b <= a; }

 private:
  static constexpr SoftFloat80 FromInteger(bool negative, std::uint64_t magnitude) {
    const std::uint16_t sign = negative ? Float80Bits::kSignBit : 0;
    if (magnitude == 0)
      return FromBits(0, sign);
    const int leadingZeros = std::countl_zero(magnitude);
    return FromBits(magnitude << leadingZeros,
                    static_cast<std::uint16_t>(sign | (16383 + 63 - leadingZeros)));
  }
  static constexpr SoftFloat80 FromDoubleBits(std::uint64_t bits) {
    const DoubleBits fields = DoubleBits::FromEncoding(bits);
    const std::uint16_t sign = fields.Negative() ? Float80Bits::kSignBit : 0;
    if (!fields.IsFinite()) {
      const std::uint64_t fraction = fields.Fraction();
      const std::uint64_t quiet = fraction != 0 ? std::uint64_t{1} << 62 : 0;
      return FromBits((std::uint64_t{1} << 63) | quiet | (fraction << 11), sign | 0x7FFF);
    }
    if (fields.IsZero())
      return FromBits(0, sign);
    const ExtendedParts parts = fields.Parts();  // a subnormal normalised
    return FromBits(parts.significand, static_cast<std::uint16_t>(sign | (parts.exponent + 16383)));
  }

  std::uint64_t significand_ = 0;
  std::uint16_t signAndExponent_ = 0;
};

// The operations inline for normal operands with a normal result, the
// common case, and out of line (soft_float80.cpp) for every other encoding.
namespace soft_float80_detail {

SoftFloat80 AddOrSubtract(SoftFloat80 a, SoftFloat80 b, bool minus);
SoftFloat80 Multiply(SoftFloat80 a, SoftFloat80 b);
SoftFloat80 Divide(SoftFloat80 a, SoftFloat80 b);
double RoundToDouble(SoftFloat80 x);
// -1, 0 or 1 by the order of a and b; unordered set when either is a NaN.
int Compare(SoftFloat80 a, SoftFloat80 b, bool& unordered);

inline constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
inline constexpr int kMaxBiased = Float80Bits::kMaxBiased;
inline constexpr unsigned kSignBit = Float80Bits::kSignBit;

// The quotient and remainder of dividend / divisor when the quotient fits
// 64 bits (the dividend's high word below the divisor). x86-64 divides
// 128 by 64 bits in one instruction, where the compiler would call the
// general 128-bit division.
inline std::uint64_t NarrowQuotient(UInt128 dividend, std::uint64_t divisor,
                                    std::uint64_t& remainder) {
#if defined(__x86_64__) && defined(__GNUC__)
  std::uint64_t quotient;
  __asm__("divq %4"
          : "=a"(quotient), "=d"(remainder)
          : "a"(static_cast<std::uint64_t>(dividend)),
            "d"(static_cast<std::uint64_t>(dividend >> 64)), "rm"(divisor)
          : "cc");
  return quotient;
#else
  const auto quotient = static_cast<std::uint64_t>(dividend / divisor);
  // Exact modulo 2^64, as the remainder is below the divisor.
  remainder = static_cast<std::uint64_t>(dividend) - quotient * divisor;
  return quotient;
#endif
}

// Exponent field 1 to 0x7FFE with the integer bit set.
inline bool IsNormal(SoftFloat80 x) {
  const unsigned biased = x.SignAndExponent() & kMaxBiased;
  return biased - 1 < kMaxBiased - 1 && (x.Significand() & kIntegerBit) != 0;
}
// Both normal, tested with one branch.
inline bool BothNormal(SoftFloat80 a, SoftFloat80 b) {
  const unsigned aBiased = a.SignAndExponent() & kMaxBiased,
                 bBiased = b.SignAndExponent() & kMaxBiased;
  return ((aBiased - 1 < kMaxBiased - 1) & (bBiased - 1 < kMaxBiased - 1) &
          ((a.Significand() & b.Significand()) >> 63)) != 0;
}

// Round to nearest, ties to even: whether the bits below the last place
// (rest, with half the weight of the last place) round the value up. Without
// branches, as the rest is random bits.
inline bool RoundsUp(std::uint64_t rest, std::uint64_t half, std::uint64_t lastPlace) {
  return rest > half - (lastPlace & 1);  // above half, or at half with an odd last place
}

// significand × 2^(biased − 16383 − 63), increased by one in the last place
// when up, for 1 ≤ biased < 0x7FFF and significand's top bit set: a normal
// number or, when the increase carries beyond the largest, an infinity.
inline SoftFloat80 PackRounded(std::uint16_t sign, int biased, std::uint64_t significand, bool up) {
  std::uint64_t rounded;
  if (__builtin_add_overflow(significand, std::uint64_t{up}, &rounded)) [[unlikely]] {
    rounded = kIntegerBit;  // the next binade
    ++biased;
  }
  if (biased >= kMaxBiased) [[unlikely]]
    return SoftFloat80::FromBits(kIntegerBit, static_cast<std::uint16_t>(sign | kMaxBiased));
  return SoftFloat80::FromBits(rounded, static_cast<std::uint16_t>(sign | biased));
}

// m × 2^(biased − 16383 − 127), m's top bit set, rounded to 64 bits.
inline SoftFloat80 RoundNormal(std::uint16_t sign, int biased, UInt128 m) {
  const auto high = static_cast<std::uint64_t>(m >> 64);
  return PackRounded(sign, biased, high,
                     RoundsUp(static_cast<std::uint64_t>(m), kIntegerBit, high));
}

inline SoftFloat80 AddOrSubtractNormal(SoftFloat80 a, SoftFloat80 b, bool minus) {
  if (BothNormal(a, b)) [[likely]] {
    // The operand of the larger magnitude first, chosen by masks: which one
    // it is, and whether the magnitudes add or subtract, follow the data.
    const unsigned aFields = a.SignAndExponent();
    const unsigned bFields = b.SignAndExponent() ^ (minus ? kSignBit : 0u);
    const std::uint64_t aSignificand = a.Significand(), bSignificand = b.Significand();
    const auto magnitude = [](unsigned fields, std::uint64_t significand) {
      return (static_cast<UInt128>(fields & kMaxBiased) << 64) | significand;
    };
    const bool swap = magnitude(bFields, bSignificand) > magnitude(aFields, aSignificand);
    const std::uint64_t swapMask = 0 - std::uint64_t{swap};
    const std::uint64_t big = aSignificand ^ ((aSignificand ^ bSignificand) & swapMask);
    const std::uint64_t small = aSignificand ^ bSignificand ^ big;
    const unsigned bigFields = aFields ^ ((aFields ^ bFields) & static_cast<unsigned>(swapMask));
    const int bigBiased = static_cast<int>(bigFields & kMaxBiased);
    const int distance = bigBiased - static_cast<int>((aFields ^ bFields ^ bigFields) & kMaxBiased);
    // Both significands at bit 126, leaving a bit for the carry; the bits
    // of the smaller one shifted out fold into its lowest. In 64-bit
    // shifts: the smaller one moves left by 63 − distance, or right by
    // distance − 63 with the lost bits folded.
    const UInt128 x = static_cast<UInt128>(big) << 63;
    UInt128 y;
    if (distance <= 63) [[likely]] {
      y = static_cast<UInt128>(small) << ((63 - distance) & 63);  // the mask: no test for 64
    } else if (distance < 127) {
      const int shift = distance - 63;
      y = (small >> shift) | ((small << (64 - shift)) != 0 ? 1 : 0);
    } else {
      y = 1;
    }
    // x + y or x − y by the signs: y negated through a mask. The leading
    // zeros then normalise a sum (0 or 1) and a difference alike.
    const std::uint64_t subtract = 0 - static_cast<std::uint64_t>(((aFields ^ bFields) >> 15) & 1);
    const auto negate =
        static_cast<UInt128>(static_cast<Int128>(static_cast<std::int64_t>(subtract)));
    const UInt128 r = x + (y ^ negate) + (subtract & 1);
    if (r != 0) [[likely]] {
      const int leadingZeros = LeadingZeros128(r);
      const int biased = bigBiased + 1 - leadingZeros;
      if (biased >= 1) [[likely]]
        return RoundNormal(static_cast<std::uint16_t>(bigFields & kSignBit), biased,
                           r << leadingZeros);
    }
  }
  return AddOrSubtract(a, b, minus);
}

// Normal numbers and zeros order as integers: sign, then exponent field and
// significand.
inline bool IsNormalOrZero(SoftFloat80 x) {
  return IsNormal(x) || ((x.SignAndExponent() & kMaxBiased) == 0 && x.Significand() == 0);
}
inline bool BothNormalOrZero(SoftFloat80 a, SoftFloat80 b) {
  return IsNormalOrZero(a) && IsNormalOrZero(b);
}
// The exponent field with the sign: normal numbers and zeros of different
// sign or exponent order by it, both zeros at 0.
inline int SignedExponent(SoftFloat80 x) {
  const int biased = x.SignAndExponent() & kMaxBiased;
  return (x.SignAndExponent() & kSignBit) != 0 ? -biased : biased;
}
// a < b for a and b normal or zero.
inline bool LessNormalOrZero(SoftFloat80 a, SoftFloat80 b) {
  if (a.SignAndExponent() != b.SignAndExponent())
    return SignedExponent(a) < SignedExponent(b);
  return (a.SignAndExponent() & kSignBit) != 0 ? b.Significand() < a.Significand()
                                               : a.Significand() < b.Significand();
}
// a == b for a and b normal or zero: a zero's significand is 0, a normal
// number's is not.
inline bool EqualNormalOrZero(SoftFloat80 a, SoftFloat80 b) {
  return a.Significand() == b.Significand() &&
         (a.SignAndExponent() == b.SignAndExponent() || a.Significand() == 0);
}

// A double's encoding as this format's significand and biased exponent
// field, for a normal double (biased exponent field 1 to 0x7FE).
inline bool IsNormalDouble(std::uint64_t bits) {
  return static_cast<unsigned>((bits >> 52) & 0x7FF) - 1 < 0x7FE;
}
inline std::uint64_t SignificandOfDouble(std::uint64_t bits) {
  return (bits << 11) | kIntegerBit;  // the exponent's lowest bit is overwritten
}
inline int BiasedOfDouble(std::uint64_t bits) {
  return static_cast<int>((bits >> 52) & 0x7FF) - 1023 + 16383;
}

// The product of two significands with their top bits set, its top bit at
// 127 after a shift by one when it was at 126 (top tells which), without a
// branch.
inline UInt128 NormalisedProduct(std::uint64_t a, std::uint64_t b, unsigned& top) {
  const UInt128 product = static_cast<UInt128>(a) * b;
  top = static_cast<unsigned>(product >> 127);
  const std::uint64_t shift = std::uint64_t{top} - 1;  // all ones when it shifts
  return product +
         ((static_cast<UInt128>(static_cast<std::uint64_t>(product >> 64) & shift) << 64) |
          (static_cast<std::uint64_t>(product) & shift));
}

}  // namespace soft_float80_detail

inline SoftFloat80 operator+(SoftFloat80 a, SoftFloat80 b) {
  return soft_float80_detail::AddOrSubtractNormal(a, b, false);
}

inline SoftFloat80 operator-(SoftFloat80 a, SoftFloat80 b) {
  return soft_float80_detail::AddOrSubtractNormal(a, b, true);
}

inline SoftFloat80 operator*(SoftFloat80 a, SoftFloat80 b) {
  using namespace soft_float80_detail;
  if (BothNormal(a, b)) [[likely]] {
    unsigned top;
    const UInt128 product = NormalisedProduct(a.Significand(), b.Significand(), top);
    const int biased = (a.SignAndExponent() & kMaxBiased) + (b.SignAndExponent() & kMaxBiased) -
                       16383 + static_cast<int>(top);
    if (biased >= 1) [[likely]] {  // beyond the range, the rounding gives the infinity
      const auto sign =
          static_cast<std::uint16_t>((a.SignAndExponent() ^ b.SignAndExponent()) & kSignBit);
      return RoundNormal(sign, biased, product);
    }
  }
  return Multiply(a, b);
}

// a × b of two doubles, rounded once: the same as SoftFloat80(a) *
// SoftFloat80(b), but normal doubles skip the conversions, and their product
// lies far inside this format's range.
[[gnu::always_inline]] inline SoftFloat80 SoftFloat80::ProductOfDoubles(double a, double b) {
  using namespace soft_float80_detail;
  const auto x = std::bit_cast<std::uint64_t>(a), y = std::bit_cast<std::uint64_t>(b);
  if (IsNormalDouble(x) & IsNormalDouble(y)) [[likely]] {
    unsigned top;
    const UInt128 product = NormalisedProduct(SignificandOfDouble(x), SignificandOfDouble(y), top);
    const int biased = BiasedOfDouble(x) + BiasedOfDouble(y) - 16383 + static_cast<int>(top);
    return RoundNormal(static_cast<std::uint16_t>(((x ^ y) >> 48) & kSignBit), biased, product);
  }
  return Multiply(SoftFloat80(a), SoftFloat80(b));
}

// a × b, the same as a * SoftFloat80(b) without the conversion of a normal b.
inline SoftFloat80 SoftFloat80::ProductWithDouble(SoftFloat80 a, double b) {
  using namespace soft_float80_detail;
  const auto y = std::bit_cast<std::uint64_t>(b);
  if (IsNormal(a) & IsNormalDouble(y)) [[likely]] {
    unsigned top;
    const UInt128 product = NormalisedProduct(a.Significand(), SignificandOfDouble(y), top);
    const int biased =
        (a.SignAndExponent() & kMaxBiased) + BiasedOfDouble(y) - 16383 + static_cast<int>(top);
    if (biased >= 1) [[likely]]  // beyond the range, the rounding gives the infinity
      return RoundNormal(static_cast<std::uint16_t>((a.SignAndExponent() ^ (y >> 48)) & kSignBit),
                         biased, product);
  }
  return Multiply(a, SoftFloat80(b));
}

namespace soft_float80_detail {

// For a and b normal: the biased exponent of a / b, its 64-bit quotient
// (top bit set) and the remainder r, from a dividend shifted by 63 bits (a's
// significand at least b's) or 64, chosen without a branch. The quotient
// rounds up when 2r > d, or 2r = d and the quotient is odd.
inline int NormalQuotient(SoftFloat80 a, SoftFloat80 b, std::uint64_t& quotient, bool& up) {
  const std::uint64_t sa = a.Significand(), sb = b.Significand();
  const unsigned atLeast = sa >= sb;
  const UInt128 dividend =
      (static_cast<UInt128>(sa >> atLeast) << 64) | ((sa << 63) & (0 - std::uint64_t{atLeast}));
  std::uint64_t remainder;
  quotient = NarrowQuotient(dividend, sb, remainder);
  up = RoundsUp(remainder, sb - remainder, quotient);
  return (a.SignAndExponent() & kMaxBiased) - (b.SignAndExponent() & kMaxBiased) + 16382 +
         static_cast<int>(atLeast);
}

}  // namespace soft_float80_detail

inline SoftFloat80 operator/(SoftFloat80 a, SoftFloat80 b) {
  using namespace soft_float80_detail;
  if (BothNormal(a, b)) [[likely]] {
    std::uint64_t quotient;
    bool up;
    const int biased = NormalQuotient(a, b, quotient, up);
    if (biased >= 1 && biased < kMaxBiased) [[likely]] {
      const auto sign =
          static_cast<std::uint16_t>((a.SignAndExponent() ^ b.SignAndExponent()) & kSignBit);
      return PackRounded(sign, biased, quotient, up);
    }
  }
  return Divide(a, b);
}

inline bool operator==(SoftFloat80 a, SoftFloat80 b) {
  if (soft_float80_detail::BothNormalOrZero(a, b)) [[likely]]
    return soft_float80_detail::EqualNormalOrZero(a, b);
  bool unordered;
  const int order = soft_float80_detail::Compare(a, b, unordered);
  return !unordered && order == 0;
}

inline bool operator<(SoftFloat80 a, SoftFloat80 b) {
  if (soft_float80_detail::BothNormalOrZero(a, b)) [[likely]]
    return soft_float80_detail::LessNormalOrZero(a, b);
  bool unordered;
  const int order = soft_float80_detail::Compare(a, b, unordered);
  return !unordered && order < 0;
}

inline bool operator<=(SoftFloat80 a, SoftFloat80 b) {
  if (soft_float80_detail::BothNormalOrZero(a, b)) [[likely]]
    return !soft_float80_detail::LessNormalOrZero(b, a);
  bool unordered;
  const int order = soft_float80_detail::Compare(a, b, unordered);
  return !unordered && order <= 0;
}

namespace soft_float80_detail {

// The double of sign (0 or kSignBit), biased exponent 1 to 0x7FE and a
// significand with its top bit set, rounded to 53 bits. A carry out of the
// significand moves into the exponent field, up to an infinity.
inline double PackDouble(unsigned sign, int biased, std::uint64_t significand) {
  const std::uint64_t bits =
      (static_cast<std::uint64_t>(sign) << 48) | ((static_cast<std::uint64_t>(biased) << 52) +
                                                  ((significand >> 11) - (std::uint64_t{1} << 52)));
  return std::bit_cast<double>(bits + RoundsUp(significand & 0x7FF, 0x400, significand >> 11));
}

}  // namespace soft_float80_detail

// Rounded once to nearest, ties to even, with gradual underflow; beyond the
// double range it gives an infinity. NaNs keep their sign and the top of
// their payload; an unsupported encoding gives the default double NaN.
inline double RoundToDouble(SoftFloat80 x) {
  using namespace soft_float80_detail;
  // A double's normal range lies inside this format's, so the exponent test
  // also finds the normal numbers among this format's encodings.
  const int biased = (x.SignAndExponent() & kMaxBiased) - 16383 + 1023;
  if ((static_cast<unsigned>(biased) - 1 < 0x7FE) & ((x.Significand() & kIntegerBit) != 0))
      [[likely]]
    return PackDouble(x.SignAndExponent() & kSignBit, biased, x.Significand());
  return soft_float80_detail::RoundToDouble(x);
}

// RoundToDouble(a / b), without packing the quotient between the roundings.
inline double QuotientToDouble(SoftFloat80 a, SoftFloat80 b) {
  using namespace soft_float80_detail;
  if (BothNormal(a, b)) [[likely]] {
    std::uint64_t quotient, rounded;
    bool up;
    const int biased = NormalQuotient(a, b, quotient, up) - 16383 + 1023;
    if (biased >= 1 && biased < 0x7FF &&
        !__builtin_add_overflow(quotient, std::uint64_t{up}, &rounded)) [[likely]]
      return PackDouble((a.SignAndExponent() ^ b.SignAndExponent()) & kSignBit, biased, rounded);
  }
  return calc5::RoundToDouble(a / b);
}

inline double SoftFloat80::QuotientOfDoublesToDouble(double a, double b) {
  using namespace soft_float80_detail;
  const auto x = std::bit_cast<std::uint64_t>(a), y = std::bit_cast<std::uint64_t>(b);
  if (IsNormalDouble(x) & IsNormalDouble(y)) [[likely]] {
    // Their quotient lies far inside this format's range; the store may
    // still leave the double's.
    const auto wide = [](std::uint64_t bits) {
      return FromBits(SignificandOfDouble(bits),
                      static_cast<std::uint16_t>(((bits >> 48) & kSignBit) | BiasedOfDouble(bits)));
    };
    return QuotientToDouble(wide(x), wide(y));
  }
  return calc5::RoundToDouble(SoftFloat80(a) / SoftFloat80(b));
}

// Correctly rounded square root; -0 gives -0, other negatives the real indefinite.
SoftFloat80 SquareRoot(SoftFloat80 x);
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
// For the result of an operation, which is never an unsupported encoding:
// finite when its exponent field is not all ones.
constexpr bool IsFiniteResult(SoftFloat80 x) {
  return (x.SignAndExponent() & 0x7FFF) != 0x7FFF;
}
constexpr bool SignBit(SoftFloat80 x) {
  return (x.SignAndExponent() & Float80Bits::kSignBit) != 0;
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
