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

 private:
  std::string text_ = ".";
};

// Result text of a value: fixed notation with six decimals and at most eight
// significant digits, scientific form ("1.2345679E8") once the rounded value
// has more than eight integer digits, "INF", "-INF", "NAN" (whatever its
// sign). At most 16 characters; never a plus sign, a blank or a thousands
// separator.
//
// The value is rounded twice: first to 18 significant digits, to nearest with
// ties to even (the decimal form 0.d1...d18 * 10^E, 10^(E-1) <= |value| <
// 10^E), then those digits half away from zero to K = min(E + 6, 8) of them:
// the sixth decimal, or eight digits. A value that rounds to zero shows no
// minus sign. From E = 9 on the text is d1, the separator and the further
// digits without trailing zeros, "E" and E - 1.
//   5            -> "5.000000"          123.456789  -> "123.456790"
//   -2.0 / 3     -> "-0.666667"         12345678.5  -> "12345679.000000"
//   99999999.5   -> "1E8"               123456789   -> "1.2345679E8"
//   1e20         -> "1E20"              0.0078125   -> "0.007813"
//   -0.0000004   -> "0.000000"          -0.0000007  -> "-0.000001"
//   1e400L       -> "1E400"             the largest double -> "1.7976931E308"
// Where the first rounding reaches a tie for the second, the double rounding
// shows: 0.0000025L lies just below 2.5e-6, its 18 digits are
// 250000000000000000 and the text is "0.000003", not "0.000002".
std::string NumberToText(Float80 value, const DecimalSeparator& separator);
// The same text, appended to `out`: the form the result lines use (the one
// above serves the tests, benchmarks and fuzzers).
void AppendNumberText(std::string& out, Float80 value, const DecimalSeparator& separator);
// The text of the value widened to extended, without the widening.
void AppendNumberText(std::string& out, double value, const DecimalSeparator& separator);

// Field text to a double. True: `target` holds the value. False: not a number
// text, `target` unchanged. A value beyond the double range (within the
// extended range) throws EOverflow and leaves `target` unchanged.
//
// The syntax: blanks (spaces only), an optional sign, digits, an optional
// separator and digits (at least one digit or the separator in all), an
// optional exponent ("E" or "e", a sign, digits: taken while the running value
// is below 500), blanks. "INF" and "NAN" are not number texts.
//   " +2.5 " -> 2.5    "-.5" -> -0.5    "." -> 0    "-0" -> -0.0
//   "1e"     -> 1      "1E+3" -> 1000   "1e0000000005" -> 100000
//   "2,5"    -> false  "1e5000" -> false (a digit after 500)
//   "1e4999" -> false (beyond the extended range)   "1e400" -> EOverflow
//
// The value is computed as the x87 computes it, each step rounded to extended
// precision: acc := acc * 10 + digit over all digits, then times (or divided
// by) 10^(n mod 32), 10^(32 ((n div 32) mod 16)) and 10^(512 (n div 512)) for
// the scale n, then rounded to double. So the result can be one unit in the
// last place off the correctly rounded double:
//   "1.527190396525405780" -> 0x1.86f5f327d7862p+0 (nearest: ...7861p+0)
//   "594624098391845713.9e29" -> 0x1.4d4c5fa42de5ap+155 (nearest: ...de5bp+155)
bool TextToNumber(std::string_view text, double& target, const DecimalSeparator& separator);

}  // namespace calc5
