#include "number_text_oracle.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace calc5::oracle {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The range limits as decimal mantissa and exponent: the largest extended
// value, the least value that no longer rounds to the largest double
// (2^1024 - 2^970) and half the smallest subnormal double (2^-1075, which
// rounds to zero, as everything below it does).
struct Limit {
  long double mantissa;
  long exponent10;
};
constexpr Limit kExtendedMax{1.18973149535723176502L, 4932};
constexpr Limit kDoubleOverflow{1.79769313486231580793L, 308};
constexpr Limit kDoubleRoundsToZero{2.47032822920623272088L, -324};
// Relative disagreement allowed between two honest computations of a value:
// a few roundings of 64-bit steps, or a correctly rounded conversion, plus
// the digits beyond the nineteenth that LeadingMantissa leaves out.
constexpr long double kMargin = 3e-18L;

// Where mantissa * 10^exponent10 lies against `limit`.
enum class Side { Below, Near, Above };
Side Compare(long double mantissa, long exponent10, Limit limit) {
  if (exponent10 != limit.exponent10)
    return exponent10 < limit.exponent10 ? Side::Below : Side::Above;
  if (mantissa < limit.mantissa * (1 - kMargin))
    return Side::Below;
  if (mantissa > limit.mantissa * (1 + kMargin))
    return Side::Above;
  return Side::Near;
}

// Value of the leading digits of `digits` (no leading zero) as d1.d2d3... .
long double LeadingMantissa(std::string_view digits) {
  std::uint64_t lead = 0;
  int taken = 0;
  for (char c : digits) {
    if (taken == 19)
      break;
    lead = lead * 10 + static_cast<std::uint64_t>(c - '0');
    ++taken;
  }
  return static_cast<long double>(lead) / std::pow(10.0L, taken - 1);
}

}  // namespace

Reading ReadNumberText(std::string_view text, std::string_view separator) {
  Reading reading;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ')
    ++i;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    reading.negative = text[i] == '-';
    ++i;
  }
  std::string digits;  // every digit of the integer part and the fraction, in order
  std::size_t fractionDigits = 0;
  bool sawSeparator = false;
  while (i < n && IsDigit(text[i]))
    digits += text[i++];
  if (!separator.empty() && text.substr(i).substr(0, separator.size()) == separator) {
    sawSeparator = true;
    i += separator.size();
    while (i < n && IsDigit(text[i])) {
      digits += text[i++];
      ++fractionDigits;
    }
  }
  if (digits.empty() && !sawSeparator)
    return reading;
  long exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool exponentNegative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      exponentNegative = text[i] == '-';
      ++i;
    }
    while (i < n && IsDigit(text[i]) && exponent < 500)
      exponent = exponent * 10 + (text[i++] - '0');
    if (exponentNegative)
      exponent = -exponent;
  }
  while (i < n && text[i] == ' ')
    ++i;
  if (i != n)
    return reading;

  // A number text. Now its range outcome.
  const std::size_t firstSignificant = digits.find_first_not_of('0');
  if (firstSignificant == std::string::npos) {
    reading.outcome = Outcome::Zero;
    return reading;
  }
  const std::string_view significant = std::string_view(digits).substr(firstSignificant);
  const long scale = exponent - static_cast<long>(fractionDigits);
  const long double mantissa = LeadingMantissa(significant);
  // Every digit is accumulated into one integer first; that integer is the
  // largest intermediate of the computation.
  const long integerExponent10 = static_cast<long>(significant.size()) - 1;
  switch (Compare(mantissa, integerExponent10, kExtendedMax)) {
    case Side::Above:
      return reading;
    case Side::Near:
      reading.outcome = Outcome::Unsure;
      return reading;
    case Side::Below:
      break;
  }
  if (scale <= -5120) {
    reading.outcome = Outcome::Zero;
    return reading;
  }
  const long exponent10 = integerExponent10 + scale;
  switch (Compare(mantissa, exponent10, kExtendedMax)) {
    case Side::Above:
      return reading;
    case Side::Near:
      reading.outcome = Outcome::Unsure;
      return reading;
    case Side::Below:
      break;
  }
  switch (Compare(mantissa, exponent10, kDoubleOverflow)) {
    case Side::Above:
      reading.outcome = Outcome::Overflow;
      return reading;
    case Side::Near:
      reading.outcome = Outcome::Unsure;
      return reading;
    case Side::Below:
      break;
  }
  switch (Compare(mantissa, exponent10, kDoubleRoundsToZero)) {
    case Side::Below:
      reading.outcome = Outcome::Zero;
      return reading;
    case Side::Near:
      reading.outcome = Outcome::Unsure;
      return reading;
    case Side::Above:
      break;
  }
  reading.outcome = Outcome::Finite;
  // Two steps keep the power within the extended range near the double limits.
  reading.value =
      mantissa * std::pow(10.0L, exponent10 / 2) * std::pow(10.0L, exponent10 - exponent10 / 2);
  if (reading.negative)
    reading.value = -reading.value;
  return reading;
}

