// Number text: value to result text and field text to value, both without
// the C library's number formatting (it reads the process locale).
#include "number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "checked.h"
#include "number_text_detail.h"

namespace calc5 {

namespace {

__extension__ typedef unsigned __int128 UInt128;
__extension__ typedef __int128 Int128;

constexpr auto kPow10U64 = [] {
  std::array<std::uint64_t, 20> powers{1};
  for (std::size_t i = 1; i < powers.size(); ++i)
    powers[i] = powers[i - 1] * 10;
  return powers;
}();
constexpr std::uint64_t kTen17 = kPow10U64[17];
constexpr std::uint64_t kTen18 = kPow10U64[18];

// Length of the UTF-8 sequence that starts `text`, or 0 when it does not
// start with a well-formed one (overlong forms and surrogates are malformed).
std::size_t Utf8SequenceLength(std::string_view text) {
  if (text.empty())
    return 0;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length;
  unsigned char secondMin = 0x80, secondMax = 0xBF;
  if (lead < 0x80)
    return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0)
      secondMin = 0xA0;
    if (lead == 0xED)
      secondMax = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0)
      secondMin = 0x90;
    if (lead == 0xF4)
      secondMax = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length)
    return 0;
  if (byte(1) < secondMin || byte(1) > secondMax)
    return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF)
      return 0;
  return length;
}

using number_text_detail::ExtendedBits;

ExtendedBits Unpack(Float80 value) {
  const Float80Bits bits = BitsOf(value);
  return {bits.significand, bits.signAndExponent & 0x7FFF, (bits.signAndExponent & 0x8000) != 0};
}

// A finite nonzero magnitude as significand * 2^exponent.
struct Binary {
  std::uint64_t significand;
  int exponent;
};

Binary ToBinary(const ExtendedBits& bits) {
  // Denormals (and pseudo-denormals) share the exponent of the smallest normal.
  const int biased = bits.biasedExponent == 0 ? 1 : bits.biasedExponent;
  return {bits.significand, biased - 16383 - 63};
}

// E of 2^b: floor(b * log10(2)) + 1. The 64-bit constant gives the exact
// floor for every b of the extended range (checked exhaustively when it was
// chosen), so a magnitude in [2^b, 2^(b+1)) has E or E + 1. Both conversions
// check the exponent they end up with, so a wrong estimate costs time only.
int DecimalExponentOfPowerOfTwo(int b) {
  constexpr Int128 kLog10Of2 = 0x4D104D427DE7FBCC;  // floor(log10(2) * 2^64)
  return static_cast<int>((b * kLog10Of2) >> 64) + 1;
}

int FloorLog2(const Binary& x) {
  return x.exponent + 63 - std::countl_zero(x.significand);
}

// Natural number of fixed capacity for the exact conversion. The largest
// operand is about 2^11700 (m * 5^4969, or 5^4916 * 2^k * 10^18).
class BigNatural {
 public:
  explicit BigNatural(std::uint64_t value) {
    if (value != 0)
      limbs_[size_++] = value;
  }

