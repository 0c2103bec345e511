// Operand readers: field texts into the registers, with the two refusals.
#include "calculator.h"
#include "checked.h"
#include "messages.h"

namespace calc5 {

namespace {

// Reads two fields into two registers in order; the second field is read
// only when the first is a number. Each register is written only when its
// field converts. Then the zero test on the stored doubles (-0 counts as zero).
bool ReadComplexNumber(WindowPort& window, const DecimalSeparator& separator, EditField first,
                       double& firstTarget, EditField second, double& secondTarget) {
  if (!TextToNumber(window.EditText(first), firstTarget, separator) ||
      !TextToNumber(window.EditText(second), secondTarget, separator)) {
    window.ShowMessage(kNotANumberMessage);
    return false;
  }
  if (Widened(firstTarget) != 0.0)
    return true;
  if (Widened(secondTarget) != 0.0)
    return true;
  window.ShowMessage(kZeroNumberMessage);
  return false;
}

}  // namespace

bool Calculator::ReadFirstNumber() {
  return ReadComplexNumber(window_, separator_, EditField::Edit1, regs_.Re, EditField::Edit2,
                           regs_.Im);
}

bool Calculator::ReadSecondNumber() {
  return ReadComplexNumber(window_, separator_, EditField::Edit3, regs_.Modulus, EditField::Edit4,
                           regs_.AngleDeg);
}

bool Calculator::ReadPower() {
  if (!TextToNumber(window_.EditText(EditField::Edit3), regs_.PowerN, separator_)) {
    window_.ShowMessage(kNotANumberMessage);
    return false;
  }
  return true;
}

}  // namespace calc5
