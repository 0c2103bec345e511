// Field text to value, without the C library's number reading (it reads
// the process locale): the digits accumulated in extended precision, then
// scaled by at most three powers of ten, each step rounded as the x87 would.
#include <cstdint>
#include <optional>

#include "checked.h"
#include "number_text.h"
#include "powers_of_ten.h"

namespace calc5 {

namespace {

using number_text_detail::kCoarseStep;
using number_text_detail::kPow10Steps32;
using number_text_detail::kPow10Steps512;
using number_text_detail::kPow10Units;
using number_text_detail::kPow5;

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
// the one rounded step is the correctly rounded product or quotient. No
// answer when the case does not apply.
std::optional<double> ShortMagnitude(std::uint64_t digits, std::int64_t scale) {
  if (digits == 0)
    return 0.0;
  std::uint64_t scaled;
  if (scale >= 0 && scale < kCoarseStep && !__builtin_mul_overflow(digits, kPow5[scale], &scaled)) {
    // digits * 5^n * 2^n, exact in extended precision, rounded to double once.
    return static_cast<double>(scaled) * static_cast<double>(std::uint64_t{1} << scale);
  }
  if (scale < 0 && scale > -kCoarseStep)
    return QuotientToDouble(Float80FromUInt64(digits), kPow10Units[-scale]);
  return std::nullopt;
}

}  // namespace

bool TextToNumber(std::string_view text, double& target, const DecimalSeparator& separator) {
  NumberTextParts parts;
  if (!Scan(text, separator.Text(), parts))
    return false;

  const std::int64_t scale = parts.exponent - (parts.fractionEnd - parts.fractionDigits);
  if (parts.rest == nullptr) {
    if (const std::optional<double> magnitude = ShortMagnitude(parts.leading, scale)) {
      target = parts.negative ? -*magnitude : *magnitude;
      return true;
    }
  }
  Float80 value = Accumulate(parts);
  if (IsInf(value))
    return false;  // the digits alone are beyond the extended range
  if (scale <= -5120) {
    value = 0;
  } else if (scale != 0) {
    // Three factors 10^(n mod 32), 10^(32 ((n div 32) mod 16)) and
    // 10^(512 (n div 512)), each step rounded; a factor of 1 would change
    // nothing, so it is left out.
    const int n = static_cast<int>(scale < 0 ? -scale : scale);
    const auto scaleBy = [&](Float80 factor) {
      value = scale > 0 ? value * factor : value / factor;
    };
    if (n % 32 != 0)
      scaleBy(kPow10Units[n % 32]);
    if ((n / 32) % 16 != 0)
      scaleBy(kPow10Steps32[(n / 32) % 16]);
    if (n >= 512)
      scaleBy(kPow10Steps512[n / 512]);
    if (IsInf(value))
      return false;  // beyond the extended range
  }
  if (parts.negative)
    value = -value;
  target = ToDouble(Ext(value));
  return true;
}

}  // namespace calc5
