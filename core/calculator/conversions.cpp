// Form conversions between algebraic (Re, Im) and exponential (Modulus, angle)
// form, and the whole-turn angle normalisation they share with the power
// operation.
#include <cmath>

#include "calculator.h"
#include "checked.h"
#include "constants.h"
#include "math_functions.h"

namespace calc5 {

namespace {

// std::fmod is exact, so it gives the remainder that repeated exact steps of
// 360 reach; it only differs in the sign of a zero remainder of a negative
// angle, which stepping up from -360 leaves as +0.
double WholeTurnRemainder(double angle) {
  const double remainder = std::fmod(angle, 360.0);
  return remainder == 0 ? 0.0 : remainder;
}

}  // namespace

double NormalizeDownFrom360(double angle) {
  if (Widened(angle) >= 360.0)
    return WholeTurnRemainder(angle);
  return angle;
}

double NormalizeUpFromMinus360(double angle) {
  if (Widened(angle) <= -360.0)
    return WholeTurnRemainder(angle);
  return angle;
}

void Calculator::ToAlgebraic(double modulus, double angleDeg) {
  const double angle = NormalizeUpFromMinus360(NormalizeDownFrom360(angleDeg));
  Store(regs_.AngleRad, Widened(angle) * kOneOver180 * Widened(kPi));
  const SineCosine trig = SinCos(regs_.AngleRad);
  Store(regs_.Re, Ext(trig.cosine) * Widened(modulus));
  Store(regs_.Im, Ext(trig.sine) * Widened(modulus));
}

void Calculator::ToExponential(double re, double im) {
  const double sumOfSquares = ToDouble(Widened(re) * Widened(re) + Widened(im) * Widened(im));
  Store(regs_.Modulus, Sqrt(sumOfSquares, window_));
  if (Widened(re) == 0.0 && Widened(im) >= 0.0) {
    regs_.AngleRad = kPi / 2;
    regs_.AngleDeg = 90;
    return;
  }
  if (Widened(re) == 0.0) {
    // The negative imaginary axis: the angle the positive axis gets, mirrored.
    regs_.AngleRad = -kPi / 2;
  } else {
    Store(regs_.AngleRad, Atan(QuotientToDouble(Widened(im), Widened(re))));
    if (Widened(re) < 0.0)
      Store(regs_.AngleRad, Widened(kPi) + Widened(regs_.AngleRad));
  }
  Store(regs_.AngleDeg, Widened(regs_.AngleRad) * Widened(180.0) * kOneOverPi);
}

}  // namespace calc5
