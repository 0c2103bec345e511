// The checks of one fuzz target: the whole Start command on the calculation core, driven
// through an in-memory window.
//
// Input: up to eight commands, each five lines: a control line, then the
// texts of Edit1 to Edit4. Control characters, each taken modulo a small
// number so that readable digits work: operation index (0..5, 6 and 7 for
// "no valid item"), form of the first number, form of the second number,
// check boxes (low four bits: CheckBox1..CheckBox4), decimal separator.
// The calculator lives through all commands of one input, as it does in the
// program.
//
// Every command must end in exactly one of three ways: its result lines
// closed by the separator line; exactly one refusal message with nothing
// appended; or exactly one arithmetic fault (EInvalidOp, EZeroDivide,
// EOverflow) after a proper prefix of its result lines. A command with an
// index outside 0..5 does nothing at all. The reader outcomes must be the
// ones the grammar predicts, every line must have its exact shape, and
// SignChar must read '+' afterwards.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calculator.h"
#include "fake_window.h"
#include "fp_errors.h"
#include "fuzz_checks.h"
#include "reader_prediction.h"

namespace {

using calc5::fuzzing::Fail;
using calc5::oracle::ReaderAnswer;
using calc5::testing::FakeWindow;
using calc5::testing::kNotANumberText;
using calc5::testing::kSeparator;
using calc5::testing::kZeroNumberText;
// The heads differ in the spaces around '='. The number is taken from the byte right after the
// head, so these spaces are part of what is checked.
const std::string kExponentialConversionHead = "Экспоненциальный вид : Z =";
const std::string kExponentialHead = "Экспоненциальный вид : Z=";
const std::string kAlgebraicConversionHead = "Алгебраический вид : Z = ";
const std::string kAlgebraicHead = "Алгебраический вид : Z=";

enum class LineKind { ExpConv, Exp, AlgConv, Alg, Sin, Cos, Tg, SquaredModulus, Separator };

// One parsed command. The operation may also be -1 or 6, which stand for no valid item. The edits
// are copies, while the separator is only a view of a text kept elsewhere.
struct Command {
  int operation = 0;
  int firstForm = 0;
  int secondForm = 0;
  std::array<bool, 4> checkBoxes{};
  std::string_view separator = ".";
  std::array<std::string, 4> edits;
};

// Returns at least one line, even for empty input, and a final newline adds an empty last line:
// "a\n" gives "a" and "". The lines are views into the input and must not outlive it.
std::vector<std::string_view> SplitLines(std::string_view input) {
  std::vector<std::string_view> lines;
  while (true) {
    const std::size_t end = input.find('\n');
    lines.push_back(input.substr(0, end));
    if (end == std::string_view::npos)
      break;
    input.remove_prefix(end + 1);
  }
  return lines;
}

// Missing data never rejects an input: a short control line is filled with '0', a long one is cut
// to five characters, and absent edit lines stay empty. Control "20131" means operation 2, forms 0
// and 1, CheckBox1 and CheckBox2 (the low bits of '3' are 0011) and the separator at index 1.
// Empty input is therefore one command, operation 0 with four empty fields.
std::vector<Command> ParseCommands(std::string_view input) {
  const std::vector<std::string_view> lines = SplitLines(input);
  std::vector<Command> commands;
  for (std::size_t i = 0; i < lines.size() && commands.size() < 8; i += 5) {
    std::string control(lines[i]);
    control.resize(5, '0');
    // Read as unsigned, because a negative char would give a negative remainder and a negative
    // index.
    const auto byte = [&](int k) { return static_cast<unsigned char>(control[k]); };
    Command c;
    c.operation = byte(0) % 8 == 7 ? -1 : byte(0) % 8;
    c.firstForm = byte(1) % 2;
    c.secondForm = byte(2) % 2;
    for (int box = 0; box < 4; ++box)
      c.checkBoxes[box] = (byte(3) >> box) & 1;
    c.separator = calc5::fuzzing::kSeparators[byte(4) % 3];
    for (int e = 0; e < 4; ++e)
      if (i + 1 + e < lines.size())
        c.edits[e] = std::string(lines[i + 1 + e]);
    commands.push_back(c);
  }
  return commands;
}

// The sequence a command must append if it runs to its end; RunCommand matches lines to it by
// position, so the order matters. Only operation 2 lets the form of the first number decide which
// representation leads. The extras go from CheckBox4 down to CheckBox1: operation 2 with firstForm
// 1 and only CheckBox1 set gives Exp, Alg, SquaredModulus, Separator.
std::vector<LineKind> ExpectedLines(const Command& c) {
  std::vector<LineKind> kinds;
  switch (c.operation) {
    case 0:
      kinds = {LineKind::ExpConv};
      break;
    case 1:
      kinds = {LineKind::AlgConv};
      break;
    case 2:
      kinds = c.firstForm == 0 ? std::vector{LineKind::Alg, LineKind::Exp}
                               : std::vector{LineKind::Exp, LineKind::Alg};
      break;
    default:
      kinds = {LineKind::Alg, LineKind::Exp};
      break;
  }
  if (c.checkBoxes[3])
    kinds.push_back(LineKind::Sin);
  if (c.checkBoxes[2])
    kinds.push_back(LineKind::Cos);
  if (c.checkBoxes[1])
    kinds.push_back(LineKind::Tg);
  if (c.checkBoxes[0])
    kinds.push_back(LineKind::SquaredModulus);
  kinds.push_back(LineKind::Separator);
  return kinds;
}

// Checks one memo line against the format of its kind. A mismatch ends in Bad, which does not
// return, so each later step may rely on the earlier ones having held.
class LineChecker {
 public:
  LineChecker(std::string_view separator, std::string_view input)
      : sep_(separator), input_(input) {}

