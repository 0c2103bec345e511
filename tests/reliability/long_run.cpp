// calc5-longrun: drives calc5-script through long random sessions and checks
// that every command ends in exactly one of its three ways, that nothing
// crashes, and (optionally) that memory does not grow from round to round.
//
//   calc5-longrun generate [--seed S] [--commands N] [--rounds R] [--locales A,B]  > SCRIPT
//   calc5-longrun check [--outcomes-only] SCRIPT TRANSCRIPT
//   calc5-longrun run --driver CALC5_SCRIPT [--seed S] [--commands N] [--rounds R]
//                     [--locales A,B] [--memory-check] [--work-dir DIR]
//
// A session is R rounds of N commands with a Clear between rounds. Each
// command sets every control (operation, both forms, the four check boxes,
// the four fields) and clicks Start; now and then the output box is cleared,
// and with --locales the regional settings change. About half the commands
// are drawn from a table of inputs with a known outcome (every refusal,
// every arithmetic fault, every math error report); the rest are random field
// texts, valid and invalid, whose reader outcome the number text oracle
// predicts. The expected outcome of each command stands in the script as a
// comment line just before its click ("#expect ..."), so a script and its
// transcript can be checked later, as after a run under valgrind.
//
// The transcript check: a command's events end at its first separator line
// (its result), message (a refusal: no line and no math error report before
// it) or report (an arithmetic fault: only lines of an unfinished result
// before it); math error reports may come before a result or a fault. The
// closing dump must show exactly the lines appended since the last Clear.
// --outcomes-only skips the expectations and checks only that, for a driver
// whose arithmetic is not the real one (valgrind computes long doubles in
// double precision, so its results and faults differ).
//
// Each round ends with a dump, which marks in the transcript where the round
// ended. The driver runs under calc5-child-runner (tests/support/child_process.h),
// which samples its resident memory while it runs, with the
// transcript's length at that moment, so each sample belongs to a round.
// --memory-check requires every later round's peak to stay within 10% of the
// first round's, both as sampled (VmRSS) and as the kernel's high-water mark
// (the session's peak against VmHWM at the end of round one).
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "reader_prediction.h"
#include "shown_texts.h"

namespace {

using calc5::oracle::ReaderAnswer;

using calc5::testing::kInvalidOpText;
using calc5::testing::kNotANumberText;
using calc5::testing::kOverflowText;
using calc5::testing::kPowDomainText;
using calc5::testing::kPowOverflowText;
using calc5::testing::kSeparator;
using calc5::testing::kSqrtDomainText;
using calc5::testing::kZeroDivideText;
using calc5::testing::kZeroNumberText;

// ---------------------------------------------------------------------------
// Expectations, as written into and read back from the script.

struct Expectation {
  enum class Kind { Lines, Message, Report, NotMessage, Any } kind = Kind::Any;
  int lines = -1;       // lines appended before the end, when known
  int mathErrors = -1;  // math error reports, when known
  std::string text;     // the message or report text
};

const char* KindName(Expectation::Kind kind) {
  switch (kind) {
    case Expectation::Kind::Lines:
      return "lines";
    case Expectation::Kind::Message:
      return "message";
    case Expectation::Kind::Report:
      return "report";
    case Expectation::Kind::NotMessage:
      return "not-message";
    case Expectation::Kind::Any:
      return "any";
  }
  return "?";
}

std::string FormatExpectation(const Expectation& e) {
  std::string s = std::string("#expect ") + KindName(e.kind);
  if (e.lines >= 0)
    s += " lines=" + std::to_string(e.lines);
  if (e.mathErrors >= 0)
    s += " matherrors=" + std::to_string(e.mathErrors);
  if (!e.text.empty())
    s += " | " + e.text;
  return s;
}

bool ParseExpectation(const std::string& line, Expectation& e) {
  if (line.rfind("#expect ", 0) != 0)
    return false;
  std::string head = line.substr(8);
  if (const std::size_t bar = head.find(" | "); bar != std::string::npos) {
    e.text = head.substr(bar + 3);
    head.resize(bar);
  }
  std::istringstream words(head);
  std::string word;
  words >> word;
  const std::map<std::string, Expectation::Kind> kinds = {
      {"lines", Expectation::Kind::Lines},
      {"message", Expectation::Kind::Message},
      {"report", Expectation::Kind::Report},
      {"not-message", Expectation::Kind::NotMessage},
      {"any", Expectation::Kind::Any}};
  const auto kind = kinds.find(word);
  if (kind == kinds.end())
    return false;
  e.kind = kind->second;
  while (words >> word) {
    if (word.rfind("lines=", 0) == 0)
      e.lines = std::stoi(word.substr(6));
    if (word.rfind("matherrors=", 0) == 0)
      e.mathErrors = std::stoi(word.substr(11));
  }
  return true;
}

// ---------------------------------------------------------------------------
// Generation.

struct Command {
  int operation = 0;
  int firstForm = 0;
  int secondForm = 0;
  std::array<bool, 4> checkBoxes{};  // CheckBox1..CheckBox4
  std::array<std::string, 4> edits;
  Expectation expect;
};

int ExtrasCount(const Command& c) {
  int n = 0;
  for (bool b : c.checkBoxes)
    n += b;
  return n;
}

// Lines of a completed command.
int ResultLines(const Command& c) {
  return (c.operation <= 1 ? 1 : 2) + ExtrasCount(c) + 1;
}

class Generator {
 public:
  Generator(std::uint64_t seed, std::vector<std::string> locales)
      : rng_(seed), locales_(std::move(locales)) {}