  void MultiplyBy(std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      const UInt128 product = static_cast<UInt128>(limbs_[i]) * factor + carry;
      limbs_[i] = static_cast<std::uint64_t>(product);
      carry = static_cast<std::uint64_t>(product >> 64);
    }
    if (carry != 0)
      Append(carry);
  }

  void MultiplyByPowerOfFive(int n) {
    for (; n >= 27; n -= 27)
      MultiplyBy(number_text_detail::kPow5[27]);
    if (n > 0)
      MultiplyBy(number_text_detail::kPow5[n]);
  }

  void ShiftLeft(int bits) {
    if (size_ == 0 || bits == 0)
      return;
    const int limbShift = bits / 64, bitShift = bits % 64;
    if (bitShift != 0) {
      std::uint64_t carry = 0;
      for (int i = 0; i < size_; ++i) {
        const std::uint64_t limb = limbs_[i];
        limbs_[i] = (limb << bitShift) | carry;
        carry = limb >> (64 - bitShift);
      }
      if (carry != 0)
        Append(carry);
    }
    if (limbShift != 0) {
      Reserve(size_ + limbShift);
      std::memmove(limbs_ + limbShift, limbs_, size_ * sizeof(std::uint64_t));
      std::memset(limbs_, 0, limbShift * sizeof(std::uint64_t));
      size_ += limbShift;
    }
  }

  void ShiftRightByOne() {
    for (int i = 0; i < size_; ++i)
      limbs_[i] = (limbs_[i] >> 1) | (i + 1 < size_ ? limbs_[i + 1] << 63 : 0);
    Trim();
  }

  // Requires *this >= other.
  void Subtract(const BigNatural& other) {
    std::uint64_t borrow = 0;
    for (int i = 0; i < size_; ++i) {
      const std::uint64_t subtrahend = i < other.size_ ? other.limbs_[i] : 0;
      const std::uint64_t difference = limbs_[i] - subtrahend - borrow;
      borrow = (limbs_[i] < subtrahend || (limbs_[i] == subtrahend && borrow)) ? 1 : 0;
      limbs_[i] = difference;
    }
    Trim();
  }

  bool Bit(int position) const {
    const int limb = position / 64;
    return limb < size_ && ((limbs_[limb] >> (position % 64)) & 1) != 0;
  }
  bool AnyBitBelow(int position) const {
    for (int i = 0; i < size_ && i * 64 < position; ++i) {
      const int bits = position - i * 64;
      const std::uint64_t mask = bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
      if ((limbs_[i] & mask) != 0)
        return true;
    }
    return false;
  }
  // Bits [position, position + 64).
  std::uint64_t Bits64(int position) const {
    const int limb = position / 64, shift = position % 64;
    const std::uint64_t low = limb < size_ ? limbs_[limb] >> shift : 0;
    const std::uint64_t high =
        shift != 0 && limb + 1 < size_ ? limbs_[limb + 1] << (64 - shift) : 0;
    return low | high;
  }

  friend int Compare(const BigNatural& a, const BigNatural& b) {
    if (a.size_ != b.size_)
      return a.size_ < b.size_ ? -1 : 1;
    for (int i = a.size_ - 1; i >= 0; --i)
      if (a.limbs_[i] != b.limbs_[i])
        return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    return 0;
  }

 private:
  static constexpr int kCapacity = 190;

  void Reserve(int size) {
    if (size > kCapacity)
      std::abort();  // unreachable for extended operands
  }
  void Append(std::uint64_t limb) {
    Reserve(size_ + 1);
    limbs_[size_++] = limb;
  }
  void Trim() {
    while (size_ > 0 && limbs_[size_ - 1] == 0)
      --size_;
  }

  std::uint64_t limbs_[kCapacity];
  int size_ = 0;
};

BigNatural Times(BigNatural x, std::uint64_t factor) {
  x.MultiplyBy(factor);
  return x;
}

using number_text_detail::Decimal18;

// Rounds the scaled value q + fraction to nearest, ties to even; a carry to
// 10^18 becomes 10^17 with the exponent one higher.
Decimal18 Rounded(std::uint64_t q, bool roundUp, int exponent) {
  q += roundUp ? 1 : 0;
  if (q == kTen18)
    return {kTen17, exponent + 1};
  return {q, exponent};
}

}  // namespace

