// Value to result text, without the C library's number formatting (it reads
// the process locale): the 18-digit decimal form, rounded again to the digits
// the text shows.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "decimal18.h"
#include "number_text.h"

namespace calc5 {

namespace {

using number_text_detail::Decimal18;
using number_text_detail::kPow10U64;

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

// Decimal digits of `value`, most significant first; returns the end.
char* WriteDigits(std::uint64_t value, char* out) {
  char buffer[20];
  char* const end = buffer + sizeof buffer;
  char* p = end;
  for (; value >= 100; value /= 100) {
    p -= 2;
    PutPair(static_cast<std::uint32_t>(value % 100), p);
  }
  if (value >= 10) {
    p -= 2;
    PutPair(static_cast<std::uint32_t>(value), p);
  } else {
    *--p = static_cast<char>('0' + value);
  }
  std::memcpy(out, p, static_cast<std::size_t>(end - p));
  return out + (end - p);
}

// The 18 digits rounded half away from zero to their first `kept` (0 to 8).
std::uint64_t RoundedToLeading(std::uint64_t digits, int kept) {
  const std::uint64_t divisor = kPow10U64[18 - kept];
  return (digits + divisor / 2) / divisor;  // first dropped digit 5 or more: up
}

// At most 16 characters ("-12345678.123456"), 19 bytes with a separator of 4.
constexpr std::size_t kNumberTextCapacity = 20;

// The text of a value from `out` on; returns the end.
char* WriteNumberText(const Float80Bits& bits, const DecimalSeparator& separator, char* out) {
  const bool integerBit = (bits.significand >> 63) != 0;
  if (bits.BiasedExponent() == Float80Bits::kMaxBiased) {
    const char* special =
        integerBit && (bits.significand << 1) == 0 ? (bits.Negative() ? "-INF" : "INF") : "NAN";
    const std::size_t length = std::strlen(special);
    std::memcpy(out, special, length);
    return out + length;
  }
  // An unnormal (exponent set, integer bit clear) is an invalid operand to
  // the processor, which reads it as a NaN.
  if (bits.BiasedExponent() != 0 && !integerBit) {
    std::memcpy(out, "NAN", 3);
    return out + 3;
  }

  const std::string& separatorText = separator.Text();
  const auto putSeparator = [&] {
    std::memcpy(out, separatorText.data(), separatorText.size());
    out += separatorText.size();
  };

  // Round half away from zero to K = min(E + 6, 8) significant digits: the
  // sixth decimal, or eight digits. Then the fixed form shows the value in
  // millionths, an integer below 10^14; once the rounded value has more than
  // eight integer digits, the scientific form shows the digits without their
  // trailing zeros. Below 2^-22 (about 2.4e-7) nothing reaches the sixth
  // decimal.
  std::uint64_t millionths = 0;
  if (bits.significand != 0 && bits.BiasedExponent() >= Float80Bits::kBias - 22) {
    const Decimal18 form = number_text_detail::Decimal18Fast(bits);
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
        if (bits.Negative())
          *out++ = '-';
        char text[8];
        const int count = static_cast<int>(WriteDigits(digits, text) - text);
        *out++ = text[0];
        if (count > 1) {
          putSeparator();
          std::memcpy(out, text + 1, static_cast<std::size_t>(count - 1));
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

  if (millionths != 0 && bits.Negative())
    *out++ = '-';
  out = WriteDigits(millionths / 1000000, out);
  putSeparator();
  const auto fraction = static_cast<std::uint32_t>(millionths % 1000000);
  PutPair(fraction / 10000, out);
  PutPair(fraction / 100 % 100, out + 2);
  PutPair(fraction % 100, out + 4);
  return out + 6;
}

// The fields that a double widens to, without going through the x87. Its
// subnormals widen to normals far below the sixth decimal; they keep a zero
// exponent here, which the text shows the same way.
Float80Bits Widen(double value) {
  const DoubleBits bits(value);
  const std::uint16_t sign = bits.Negative() ? Float80Bits::kSignBit : 0;
  const std::uint64_t fraction = bits.Fraction() << 11;  // top 52 bits after the integer bit
  if (bits.BiasedExponent() == 0)
    return {fraction, sign};
  const int biased = bits.IsFinite()
                         ? bits.BiasedExponent() - DoubleBits::kBias + Float80Bits::kBias
                         : Float80Bits::kMaxBiased;
  return {std::uint64_t{1} << 63 | fraction, static_cast<std::uint16_t>(sign | biased)};
}

}  // namespace

std::string NumberToText(Float80 value, const DecimalSeparator& separator) {
  char text[kNumberTextCapacity];
  return std::string(text, WriteNumberText(BitsOf(value), separator, text));
}

void AppendNumberText(std::string& out, Float80 value, const DecimalSeparator& separator) {
  char text[kNumberTextCapacity];
  out.append(text, WriteNumberText(BitsOf(value), separator, text));
}

void AppendNumberText(std::string& out, double value, const DecimalSeparator& separator) {
  char text[kNumberTextCapacity];
  out.append(text, WriteNumberText(Widen(value), separator, text));
}

}  // namespace calc5