  // One round of `commands` commands, as script text.
  std::string Round(int commands) {
    std::ostringstream out;
    for (int i = 0; i < commands; ++i) {
      if (Chance(1, 40))
        out << "click Button2\n";
      if (!locales_.empty() && Chance(1, 400)) {
        const std::string& name = locales_[Uniform(0, static_cast<int>(locales_.size()) - 1)];
        separator_ = SeparatorOf(name);
        out << "locale " << name << "\n";
      }
      Write(out, Chance(1, 2) ? Known() : Random());
    }
    return out.str();
  }

 private:
  static std::string SeparatorOf(const std::string& locale) {
    for (const char* comma : {"ru_", "de_", "fr_", "uk_", "be_"})
      if (locale.rfind(comma, 0) == 0)
        return ",";
    return ".";
  }

  bool Chance(int num, int den) { return Uniform(1, den) <= num; }
  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  template <typename T>
  const T& Pick(const std::vector<T>& v) {
    return v[Uniform(0, static_cast<int>(v.size()) - 1)];
  }

  void Write(std::ostream& out, const Command& c) {
    out << "choose RadioGroup1 " << c.operation << "\n";
    out << "choose RadioGroup2 " << c.firstForm << "\n";
    out << "choose RadioGroup3 " << c.secondForm << "\n";
    for (int box = 0; box < 4; ++box)
      out << (c.checkBoxes[box] ? "check" : "uncheck") << " CheckBox" << box + 1 << "\n";
    for (int e = 0; e < 4; ++e)
      out << "type Edit" << e + 1 << " " << c.edits[e] << "\n";
    out << FormatExpectation(c.expect) << "\n";
    out << "click Button1\n";
  }

  void RandomControls(Command& c) {
    c.operation = Uniform(0, 5);
    c.firstForm = Uniform(0, 1);
    c.secondForm = Uniform(0, 1);
    for (bool& b : c.checkBoxes)
      b = Chance(1, 3);
  }

  std::string Digits(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
      s += static_cast<char>('0' + Uniform(0, 9));
    return s;
  }

  std::string ValidText() {
    switch (Uniform(0, 6)) {
      case 0:
        return std::to_string(Uniform(-1000, 1000));
      case 1:
        return Pick<std::string>({"0", "-0", "+0", "0" + separator_, separator_, "0e5", "-0e-7"});
      case 2:
        return (Chance(1, 3) ? "-" : "") + Digits(Uniform(1, 4)) + separator_ +
               Digits(Uniform(0, 6));
      case 3:
        return (Chance(1, 3) ? "-" : "") + Digits(Uniform(1, 3)) + (Chance(1, 2) ? "e" : "E") +
               (Chance(1, 2)   ? "-"
                : Chance(1, 2) ? "+"
                               : "") +
               std::to_string(Uniform(0, 330));
      case 4:
        return Pick<std::string>({"1e308",
                                  "-1e308",
                                  "1e-308",
                                  "1e-320",
                                  "4e-324",
                                  "1e-400",
                                  "1e154",
                                  "1e155",
                                  "1e16",
                                  "9007199254740993",
                                  "1e300",
                                  "-1e-300",
                                  "17976931348623157e292",
                                  "1e18",
                                  "360",
                                  "-360",
                                  "720",
                                  "90",
                                  "270",
                                  "180",
                                  "-90",
                                  "4095",
                                  "4096",
                                  "-4095"});
      case 5:
        return " " + std::to_string(Uniform(-99, 99)) + "  ";
      default:
        return std::to_string(Uniform(-9, 9));
    }
  }

