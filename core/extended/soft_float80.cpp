// The 80-bit extended format in software: unpack, compute the exact result
// (or enough of it, with a sticky bit), round once.
#include "soft_float80.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace calc5 {

namespace {

constexpr int kBias = Float80Bits::kBias;
constexpr int kMaxExponent = Float80Bits::kMaxBiased;
constexpr std::uint16_t kSignBit = Float80Bits::kSignBit;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

enum class Kind { Zero, Finite, Infinity, NaN, Unsupported };

// The parts of a finite value, and for the others their sign and raw
// significand.
struct Unpacked : ExtendedParts {
  Kind kind;
};

Unpacked Unpack(SoftFloat80 x) {
  const Float80Bits bits{x.Significand(), x.SignAndExponent()};
  const bool negative = bits.Negative();
  const int biased = bits.BiasedExponent();
  const std::uint64_t significand = bits.significand;
  const bool integerBit = (significand & kIntegerBit) != 0;
  if (biased == kMaxExponent) {
    if (!integerBit)
      return {{negative, 0, significand}, Kind::Unsupported};
    return {{negative, 0, significand}, (significand << 1) == 0 ? Kind::Infinity : Kind::NaN};
  }
  if (biased == 0) {
    if (significand == 0)
      return {{negative, 0, 0}, Kind::Zero};
    // Denormals and pseudo-denormals: the exponent of the smallest normal.
    return {bits.Parts(), Kind::Finite};
  }
  if (!integerBit)
    return {{negative, 0, significand}, Kind::Unsupported};
  return {{negative, biased - kBias, significand}, Kind::Finite};
}

SoftFloat80 Make(bool negative, int biased, std::uint64_t significand) {
  return SoftFloat80::FromBits(significand,
                               static_cast<std::uint16_t>((negative ? kSignBit : 0) | biased));
}
SoftFloat80 Zero(bool negative) {
  return Make(negative, 0, 0);
}
SoftFloat80 Infinity(bool negative) {
  return Make(negative, kMaxExponent, kIntegerBit);
}
// The real indefinite: what an invalid operation gives.
SoftFloat80 DefaultNaN() {
  return Make(true, kMaxExponent, kIntegerBit | kQuietBit);
}
SoftFloat80 Quieted(const Unpacked& nan) {
  return Make(nan.negative, kMaxExponent, nan.significand | kQuietBit);
}

// The NaN an operation with at least one NaN operand gives. Unsupported
// encodings make it invalid; a quiet NaN wins over a signalling one;
// otherwise the larger significand, and of equal ones the positive NaN.
SoftFloat80 PropagateNaN(const Unpacked& a, const Unpacked& b) {
  if (a.kind == Kind::Unsupported || b.kind == Kind::Unsupported)
    return DefaultNaN();
  if (a.kind != Kind::NaN)
    return Quieted(b);
  if (b.kind != Kind::NaN)
    return Quieted(a);
  const bool aQuiet = (a.significand & kQuietBit) != 0, bQuiet = (b.significand & kQuietBit) != 0;
  if (aQuiet != bQuiet)
    return Quieted(aQuiet ? a : b);
  if (a.significand != b.significand)
    return Quieted(a.significand > b.significand ? a : b);
  return Quieted(a.negative ? b : a);
}

bool IsNaNKind(const Unpacked& x) {
  return x.kind == Kind::NaN || x.kind == Kind::Unsupported;
}

// Shifts right, folding every bit shifted out into the lowest bit.
UInt128 ShiftRightJamming(UInt128 value, int shift) {
  if (shift <= 0)
    return value;
  if (shift >= 128)
    return value != 0 ? 1 : 0;
  const UInt128 lost = value & ((UInt128{1} << shift) - 1);
  return (value >> shift) | (lost != 0 ? 1 : 0);
}

// What a result rounds to: this format, or a double for a store (53 bits
// and the double's exponent range, in this format's encoding, from which the
// store packs it exactly).
struct Precision {
  int digits;       // of the significand
  int minExponent;  // of the normal numbers; below it the result is subnormal
  int maxExponent;  // of the largest finite numbers
};
constexpr Precision kExtended{64, 1 - kBias, kBias};
constexpr Precision kDouble{53, -1022, 1023};

// The value m * 2^(exponent - 127), m with its top bit set and everything
// below its 128 bits folded into the lowest, rounded to nearest with ties to
// even at the precision: an infinity beyond its range, gradual underflow
// below it. A double's subnormal is normal in this format and is normalised.
template <Precision kPrecision = kExtended>
SoftFloat80 RoundAndPack(bool negative, int exponent, UInt128 m) {
  if (exponent < kPrecision.minExponent) {
    // Below the normal range: the significand at the smallest exponent.
    m = ShiftRightJamming(m, kPrecision.minExponent - exponent);
    exponent = kPrecision.minExponent;
  }
  constexpr int kDropped = 128 - kPrecision.digits;
  constexpr UInt128 kHalf = UInt128{1} << (kDropped - 1);
  const UInt128 rest = m & ((kHalf << 1) - 1);
  UInt128 kept = m >> kDropped;
  if (rest > kHalf || (rest == kHalf && (kept & 1) != 0)) {
    ++kept;
    if ((kept >> kPrecision.digits) != 0) {  // carried out of the top: the next binade
      kept >>= 1;
      ++exponent;
    }
  }
  // A subnormal rounded up to the smallest normal has its top bit now.
  auto significand = static_cast<std::uint64_t>(kept << (64 - kPrecision.digits));
  if (significand == 0)
    return Zero(negative);
  if (exponent > kPrecision.maxExponent)
    return Infinity(negative);
  if ((significand & kIntegerBit) == 0) {
    if (exponent == kExtended.minExponent)
      return Make(negative, 0, significand);  // this format's subnormal
    const int leadingZeros = std::countl_zero(significand);
    significand <<= leadingZeros;
    exponent -= leadingZeros;
  }
  return Make(negative, exponent + kBias, significand);
}

// a + b, where the signs say whether the magnitudes add or subtract.
SoftFloat80 AddMagnitudes(const Unpacked& a, const Unpacked& b, bool subtract) {
  // The operand of the larger magnitude first.
  const bool swap =
      b.exponent > a.exponent || (b.exponent == a.exponent && b.significand > a.significand);
  const Unpacked& big = swap ? b : a;
  const Unpacked& small = swap ? a : b;
  const bool negative = big.negative;
  // Both significands at bit 126, leaving a bit for the carry.
  const UInt128 x = static_cast<UInt128>(big.significand) << 63;
  const UInt128 y = ShiftRightJamming(static_cast<UInt128>(small.significand) << 63,
                                      big.exponent - small.exponent);
  if (!subtract) {
    const UInt128 sum = x + y;
    if ((sum >> 127) != 0)
      return RoundAndPack(negative, big.exponent + 1, sum);
    return RoundAndPack(negative, big.exponent, sum << 1);
  }
  const UInt128 difference = x - y;
  if (difference == 0)
    return Zero(false);  // exact cancellation is +0 when rounding to nearest
  const int leadingZeros = LeadingZeros128(difference);
  return RoundAndPack(negative, big.exponent + 1 - leadingZeros, difference << leadingZeros);
}

}  // namespace

