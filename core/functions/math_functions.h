// Mathematical functions of the calculation core and their error hook.
//
// They take doubles and return extended results. A function that meets an
// error builds a math error record and hands it to `MathErrorHook`, which
// shows the math error report (through `MathErrorReporter`) for the kinds that
// report, and decides the value the function then returns; the command goes on
// with that value.
//
// Sin, Cos, Tan, SinCos, Atan and Pow's logarithmic path return the extended
// number nearest to the true value: they handle the special arguments here
// and leave the rest to the correctly rounded functions (exact_functions.h).
#pragma once

#include "float80.h"
#include "math_error_reporter.h"

namespace calc5 {

// The kinds by their numbers in the math error record; the functions here
// raise Domain, Overflow, Underflow and TLoss only.
enum class MathErrorKind {
  Domain = 1,
  Sing = 2,
  Overflow = 3,
  Underflow = 4,
  TLoss = 5,
  PLoss = 6
};

// "DOMAIN", "SING", "OVERFLOW", "UNDERFLOW", "TLOSS", "PLOSS".
const char* MathErrorKindName(MathErrorKind kind);

struct MathErrorRecord {
  MathErrorKind kind;
  const char* function;  // "pow", "sqrt", "sin", ...
  double arg1;
  double arg2;
  Float80 value;  // the value to return
};

// Underflow: the value becomes 0, no report. Total loss of precision: no
// report, the value stays. Any other kind: reports "<function>: <KIND> error".
// Returns the value the function returns.
Float80 MathErrorHook(MathErrorRecord& record, MathErrorReporter& reporter);

// Sine, cosine, tangent of an angle in radians. A magnitude of 2^53 or more,
// or a non-finite angle, gives a quiet NaN without report.
Float80 Sin(double angle);
Float80 Cos(double angle);
Float80 Tan(double angle);
// Sine and cosine of one angle, each exactly the value Sin and Cos give, for
// the cost of one argument reduction.
struct SineCosine {
  Float80 sine;
  Float80 cosine;
};
SineCosine SinCos(double angle);

// Arc tangent; never an error.
Float80 Atan(double x);

// Square root; +-0 unchanged, a negative argument reports "sqrt: DOMAIN error"
// and gives a quiet NaN.
Float80 Sqrt(double x, MathErrorReporter& reporter);

// Absolute value: the sign bit cleared.
double Fabs(double x);

// x to the power y in extended precision, by the first case that applies;
// h is the top 16 bits of y read as a signed number, "DOMAIN" and "OVERFLOW"
// the reports "pow: DOMAIN error" and "pow: OVERFLOW error".
//   x +-0:         h > 0 -> 0;  h = 0 (y +0 or below 2^-1026) -> 1, DOMAIN;
//                  h < 0 (y negative or -0) -> +inf, DOMAIN
//   x inf or NaN:  y's sign bit clear -> +inf, OVERFLOW;  set -> 0, no report
//   y +-0 or subnormal -> 1;  y inf or NaN -> +inf, OVERFLOW
//   y an integer, |y| < 4096, that passes the range test: repeated squaring,
//   exact for small powers; the result may lie beyond the double range,
//   unreported. The test: b = 32 (e - 1023) + 2 f, about 32 log2|x| from x's
//   biased exponent e and top four fraction bits f, times 2^(k + 1) for
//   2^k <= |y| < 2^(k + 1), fits a signed 16-bit number
//   y any other integer below 2^63: the logarithmic path on |x|, negated
//   for x < 0 and odd y
//   y not an integer, or an integer of 2^63 or more: x > 0 the logarithmic
//   path, x < 0 NaN, DOMAIN
// The logarithmic path is e^t rounded, t the extended number nearest to
// y ln x: t >= 709.78125 gives +inf, OVERFLOW (never negated), t <= -709.78125
// gives 0 without a report.
//   (0, 2) -> 0          (0, 0) -> 1, DOMAIN        (0, -0) -> +inf, DOMAIN
//   (inf, 2) -> +inf, OVERFLOW                      (inf, -2) -> 0
//   (2, 0) -> 1          (2, inf) -> +inf, OVERFLOW
//   (2, 10) -> 1024      (2, -2) -> 0.25            (-2, 3) -> -8
//   (3, 40) -> 12157665459056928801, exact          (1.2, 4095) -> 1.77e324
//   (10, 400) -> +inf, OVERFLOW                     (10, -400) -> 0
//   (-10, 401) -> +inf, OVERFLOW                    (-8, 1/3) -> NaN, DOMAIN
Float80 Pow(double x, double y, MathErrorReporter& reporter);

}  // namespace calc5