  std::string InvalidText() {
    switch (Uniform(0, 2)) {
      case 0:
        return Pick<std::string>({"",
                                  "   ",
                                  "abc",
                                  "-",
                                  "+",
                                  "e5",
                                  "1.2.3",
                                  "1,2,3",
                                  "1 000",
                                  "0x10",
                                  "INF",
                                  "NAN",
                                  "-INF",
                                  "5 e3",
                                  "\t1",
                                  "1\t",
                                  "1e5000",
                                  "1e4999",
                                  "1\xD0\xB5"
                                  "3",
                                  "--1",
                                  "+-1",
                                  "1e+-3",
                                  "1e3.5",
                                  "1ee3",
                                  "١"});
      case 1: {
        // A valid text with one character inserted or replaced.
        std::string s = ValidText();
        const std::string noise = " .,eE+-x\t";
        const char c = noise[Uniform(0, static_cast<int>(noise.size()) - 1)];
        const int at = Uniform(0, static_cast<int>(s.size()));
        if (Chance(1, 2) || s.empty())
          s.insert(s.begin() + at, c);
        else
          s[std::min<std::size_t>(at, s.size() - 1)] = c;
        return s;
      }
      default:
        return "1" + std::string(Uniform(1, 3), 'e') + "\xD0\x96";
    }
  }

  std::string FieldText() { return Chance(1, 6) ? InvalidText() : ValidText(); }

  // Random field texts; the readers' outcome comes from the oracle.
  Command Random() {
    Command c;
    RandomControls(c);
    for (std::string& e : c.edits)
      e = FieldText();
    switch (calc5::oracle::PredictReaders(c.operation, c.edits, separator_)) {
      case ReaderAnswer::RefuseText:
        c.expect = {Expectation::Kind::Message, 0, 0, kNotANumberText};
        break;
      case ReaderAnswer::RefuseZero:
        c.expect = {Expectation::Kind::Message, 0, 0, kZeroNumberText};
        break;
      case ReaderAnswer::Overflow:
        c.expect = {Expectation::Kind::Report, 0, 0, kOverflowText};
        break;
      case ReaderAnswer::Accepted:
        c.expect = {Expectation::Kind::NotMessage, -1, -1, ""};
        break;
      case ReaderAnswer::Unsure:
        c.expect = {Expectation::Kind::Any, -1, -1, ""};
        break;
    }
    return c;
  }

