// Result lines: the algebraic and exponential result lines, the extras block
// and the separator line.
#include <string>
#include <string_view>

#include "calculator.h"
#include "checked.h"
#include "math_functions.h"

namespace calc5 {

namespace {

constexpr const char* kAlgebraicStandardHead = "Алгебраический вид : Z=";
constexpr const char* kAlgebraicConversionHead = "Алгебраический вид : Z = ";
constexpr const char* kExponentialStandardHead = "Экспоненциальный вид : Z=";
constexpr const char* kExponentialConversionHead = "Экспоненциальный вид : Z =";
constexpr const char* kSeparatorLine =
    "-----------------------------------------------------------------------------------";
static_assert(std::char_traits<char>::length(kSeparatorLine) == 83);

// SignChar shows "-" only while a standard-head line is being composed; this
// puts it back however the composition ends.
class SignCharReset {
 public:
  explicit SignCharReset(char& signChar) : signChar_(signChar) {}
  ~SignCharReset() { signChar_ = '+'; }
  SignCharReset(const SignCharReset&) = delete;
  SignCharReset& operator=(const SignCharReset&) = delete;

 private:
  char& signChar_;
};

}  // namespace

// Starts the next line in the reused buffer.
void Calculator::StartLine(std::string_view head) {
  line_.assign(head);
}

void Calculator::PutNumber(Float80 value) {
  AppendNumberText(line_, value, separator_);
}

void Calculator::PutNumber(double value) {
  AppendNumberText(line_, value, separator_);
}

void Calculator::AppendAlgebraicLine(Head head) {
  // The sign test faults on a NaN before anything is written.
  const bool negative = Widened(regs_.Im) < 0.0;
  if (head == Head::Standard) {
    SignCharReset reset(regs_.SignChar);
    if (negative) {
      regs_.Im = Fabs(regs_.Im);
      regs_.SignChar = '-';
    }
    StartLine(kAlgebraicStandardHead);
    PutNumber(regs_.Re);
    line_ += ' ';
    line_ += regs_.SignChar;
    line_ += ' ';
    PutNumber(regs_.Im);
    line_ += " * i";
    window_.AppendLine(line_);
    return;
  }
  if (negative)
    regs_.Im = Fabs(regs_.Im);
  StartLine(kAlgebraicConversionHead);
  PutNumber(regs_.Re);
  line_ += negative ? " - " : " + ";
  PutNumber(regs_.Im);
  line_ += " * i";
  window_.AppendLine(line_);
}

void Calculator::AppendExponentialLine(Head head) {
  StartLine(head == Head::Standard ? kExponentialStandardHead : kExponentialConversionHead);
  PutNumber(regs_.Modulus);
  line_ += " * exp [ ";
  PutNumber(regs_.AngleDeg);
  line_ += " ° * i ]";
  window_.AppendLine(line_);
}

void Calculator::ReportExtras(double angleRad, double modulus) {
  const auto appendValueLine = [&](std::string_view head, Ext value) {
    StartLine(head);
    PutNumber(value.Value());
    window_.AppendLine(line_);
  };
  if (window_.IsChecked(CheckBox::CheckBox4))
    appendValueLine("    sin(phi) = ", Sin(angleRad));
  if (window_.IsChecked(CheckBox::CheckBox3))
    appendValueLine("    cos(phi) = ", Cos(angleRad));
  if (window_.IsChecked(CheckBox::CheckBox2))
    appendValueLine("    tg(phi) = ", Tan(angleRad));
  if (window_.IsChecked(CheckBox::CheckBox1)) {
    // Formatted from extended precision: never stored, so never an overflow.
    appendValueLine("    |Z|^2 = ", Widened(modulus) * Widened(modulus));
  }
  StartLine(kSeparatorLine);
  window_.AppendLine(line_);
}

}  // namespace calc5