namespace number_text_detail {

Decimal18 Decimal18Exact(Float80 value) {
  const Binary x = ToBinary(Unpack(value));
  int exponent = DecimalExponentOfPowerOfTwo(FloorLog2(x));
  for (;;) {
    // |value| * 10^k = m * 5^k * 2^(e + k) as numerator / denominator.
    const int k = 18 - exponent, twos = x.exponent + k;
    BigNatural numerator(x.significand), denominator(1);
    if (k >= 0)
      numerator.MultiplyByPowerOfFive(k);
    else
      denominator.MultiplyByPowerOfFive(-k);
    if (twos >= 0)
      numerator.ShiftLeft(twos);
    else
      denominator.ShiftLeft(-twos);
    if (Compare(numerator, Times(denominator, kTen17)) < 0) {
      --exponent;
      continue;
    }
    if (Compare(numerator, Times(denominator, kTen18)) >= 0) {
      ++exponent;
      continue;
    }

    if (k >= 0 && twos < 0) {
      // The denominator is a power of two: the quotient and the remainder are bit fields.
      const int shift = -twos;
      const std::uint64_t q = numerator.Bits64(shift);
      const bool roundUp =
          numerator.Bit(shift - 1) && (numerator.AnyBitBelow(shift - 1) || (q & 1) != 0);
      return Rounded(q, roundUp, exponent);
    }
    // Binary long division; the quotient is below 10^18 < 2^60.
    std::uint64_t q = 0;
    BigNatural shifted = denominator;
    shifted.ShiftLeft(59);
    for (int bit = 59; bit >= 0; --bit) {
      if (Compare(numerator, shifted) >= 0) {
        numerator.Subtract(shifted);
        q |= std::uint64_t{1} << bit;
      }
      shifted.ShiftRightByOne();
    }
    numerator.ShiftLeft(1);  // twice the remainder
    const int halfway = Compare(numerator, denominator);
    return Rounded(q, halfway > 0 || (halfway == 0 && (q & 1) != 0), exponent);
  }
}

namespace {

// A 256-bit natural number, least significant limb first.
struct UInt256 {
  std::uint64_t limb[4];

  // Bits [position, position + 64), zero beyond the top.
  std::uint64_t Bits64(int position) const {
    const int index = position / 64, shift = position % 64;
    const std::uint64_t low = index < 4 ? limb[index] >> shift : 0;
    const std::uint64_t high = shift != 0 && index + 1 < 4 ? limb[index + 1] << (64 - shift) : 0;
    return low | high;
  }
  bool AnyBitBelow(int position) const {
    for (int i = 0; i < 4 && i * 64 < position; ++i) {
      const int bits = position - i * 64;
      const std::uint64_t mask = bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
      if ((limb[i] & mask) != 0)
        return true;
    }
    return false;
  }
};

UInt256 Multiply(UInt128 a, std::uint64_t bHigh, std::uint64_t bLow) {
  const std::uint64_t aLow = static_cast<std::uint64_t>(a),
                      aHigh = static_cast<std::uint64_t>(a >> 64);
  const UInt128 ll = static_cast<UInt128>(aLow) * bLow;
  const UInt128 lh = static_cast<UInt128>(aLow) * bHigh;
  const UInt128 hl = static_cast<UInt128>(aHigh) * bLow;
  const UInt128 hh = static_cast<UInt128>(aHigh) * bHigh;
  UInt256 r;
  r.limb[0] = static_cast<std::uint64_t>(ll);
  const UInt128 middle =
      (ll >> 64) + static_cast<std::uint64_t>(lh) + static_cast<std::uint64_t>(hl);
  r.limb[1] = static_cast<std::uint64_t>(middle);
  const UInt128 upper = (middle >> 64) + (lh >> 64) + (hl >> 64) + static_cast<std::uint64_t>(hh);
  r.limb[2] = static_cast<std::uint64_t>(upper);
  r.limb[3] = static_cast<std::uint64_t>((upper >> 64) + (hh >> 64));
  return r;
}

}  // namespace

Decimal18 Decimal18Fast(Float80 value) {
  return Decimal18FastOf(Unpack(value));
}

}  // namespace number_text_detail

namespace {

// The value of the fields, for the rare fallback to the exact conversion.
Float80 Pack(const ExtendedBits& bits) {
  return Float80FromBits(
      {bits.significand,
       static_cast<std::uint16_t>(bits.biasedExponent | (bits.negative ? 0x8000 : 0))});
}

}  // namespace