  // Inputs with a known outcome. Their texts hold no decimal separator, so
  // they mean the same under every locale.
  Command Known() {
    struct Case {
      int operation, firstForm, secondForm;
      std::array<const char*, 4> edits;
      Expectation::Kind kind;
      int lines;  // -1: a completed result (computed from the check boxes)
      int mathErrors;
      const std::string* text;
    };
    using K = Expectation::Kind;
    static const std::vector<Case> kCases = {
        // Completed results.
        {0, 0, 0, {"3", "4", "5", "6"}, K::Lines, -1, 0, nullptr},
        {1, 0, 0, {"2", "-30", "", ""}, K::Lines, -1, 0, nullptr},
        {1, 0, 0, {"2", "1e300", "", ""}, K::Lines, -1, 0, nullptr},
        {2, 0, 0, {"3", "4", "5", ""}, K::Lines, -1, 0, nullptr},
        {2, 1, 0, {"3", "4", "5", ""}, K::Lines, -1, 0, nullptr},
        {2, 0, 0, {"0", "1", "4", ""}, K::Lines, -1, 0, nullptr},
        {2, 1, 0, {"1", "1e300", "2", ""}, K::Lines, -1, 0, nullptr},
        {2, 1, 0, {"-2", "30", "2", ""}, K::Lines, -1, 0, nullptr},
        {3, 0, 0, {"3", "4", "5", "6"}, K::Lines, -1, 0, nullptr},
        {4, 1, 1, {"2", "30", "3", "-60"}, K::Lines, -1, 0, nullptr},
        {5, 0, 0, {"3", "4", "-3", "6"}, K::Lines, -1, 0, nullptr},
        {5, 0, 1, {"1", "-0", "0", "30"}, K::Lines, -1, 0, nullptr},
        {3, 0, 1, {"3", "4", "0", "30"}, K::Lines, -1, 0, nullptr},
        // pow(0, -1): the math error report, then the result with infinities.
        {2, 1, 0, {"0", "30", "-1", ""}, K::Lines, -1, 1, &kPowDomainText},
        // Refusals.
        {0, 0, 0, {"abc", "4", "", ""}, K::Message, 0, 0, &kNotANumberText},
        {0, 0, 0, {"3", "", "", ""}, K::Message, 0, 0, &kNotANumberText},
        {2, 0, 0, {"3", "4", "x", ""}, K::Message, 0, 0, &kNotANumberText},
        {4, 0, 0, {"3", "4", "5", "1e5000"}, K::Message, 0, 0, &kNotANumberText},
        {1, 0, 0, {"0", "-0", "", ""}, K::Message, 0, 0, &kZeroNumberText},
        {0, 0, 0, {"1e-400", "0", "", ""}, K::Message, 0, 0, &kZeroNumberText},
        {4, 0, 0, {"0", "0", "x", "y"}, K::Message, 0, 0, &kZeroNumberText},
        {3, 0, 0, {"3", "4", "0", "0"}, K::Message, 0, 0, &kZeroNumberText},
        // Arithmetic faults.
        {0, 0, 0, {"1e400", "4", "", ""}, K::Report, 0, 0, &kOverflowText},
        {5, 0, 0, {"3", "4", "5", "-2e308"}, K::Report, 0, 0, &kOverflowText},
        {0, 0, 0, {"1e200", "1", "", ""}, K::Report, 0, 0, &kOverflowText},
        {3, 0, 0, {"1e200", "0", "1e200", "0"}, K::Report, 0, 0, &kOverflowText},
        {2, 1, 0, {"12e-1", "0", "4095", ""}, K::Report, 0, 0, &kOverflowText},
        {4, 0, 1, {"1", "1", "0", "30"}, K::Report, 0, 0, &kInvalidOpText},
        // pow of a negative modulus to a fractional power: NaN, then the sign test faults.
        {2, 1, 0, {"-4", "30", "5e-1", ""}, K::Report, 1, 1, &kInvalidOpText},
        // pow overflows to infinity twice; infinity times a zero sine faults.
        {2, 0, 0, {"10", "0", "400", ""}, K::Report, 0, 2, &kInvalidOpText},
        // A huge power: sine and cosine of a huge angle are NaN.
        {2, 0, 0, {"3", "4", "1e17", ""}, K::Report, 0, 2, &kInvalidOpText},
    };
    const Case& k = Pick(kCases);
    Command c;
    RandomControls(c);
    c.operation = k.operation;
    c.firstForm = k.firstForm;
    c.secondForm = k.secondForm;
    for (int e = 0; e < 4; ++e)
      c.edits[e] = k.edits[e];
    c.expect.kind = k.kind;
    c.expect.lines = k.kind == K::Lines ? ResultLines(c) : k.lines;
    c.expect.mathErrors = k.mathErrors;
    if (k.text && k.kind != K::Lines)
      c.expect.text = *k.text;
    return c;
  }

  std::mt19937_64 rng_;
  std::vector<std::string> locales_;
  std::string separator_ = ".";
};

// ---------------------------------------------------------------------------
// Checking a transcript against its script.

struct Tally {
  long commands = 0, clears = 0, results = 0;
  std::map<std::string, long> messages, reports, mathErrors;
};

std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw std::runtime_error("cannot read " + path);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line))
    lines.push_back(line);
  return lines;
}

class TranscriptChecker {
 public:
  TranscriptChecker(std::vector<std::string> transcript, bool outcomesOnly)
      : events_(std::move(transcript)), outcomesOnly_(outcomesOnly) {}

  // Returns an empty string when the transcript fits the script, else the
  // first disagreement.
  std::string Check(const std::vector<std::string>& script, Tally& tally) {
    Expectation pending;
    bool havePending = false;
    for (std::size_t n = 0; n < script.size(); ++n) {
      const std::string& action = script[n];
      where_ = "script line " + std::to_string(n + 1);
      if (ParseExpectation(action, pending)) {
        havePending = true;
      } else if (action == "click Button2") {
        memo_.clear();
        ++tally.clears;
      } else if (action == "click Button1") {
        ++tally.commands;
        if (!Command(havePending && !outcomesOnly_ ? pending : Expectation{}, tally))
          return error_;
        havePending = false;
        pending = Expectation{};
      } else if (action == "dump") {
        if (!Dump())
          return error_;
      }
    }
    if (next_ != events_.size())
      return "output after the last command: \"" + events_[next_] + "\"";
    return "";
  }

