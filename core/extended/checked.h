// Checked extended-precision arithmetic.
//
// Every computation of the core runs on `Ext`, an 80-bit `Float80` whose
// operators detect the faults the x87 would trap on with invalid operation,
// division by zero and overflow unmasked, and throw instead. A faulting
// operation produces no value, so its destination is never written.
// Underflow, denormal operands and inexact results raise nothing.
#pragma once

#include <cmath>
#include <functional>

#include "float80.h"
#include "fp_errors.h"

namespace calc5 {

// The invalid operation fault, as a comparison with a NaN raises it.
[[noreturn]] void ThrowInvalid();

class Ext {
 public:
  constexpr Ext() = default;
  constexpr Ext(Float80 v) : v_(v) {}  // NOLINT: implicit on purpose, doubles widen exactly
  constexpr Ext(double v) : v_(v) {}   // NOLINT
  constexpr Ext(int v) : v_(v) {}      // NOLINT
#if CALC5_SOFT_EXTENDED
  // Values written as long double (literals, the C library), rounded to
  // nearest where long double is another format.
  Ext(long double v) : v_(v) {}  // NOLINT
#endif

  constexpr Float80 Value() const {
    return v_;
  }

  // A finite result means that no fault arose: each fault gives an
  // infinity or a NaN. Only those results are looked at further, out of
  // line, so the common case stays small enough to inline.
  friend Ext operator+(Ext a, Ext b) {
    const Float80 r = a.v_ + b.v_;
    if (IsFiniteResult(r)) [[likely]]
      return Ext(r);
    return SumFault(a, b, r);
  }
  friend Ext operator-(Ext a, Ext b) {
    const Float80 r = a.v_ - b.v_;
    if (IsFiniteResult(r)) [[likely]]
      return Ext(r);
    return SumFault(a, -b, r);
  }
  friend Ext operator*(Ext a, Ext b) {
    const Float80 r = a.v_ * b.v_;
    if (IsFiniteResult(r)) [[likely]]
      return Ext(r);
    return ProductFault(a, b, r);
  }
  friend Ext operator/(Ext a, Ext b) {
    const Float80 r = a.v_ / b.v_;
    if (IsFiniteResult(r)) [[likely]]
      return Ext(r);
    return QuotientFault(a, b, r);
  }
  Ext operator-() const {
    return Ext(-v_);
  }

  // Comparisons fault on a NaN operand, equality included (the x87 compares
  // with FCOM, which signals invalid for any NaN).
  friend bool operator<(Ext a, Ext b) {
    return Ordered(a, b), a.v_ < b.v_;
  }
  friend bool operator>(Ext a, Ext b) {
    return Ordered(a, b), a.v_ > b.v_;
  }
  friend bool operator<=(Ext a, Ext b) {
    return Ordered(a, b), a.v_ <= b.v_;
  }
  friend bool operator>=(Ext a, Ext b) {
    return Ordered(a, b), a.v_ >= b.v_;
  }
  friend bool operator==(Ext a, Ext b) {
    return Ordered(a, b), a.v_ == b.v_;
  }
  friend bool operator!=(Ext a, Ext b) {
    return Ordered(a, b), a.v_ != b.v_;
  }

 private:
  static void Ordered(Ext a, Ext b) {
    if (IsNaN(a.v_) || IsNaN(b.v_)) [[unlikely]]
      ThrowInvalid();
  }
  // For a result r that is an infinity or a NaN: throw the fault it
  // stands for, or return it when the operands alone explain it (an
  // infinite or NaN operand). a + b and a - (-b) fault alike.
  static Ext SumFault(Ext a, Ext b, Float80 r);
  static Ext ProductFault(Ext a, Ext b, Float80 r);
  static Ext QuotientFault(Ext a, Ext b, Float80 r);

  Float80 v_ = 0;
};

// A double inside an extended-precision expression: Widened(x) op y means
// Ext(x) op Ext(y), with the same result and the same faults. Widening a
// double is exact, so the software type compares two doubles as doubles and
// multiplies by a double without converting it first; with the hardware type
// it is the extended expression itself.
class Widened {
 public:
  constexpr explicit Widened(double value) : value_(value) {}
  constexpr double Value() const { return value_; }