namespace soft_float80_detail {

// a + b, or a - b.
SoftFloat80 AddOrSubtract(SoftFloat80 left, SoftFloat80 right, bool minus) {
  const Unpacked a = Unpack(left), b = Unpack(right);
  if (IsNaNKind(a) || IsNaNKind(b))
    return PropagateNaN(a, b);
  const bool bNegative = b.negative != minus;
  const bool subtract = a.negative != bNegative;  // magnitudes subtract
  if (a.kind == Kind::Infinity || b.kind == Kind::Infinity) {
    if (a.kind == Kind::Infinity && b.kind == Kind::Infinity)
      return subtract ? DefaultNaN() : Infinity(a.negative);
    return a.kind == Kind::Infinity ? Infinity(a.negative) : Infinity(bNegative);
  }
  if (a.kind == Kind::Zero && b.kind == Kind::Zero)
    return Zero(a.negative && bNegative);
  if (b.kind == Kind::Zero)
    return RoundAndPack(a.negative, a.exponent, static_cast<UInt128>(a.significand) << 64);
  if (a.kind == Kind::Zero)
    return RoundAndPack(bNegative, b.exponent, static_cast<UInt128>(b.significand) << 64);
  Unpacked addend = b;
  addend.negative = bNegative;
  return AddMagnitudes(a, addend, subtract);
}

int Compare(SoftFloat80 left, SoftFloat80 right, bool& unordered) {
  const Unpacked a = Unpack(left), b = Unpack(right);
  unordered = IsNaNKind(a) || IsNaNKind(b);
  if (unordered)
    return 0;
  if (a.kind == Kind::Zero && b.kind == Kind::Zero)
    return 0;
  // Sign, then magnitude by kind, exponent and significand.
  const auto rank = [](const Unpacked& x) {
    return x.kind == Kind::Zero ? 0 : x.kind == Kind::Finite ? 1 : 2;
  };
  const auto compareMagnitudes = [&] {
    if (rank(a) != rank(b))
      return rank(a) < rank(b) ? -1 : 1;
    if (a.kind != Kind::Finite)
      return 0;
    if (a.exponent != b.exponent)
      return a.exponent < b.exponent ? -1 : 1;
    if (a.significand != b.significand)
      return a.significand < b.significand ? -1 : 1;
    return 0;
  };
  const bool aNegative = a.negative && a.kind != Kind::Zero;
  const bool bNegative = b.negative && b.kind != Kind::Zero;
  if (aNegative != bNegative)
    return aNegative ? -1 : 1;
  const int magnitude = compareMagnitudes();
  return aNegative ? -magnitude : magnitude;
}

SoftFloat80 Multiply(SoftFloat80 left, SoftFloat80 right) {
  const Unpacked a = Unpack(left), b = Unpack(right);
  if (IsNaNKind(a) || IsNaNKind(b))
    return PropagateNaN(a, b);
  const bool negative = a.negative != b.negative;
  if (a.kind == Kind::Infinity || b.kind == Kind::Infinity) {
    if (a.kind == Kind::Zero || b.kind == Kind::Zero)
      return DefaultNaN();
    return Infinity(negative);
  }
  if (a.kind == Kind::Zero || b.kind == Kind::Zero)
    return Zero(negative);
  const UInt128 product = static_cast<UInt128>(a.significand) * b.significand;
  if ((product >> 127) != 0)
    return RoundAndPack(negative, a.exponent + b.exponent + 1, product);
  return RoundAndPack(negative, a.exponent + b.exponent, product << 1);
}

double RoundToDouble(SoftFloat80 x) {
  const Unpacked a = Unpack(x);
  const std::uint64_t sign = a.negative ? std::uint64_t{1} << 63 : 0;
  std::uint64_t bits = 0;  // every case sets it
  switch (a.kind) {
    case Kind::Unsupported:
      bits = 0xFFF8000000000000u;
      break;
    case Kind::NaN:
      bits = sign | 0x7FF0000000000000u | (((a.significand | kQuietBit) & ~kIntegerBit) >> 11);
      break;
    case Kind::Infinity:
      bits = sign | 0x7FF0000000000000u;
      break;
    case Kind::Zero:
      bits = sign;
      break;
    case Kind::Finite: {
      // Rounded once, to a value that a double holds exactly.
      const SoftFloat80 r =
          RoundAndPack<kDouble>(a.negative, a.exponent, static_cast<UInt128>(a.significand) << 64);
      const int biased = r.SignAndExponent() & kMaxExponent;
      const int exponent = biased - kBias;
      if (biased == kMaxExponent)
        bits = sign | 0x7FF0000000000000u;
      else if (r.Significand() == 0)
        bits = sign;
      else if (exponent >= kDouble.minExponent)
        bits = sign | (static_cast<std::uint64_t>(exponent + 1023) << 52) |
               ((r.Significand() >> 11) & 0xFFFFFFFFFFFFFu);
      else  // a subnormal double
        bits = sign | (r.Significand() >> (11 + kDouble.minExponent - exponent));
      break;
    }
  }
  return std::bit_cast<double>(bits);
}

SoftFloat80 Divide(SoftFloat80 left, SoftFloat80 right) {
  const Unpacked a = Unpack(left), b = Unpack(right);
  if (IsNaNKind(a) || IsNaNKind(b))
    return PropagateNaN(a, b);
  const bool negative = a.negative != b.negative;
  if (a.kind == Kind::Infinity)
    return b.kind == Kind::Infinity ? DefaultNaN() : Infinity(negative);
  if (b.kind == Kind::Infinity)
    return Zero(negative);
  if (b.kind == Kind::Zero)
    return a.kind == Kind::Zero ? DefaultNaN() : Infinity(negative);
  if (a.kind == Kind::Zero)
    return Zero(negative);
  // 65 quotient bits: the 64 of the result and the rounding bit; the
  // remainder is the sticky bit.
  int exponent = a.exponent - b.exponent;
  const UInt128 dividend = static_cast<UInt128>(a.significand) << 64;
  UInt128 quotient = dividend / b.significand;
  UInt128 remainder = dividend - quotient * b.significand;
  if ((quotient >> 64) == 0) {  // a's significand below b's: one bit more
    --exponent;
    remainder <<= 1;
    quotient <<= 1;
    if (remainder >= b.significand) {
      remainder -= b.significand;
      quotient |= 1;
    }
  }
  const UInt128 m = (quotient << 63) | (remainder != 0 ? 1 : 0);
  return RoundAndPack(negative, exponent, m);
}

}  // namespace soft_float80_detail

