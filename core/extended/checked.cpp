// The rare paths of the checked operators: a result that is an infinity or
// a NaN.
#include "checked.h"

namespace calc5 {

namespace {

// Finite operands whose exact result lies beyond the extended range.
Ext OverflowOr(Ext a, Ext b, Float80 r) {
  if (IsInf(r) && IsFinite(a.Value()) && IsFinite(b.Value()))
    throw EOverflow();
  return Ext(r);
}

}  // namespace

#if CALC5_SOFT_EXTENDED
Ext Widened::SlowProduct(Ext a, Ext b) {
  return a * b;
}
#endif

void ThrowOverflow() {
  throw EOverflow();
}

void ThrowInvalid() {
  throw EInvalidOp();
}

Ext Ext::SumFault(Ext a, Ext b, Float80 r) {
  if (IsInf(a.v_) && IsInf(b.v_) && SignBit(a.v_) != SignBit(b.v_))
    throw EInvalidOp();
  return OverflowOr(a, b, r);
}

Ext Ext::ProductFault(Ext a, Ext b, Float80 r) {
  if ((a.v_ == 0 && IsInf(b.v_)) || (IsInf(a.v_) && b.v_ == 0))
    throw EInvalidOp();
  return OverflowOr(a, b, r);
}

Ext Ext::QuotientFault(Ext a, Ext b, Float80 r) {
  if (a.v_ == 0 && b.v_ == 0)
    throw EInvalidOp();
  if (IsInf(a.v_) && IsInf(b.v_))
    throw EInvalidOp();
  if (b.v_ == 0 && IsFinite(a.v_))
    throw EZeroDivide();
  return OverflowOr(a, b, r);
}

}  // namespace calc5
