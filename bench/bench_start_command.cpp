// One Start command through the core's interface, with a window that only
// stores the lines, against formatting the same lines with snprintf.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "bench_registry.h"
#include "calculator.h"
#include "inputs.h"
#include "results.h"

namespace calc5::bench {
namespace {

// Both sides drop their lines at this count, so memory stays bounded and
// both pay the same for growing their vector.
constexpr std::size_t kLinesKept = 1 << 16;

// Not the tests' FakeWindow (tests/support/fake_window.h): copying four field
// texts into it per command and prefixing each line it records cost 5 to 8% of
// a command, which this window leaves out.
class StoringWindow : public WindowPort {
 public:
  // Borrowed, not owned: it must point to a live input before each Button1Click, because EditText
  // dereferences it unchecked.
  const StartInput* input = nullptr;
  int operation = 0;
  int firstForm = 0;
  int secondForm = 0;
  bool extras = false;
  std::vector<std::string> lines;
  long messages = 0;

  std::string EditText(EditField field) override {
    switch (field) {
      case EditField::Edit1:
        return input->edit1;
      case EditField::Edit2:
        return input->edit2;
      case EditField::Edit3:
        return input->edit3;
      case EditField::Edit4:
        return input->edit4;
    }
    return {};
  }
  int ItemIndex(RadioGroup group) override {
    switch (group) {
      case RadioGroup::RadioGroup1:
        return operation;
      case RadioGroup::RadioGroup2:
        return firstForm;
      case RadioGroup::RadioGroup3:
        return secondForm;
    }
    return -1;
  }
  // One flag answers for every check box, so the extras are either all on or all off.
  bool IsChecked(CheckBox) override { return extras; }
  void AppendLine(const std::string& line) override {
    // Checked before the push, so the vector never holds more than kLinesKept lines. Clearing
    // keeps its capacity, so after the first fill it no longer reallocates.
    if (lines.size() == kLinesKept)
      lines.clear();
    lines.push_back(line);
  }
  void ShowMessage(const std::string&) override { ++messages; }
  void ShowMathError(const std::string&) override { ++messages; }
};

struct Scenario {
  const char* name;
  int operation, firstForm, secondForm;
  bool extras;
  std::size_t linesPerCommand;
};

// The line counts must agree with what AnchorLines builds: 6 is the exponential line, four extras
// and the separator; 3 is the algebraic line, the exponential line and the separator.
const Scenario kConversion{"conversion_extras", 0, 0, 0, true, 6};
const Scenario kProduct{"product_exponential", 3, 1, 1, false, 3};

const std::vector<StartInput>& InputsOf(const Scenario& s) {
  return s.operation == 0 ? ConversionInputs() : ProductInputs();
}

// Runs every input once untimed before measuring, so a fault or a wrong line count skips the
// benchmark instead of yielding a misleading time. The count is a difference of sizes, which holds
// only while the vector is not cleared during this pass: inputs times linesPerCommand must stay
// within kLinesKept, at 6 lines up to 10922 inputs.
void BM_StartCommand(benchmark::State& state, const Scenario* scenario) {
  const std::vector<StartInput>& inputs = InputsOf(*scenario);
  StoringWindow window;
  window.operation = scenario->operation;
  window.firstForm = scenario->firstForm;
  window.secondForm = scenario->secondForm;
  window.extras = scenario->extras;
  Calculator calculator(window);
  // Every input must complete with its lines and nothing else.
  for (const StartInput& input : inputs) {
    window.input = &input;
    const std::size_t before = window.lines.size();
    try {
      calculator.Button1Click();
    } catch (const std::exception& e) {
      state.SkipWithError(
          ("fault on " + input.edit1 + " " + input.edit2 + ": " + e.what()).c_str());
      return;
    }
    // The message count is never reset, so a single message from any input ends the run.
    if (window.messages != 0 || window.lines.size() - before != scenario->linesPerCommand) {
      state.SkipWithError(("unexpected output for " + input.edit1 + " " + input.edit2).c_str());
      return;
    }
  }
  // Drops the lines of the checking pass, so the timed loop starts from an empty vector.
  window.lines.clear();
  std::size_t i = 0;
  for (auto _ : state) {
    window.input = &inputs[i];
    calculator.Button1Click();
    if (++i == inputs.size())
      i = 0;
  }
  benchmark::DoNotOptimize(window.lines.data());
  state.SetItemsProcessed(state.iterations());
}

// --- the anchor: the same lines from precomputed values with snprintf ---

const char kSeparator[] =
    "-----------------------------------------------------------------------------------";

// The values of the lines, computed once in double, and for each value the
// printf conversion that writes it in the form the result line shows.
struct AnchorLine {
  // Must contain exactly the conversions that `arguments` stands for, as BM_SnprintfLines picks
  // the snprintf call by that number. With 0 the format takes kSeparator, with 1 only `a`.
  std::string format;
  double a = 0, b = 0;
  char sign = '+';
  int arguments = 0;  // 2: (a, b), 3: (a, sign, b)
};

// Fixed notation below the limit, exponent notation from it on: 12345.678 gives "12345.678000" and
// 1e9 gives "1.0000000E+09". Infinities and NaN take "%.6f", which writes them as words.
const char* Conversion(double v) {
  return std::fabs(v) < 99999999.5 || !std::isfinite(v) ? "%.6f" : "%.7E";
}

// Multiplying by it turns degrees into radians, dividing turns radians into degrees.
constexpr double kDegree = std::numbers::pi / 180;

// Text that does not start with a number yields 0, and anything after the number is ignored.
double Parse(const std::string& text) {
  return std::strtod(text.c_str(), nullptr);
}

// Returns one list per input, with the lines in the order they are written. Parsing, arithmetic
// and the choice of format all happen here, which leaves only formatting and storing for the timed
// loop.
std::vector<std::vector<AnchorLine>> AnchorLines(const Scenario& s) {
  std::vector<std::vector<AnchorLine>> all;
  for (const StartInput& input : InputsOf(s)) {
    std::vector<AnchorLine> lines;
    double re, im;
    if (s.operation == 0) {
      re = Parse(input.edit1);
      im = Parse(input.edit2);
    } else {
      // The fields are modulus and angle in degrees for each factor, multiplied in algebraic form.
      // For 2 at 0° and 3 at 90°, re1=2, im1=0, re2≈0 and im2=3, so re≈0 and im=6.
      const double m1 = Parse(input.edit1), a1 = Parse(input.edit2) * kDegree;
      const double m2 = Parse(input.edit3), a2 = Parse(input.edit4) * kDegree;
      const double re1 = m1 * std::cos(a1), im1 = m1 * std::sin(a1);
      const double re2 = m2 * std::cos(a2), im2 = m2 * std::sin(a2);
      re = re1 * re2 - im1 * im2;
      im = im1 * re2 + re1 * im2;
      // The sign is printed apart from the magnitude: im=-6 becomes '-' and 6, written "- 6.000000
      // * i". Conversion looks at the magnitude only, so passing the signed value picks the same
      // format.
      lines.push_back({std::string("Алгебраический вид : Z=") + Conversion(re) + " %c " +
                           Conversion(im) + " * i",
                       re, std::fabs(im), im < 0 ? '-' : '+', 3});
    }
    // atan2 takes the quadrant from both signs and needs no division, so re=0 is fine; re=-1, im=0
    // gives 180°.
    const double modulus = std::hypot(re, im), angle = std::atan2(im, re);
    const char* head =
        s.operation == 0 ? "Экспоненциальный вид : Z =" : "Экспоненциальный вид : Z=";
    lines.push_back({std::string(head) + Conversion(modulus) + " * exp [ " +
                         Conversion(angle / kDegree) + " ° * i ]",
                     modulus, angle / kDegree, '+', 2});
    if (s.extras) {
      const double sine = std::sin(angle), cosine = std::cos(angle), tangent = std::tan(angle);
      const double square = modulus * modulus;
      lines.push_back({std::string("    sin(phi) = ") + Conversion(sine), sine, 0, '+', 1});
      lines.push_back({std::string("    cos(phi) = ") + Conversion(cosine), cosine, 0, '+', 1});
      lines.push_back({std::string("    tg(phi) = ") + Conversion(tangent), tangent, 0, '+', 1});
      lines.push_back({std::string("    |Z|^2 = ") + Conversion(square), square, 0, '+', 1});
    }
    // The separator text is not stored here; argument count 0 makes the loop supply it.
    lines.push_back({"%s", 0, 0, '+', 0});
    all.push_back(std::move(lines));
  }
  return all;
}

// One iteration writes all lines of one input, so its time stands against one Button1Click. Lines
// are dropped at the same count as in StoringWindow.
void BM_SnprintfLines(benchmark::State& state, const Scenario* scenario) {
  const std::vector<std::vector<AnchorLine>> commands = AnchorLines(*scenario);
  std::vector<std::string> lines;
  char buffer[256];
  std::size_t i = 0;
  for (auto _ : state) {
    for (const AnchorLine& line : commands[i]) {
      const char* format = line.format.c_str();
      switch (line.arguments) {
        case 0:
          std::snprintf(buffer, sizeof buffer, format, kSeparator);
          break;
        case 1:
          std::snprintf(buffer, sizeof buffer, format, line.a);
          break;
        case 2:
          std::snprintf(buffer, sizeof buffer, format, line.a, line.b);
          break;
        default:
          // Passed through varargs, the char is promoted to int, which is what %c expects.
          std::snprintf(buffer, sizeof buffer, format, line.a, line.sign, line.b);
          break;
      }
      if (lines.size() == kLinesKept)
        lines.clear();
      lines.emplace_back(buffer);
    }
    if (++i == commands.size())
      i = 0;
  }
  benchmark::DoNotOptimize(lines.data());
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

// The lambdas copy a pointer to a constant of static lifetime, so it is still valid when the
// benchmarks run. main's goal table and its list of soft figures look these names up, so a renamed
// scenario must be renamed there too.
void RegisterStartCommandBenchmarks() {
  for (const Scenario* s : {&kConversion, &kProduct}) {
    RegisterGoalRounds({{std::string("StartCommand/") + s->name,
                         [s](benchmark::State& state) { BM_StartCommand(state, s); }},
                        {std::string("SnprintfLines/") + s->name,
                         [s](benchmark::State& state) { BM_SnprintfLines(state, s); }}});
  }
}

}  // namespace calc5::bench
