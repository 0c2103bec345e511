/*
 * Judges TextToNumber against the oracle's independent reading of the same text and aborts at the
 * first disagreement. CheckTextToNumber first checks what must hold for any text, then what the
 * oracle's outcome demands; Describe and Fail turn a mismatch into a report that shows the input
 * with its bytes escaped. InputCheckNamed gives callers a target's check by its name.
 */
#include "fuzz_checks.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fp_errors.h"

namespace calc5::fuzzing {

// The backslash is escaped as well, as \x5c, so that a \x in the report always stands for a byte.
// The unsigned char keeps c >> 4 within the table: 0xD9 gives d and 9.
std::string Escaped(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      static const char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

void Fail(const std::string& what, std::string_view input) {
  std::fprintf(stderr, "\nRELIABILITY CHECK FAILED: %s\n  input: \"%s\"\n", what.c_str(),
               Escaped(input).c_str());
  std::abort();
}

namespace {

const char* OutcomeName(oracle::Outcome outcome) {
  switch (outcome) {
    case oracle::Outcome::NotNumber:
      return "not a number text";
    case oracle::Outcome::Zero:
      return "zero";
    case oracle::Outcome::Finite:
      return "finite";
    case oracle::Outcome::Overflow:
      return "overflow";
    case oracle::Outcome::Unsure:
      return "unsure";
  }
  return "?";
}

std::string Describe(const char* got, const oracle::Reading& expected, const DecimalSeparator& sep,
                     double value = 0) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer,
                "TextToNumber with separator \"%s\": got %s (value %.17g), the grammar says %s "
                "(value %.20Lg)",
                Escaped(sep.Text()).c_str(), got, value, OutcomeName(expected.outcome),
                expected.value);
  return buffer;
}

}  // namespace

oracle::Reading CheckTextToNumber(std::string_view text, const DecimalSeparator& separator) {
  const oracle::Reading expected = oracle::ReadNumberText(text, separator.Text());
  // A sentinel with a payload no text produces, to see whether a refusal wrote it.
  double sentinel;
  const unsigned long long sentinelBits = 0x7FF4DEADBEEF1234ULL;
  // The bit pattern is a NaN, which is unequal even to itself, so the test for an untouched target
  // compares bytes instead of using ==.
  std::memcpy(&sentinel, &sentinelBits, sizeof sentinel);
  double target = sentinel;
  bool accepted = false;
  bool overflowed = false;
  try {
    accepted = TextToNumber(text, target, separator);
  } catch (const EOverflow&) {
    overflowed = true;
  }
  const bool untouched = std::memcmp(&target, &sentinel, sizeof target) == 0;
  // An overflow fault leaves accepted false, so this covers it as well as an ordinary refusal.
  if (!accepted && !untouched)
    Fail(Describe("a refusal that wrote the target", expected, separator, target), text);
  if (accepted && !std::isfinite(target))
    Fail(Describe("a non-finite value", expected, separator, target), text);

  switch (expected.outcome) {
    case oracle::Outcome::NotNumber:
      if (accepted || overflowed)
        Fail(Describe(accepted ? "accepted" : "overflow", expected, separator, target), text);
      break;
    case oracle::Outcome::Overflow:
      if (!overflowed)
        Fail(Describe(accepted ? "accepted" : "refused", expected, separator, target), text);
      break;
    case oracle::Outcome::Zero:
      // -0.0 equals 0, so the sign needs signbit: "-0" must give a negative zero.
      if (!accepted || target != 0 || std::signbit(target) != expected.negative)
        Fail(Describe(accepted     ? "accepted"
                      : overflowed ? "overflow"
                                   : "refused",
                      expected, separator, target),
             text);
      break;
    case oracle::Outcome::Finite: {
      if (!accepted)
        Fail(Describe(overflowed ? "overflow" : "refused", expected, separator, target), text);
      const long double error = std::fabs(static_cast<long double>(target) - expected.value);
      // The absolute term, about two steps of the smallest subnormal, matters near 5e-324, where
      // the relative part is far less than one step.
      const long double allowed = 1e-12L * std::fabs(expected.value) + 1e-323L;
      if (target == 0 || std::signbit(target) != expected.negative || error > allowed)
        Fail(Describe("accepted", expected, separator, target), text);
      break;
    }
    // The oracle commits to no answer here, so only the two general checks above apply.
    case oracle::Outcome::Unsure:
      break;
  }
  return expected;
}

// Names must match exactly; any other gives nullptr, which the caller has to test before calling.
InputCheck InputCheckNamed(std::string_view target) {
  if (target == "text_to_number")
    return CheckTextToNumberInput;
  if (target == "number_to_text")
    return CheckNumberToTextInput;
  if (target == "start_command")
    return CheckStartCommandInput;
  return nullptr;
}

}  // namespace calc5::fuzzing