bool IsResultNumberShape(std::string_view text, std::string_view separator) {
  if (text == "INF" || text == "-INF" || text == "NAN")
    return true;
  if (separator.empty())
    return false;
  // At most 16 characters; the separator may take more than one byte.
  std::size_t characters = text.size();
  if (text.find(separator) != std::string_view::npos)
    characters -= separator.size() - 1;
  if (characters > 16)
    return false;
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative)
    ++i;
  const std::size_t mark = text.find('E');
  if (mark == std::string_view::npos) {
    // Fixed: integer part, separator, six decimals.
    const std::size_t sep = text.find(separator, i);
    if (sep == std::string_view::npos)
      return false;
    const std::string_view integer = text.substr(i, sep - i);
    const std::string_view fraction = text.substr(sep + separator.size());
    if (integer.empty() || integer.size() > 8 || fraction.size() != 6)
      return false;
    for (char c : integer)
      if (!IsDigit(c))
        return false;
    for (char c : fraction)
      if (!IsDigit(c))
        return false;
    if (integer.size() > 1 && integer[0] == '0')
      return false;
    const bool allZero = integer == "0" && fraction == "000000";
    return !(negative && allZero);
  }
  // Scientific: d1[<sep>digits]E<exponent>.
  const std::string_view mantissa = text.substr(i, mark - i);
  const std::string_view exponent = text.substr(mark + 1);
  if (mantissa.empty() || !IsDigit(mantissa[0]) || mantissa[0] == '0')
    return false;
  if (mantissa.size() > 1) {
    if (mantissa.substr(1, separator.size()) != separator)
      return false;
    const std::string_view rest = mantissa.substr(1 + separator.size());
    if (rest.empty() || rest.size() > 7 || rest.back() == '0')
      return false;
    for (char c : rest)
      if (!IsDigit(c))
        return false;
  }
  if (exponent.empty() || exponent[0] == '0')
    return false;
  long value = 0;
  for (char c : exponent) {
    if (!IsDigit(c))
      return false;
    value = value * 10 + (c - '0');
    if (value > 100000)
      return false;
  }
  return value >= 8;
}

ShownNumber ParseResultNumber(std::string_view text, std::string_view separator) {
  ShownNumber shown;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative)
    text.remove_prefix(1);
  std::string digits;
  int integerDigits = 0;
  int exponent = 0;
  const std::size_t mark = text.find('E');
  if (mark == std::string_view::npos) {
    const std::size_t sep = text.find(separator);
    const std::string_view integer = text.substr(0, sep);
    digits = std::string(integer) + std::string(text.substr(sep + separator.size()));
    integerDigits = integer == "0" ? 0 : static_cast<int>(integer.size());
    exponent = 0;
    // Fixed form: eight significant digits, never finer than the sixth decimal.
    const int unitExponent = std::max(-6, integerDigits - 8);
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
      shown.halfUnit = 0.5L * std::pow(10.0L, unitExponent);
      return shown;
    }
    // digits = integer part followed by six decimals: value = digits * 10^-6.
    shown.exponent10 = static_cast<int>(digits.size() - first) - 1 - 6;
    shown.mantissa = LeadingMantissa(std::string_view(digits).substr(first));
    shown.halfUnit = 0.5L * std::pow(10.0L, unitExponent - shown.exponent10);
  } else {
    const std::string_view mantissa = text.substr(0, mark);
    digits = std::string(1, mantissa[0]);
    if (mantissa.size() > 1)
      digits += std::string(mantissa.substr(1 + separator.size()));
    for (char c : text.substr(mark + 1))
      exponent = exponent * 10 + (c - '0');
    shown.exponent10 = exponent;
    shown.mantissa = LeadingMantissa(digits);
    shown.halfUnit = 0.5e-7L;  // eight significant digits
  }
  if (negative)
    shown.mantissa = -shown.mantissa;
  return shown;
}

}  // namespace calc5::oracle
