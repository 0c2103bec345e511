// Result lines: the algebraic and exponential result lines, the extras block
// and the separator line.
#include <string>

#include "calculator.h"
#include "checked.h"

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

std::string Calculator::Text(long double value) const {
  return NumberToText(value, separator_);
}

void Calculator::AppendAlgebraicLine(Head head) {
  // The sign test faults on a NaN before anything is written.
  const bool negative = Ext(regs_.Im) < Ext(0.0);
  std::string line;
  if (head == Head::Standard) {
    SignCharReset reset(regs_.SignChar);
    if (negative) {
      regs_.Im = Fabs(regs_.Im);
      regs_.SignChar = '-';
    }
    line = kAlgebraicStandardHead + Text(regs_.Re) + ' ' + regs_.SignChar + ' ' + Text(regs_.Im) +
           " * i";
    window_.AppendLine(line);
    return;
  }
  if (negative)
    regs_.Im = Fabs(regs_.Im);
  line = kAlgebraicConversionHead + Text(regs_.Re) + (negative ? " - " : " + ") + Text(regs_.Im) +
         " * i";
  window_.AppendLine(line);
}

void Calculator::AppendExponentialLine(Head head) {
  const char* text = head == Head::Standard ? kExponentialStandardHead : kExponentialConversionHead;
  window_.AppendLine(text + Text(regs_.Modulus) + " * exp [ " + Text(regs_.AngleDeg) + " ° * i ]");
}

void Calculator::ReportExtras(double angleRad, double modulus) {
  if (window_.IsChecked(CheckBox::CheckBox4))
    window_.AppendLine("    sin(phi) = " + Text(Sin(angleRad)));
  if (window_.IsChecked(CheckBox::CheckBox3))
    window_.AppendLine("    cos(phi) = " + Text(Cos(angleRad)));
  if (window_.IsChecked(CheckBox::CheckBox2))
    window_.AppendLine("    tg(phi) = " + Text(Tan(angleRad)));
  if (window_.IsChecked(CheckBox::CheckBox1)) {
    // Formatted from extended precision: never stored, so never an overflow.
    window_.AppendLine("    |Z|^2 = " + Text((Ext(modulus) * Ext(modulus)).Value()));
  }
  window_.AppendLine(kSeparatorLine);
}

}  // namespace calc5