  void Check(LineKind kind, const std::string& line) const {
    switch (kind) {
      case LineKind::ExpConv:
        return Exponential(kExponentialConversionHead, line);
      case LineKind::Exp:
        return Exponential(kExponentialHead, line);
      case LineKind::AlgConv:
        return Algebraic(kAlgebraicConversionHead, line);
      case LineKind::Alg:
        return Algebraic(kAlgebraicHead, line);
      case LineKind::Sin:
        return Extra("    sin(phi) = ", line, true);
      case LineKind::Cos:
        return Extra("    cos(phi) = ", line, true);
      case LineKind::Tg:
        return Extra("    tg(phi) = ", line, false);
      case LineKind::SquaredModulus: {
        Extra("    |Z|^2 = ", line, false);
        // The label is 12 characters long, so index 12 is the first character of the value. This
        // also rejects -INF; a change to the label has to move the index.
        if (line[12] == '-')
          Bad("a negative squared modulus", line);
        return;
      }
      case LineKind::Separator:
        if (line != kSeparator)
          Bad("expected the separator line", line);
        return;
    }
  }

 private:
  [[noreturn]] void Bad(const std::string& what, const std::string& line) const {
    Fail(what + ": \"" + calc5::fuzzing::Escaped(line) + "\"", input_);
  }
  void Number(std::string_view text, const std::string& line) const {
    if (!calc5::oracle::IsResultNumberShape(text, sep_))
      Bad("not a result number", line);
  }
  // For numeric texts only: callers rule out INF, -INF and NAN before they ask for a value.
  long double Value(std::string_view text) const {
    const calc5::oracle::ShownNumber shown = calc5::oracle::ParseResultNumber(text, sep_);
    return shown.mantissa * std::pow(10.0L, shown.exponent10);
  }
  static bool Special(std::string_view text) {
    return text == "INF" || text == "-INF" || text == "NAN";
  }

