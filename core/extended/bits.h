// The bit vocabulary of the core: 128- and 256-bit integers and their
// products, the fields of a double and of an extended value, and an extended
// value by its parts. Everything that takes numbers apart into bits uses
// these; nothing here rounds.
#pragma once

#include <bit>
#include <cstdint>

namespace calc5 {

__extension__ typedef unsigned __int128 UInt128;
__extension__ typedef __int128 Int128;

struct UInt256 {
  UInt128 high;
  UInt128 low;
};

constexpr UInt128 Product64(std::uint64_t a, std::uint64_t b) {
  return UInt128{a} * b;
}

// The full 256-bit product of two 128-bit numbers.
constexpr UInt256 Product128(UInt128 a, UInt128 b) {
  const auto a1 = static_cast<std::uint64_t>(a >> 64);
  const auto a0 = static_cast<std::uint64_t>(a);
  const auto b1 = static_cast<std::uint64_t>(b >> 64);
  const auto b0 = static_cast<std::uint64_t>(b);
  const UInt128 low = Product64(a0, b0);
  const UInt128 cross1 = Product64(a1, b0);
  const UInt128 cross0 = Product64(a0, b1);
  const UInt128 high = Product64(a1, b1);
  // Middle column: the high half of the low product plus the low halves of
  // the cross products; its carry goes to the high product.
  const UInt128 middle =
      (low >> 64) + static_cast<std::uint64_t>(cross1) + static_cast<std::uint64_t>(cross0);
  return {high + (cross1 >> 64) + (cross0 >> 64) + (middle >> 64),
          (middle << 64) | static_cast<std::uint64_t>(low)};
}

// The high 128 bits of a × b, truncated: below the true value by less than 1.
constexpr UInt128 MultiplyHigh128(UInt128 a, UInt128 b) {
  return Product128(a, b).high;
}

// The high 128 bits of a × b, from three of the four partial products:
// below the true value by less than 3.
constexpr UInt128 MultiplyHigh128Fast(UInt128 a, UInt128 b) {
  const auto a1 = static_cast<std::uint64_t>(a >> 64);
  const auto a0 = static_cast<std::uint64_t>(a);
  const auto b1 = static_cast<std::uint64_t>(b >> 64);
  const auto b0 = static_cast<std::uint64_t>(b);
  const UInt128 cross = (Product64(a1, b0) >> 64) + (Product64(a0, b1) >> 64);
  return Product64(a1, b1) + cross;
}

// The number of leading zero bits; 128 for zero.
constexpr int LeadingZeros128(UInt128 x) {
  const auto high = static_cast<std::uint64_t>(x >> 64);
  return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(x));
}

// The top 128 bits of the 192-bit high × 2^64 + low shifted left by
// `shift`, 0 <= shift < 64: how a product's high part is normalised with the
// bits below it.
constexpr UInt128 ShiftLeft192(UInt128 high, std::uint64_t low, int shift) {
  // Two shifts of the low word keep each below 64, also for shift = 0.
  return (high << shift) | ((low >> 1) >> (63 - shift));
}

// (-1)^negative × significand × 2^(exponent − 63). A nonzero significand has
// its top bit set (a normal extended number); zero is significand 0.
struct ExtendedParts {
  bool negative = false;
  int exponent = 0;
  std::uint64_t significand = 0;

  friend bool operator==(const ExtendedParts&, const ExtendedParts&) = default;
};

// The fields of a double's encoding.
class DoubleBits {
 public:
  static constexpr int kBias = 1023;
  static constexpr int kFractionBits = 52;
  static constexpr int kMaxBiased = 0x7FF;  // infinities and NaNs
  static constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;
  static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << kFractionBits;

  constexpr explicit DoubleBits(double x) : encoding_(std::bit_cast<std::uint64_t>(x)) {}
  static constexpr DoubleBits FromEncoding(std::uint64_t encoding) {
    return DoubleBits(std::bit_cast<double>(encoding));
  }

  constexpr std::uint64_t Encoding() const { return encoding_; }
  constexpr bool Negative() const { return (encoding_ >> 63) != 0; }
  // 0 for zeros and subnormals, kMaxBiased for infinities and NaNs.
  constexpr int BiasedExponent() const {
    return static_cast<int>(encoding_ >> kFractionBits) & kMaxBiased;
  }
  constexpr std::uint64_t Fraction() const { return encoding_ & kFractionMask; }
  constexpr bool IsZero() const { return (encoding_ << 1) == 0; }
  constexpr bool IsFinite() const { return BiasedExponent() != kMaxBiased; }
  // |x| = NormalSignificand() × 2^(BiasedExponent() − 1075) for a normal x.
  constexpr std::uint64_t NormalSignificand() const { return Fraction() | kIntegerBit; }
  // A finite nonzero value by its parts, a subnormal normalised.
  constexpr ExtendedParts Parts() const {
    const int biased = BiasedExponent();
    // The exponent's lowest bit lands on the top bit and is overwritten.
    if (biased != 0)
      return {Negative(), biased - kBias, (encoding_ << 11) | std::uint64_t{1} << 63};
    const int leadingZeros = std::countl_zero(Fraction());
    return {Negative(), 1 - kBias + 11 - leadingZeros, Fraction() << leadingZeros};
  }

 private:
  std::uint64_t encoding_;
};

// The fields of an extended value's encoding.
struct Float80Bits {
  static constexpr int kBias = 16383;
  static constexpr int kMaxBiased = 0x7FFF;  // infinities and NaNs
  static constexpr std::uint16_t kSignBit = 0x8000;

  std::uint64_t significand;  // with the explicit integer bit
  std::uint16_t signAndExponent;

  constexpr bool Negative() const { return (signAndExponent & kSignBit) != 0; }
  // 0 for zeros and denormals, kMaxBiased for infinities and NaNs.
  constexpr int BiasedExponent() const { return signAndExponent & kMaxBiased; }
  // A finite value by its parts: denormals (and pseudo-denormals, read as
  // the x87 reads them) normalised, zeros as significand 0.
  constexpr ExtendedParts Parts() const {
    if (significand == 0)
      return {Negative(), 0, 0};
    const int biased = BiasedExponent();
    if (biased != 0)
      return {Negative(), biased - kBias, significand};
    const int leadingZeros = std::countl_zero(significand);
    return {Negative(), 1 - kBias - leadingZeros, significand << leadingZeros};
  }
};

}  // namespace calc5
