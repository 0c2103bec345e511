// The calculation core: calculator registers, form conversions, operand
// readers, result report and the Start command with its six operations.
//
// One `Calculator` lives as long as the application. It reads the window's
// state through `WindowPort` and appends result lines to it. Values pass
// through the registers; arithmetic between two stores runs in extended
// precision (`Ext`) and is rounded at each store. An arithmetic fault throws
// one of the exceptions of fp_errors.h and ends the command where it arose.
#pragma once

#include <string>
#include <string_view>

#include "float80.h"
#include "number_text.h"
#include "window_port.h"

namespace calc5 {

// The program-wide working values. Never reset; a refused input can leave
// them partly written.
struct Registers {
  double Re = 0;
  double Im = 0;
  double Modulus = 0;
  double AngleDeg = 0;
  double AngleRad = 0;
  double SavedIm = 0;
  double PowerN = 0;
  char SignChar = '+';
};

enum class Head { Standard, Conversion };

class Calculator {
 public:
  explicit Calculator(WindowPort& window) : window_(window) {}

  // Start command: runs the operation selected in RadioGroup1 (0..5); any
  // other index does nothing.
  void Button1Click();

  // Form conversions; they write registers only.
  void ToAlgebraic(double modulus, double angleDeg);  // AngleRad, Re, Im
  void ToExponential(double re, double im);           // Modulus, AngleRad, AngleDeg

  // Operand readers: true when accepted; false after showing the refusal.
  bool ReadFirstNumber();
  bool ReadSecondNumber();
  bool ReadPower();

  // Result report.
  void AppendAlgebraicLine(Head head);
  void AppendExponentialLine(Head head);
  void ReportExtras(double angleRad, double modulus);

  Registers& Regs() { return regs_; }
  const Registers& Regs() const { return regs_; }

  const DecimalSeparator& Separator() const { return separator_; }
  void SetDecimalSeparator(const DecimalSeparator& separator) { separator_ = separator; }

 private:
  void ConvertToExponential();             // operation 0
  void ConvertToAlgebraic();               // operation 1
  void RaiseToPower();                     // operation 2
  void TwoNumberOperation(int operation);  // 3, 4, 5
  void ResultTail();
  void StartLine(std::string_view head);
  void PutNumber(Float80 value);
  void PutNumber(double value);  // a register: the same text as widened

  WindowPort& window_;
  Registers regs_;
  DecimalSeparator separator_;
  std::string line_;  // the line being composed; its capacity is kept
};

// Angle normalisation by whole turns of 360, as repeated steps of 360 would
// give it, without a loop whose length depends on the value.
// Positive pass: an angle of 360 or more becomes its remainder in [0, 360).
double NormalizeDownFrom360(double angle);
// Negative pass: an angle of -360 or less becomes its remainder in (-360, 0].
double NormalizeUpFromMinus360(double angle);

}  // namespace calc5
