// The exact 18-digit decimal form: |value| * 10^k as a quotient of big
// naturals, divided and rounded exactly.
#include <cstdlib>
#include <cstring>
#include <span>

#include "decimal18.h"
#include "limb_bits.h"

namespace calc5::number_text_detail {

namespace {

// Natural number of fixed capacity. The largest operand is about 2^11700
// (m * 5^4969, or 5^4916 * 2^k * 10^18).
class BigNatural {
 public:
  explicit BigNatural(std::uint64_t value) {
    if (value != 0)
      limbs_[size_++] = value;
  }

  std::span<const std::uint64_t> Limbs() const { return {limbs_, static_cast<std::size_t>(size_)}; }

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
      MultiplyBy(kPow5[27]);
    if (n > 0)
      MultiplyBy(kPow5[n]);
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

// |value| * 10^(18 - exponent) = numerator / denominator.
struct Quotient {
  BigNatural numerator;
  BigNatural denominator;
  int denominatorTwos;  // the denominator is 2^denominatorTwos, or -1 when it is not a power of two
};

Quotient ScaledByPowerOfTen(const ExtendedParts& x, int exponent) {
  // m * 2^e * 10^k = m * 5^k * 2^(e + k).
  const int k = 18 - exponent, twos = x.exponent - 63 + k;
  Quotient q{BigNatural(x.significand), BigNatural(1), k >= 0 && twos < 0 ? -twos : -1};
  if (k >= 0)
    q.numerator.MultiplyByPowerOfFive(k);
  else
    q.denominator.MultiplyByPowerOfFive(-k);
  if (twos >= 0)
    q.numerator.ShiftLeft(twos);
  else
    q.denominator.ShiftLeft(-twos);
  return q;
}

// The quotient rounded to nearest, ties to even; it lies in [10^17, 10^18).
Decimal18 RoundedQuotient(Quotient q, int exponent) {
  if (q.denominatorTwos > 0) {
    // The quotient and the remainder are bit fields of the numerator.
    const int shift = q.denominatorTwos;
    const std::span<const std::uint64_t> n = q.numerator.Limbs();
    const std::uint64_t integerPart = Bits64(n, shift);
    const bool roundUp = Bit(n, shift - 1) && (AnyBitBelow(n, shift - 1) || (integerPart & 1) != 0);
    return Rounded(integerPart, roundUp, exponent);
  }
  // Binary long division; the quotient is below 10^18 < 2^60.
  std::uint64_t integerPart = 0;
  BigNatural shifted = q.denominator;
  shifted.ShiftLeft(59);
  for (int bit = 59; bit >= 0; --bit) {
    if (Compare(q.numerator, shifted) >= 0) {
      q.numerator.Subtract(shifted);
      integerPart |= std::uint64_t{1} << bit;
    }
    shifted.ShiftRightByOne();
  }
  q.numerator.ShiftLeft(1);  // twice the remainder
  const int halfway = Compare(q.numerator, q.denominator);
  return Rounded(integerPart, halfway > 0 || (halfway == 0 && (integerPart & 1) != 0), exponent);
}

}  // namespace

Decimal18 Decimal18Exact(Float80 value) {
  const ExtendedParts x = BitsOf(value).Parts();
  int exponent = DecimalExponentOfPowerOfTwo(x.exponent);
  for (;;) {
    const Quotient q = ScaledByPowerOfTen(x, exponent);
    if (Compare(q.numerator, Times(q.denominator, kTen17)) < 0)
      --exponent;  // below 10^17: the magnitude has a lower exponent
    else if (Compare(q.numerator, Times(q.denominator, kTen18)) >= 0)
      ++exponent;  // 10^18 or more: a higher one
    else
      return RoundedQuotient(q, exponent);
  }
}

}  // namespace calc5::number_text_detail
