// The Start command: dispatch on the operation index and the six operations.
#include "calculator.h"
#include "checked.h"
#include "math_functions.h"

namespace calc5 {

namespace {

enum Operation {
  kToExponential = 0,
  kToAlgebraic = 1,
  kPower = 2,
  kProduct = 3,
  kQuotient = 4,
  kSum = 5,
};

constexpr int kAlgebraicForm = 0;

}  // namespace

void Calculator::Button1Click() {
  const int operation = window_.ItemIndex(RadioGroup::RadioGroup1);
  switch (operation) {
    case kToExponential:
      ConvertToExponential();
      break;
    case kToAlgebraic:
      ConvertToAlgebraic();
      break;
    case kPower:
      RaiseToPower();
      break;
    case kProduct:
    case kQuotient:
    case kSum:
      TwoNumberOperation(operation);
      break;
    default:
      break;  // no operation selected
  }
}

void Calculator::ConvertToExponential() {
  if (!ReadFirstNumber())
    return;
  ToExponential(regs_.Re, regs_.Im);
  AppendExponentialLine(Head::Conversion);
  ReportExtras(regs_.AngleRad, regs_.Modulus);
}

void Calculator::ConvertToAlgebraic() {
  if (!ReadFirstNumber())
    return;
  regs_.Modulus = regs_.Re;
  regs_.AngleDeg = regs_.Im;
  ToAlgebraic(regs_.Modulus, regs_.AngleDeg);
  AppendAlgebraicLine(Head::Conversion);
  ReportExtras(regs_.AngleRad, regs_.Modulus);
}

void Calculator::RaiseToPower() {
  if (!ReadPower())
    return;
  if (!ReadFirstNumber())
    return;

  if (window_.ItemIndex(RadioGroup::RadioGroup2) == kAlgebraicForm) {
    // Raise the modulus, multiply the angle of the number's exponential form.
    ToExponential(regs_.Re, regs_.Im);
    const Ext raised = Pow(regs_.Modulus, regs_.PowerN, window_);
    const double cosArgument = ToDouble(Widened(regs_.AngleRad) * Widened(regs_.PowerN));
    Store(regs_.Re, Ext(Cos(cosArgument)) * raised);
    // The sine comes first, then the power is evaluated again.
    const double sinArgument = ToDouble(Widened(regs_.AngleRad) * Widened(regs_.PowerN));
    const Ext sine = Sin(sinArgument);
    const Ext raisedAgain = Pow(regs_.Modulus, regs_.PowerN, window_);
    Store(regs_.Im, raisedAgain * sine);
    ResultTail();
    return;
  }

  // Typed as modulus and angle: raise the modulus as typed, multiply the
  // angle as typed and bring it within one turn.
  regs_.Modulus = regs_.Re;
  regs_.AngleDeg = regs_.Im;
  Store(regs_.Modulus, Pow(regs_.Modulus, regs_.PowerN, window_));
  Store(regs_.AngleDeg, Widened(regs_.AngleDeg) * Widened(regs_.PowerN));
  regs_.AngleDeg = NormalizeDownFrom360(NormalizeUpFromMinus360(regs_.AngleDeg));
  AppendExponentialLine(Head::Standard);
  ToAlgebraic(regs_.Modulus, regs_.AngleDeg);
  AppendAlgebraicLine(Head::Standard);
  ReportExtras(regs_.AngleRad, regs_.Modulus);
}

void Calculator::TwoNumberOperation(int operation) {
  if (!ReadFirstNumber())
    return;
  if (!ReadSecondNumber())
    return;

  // The form selectors hold 0 (algebraic) or 1 (exponential); anything but 0
  // is taken as exponential.
  const bool firstAlgebraic = window_.ItemIndex(RadioGroup::RadioGroup2) == kAlgebraicForm;
  const bool secondAlgebraic = window_.ItemIndex(RadioGroup::RadioGroup3) == kAlgebraicForm;
  double re1 = 0, im1 = 0, re2 = 0, im2 = 0;
  if (firstAlgebraic) {
    re1 = regs_.Re;
    im1 = regs_.Im;
  }
  if (secondAlgebraic) {
    re2 = regs_.Modulus;
    im2 = regs_.AngleDeg;
  }
  if (!firstAlgebraic) {
    ToAlgebraic(regs_.Re, regs_.Im);
    re1 = regs_.Re;
    im1 = regs_.Im;
  }
  if (!secondAlgebraic) {
    // Overwrites Re and Im; the first number's parts are already taken.
    ToAlgebraic(regs_.Modulus, regs_.AngleDeg);
    re2 = regs_.Re;
    im2 = regs_.Im;
  }

  // Each part from the four operands in extended precision, rounded once at
  // its store; Re is stored before Im is evaluated.
  const Widened a(re1), b(im1), c(re2), d(im2);
  switch (operation) {
    case kProduct:
      Store(regs_.Re, a * c - b * d);
      Store(regs_.Im, b * c + a * d);
      break;
    case kQuotient:
      // A zero divisor comes with a zero dividend: 0/0, an invalid operation.
      Store(regs_.Re, (a * c + b * d) / (c * c + d * d));
      Store(regs_.Im, (b * c - a * d) / (c * c + d * d));
      break;
    default:
      Store(regs_.Re, a + c);
      Store(regs_.Im, b + d);
      break;
  }
  ResultTail();
}

void Calculator::ResultTail() {
  regs_.SavedIm = regs_.Im;
  AppendAlgebraicLine(Head::Standard);
  regs_.Im = regs_.SavedIm;
  ToExponential(regs_.Re, regs_.Im);
  AppendExponentialLine(Head::Standard);
  ReportExtras(regs_.AngleRad, regs_.Modulus);
}

}  // namespace calc5