namespace number_text_detail {

Decimal18 Decimal18FastOf(const ExtendedBits& bits) {
  Binary x = ToBinary(bits);
  const int leadingZeros = std::countl_zero(x.significand);
  x.significand <<= leadingZeros;
  x.exponent -= leadingZeros;
  int exponent = DecimalExponentOfPowerOfTwo(x.exponent + 63);
  for (int attempt = 0; attempt < 2; ++attempt, ++exponent) {
    // |value| * 10^k with 10^k = 10^(28 i) * 5^r * 2^r.
    const int k = 18 - exponent;
    if (k == -1 || k == -2) {
      // Magnitudes of 19 and 20 digits, where exact ties (an integer ending
      // in 5 or 50) are common: divide exactly. Here the binary exponent is
      // at least -6, so |value| * 2^8 is an integer below 2^75.
      const UInt128 magnitude = static_cast<UInt128>(x.significand) << (x.exponent + 8);
      const std::uint64_t divisor = kPow10U64[-k] << 8;
      const UInt128 quotient = magnitude / divisor;
      if (quotient >= kTen18)
        continue;
      if (quotient < kTen17)
        break;
      const std::uint64_t q = static_cast<std::uint64_t>(quotient);
      const std::uint64_t twiceRemainder =
          2 * static_cast<std::uint64_t>(magnitude - quotient * divisor);
      return Rounded(q, twiceRemainder > divisor || (twiceRemainder == divisor && (q & 1) != 0),
                     exponent);
    }
    const int coarse = k >= 0 ? k / kCoarseStep : -((-k + kCoarseStep - 1) / kCoarseStep);
    const int r = k - coarse * kCoarseStep;
    if (coarse == 0) {
      // 10^k = 5^k * 2^k exactly: |value| * 10^k is m * 5^k (below 2^127)
      // times 2^-shift, and the quotient and remainder are exact. The
      // magnitude is at least 10^16 > 2^53 here, so the shift is below 74.
      const UInt128 scaled = static_cast<UInt128>(x.significand) * kPow5[k];
      const int shift = -(x.exponent + k);
      const UInt128 quotient = scaled >> shift;
      if (quotient >= kTen18)
        continue;
      const std::uint64_t q = static_cast<std::uint64_t>(quotient);
      if (q < kTen17)
        break;
      const UInt128 remainder = scaled - (quotient << shift);
      const UInt128 half = UInt128{1} << (shift - 1);
      return Rounded(q, remainder > half || (remainder == half && (q & 1) != 0), exponent);
    }
    const Significand128& power = kCoarsePowersOfTen[coarse - kCoarseFirst];
    const UInt128 scaled = static_cast<UInt128>(x.significand) * kPow5[r];
    const UInt256 product = Multiply(scaled, power.high, power.low);
    // product * 2^-shift is the scaled value; shift lies in [131, 200].
    const int shift = -(x.exponent + r + power.binaryExponent);
    const std::uint64_t q = product.Bits64(shift);
    if (q >= kTen18)
      continue;  // the magnitude has the next exponent
    if (q < kTen17)
      break;  // within the error bound of a digit-count boundary
    // The fraction, left-aligned in 128 bits, and whether bits below those are set.
    const std::uint64_t fractionHigh = product.Bits64(shift - 64);
    const std::uint64_t fractionLow = product.Bits64(shift - 128);
    const bool sticky = product.AnyBitBelow(shift - 128);
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    if (coarse != 0 && coarse != 1) {  // those two are exact, and so is the fraction
      // The coarse power is off by at most 2^-128 relative, so the scaled
      // value (below 10^19 < 2^63.12) by less than 2^-64.8: a fraction more
      // than 2^-64 from one half rounds the same way as the exact one.
      if (fractionHigh == kHalf || fractionHigh == kHalf - 1)
        break;
    }
    const bool roundUp = fractionHigh > kHalf ||
                         (fractionHigh == kHalf && (fractionLow != 0 || sticky || (q & 1) != 0));
    return Rounded(q, roundUp, exponent);
  }
  return Decimal18Exact(Pack(bits));
}

}  // namespace number_text_detail

DecimalSeparator::DecimalSeparator(std::string_view localeText) {
  const std::size_t length = Utf8SequenceLength(localeText);
  if (length != 0 && length == localeText.size()) {
    text_.assign(localeText);
    std::memset(padded_, 0, sizeof padded_);
    std::memcpy(padded_, localeText.data(), length);
  }
}