  // Cuts the line into head, modulus, middle, angle and tail. The size test makes sure that middle
  // and tail do not overlap; otherwise the unsigned length of the angle would wrap around. Lengths
  // are in bytes, and the degree sign in the tail takes two. The modulus may be a special value,
  // the angle may not.
  void Exponential(const std::string& head, const std::string& line) const {
    static const std::string kMiddle = " * exp [ ";
    static const std::string kTail = " \xC2\xB0 * i ]";
    if (line.rfind(head, 0) != 0)
      Bad("expected the head \"" + head + "\"", line);
    const std::string_view rest = std::string_view(line).substr(head.size());
    const std::size_t middle = rest.find(kMiddle);
    if (middle == std::string_view::npos || rest.size() < middle + kMiddle.size() + kTail.size() ||
        rest.substr(rest.size() - kTail.size()) != kTail)
      Bad("not an exponential result line", line);
    const std::string_view modulus = rest.substr(0, middle);
    const std::string_view angle =
        rest.substr(middle + kMiddle.size(), rest.size() - middle - kMiddle.size() - kTail.size());
    Number(modulus, line);
    Number(angle, line);
    if (Special(angle) || std::fabs(Value(angle)) > 360)
      Bad("an angle outside -360..360", line);
  }

  // The first space ends the real part, and the sign of the imaginary part stands between the two
  // numbers, so the second number must not carry its own. In "1.500000 - 2.000000 * i" the space
  // is at 8 and the imaginary part is the 8 characters from index 11.
  void Algebraic(const std::string& head, const std::string& line) const {
    static const std::string kTail = " * i";
    if (line.rfind(head, 0) != 0)
      Bad("expected the head \"" + head + "\"", line);
    const std::string_view rest = std::string_view(line).substr(head.size());
    const std::size_t space = rest.find(' ');
    if (space == std::string_view::npos || rest.size() < space + 3 + kTail.size() ||
        (rest.substr(space, 3) != " + " && rest.substr(space, 3) != " - ") ||
        rest.substr(rest.size() - kTail.size()) != kTail)
      Bad("not an algebraic result line", line);
    const std::string_view re = rest.substr(0, space);
    const std::string_view im = rest.substr(space + 3, rest.size() - space - 3 - kTail.size());
    Number(re, line);
    Number(im, line);
    if (im[0] == '-' || im == "NAN")
      Bad("an imaginary part shown negative or NaN", line);
  }

  // A bounded value may be NAN but not infinite, and otherwise must lie in -1..1. The limit is
  // tested on the shown digits, after rounding.
  void Extra(const std::string& label, const std::string& line, bool bounded) const {
    if (line.rfind(label, 0) != 0)
      Bad("expected the label \"" + label + "\"", line);
    const std::string_view value = std::string_view(line).substr(label.size());
    Number(value, line);
    if (bounded && value != "NAN" && (Special(value) || std::fabs(Value(value)) > 1))
      Bad("a sine or cosine beyond 1", line);
  }

