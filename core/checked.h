// Checked extended-precision arithmetic.
//
// Every computation of the core runs on `Ext`, an 80-bit long double whose
// operators detect the faults the x87 would trap on with invalid operation,
// division by zero and overflow unmasked, and throw instead. A faulting
// operation produces no value, so its destination is never written.
// Underflow, denormal operands and inexact results raise nothing.
#pragma once

#include <cmath>
#include <limits>

#include "fp_errors.h"

#if !defined(__x86_64__)
#error "Calc5 needs the x86-64 80-bit extended long double"
#endif
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the 80-bit extended format with a 64-bit significand");

namespace calc5 {

class Ext {
 public:
  constexpr Ext() = default;
  constexpr Ext(long double v) : v_(v) {}  // NOLINT: implicit on purpose, doubles widen exactly
  constexpr Ext(double v) : v_(v) {}       // NOLINT
  constexpr Ext(int v) : v_(v) {}          // NOLINT

  constexpr long double Value() const { return v_; }

  // A finite result means that no fault arose: each fault gives an
  // infinity or a NaN. Only those results are looked at further.
  friend Ext operator+(Ext a, Ext b) {
    const long double r = a.v_ + b.v_;
    if (std::isfinite(r)) [[likely]]
      return Ext(r);
    if (std::isinf(a.v_) && std::isinf(b.v_) && std::signbit(a.v_) != std::signbit(b.v_))
      throw EInvalidOp();
    return Finish(a, b, r);
  }
  friend Ext operator-(Ext a, Ext b) {
    const long double r = a.v_ - b.v_;
    if (std::isfinite(r)) [[likely]]
      return Ext(r);
    if (std::isinf(a.v_) && std::isinf(b.v_) && std::signbit(a.v_) == std::signbit(b.v_))
      throw EInvalidOp();
    return Finish(a, b, r);
  }
  friend Ext operator*(Ext a, Ext b) {
    const long double r = a.v_ * b.v_;
    if (std::isfinite(r)) [[likely]]
      return Ext(r);
    if ((a.v_ == 0 && std::isinf(b.v_)) || (std::isinf(a.v_) && b.v_ == 0))
      throw EInvalidOp();
    return Finish(a, b, r);
  }
  friend Ext operator/(Ext a, Ext b) {
    const long double r = a.v_ / b.v_;
    if (std::isfinite(r)) [[likely]]
      return Ext(r);
    if (a.v_ == 0 && b.v_ == 0)
      throw EInvalidOp();
    if (std::isinf(a.v_) && std::isinf(b.v_))
      throw EInvalidOp();
    if (b.v_ == 0 && std::isfinite(a.v_))
      throw EZeroDivide();
    return Finish(a, b, r);
  }
  Ext operator-() const { return Ext(-v_); }

  // Comparisons fault on a NaN operand, equality included (the x87 compares
  // with FCOM, which signals invalid for any NaN).
  friend bool operator<(Ext a, Ext b) { return Ordered(a, b), a.v_ < b.v_; }
  friend bool operator>(Ext a, Ext b) { return Ordered(a, b), a.v_ > b.v_; }
  friend bool operator<=(Ext a, Ext b) { return Ordered(a, b), a.v_ <= b.v_; }
  friend bool operator>=(Ext a, Ext b) { return Ordered(a, b), a.v_ >= b.v_; }
  friend bool operator==(Ext a, Ext b) { return Ordered(a, b), a.v_ == b.v_; }
  friend bool operator!=(Ext a, Ext b) { return Ordered(a, b), a.v_ != b.v_; }

 private:
  static void Ordered(Ext a, Ext b) {
    if (std::isnan(a.v_) || std::isnan(b.v_))
      throw EInvalidOp();
  }
  // Finite operands whose exact result lies beyond the extended range.
  static Ext Finish(Ext a, Ext b, long double r) {
    if (std::isinf(r) && std::isfinite(a.v_) && std::isfinite(b.v_))
      throw EOverflow();
    return Ext(r);
  }

  long double v_ = 0;
};

// Rounds to double for a store into a register or for a function argument.
// A finite value that does not round to the largest double or below is the
// overflow fault; infinities and NaNs store as they are.
inline double ToDouble(Ext x) {
  const double d = static_cast<double>(x.Value());
  if (std::isinf(d) && std::isfinite(x.Value()))
    throw EOverflow();
  return d;
}

// Store into a double destination: the destination is written only when the
// rounding succeeds.
inline void Store(double& destination, Ext x) {
  destination = ToDouble(x);
}

}  // namespace calc5