namespace {

// The root of significand × 2^(exponent − 63), the significand's top bit set.
SoftFloat80 NormalSquareRoot(int exponent, std::uint64_t significand) {
  // x = n * 2^(2k) with n an integer of 127 or 128 bits; sqrt(n) has 64.
  const bool oddExponent = (exponent & 1) != 0;
  const UInt128 n = static_cast<UInt128>(significand) << (oddExponent ? 64 : 63);
  // An estimate of sqrt(n) from a double's root, one Newton step (from
  // within 2^12 of the root to within one and a half; halving before the
  // division keeps its quotient below 2^64), then one exact rounding step
  // against the remainder n − root².
  // n is the significand times 2^63 or 2^64. Its top 53 bits s, times 2^74
  // or 2^75, make the double whose root is the estimate, in [2^63, 2^64];
  // the double and the root's integer are taken from their encodings, which
  // takes fewer steps on the chain than conversions.
  const std::uint64_t scaled =
      (static_cast<std::uint64_t>(1023 + 126 + (oddExponent ? 1 : 0)) << 52) |
      ((significand << 1) >> 12);
  const auto estimate = std::bit_cast<std::uint64_t>(std::sqrt(std::bit_cast<double>(scaled)));
  const std::uint64_t start =
      (estimate >> 52) == 1023 + 64 ? ~std::uint64_t{0} : (estimate << 11) | kIntegerBit;
  std::uint64_t unusedRemainder;
  const UInt128 newton =
      (start >> 1) + soft_float80_detail::NarrowQuotient(n >> 1, start, unusedRemainder);
  // The step approaches from above (its error squared over the root is far
  // below one) and the two truncated halves lose less than one and a half:
  // the root is within one of sqrt(n) rounded to nearest.
  const std::uint64_t root =
      (newton >> 64) != 0 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(newton);
  // sqrt(n) is never a half-integer: with q = n − root², it lies below
  // root − 1/2 exactly when q ≤ −root, and above root + 1/2 when q > root.
  // Both are tested at once, by masks, as either way is as likely.
  const auto remainder = static_cast<Int128>(n - static_cast<UInt128>(root) * root);
  const bool down = remainder <= -static_cast<Int128>(root);
  const bool up = remainder > static_cast<Int128>(root);
  std::uint64_t rootSignificand;
  int rootExponent = (exponent - (oddExponent ? 1 : 0)) / 2;
  if (__builtin_add_overflow(root - down, std::uint64_t{up}, &rootSignificand)) {
    rootSignificand = kIntegerBit;
    ++rootExponent;
  }
  return Make(false, rootExponent + kBias, rootSignificand);
}

}  // namespace