  std::string_view sep_;
  std::string_view input_;
};

// Reports that may accompany a command without making it fail. RunCommand narrows this further:
// those of pow are accepted for operation 2 only.
const std::string* const kAllowedMathErrors[] = {&calc5::testing::kPowDomainText,
                                                 &calc5::testing::kPowOverflowText,
                                                 &calc5::testing::kSqrtDomainText};

// The text after `prefix` in `event`, or false when it does not start so.
bool TakeText(const std::string& event, const std::string& prefix, std::string& text) {
  if (event.rfind(prefix, 0) != 0)
    return false;
  text = event.substr(prefix.size());
  return true;
}

// Runs one command and judges it by its events and its fault. The window is filled and its old
// events are cleared before the click, so what is recorded belongs to this command alone, while
// the calculator keeps its state from the commands before.
void RunCommand(calc5::Calculator& calculator, FakeWindow& window, const Command& c,
                std::string_view input) {
  calculator.SetDecimalSeparator(calc5::DecimalSeparator(c.separator));
  window.edits = c.edits;
  window.items = {c.operation, c.firstForm, c.secondForm};
  window.checks = c.checkBoxes;
  window.events.clear();

  enum class Fault { None, InvalidOp, ZeroDivide, Overflow } fault = Fault::None;
  // Handlers are tried in order, so the three arithmetic faults must stay ahead of the general
  // ones, which turn anything else into a failure.
  try {
    calculator.Button1Click();
  } catch (const calc5::EInvalidOp&) {
    fault = Fault::InvalidOp;
  } catch (const calc5::EZeroDivide&) {
    fault = Fault::ZeroDivide;
  } catch (const calc5::EOverflow&) {
    fault = Fault::Overflow;
  } catch (const std::exception& e) {
    Fail(std::string("an exception that is not an arithmetic fault: ") + e.what(), input);
  } catch (...) {
    Fail("an exception of unknown type", input);
  }

  if (calculator.Regs().SignChar != '+')
    Fail("SignChar is not '+' after the command", input);

  std::vector<std::string> lines, messages;
  // Sorts the events by prefix. An event with none of the three is passed over here but still
  // counts in window.events, which the checks for refusals and invalid indexes look at.
  for (const std::string& event : window.events) {
    std::string text;
    if (TakeText(event, FakeWindow::kMemo, text)) {
      lines.push_back(text);
    } else if (TakeText(event, FakeWindow::kMessage, text)) {
      messages.push_back(text);
    } else if (TakeText(event, FakeWindow::kMathError, text)) {
      bool known = false;
      for (const std::string* allowed : kAllowedMathErrors)
        known = known || text == *allowed;
      if (!known || (text.rfind("pow", 0) == 0 && c.operation != 2))
        Fail("an unexpected math error report: " + text, input);
    }
  }
  // Must return before the prediction: PredictReaders and ExpectedLines would treat -1 and 6 like
  // operations 3 to 5.
  if (c.operation < 0 || c.operation > 5) {
    if (!window.events.empty())
      Fail("an operation index outside 0..5 did something", input);
    return;
  }

  const ReaderAnswer expect = calc5::oracle::PredictReaders(c.operation, c.edits, c.separator);
  const std::vector<LineKind> expected = ExpectedLines(c);
  const LineChecker checker(c.separator, input);
  if (messages.size() > 1)
    Fail("more than one message in one command", input);

  if (fault != Fault::None) {
    if (!messages.empty())
      Fail("a message and an arithmetic fault in one command", input);
    // The expected list ends with the separator, so a fault must leave at least one line out:
    // operation 3 without check boxes expects three lines and may show two at most.
    if (lines.size() >= expected.size())
      Fail("an arithmetic fault after the separator line", input);
    // Accepted is allowed here, since the arithmetic may fault on operands that were read
    // correctly, and so is Unsure.
    if (expect == ReaderAnswer::RefuseText || expect == ReaderAnswer::RefuseZero)
      Fail("an arithmetic fault where a reader must refuse", input);
    if (expect == ReaderAnswer::Overflow &&
        (fault != Fault::Overflow || !lines.empty() || window.events.size() != 0))
      Fail("a value beyond the double range must end the command at once with the overflow fault",
           input);
  } else if (!messages.empty()) {
    if (window.events.size() != 1)
      Fail("a refusal that appended or reported something", input);
    const std::string& m = messages[0];
    if (m != kNotANumberText && m != kZeroNumberText)
      Fail("an unknown message: " + m, input);
    // Unsure admits either message. For the other answers the message must be the one that belongs
    // to the predicted refusal, so Accepted and Overflow fail here.
    if (expect != ReaderAnswer::Unsure &&
        !(expect == ReaderAnswer::RefuseText && m == kNotANumberText) &&
        !(expect == ReaderAnswer::RefuseZero && m == kZeroNumberText))
      Fail("the refusal \"" + m + "\" where the grammar says otherwise", input);
  } else {
    if (lines.size() != expected.size())
      Fail("a completed command with the wrong lines", input);
    if (expect != ReaderAnswer::Accepted && expect != ReaderAnswer::Unsure)
      Fail("a completed command whose input a reader must refuse or fault on", input);
  }
  // Comes last because the checks above keep the index within `expected`: a fault leaves fewer
  // lines, a refusal none, and a completed command exactly as many. Lines shown before a fault are
  // checked as well.
  for (std::size_t i = 0; i < lines.size(); ++i)
    checker.Check(expected[i], lines[i]);
}

}  // namespace

// One window and one calculator serve the whole input, so a command can be affected by what an
// earlier one left behind. The calculator is built on the window, which is declared first and so
// outlives it. The complete input goes along to every check for the failure report.
void calc5::fuzzing::CheckStartCommandInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  FakeWindow window;
  calc5::Calculator calculator(window);
  for (const Command& c : ParseCommands(input))
    RunCommand(calculator, window, c, input);
}