 private:
  bool Fail(const std::string& what) {
    error_ = where_ + " (transcript line " + std::to_string(next_) + "): " + what;
    return false;
  }

  static bool Event(const std::string& line, const char* kind, std::string& text) {
    const std::string prefix = std::string(kind) + ": ";
    if (line.rfind(prefix, 0) != 0)
      return false;
    text = line.substr(prefix.size());
    if (std::string(kind) != "memo") {
      const std::size_t bar = text.find(" | ");
      if (bar == std::string::npos)
        return false;
      text = text.substr(bar + 3);
    }
    return true;
  }

  bool Command(const Expectation& expect, Tally& tally) {
    int lines = 0;
    std::vector<std::string> mathErrors;
    enum class End { Lines, Message, Report } end;
    std::string text;
    while (true) {
      if (next_ >= events_.size())
        return Fail("the transcript ends inside a command");
      const std::string& line = events_[next_++];
      std::string t;
      if (Event(line, "memo", t)) {
        memo_.push_back(t);
        ++lines;
        if (t == kSeparator) {
          end = End::Lines;
          break;
        }
      } else if (Event(line, "message", t)) {
        end = End::Message;
        text = t;
        break;
      } else if (Event(line, "report", t)) {
        end = End::Report;
        text = t;
        break;
      } else if (Event(line, "matherror", t)) {
        if (t != kPowDomainText && t != kPowOverflowText && t != kSqrtDomainText)
          return Fail("unknown math error report \"" + t + "\"");
        mathErrors.push_back(t);
        ++tally.mathErrors[t];
      } else {
        return Fail("a command ended without a result, message or report: \"" + line + "\"");
      }
    }
    switch (end) {
      case End::Lines:
        ++tally.results;
        break;
      case End::Message:
        if (lines != 0 || !mathErrors.empty())
          return Fail("a refusal after lines or math error reports");
        if (text != kNotANumberText && text != kZeroNumberText)
          return Fail("unknown message \"" + text + "\"");
        ++tally.messages[text];
        break;
      case End::Report:
        if (text != kInvalidOpText && text != kZeroDivideText && text != kOverflowText)
          return Fail("unknown report \"" + text + "\"");
        ++tally.reports[text];
        break;
    }
    using K = Expectation::Kind;
    const bool kindOk = expect.kind == K::Any || (expect.kind == K::Lines && end == End::Lines) ||
                        (expect.kind == K::Message && end == End::Message) ||
                        (expect.kind == K::Report && end == End::Report) ||
                        (expect.kind == K::NotMessage && end != End::Message);
    const char* got = end == End::Lines     ? "a result"
                      : end == End::Message ? "a message"
                                            : "a report";
    if (!kindOk)
      return Fail(std::string("expected ") + KindName(expect.kind) + ", got " + got +
                  (text.empty() ? "" : " \"" + text + "\""));
    if (!expect.text.empty() && expect.text != text)
      return Fail("expected \"" + expect.text + "\", got \"" + text + "\"");
    if (expect.lines >= 0 && expect.lines != lines)
      return Fail("expected " + std::to_string(expect.lines) + " lines, got " +
                  std::to_string(lines));
    if (expect.mathErrors >= 0 && expect.mathErrors != static_cast<int>(mathErrors.size()))
      return Fail("expected " + std::to_string(expect.mathErrors) + " math error reports, got " +
                  std::to_string(mathErrors.size()));
    return true;
  }

  bool Dump() {
    if (next_ >= events_.size() || events_[next_].rfind("window: ", 0) != 0)
      return Fail("expected the dump");
    ++next_;
    long memoLines = -1;
    for (int control = 0; control < 23; ++control, ++next_) {
      if (next_ >= events_.size())
        return Fail("the dump ends early");
      const std::string& line = events_[next_];
      if (line.rfind("Memo1: ", 0) == 0) {
        std::istringstream words(line.substr(7));
        std::string visibility;
        words >> visibility >> memoLines;
      }
    }
    if (memoLines != static_cast<long>(memo_.size()))
      return Fail("the dump shows " + std::to_string(memoLines) + " lines in Memo1, " +
                  std::to_string(memo_.size()) + " were appended since the last Clear");
    for (const std::string& expected : memo_) {
      if (next_ >= events_.size() || events_[next_] != "Memo1| " + expected)
        return Fail("the dump's Memo1 lines differ from the lines appended");
      ++next_;
    }
    return true;
  }