namespace {

// "00" to "99".
constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

void PutPair(std::uint32_t value, char* out) {
  std::memcpy(out, &kDigitPairs[2 * value], 2);
}

// Decimal digits of `value`, below 10^10, most significant first; returns
// the end. Writes 10 bytes whatever the count, with no branch on the value.
char* WriteDigits(std::uint64_t value, char* out) {
  char buffer[20];
  auto v = static_cast<std::uint32_t>(value % 100000000);
  const auto top = static_cast<std::uint32_t>(value / 100000000);
  PutPair(top, buffer);
  for (char* p = buffer + 8; p != buffer; p -= 2) {
    PutPair(v % 100, p);
    v /= 100;
  }
  int count = 1;
  for (int i = 1; i < 10; ++i)
    count += value >= kPow10U64[i] ? 1 : 0;
  std::memcpy(out, buffer + 10 - count, 10);
  return out + count;
}

// floor(n / 10^(18 - K)) = (n * multiplier) >> shift for every n < 2^61:
// multiplier = ceil(2^shift / d) with shift = 61 + ceil(log2 d) leaves an
// excess multiplier * d - 2^shift below d <= 2^(shift - 61), too little to
// reach the next integer.
struct Reciprocal {
  std::uint64_t multiplier;
  int shift;
};
constexpr auto kRoundingReciprocals = [] {
  std::array<Reciprocal, 9> reciprocals{};
  for (int kept = 0; kept <= 8; ++kept) {
    const std::uint64_t d = kPow10U64[18 - kept];
    int log = 0;
    while ((UInt128{1} << log) < d)
      ++log;
    const int shift = 61 + log;
    const UInt128 multiplier = ((UInt128{1} << shift) + d - 1) / d;
    reciprocals[kept] = {static_cast<std::uint64_t>(multiplier), shift};
  }
  return reciprocals;
}();

// The 18 digits rounded half away from zero to their first K (0 to 8).
std::uint64_t RoundedToLeading(std::uint64_t digits, int kept) {
  const Reciprocal& r = kRoundingReciprocals[kept];
  const std::uint64_t half = kPow10U64[18 - kept] / 2;  // first dropped digit 5 or more: up
  return static_cast<std::uint64_t>((static_cast<UInt128>(digits + half) * r.multiplier) >>
                                    r.shift);
}

// The text of a value from `out` on; returns the end. At most 16
// characters, the separator up to 4 bytes; writes up to 30 bytes.
char* WriteNumberText(const ExtendedBits& bits, const DecimalSeparator& separator, char* out) {
  const bool integerBit = (bits.significand >> 63) != 0;
  if (bits.biasedExponent == 0x7FFF) {
    const char* special =
        integerBit && (bits.significand << 1) == 0 ? (bits.negative ? "-INF" : "INF") : "NAN";
    const std::size_t length = std::strlen(special);
    std::memcpy(out, special, length);
    return out + length;
  }
  // An unnormal (exponent set, integer bit clear) is an invalid operand to
  // the processor, which reads it as a NaN.
  if (bits.biasedExponent != 0 && !integerBit) {
    std::memcpy(out, "NAN", 3);
    return out + 3;
  }

  // The text has room for copies of fixed sizes beyond its end.
  const std::size_t separatorSize = separator.Text().size();
  const auto putSeparator = [&] {
    std::memcpy(out, separator.Padded(), 4);
    out += separatorSize;
  };

  // Round half away from zero to K = min(E + 6, 8) significant digits: the
  // sixth decimal, or eight digits. Then the fixed form shows the value in
  // millionths, an integer below 10^14; once the rounded value has more than
  // eight integer digits, the scientific form shows the digits without their
  // trailing zeros. Below 2^-22 (about 2.4e-7) nothing reaches the sixth
  // decimal.
  std::uint64_t millionths = 0;
  if (bits.significand != 0 && bits.biasedExponent >= 16383 - 22) {
    const Decimal18 form = number_text_detail::Decimal18FastOf(bits);
    const int exponent = form.exponent;
    if (exponent + 6 >= 0) {
      const std::uint64_t rounded = RoundedToLeading(form.digits, std::min(exponent + 6, 8));
      if (exponent > 8 || (exponent == 8 && rounded == kPow10U64[8])) {
        // Eight digits, or 10^8 after a carry: one more integer digit.
        std::uint64_t digits = rounded;
        int shown = exponent;
        if (digits == kPow10U64[8]) {
          digits = 1;
          ++shown;
        }
        while (digits % 10 == 0)
          digits /= 10;
        if (bits.negative)
          *out++ = '-';
        char text[10];
        const int count = static_cast<int>(WriteDigits(digits, text) - text);
        *out++ = text[0];
        if (count > 1) {
          putSeparator();
          std::memcpy(out, text + 1, 7);
          out += count - 1;
        }
        *out++ = 'E';
        return WriteDigits(static_cast<std::uint64_t>(shown - 1), out);
      }
      // E <= 2 rounds to the millionth; above, eight digits are E - 2 powers
      // of ten above it.
      millionths = exponent <= 2 ? rounded : rounded * kPow10U64[exponent - 2];
    }
  }

  if (millionths != 0 && bits.negative)
    *out++ = '-';
  out = WriteDigits(millionths / 1000000, out);
  putSeparator();
  const auto fraction = static_cast<std::uint32_t>(millionths % 1000000);
  PutPair(fraction / 10000, out);
  PutPair(fraction / 100 % 100, out + 2);
  PutPair(fraction % 100, out + 4);
  return out + 6;
}

constexpr std::size_t kNumberTextCapacity = 40;

// The fields that a double widens to, without going through the x87. Its
// subnormals widen to normals far below the sixth decimal; they keep a zero
// exponent here, which the text shows the same way.
ExtendedBits Widen(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = (bits << 12) >> 1;  // top 52 bits after the integer bit
  const bool negative = (bits >> 63) != 0;
  if (exponent == 0)
    return {fraction, 0, negative};
  const std::uint64_t integerBit = std::uint64_t{1} << 63;
  return {integerBit | fraction, exponent == 0x7FF ? 0x7FFF : exponent - 1023 + 16383, negative};
}

}  // namespace