  [[gnu::always_inline]] friend Ext operator*(Widened a, Widened b) {
#if CALC5_SOFT_EXTENDED
    const Float80 r = SoftFloat80::ProductOfDoubles(a.value_, b.value_);
    if (IsFiniteResult(r)) [[likely]]
      return Ext(r);
    return SlowProduct(Ext(a.value_), Ext(b.value_));
#else
    return Ext(a.value_) * Ext(b.value_);
#endif
  }
  friend Ext operator*(Ext a, Widened b) {
#if CALC5_SOFT_EXTENDED
    const Float80 r = SoftFloat80::ProductWithDouble(a.Value(), b.value_);
    if (IsFiniteResult(r)) [[likely]]
      return Ext(r);
    return SlowProduct(a, Ext(b.value_));
#else
    return a * Ext(b.value_);
#endif
  }
  friend Ext operator*(Widened a, Ext b) {
#if CALC5_SOFT_EXTENDED
    return b * a;  // the software product does not depend on the order, NaNs included
#else
    return Ext(a.value_) * b;
#endif
  }
  friend Ext operator+(Widened a, Widened b) {
    return Ext(a.value_) + Ext(b.value_);
  }

  friend bool operator<(Widened a, double b) {
    return Compare(a.value_, b, std::less<>());
  }
  friend bool operator<=(Widened a, double b) {
    return Compare(a.value_, b, std::less_equal<>());
  }
  friend bool operator>=(Widened a, double b) {
    return Compare(a.value_, b, std::greater_equal<>());
  }
  friend bool operator==(Widened a, double b) {
    return Compare(a.value_, b, std::equal_to<>());
  }
  friend bool operator!=(Widened a, double b) {
    return Compare(a.value_, b, std::not_equal_to<>());
  }

 private:
  template <class Relation>
  static bool Compare(double a, double b, Relation relation) {
#if CALC5_SOFT_EXTENDED
    if (std::isunordered(a, b)) [[unlikely]]
      ThrowInvalid();
    return relation(a, b);
#else
    return relation(Ext(a), Ext(b));
#endif
  }
#if CALC5_SOFT_EXTENDED
  // a * b with its faults, out of line: for the operands that leave the
  // inline path.
  static Ext SlowProduct(Ext a, Ext b);
#endif

  double value_;
};

// Rounds to double for a store into a register or for a function argument.
// A finite value that does not round to the largest double or below is the
// overflow fault; infinities and NaNs store as they are.
[[noreturn]] void ThrowOverflow();
inline double ToDouble(Ext x) {
  const double d = RoundToDouble(x.Value());
  if (std::isinf(d) && IsFinite(x.Value())) [[unlikely]]
    ThrowOverflow();
  return d;
}

// ToDouble(a / b). Where the extended type is in software, the quotient
// rounds to double without being packed between; a finite double means that
// neither the quotient nor the store faulted, anything else takes the checked
// path.
#if CALC5_SOFT_EXTENDED
inline double QuotientToDouble(Ext a, Ext b) {
  const double d = QuotientToDouble(a.Value(), b.Value());
  if (std::isfinite(d)) [[likely]]
    return d;
  return ToDouble(a / b);
}
#else
// Inlined as the expression it stands for.
[[gnu::always_inline]] inline double QuotientToDouble(Ext a, Ext b) {
  return ToDouble(a / b);
}
#endif

// ToDouble(Ext(a) / Ext(b)).
inline double QuotientToDouble(Widened a, Widened b) {
#if CALC5_SOFT_EXTENDED
  const double d = SoftFloat80::QuotientOfDoublesToDouble(a.Value(), b.Value());
  if (std::isfinite(d)) [[likely]]
    return d;
#endif
  return QuotientToDouble(Ext(a.Value()), Ext(b.Value()));
}

// Store into a double destination: the destination is written only when the
// rounding succeeds.
inline void Store(double& destination, Ext x) {
  destination = ToDouble(x);
}

}  // namespace calc5
