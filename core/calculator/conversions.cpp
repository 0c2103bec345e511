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
  if (Ext(angle) >= Ext(360.0))
    return WholeTurnRemainder(angle);
  return angle;
}

double NormalizeUpFromMinus360(double angle) {
  if (Ext(angle) <= Ext(-360.0))
    return WholeTurnRemainder(angle);
  return angle;
}

void Calculator::ToAlgebraic(double modulus, double angleDeg) {
  const double angle = NormalizeUpFromMinus360(NormalizeDownFrom360(angleDeg));
  Store(regs_.AngleRad, Ext(angle) * kOneOver180 * Ext(kPi));
  const SineCosine trig = SinCos(regs_.AngleRad);
  Store(regs_.Re, Ext(trig.cosine) * Ext(modulus));
  Store(regs_.Im, Ext(trig.sine) * Ext(modulus));
}

void Calculator::ToExponential(double re, double im) {
  const double sumOfSquares = ToDouble(Ext(re) * Ext(re) + Ext(im) * Ext(im));
  Store(regs_.Modulus, Sqrt(sumOfSquares, window_));
  if (Ext(re) == Ext(0.0) && Ext(im) >= Ext(0.0)) {
    regs_.AngleRad = kPi / 2;
    regs_.AngleDeg = 90;
    return;
  }
  if (Ext(re) == Ext(0.0)) {
    // The negative imaginary axis: the angle the positive axis gets, mirrored.
    regs_.AngleRad = -kPi / 2;
  } else {
    Store(regs_.AngleRad, Atan(QuotientToDouble(Ext(im), Ext(re))));
    if (Ext(re) < Ext(0.0))
      Store(regs_.AngleRad, Ext(kPi) + Ext(regs_.AngleRad));
  }
  Store(regs_.AngleDeg, Ext(regs_.AngleRad) * Ext(180.0) * kOneOverPi);
}

}  // namespace calc5