std::string NumberToText(Float80 value, const DecimalSeparator& separator) {
  char text[kNumberTextCapacity];
  return std::string(text, WriteNumberText(Unpack(value), separator, text));
}

void AppendNumberText(std::string& out, Float80 value, const DecimalSeparator& separator) {
  char text[kNumberTextCapacity];
  out.append(text, WriteNumberText(Unpack(value), separator, text));
}

void AppendNumberText(std::string& out, double value, const DecimalSeparator& separator) {
  char text[kNumberTextCapacity];
  out.append(text, WriteNumberText(Widen(value), separator, text));
}

namespace {

// What the reading steps take from a number text.
struct NumberTextParts {
  bool negative = false;
  // The first 19 digits as an integer (exact: below 10^19 < 2^64), and where
  // the digits after them start when there are more.
  std::uint64_t leading = 0;
  const char* rest = nullptr;
  const char* integerEnd = nullptr;
  const char* fractionDigits = nullptr;  // [fractionDigits, fractionEnd)
  const char* fractionEnd = nullptr;
  int exponent = 0;  // signed
};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The syntax: blanks, sign, digits, separator and digits, exponent, blanks.
bool Scan(std::string_view text, const std::string& separator, NumberTextParts& parts) {
  const char* p = text.data();
  const char* const end = p + text.size();
  int taken = 0;
  const auto takeDigits = [&] {
    const char* const start = p;
    const char* const exactEnd = end - p > 19 - taken ? p + (19 - taken) : end;
    std::uint64_t leading = parts.leading;
    for (; p < exactEnd && IsDigit(*p); ++p)
      leading = leading * 10 + static_cast<unsigned>(*p - '0');
    parts.leading = leading;
    taken += static_cast<int>(p - start);
    if (p < end && IsDigit(*p)) {
      if (parts.rest == nullptr)
        parts.rest = p;
      while (p < end && IsDigit(*p))
        ++p;
    }
  };

  while (p < end && *p == ' ')
    ++p;
  if (p < end && (*p == '+' || *p == '-'))
    parts.negative = *p++ == '-';
  const char* const integerDigits = p;
  takeDigits();
  parts.integerEnd = parts.fractionDigits = parts.fractionEnd = p;
  bool separatorTaken = static_cast<std::size_t>(end - p) >= separator.size();
  for (std::size_t i = 0; separatorTaken && i < separator.size(); ++i)
    separatorTaken = p[i] == separator[i];
  if (separatorTaken) {
    p += separator.size();
    parts.fractionDigits = p;
    takeDigits();
    parts.fractionEnd = p;
  } else if (p == integerDigits) {
    return false;  // neither a digit nor the separator
  }
  if (p < end && (*p == 'E' || *p == 'e')) {
    ++p;
    bool exponentNegative = false;
    if (p < end && (*p == '+' || *p == '-'))
      exponentNegative = *p++ == '-';
    // A digit is taken while the running value is below 500.
    int value = 0;
    while (value < 500 && p < end && IsDigit(*p))
      value = value * 10 + (*p++ - '0');
    parts.exponent = exponentNegative ? -value : value;
  }
  while (p < end && *p == ' ')
    ++p;
  return p == end;
}

// acc := acc * 10 + digit over all digits, in extended precision with each
// step rounded. The first 19 steps are exact, so they ran in integers.
Float80 Accumulate(const NumberTextParts& parts) {
  Float80 acc = Float80FromUInt64(parts.leading);
  const char* p = parts.rest;
  if (p == nullptr)
    return acc;
  const auto step = [&](char digit) {
    acc = acc * Float80(10);
    acc = acc + Float80(digit - '0');
  };
  if (p < parts.integerEnd) {
    for (; p < parts.integerEnd; ++p)
      step(*p);
    p = parts.fractionDigits;
  }
  for (; p < parts.fractionEnd; ++p)
    step(*p);
  return acc;
}

// The magnitude of at most 19 digits (an exact accumulator) scaled by
// 10^scale with |scale| < 28, where the single factor is exact as well, so
// the one rounded step is the correctly rounded product or quotient. False
// when the case does not apply.
bool ShortMagnitude(std::uint64_t digits, std::int64_t scale, double& magnitude) {
  using number_text_detail::kCoarseStep;
  if (digits == 0) {
    magnitude = 0;
    return true;
  }
  std::uint64_t scaled;
  if (scale >= 0 && scale < kCoarseStep &&
      !__builtin_mul_overflow(digits, number_text_detail::kPow5[scale], &scaled)) {
    // digits * 5^n * 2^n, exact in extended precision, rounded to double once.
    magnitude = static_cast<double>(scaled) * static_cast<double>(std::uint64_t{1} << scale);
    return true;
  }
  if (scale < 0 && scale > -kCoarseStep) {
    magnitude = RoundToDouble(Float80FromUInt64(digits) / number_text_detail::kPow10Units[-scale]);
    return true;
  }
  return false;
}

}  // namespace

