// The checks of one fuzz target: NumberToText on arbitrary 80-bit patterns (and on doubles).
//
// Input: 10 bytes of an x87 extended value (little-endian significand, then
// sign and exponent), optionally followed by a byte choosing the separator;
// or 8 bytes of a double and the optional separator byte. Every pattern is
// taken, also the pseudo-denormals, unnormals, pseudo-infinities and
// pseudo-NaNs that no arithmetic produces.
//
// The text must be at most 16 characters of the result-number shape; for a
// real value it must show that value to its eight significant digits (six
// decimals in fixed form), and it must read back through TextToNumber under
// the same separator.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz_checks.h"

namespace {

using calc5::fuzzing::Fail;

struct Pattern {
  calc5::Float80 value = 0;
  std::uint64_t significand = 0;
  int exponent = 0;  // biased, 15 bits
  bool negative = false;
  // True for the encodings the processor accepts as values (normals,
  // denormals, pseudo-denormals, zeros, infinities, NaNs); false for
  // unnormals, pseudo-infinities and pseudo-NaNs.
  bool supported = false;
  std::string bytes;
};

Pattern FromExtendedBytes(const std::uint8_t* data) {
  Pattern p;
  std::memcpy(&p.significand, data, 8);
  const unsigned top = data[8] | (data[9] << 8);
  p.exponent = static_cast<int>(top & 0x7FFF);
  p.negative = (top & 0x8000) != 0;
  const bool integerBit = (p.significand >> 63) != 0;
  p.supported = p.exponent == 0 || integerBit;
  p.value = calc5::Float80FromBits({p.significand, static_cast<std::uint16_t>(top)});
  p.bytes.assign(reinterpret_cast<const char*>(data), 10);
  return p;
}

// The mathematical value of a supported finite pattern, computed from its
// fields rather than by the processor's reading of it.
long double FieldValue(const Pattern& p) {
  const int exponent = (p.exponent == 0 ? 1 : p.exponent) - 16383 - 63;
  const long double magnitude = std::ldexp(static_cast<long double>(p.significand), exponent);
  return p.negative ? -magnitude : magnitude;
}

std::string Describe(const std::string& what, const std::string& text, long double value) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "NumberToText gave \"%s\" for %.21Lg: %s",
                calc5::fuzzing::Escaped(text).c_str(), value, what.c_str());
  return buffer;
}

void CheckShownValue(const std::string& text, long double value, std::string_view sep,
                     std::string_view input) {
  const calc5::oracle::ShownNumber shown = calc5::oracle::ParseResultNumber(text, sep);
  if (shown.mantissa == 0) {
    if (std::fabs(value) > shown.halfUnit * (1 + 1e-12L))
      Fail(Describe("shown as zero, but it is not below half a unit", text, value), input);
    return;
  }
  if ((shown.mantissa < 0) != (value < 0))
    Fail(Describe("wrong sign", text, value), input);
  const long double scaled = std::fabs(value) / std::pow(10.0L, shown.exponent10);
  if (std::fabs(scaled - std::fabs(shown.mantissa)) > shown.halfUnit + 1e-15L)
    Fail(Describe("the shown digits are not the value rounded", text, value), input);
}

void Check(const Pattern& p, std::string_view sep) {
  const calc5::DecimalSeparator separator(sep);
  const std::string text = calc5::NumberToText(p.value, separator);
  const std::string input = p.bytes + std::string(sep);
  if (!calc5::oracle::IsResultNumberShape(text, sep))
    Fail(Describe("not a result number of at most 16 characters", text,
                  calc5::ToLongDouble(p.value)),
         input);

  if (p.supported) {
    if (p.exponent == 0x7FFF) {
      const bool infinite = (p.significand << 1) == 0;
      const std::string expected = !infinite ? "NAN" : p.negative ? "-INF" : "INF";
      if (text != expected)
        Fail(Describe("expected " + expected, text, calc5::ToLongDouble(p.value)), input);
      return;
    }
    if (text == "INF" || text == "-INF" || text == "NAN")
      Fail(Describe("a finite value without decimal form", text, calc5::ToLongDouble(p.value)),
           input);
    CheckShownValue(text, FieldValue(p), sep, input);
  }
  if (text == "INF" || text == "-INF" || text == "NAN")
    return;

  // The text reads back. The one refusal the grammar allows is a value that
  // rounded up past the largest extended value.
  const calc5::oracle::Reading back = calc5::fuzzing::CheckTextToNumber(text, separator);
  if (back.outcome == calc5::oracle::Outcome::NotNumber &&
      calc5::oracle::ParseResultNumber(text, sep).exponent10 != 4932)
    Fail(Describe("TextToNumber refuses the text", text, calc5::ToLongDouble(p.value)), input);
}

}  // namespace

void calc5::fuzzing::CheckNumberToTextInput(const std::uint8_t* data, std::size_t size) {
  Pattern pattern;
  std::size_t separatorByte;
  if (size >= 10) {
    pattern = FromExtendedBytes(data);
    separatorByte = 10;
  } else if (size >= 8) {
    double d;
    std::memcpy(&d, data, 8);
    // Widened doubles are always supported values; describe them by their fields.
    const calc5::Float80Bits bits = calc5::BitsOf(calc5::Float80(d));
    unsigned char raw[10];
    std::memcpy(raw, &bits.significand, 8);
    std::memcpy(raw + 8, &bits.signAndExponent, 2);
    pattern = FromExtendedBytes(raw);
    separatorByte = 8;
  } else {
    return;
  }
  if (size > separatorByte) {
    Check(pattern, calc5::fuzzing::kSeparators[data[separatorByte] % 3]);
  } else {
    for (std::string_view sep : calc5::fuzzing::kSeparators)
      Check(pattern, sep);
  }
}