  std::vector<std::string> events_;
  bool outcomesOnly_ = false;
  std::size_t next_ = 0;
  std::vector<std::string> memo_;
  std::string where_;
  std::string error_;
};

void PrintTally(const Tally& t) {
  std::printf("commands %ld: results %ld, clears %ld\n", t.commands, t.results, t.clears);
  for (const auto& [text, n] : t.messages)
    std::printf("  message   %8ld  %s\n", n, text.c_str());
  for (const auto& [text, n] : t.reports)
    std::printf("  report    %8ld  %s\n", n, text.c_str());
  for (const auto& [text, n] : t.mathErrors)
    std::printf("  matherror %8ld  %s\n", n, text.c_str());
}

// ---------------------------------------------------------------------------
// Running the driver.

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary);
  f << text;
  if (!f)
    throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// ---------------------------------------------------------------------------

struct Options {
  std::string mode;
  std::string driver;
  std::uint64_t seed = 1;
  int commands = 1000;
  int rounds = 1;
  std::vector<std::string> locales;
  bool memoryCheck = false;
  bool outcomesOnly = false;
  std::string workDir;
  std::vector<std::string> files;
};

[[noreturn]] void Usage() {
  std::fprintf(
      stderr,
      "usage: calc5-longrun generate [--seed S] [--commands N] [--rounds R] [--locales A,B]\n"
      "       calc5-longrun check [--outcomes-only] SCRIPT TRANSCRIPT\n"
      "       calc5-longrun run --driver CALC5_SCRIPT [--seed S] [--commands N] [--rounds R]\n"
      "                         [--locales A,B] [--memory-check] [--work-dir DIR]\n");
  std::exit(2);
}

Options ParseOptions(int argc, char** argv) {
  if (argc < 2)
    Usage();
  Options o;
  o.mode = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc)
        Usage();
      return argv[++i];
    };
    if (a == "--driver")
      o.driver = value();
    else if (a == "--seed")
      o.seed = std::stoull(value());
    else if (a == "--commands")
      o.commands = std::stoi(value());
    else if (a == "--rounds")
      o.rounds = std::stoi(value());
    else if (a == "--memory-check")
      o.memoryCheck = true;
    else if (a == "--outcomes-only")
      o.outcomesOnly = true;
    else if (a == "--work-dir")
      o.workDir = value();
    else if (a == "--locales") {
      std::istringstream list(value());
      std::string name;
      while (std::getline(list, name, ','))
        if (!name.empty())
          o.locales.push_back(name);
    } else if (a.rfind("--", 0) == 0)
      Usage();
    else
      o.files.push_back(a);
  }
  if (o.commands < 1 || o.rounds < 1)
    Usage();
  return o;
}

// The session's script: the rounds, each closed by a dump, with a Clear
// between two rounds.
std::string Session(const Options& o) {
  Generator generator(o.seed, o.locales);
  std::string script = "# calc5-longrun session: seed " + std::to_string(o.seed) + ", " +
                       std::to_string(o.rounds) + " rounds of " + std::to_string(o.commands) +
                       " commands\n";
  for (int round = 0; round < o.rounds; ++round) {
    if (round > 0)
      script += "click Button2\n";
    script += generator.Round(o.commands);
    script += "dump\n";
  }
  return script;
}

int Generate(const Options& o) {
  const std::string script = Session(o);
  std::fwrite(script.data(), 1, script.size(), stdout);
  return 0;
}

int CheckFiles(const std::string& scriptPath, const std::string& transcriptPath,
               bool outcomesOnly = false) {
  Tally tally;
  TranscriptChecker checker(ReadLines(transcriptPath), outcomesOnly);
  const std::string error = checker.Check(ReadLines(scriptPath), tally);
  PrintTally(tally);
  if (!error.empty()) {
    std::printf("FAILED: %s\n", error.c_str());
    return 1;
  }
  std::printf("every command ended in one of its three ways\n");
  return 0;
}