bool TextToNumber(std::string_view text, double& target, const DecimalSeparator& separator) {
  NumberTextParts parts;
  if (!Scan(text, separator.Text(), parts))
    return false;

  const std::int64_t scale = parts.exponent - (parts.fractionEnd - parts.fractionDigits);
  double magnitude;
  if (parts.rest == nullptr && ShortMagnitude(parts.leading, scale, magnitude)) {
    target = parts.negative ? -magnitude : magnitude;
    return true;
  }
  Float80 value = Accumulate(parts);
  if (IsInf(value))
    return false;  // the digits alone are beyond the extended range
  if (scale <= -5120) {
    value = 0;
  } else if (scale != 0) {
    // Up to three factors 10^(n mod 32), 10^(32 ((n div 32) mod 16)) and
    // 10^(512 (n div 512)), each step rounded; factors of 1 are skipped.
    using namespace number_text_detail;
    const int n = static_cast<int>(scale < 0 ? -scale : scale);
    const int units = n % 32, thirtyseconds = (n / 32) % 16, fiveTwelfths = n / 512;
    if (scale > 0) {
      if (units != 0)
        value = value * kPow10Units[units];
      if (thirtyseconds != 0)
        value = value * kPow10Thirtyseconds[thirtyseconds];
      if (fiveTwelfths != 0)
        value = value * kPow10FiveTwelfths[fiveTwelfths];
      if (IsInf(value))
        return false;  // beyond the extended range
    } else {
      if (units != 0)
        value = value / kPow10Units[units];
      if (thirtyseconds != 0)
        value = value / kPow10Thirtyseconds[thirtyseconds];
      if (fiveTwelfths != 0)
        value = value / kPow10FiveTwelfths[fiveTwelfths];
    }
  }
  if (parts.negative)
    value = -value;
  target = ToDouble(Ext(value));
  return true;
}

}  // namespace calc5
