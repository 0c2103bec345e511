// Number text: the only conversions between numbers and text in the program.
//
// Both take the one program-wide decimal separator; neither reads the C locale.
#pragma once

#include <string>
#include <string_view>

#include "float80.h"

namespace calc5 {

// The user's decimal separator: exactly one character (UTF-8 encoded), "."
// when the locale's text is anything else.
class DecimalSeparator {
 public:
  DecimalSeparator() = default;
  // Takes the locale's separator text; anything that is not exactly one
  // character gives ".".
  explicit DecimalSeparator(std::string_view localeText);
  const std::string& Text() const { return text_; }
  // The text padded with zero bytes to four, for writing it with one copy of
  // a fixed size; Text().size() of them count.
  const char* Padded() const { return padded_; }

 private:
  std::string text_ = ".";
  char padded_[4] = {'.', 0, 0, 0};
};

// Result text of a value: fixed notation with six decimals and at most eight
// significant digits, scientific form ("1.2345679E8") once the rounded value
// has more than eight integer digits, "INF", "-INF", "NAN".
//   5 -> "5.000000"   123.456789 -> "123.456790"   99999999.5 -> "1E8"
//   -0.0000004 -> "0.000000"   1e400L -> "1E400"
std::string NumberToText(Float80 value, const DecimalSeparator& separator);
// The same text, appended to `out`.
void AppendNumberText(std::string& out, Float80 value, const DecimalSeparator& separator);
// The text of the value widened to extended, without the widening.
void AppendNumberText(std::string& out, double value, const DecimalSeparator& separator);

// Field text to a double. True: `target` holds the value. False: not a number
// text, `target` unchanged. A value beyond the double range (within the
// extended range) throws EOverflow and leaves `target` unchanged.
//   " +2.5 " -> 2.5   "-.5" -> -0.5   "." -> 0   "1e" -> 1   "2,5" -> false
bool TextToNumber(std::string_view text, double& target, const DecimalSeparator& separator);

}  // namespace calc5
