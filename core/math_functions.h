// Mathematical functions of the calculation core and their error hook.
//
// They take doubles and return extended results. A function that meets an
// error builds a math error record and hands it to `MathErrorHook`, which
// shows the math error report (through `MathErrorReporter`) for the kinds that
// report, and decides the value the function then returns; the command goes on
// with that value.
#pragma once

#include <string>

#include "float80.h"

namespace calc5 {

// Receives the text of a math error report, e.g. "pow: DOMAIN error".
class MathErrorReporter {
 public:
  virtual ~MathErrorReporter() = default;
  virtual void ShowMathError(const std::string& text) = 0;
};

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

// x to the power y, by the case table of the power function (zero, infinite
// and NaN cases, repeated squaring for small integer powers, the logarithmic
// path otherwise).
Float80 Pow(double x, double y, MathErrorReporter& reporter);

}  // namespace calc5