SoftFloat80 SquareRoot(SoftFloat80 x) {
  // Positive normal numbers, the common case, without unpacking.
  const unsigned fields = x.SignAndExponent();
  if (fields - 1 < kMaxExponent - 1 && (x.Significand() & kIntegerBit) != 0) [[likely]]
    return NormalSquareRoot(static_cast<int>(fields) - kBias, x.Significand());
  const Unpacked a = Unpack(x);
  if (IsNaNKind(a))
    return PropagateNaN(a, a);
  if (a.kind == Kind::Zero)
    return x;
  if (a.negative)
    return DefaultNaN();
  if (a.kind == Kind::Infinity)
    return x;
  return NormalSquareRoot(a.exponent, a.significand);  // a denormal, normalised
}

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && defined(__x86_64__)

SoftFloat80::SoftFloat80(long double value) {
  std::memcpy(&significand_, &value, sizeof significand_);
  std::memcpy(&signAndExponent_, reinterpret_cast<const unsigned char*>(&value) + 8,
              sizeof signAndExponent_);
}

long double ToLongDouble(SoftFloat80 x) {
  long double value = 0;
  const std::uint64_t significand = x.Significand();
  const std::uint16_t signAndExponent = x.SignAndExponent();
  std::memcpy(&value, &significand, sizeof significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &signAndExponent,
              sizeof signAndExponent);
  return value;
}