int Run(const Options& o) {
  if (o.driver.empty())
    Usage();
  std::string dir = o.workDir;
  if (dir.empty()) {
    char pattern[] = "/tmp/calc5-longrun-XXXXXX";
    if (!mkdtemp(pattern))
      throw std::runtime_error("mkdtemp failed");
    dir = pattern;
  }
  std::filesystem::create_directories(dir);
  // The separator is '.' unless a locale action changes it.
  setenv("LC_ALL", "C.UTF-8", 1);
  WriteFile(dir + "/session.script", Session(o));

  bool ok = true;
  calc5::measure::ChildOptions child;
  child.stdoutPath = dir + "/session.out";
  child.stderrPath = dir + "/session.err";
  child.sampleMemory = true;
  const auto measured = calc5::measure::RunChild(o.driver, {dir + "/session.script"}, child);
  if (!measured)
    throw std::runtime_error("cannot run " + o.driver);
  const calc5::measure::ChildRun& run = *measured;
  const std::string err = ReadFile(dir + "/session.err");
  std::printf("session: %d rounds of %d commands, seed %llu: %s, %.1f s, peak RSS %ld kB\n",
              o.rounds, o.commands, static_cast<unsigned long long>(o.seed),
              calc5::measure::DescribeEnd(run).c_str(), run.wallSeconds, run.peakRssKiB);
  if (!err.empty())
    std::printf("standard error:\n%.2000s\n", err.c_str());
  if (run.exitCode != 0)
    ok = false;
  if (CheckFiles(dir + "/session.script", dir + "/session.out") != 0)
    ok = false;

  // Where each round ends in the transcript: at the start of its dump.
  const std::string transcript = ReadFile(dir + "/session.out");
  std::vector<long> roundEnds;
  for (std::size_t at = 0; (at = transcript.find("window: ", at)) != std::string::npos; ++at)
    if (at == 0 || transcript[at - 1] == '\n')
      roundEnds.push_back(static_cast<long>(at));
  if (static_cast<int>(roundEnds.size()) == o.rounds) {
    std::vector<long> peakRss(o.rounds, 0), endHwm(o.rounds, 0);
    for (const calc5::measure::MemorySample& sample : run.samples) {
      const int round = static_cast<int>(
          std::lower_bound(roundEnds.begin(), roundEnds.end(), sample.stdoutBytes) -
          roundEnds.begin());
      if (round >= o.rounds)
        continue;  // the closing dump and the window's close
      peakRss[round] = std::max(peakRss[round], sample.rssKiB);
      endHwm[round] = std::max(endHwm[round], sample.hwmKiB);
    }
    for (int round = 0; round < o.rounds; ++round)
      std::printf("round %d: peak RSS %ld kB sampled, VmHWM %ld kB at its end\n", round + 1,
                  peakRss[round], endHwm[round]);
    if (o.memoryCheck && o.rounds > 1) {
      bool grew = peakRss[0] == 0 || endHwm[0] == 0;
      for (int round = 1; round < o.rounds; ++round) {
        const double ratio = static_cast<double>(peakRss[round]) / peakRss[0];
        std::printf("round %d / round 1 peak RSS = %.3f (limit 1.10)\n", round + 1, ratio);
        grew = grew || ratio > 1.10;
      }
      const double hwmRatio = static_cast<double>(run.peakRssKiB) / endHwm[0];
      std::printf("session peak RSS / round 1 VmHWM = %.3f (limit 1.10)\n", hwmRatio);
      grew = grew || hwmRatio > 1.10;
      if (grew) {
        std::printf("FAILED: memory grows from round to round\n");
        ok = false;
      }
    }
  } else if (o.memoryCheck) {
    std::printf("FAILED: the transcript holds %zu dumps, not one per round\n", roundEnds.size());
    ok = false;
  }
  if (ok && o.workDir.empty()) {
    std::filesystem::remove_all(dir);
    std::printf("PASSED\n");
  } else {
    std::printf("%s (files in %s)\n", ok ? "PASSED" : "FAILED", dir.c_str());
  }
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Options o = ParseOptions(argc, argv);
    if (o.mode == "generate")
      return Generate(o);
    if (o.mode == "check") {
      if (o.files.size() != 2)
        Usage();
      return CheckFiles(o.files[0], o.files[1], o.outcomesOnly);
    }
    if (o.mode == "run")
      return Run(o);
    Usage();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "calc5-longrun: %s\n", e.what());
    return 2;
  }
}
