// A second, deliberately simple reading of number text, used by the fuzz
// targets and the reliability tests to judge what the core's number text does.
//
// It shares no code with core/number_text/number_text_reader.cpp: it recognises the grammar by a
// plain scan and judges the range outcome from the decimal magnitude of the
// digits, not by computing the value the way the core does. Where the two ways
// could honestly disagree (a value within a hair of a range limit) it answers
// `Unsure` and the caller checks nothing but survival.
#pragma once

#include <string>
#include <string_view>

namespace calc5::oracle {

enum class Outcome {
  NotNumber,  // refused: not a number text, or a value beyond the extended range
  Zero,       // accepted, stored as a zero (digits all zero, or below the smallest double)
  Finite,     // accepted, stored as a nonzero finite double
  Overflow,   // a number text beyond the double range: the store faults
  Unsure,     // within a hair of a range limit
};

struct Reading {
  Outcome outcome = Outcome::NotNumber;
  bool negative = false;  // the text's sign was "-"
  long double value = 0;  // for Finite: the value, to about 18 digits
};

// Reads a field's text as number text with the given decimal separator (one
// character, UTF-8 encoded).
Reading ReadNumberText(std::string_view text, std::string_view separator);

// True when `text` has the shape of a result number: "INF", "-INF", "NAN",
// fixed "-?D{1,8}<sep>DDDDDD" without leading zeros, or scientific
// "-?D[<sep>D*]E<exp>" with at most 8 digits before the E, an exponent of 8 or
// more and no trailing zero; at most 16 characters; never "-" before a zero.
bool IsResultNumberShape(std::string_view text, std::string_view separator);

// The value of a text that IsResultNumberShape accepted and that is not
// INF/-INF/NAN, as mantissa * 10^exponent10 with 1 <= |mantissa| < 10 (or
// mantissa 0), and the half unit of its last shown digit, relative to the
// same power of ten.
struct ShownNumber {
  long double mantissa = 0;
  int exponent10 = 0;
  long double halfUnit = 0;
};
ShownNumber ParseResultNumber(std::string_view text, std::string_view separator);

}  // namespace calc5::oracle