#else

static_assert(LDBL_MANT_DIG >= 64 && LDBL_MAX_EXP >= 16384,
              "long double must hold every extended value exactly");

SoftFloat80::SoftFloat80(long double value) {
  const bool negative = std::signbit(value);
  if (std::isnan(value)) {
    *this = Make(negative, kMaxExponent, kIntegerBit | kQuietBit);
  } else if (std::isinf(value)) {
    *this = Infinity(negative);
  } else if (value == 0) {
    *this = Zero(negative);
  } else {
    int exponent;
    const long double fraction = std::frexp(std::fabs(value), &exponent);  // [0.5, 1)
    const long double scaled = std::ldexp(fraction, 64);
    const auto high = static_cast<std::uint64_t>(scaled);
    const long double rest = std::ldexp(scaled - static_cast<long double>(high), 64);
    const auto low = static_cast<std::uint64_t>(rest);
    const bool sticky = rest != static_cast<long double>(low);
    const UInt128 m = (static_cast<UInt128>(high) << 64) | low | (sticky ? 1 : 0);
    *this = RoundAndPack(negative, exponent - 1, m);
  }
}

long double ToLongDouble(SoftFloat80 x) {
  const Unpacked a = Unpack(x);
  switch (a.kind) {
    case Kind::Zero:
      return a.negative ? -0.0L : 0.0L;
    case Kind::Finite: {
      const long double magnitude =
          std::ldexp(static_cast<long double>(a.significand), a.exponent - 63);
      return a.negative ? -magnitude : magnitude;
    }
    case Kind::Infinity:
      return a.negative ? -HUGE_VALL : HUGE_VALL;
    default:
      return a.negative ? -NAN : NAN;
  }
}

#endif

}  // namespace calc5
