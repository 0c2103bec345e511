/*
 * Checks that invalid, zero-divide and overflow faults in Ext arithmetic surface as distinct
 * exceptions, and that comparing a NaN throws instead of returning false. Range is checked again
 * when an Ext is narrowed to double: overflow throws there, while underflow quietly gives zero.
 */
#include <gtest/gtest.h>

#include "checked.h"

namespace calc5 {
namespace {

TEST(CheckedArithmetic, FaultClassesAndMessages) {
  const Ext zero(0.0L), one(1.0L), inf(std::numeric_limits<long double>::infinity());
  EXPECT_THROW(zero / zero, EInvalidOp);
  EXPECT_THROW(one / zero, EZeroDivide);
  EXPECT_THROW(-one / zero, EZeroDivide);
  EXPECT_THROW(inf - inf, EInvalidOp);
  EXPECT_THROW(inf + (-inf), EInvalidOp);
  EXPECT_THROW(zero * inf, EInvalidOp);
  EXPECT_THROW(inf / inf, EInvalidOp);
  EXPECT_NO_THROW(inf / zero);
  const Ext big(std::numeric_limits<long double>::max());
  EXPECT_THROW(big * Ext(2.0L), EOverflow);
  EXPECT_THROW(ToDouble(Ext(1e300L) * Ext(1e300L)), EOverflow);
  EXPECT_EQ(ToDouble(Ext(1e-300L) * Ext(1e-300L)), 0.0);
  const Ext nan(std::numeric_limits<long double>::quiet_NaN());
  EXPECT_THROW((void)(nan < zero), EInvalidOp);
  EXPECT_THROW((void)(nan == zero), EInvalidOp);
  EXPECT_EQ(EOverflow().Message(), "Floating point overflow");
  EXPECT_EQ(EZeroDivide().Message(), "Floating point division by zero");
  EXPECT_EQ(EInvalidOp().Message(), "Invalid floating point operation");
}

// 1e400 has no double, so the throw must come before the write and the 7 survives. The second
// store shows that range is judged after rounding.
TEST(CheckedArithmetic, FaultingStoreLeavesDestination) {
  double destination = 7;
  EXPECT_THROW(Store(destination, Ext(1e200L) * Ext(1e200L)), EOverflow);
  EXPECT_EQ(destination, 7);
  // Rounds down to the largest double: no fault.
  Store(destination, Ext(std::numeric_limits<double>::max()) * Ext(1.00000000000000001L));
  EXPECT_EQ(destination, std::numeric_limits<double>::max());
}

}  // namespace
}  // namespace calc5
