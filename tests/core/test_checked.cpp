/*
 * Pins down which extended-precision operations raise a fault, which kind it is, and what comes
 * out when none is raised. Each table row's operation runs inside a closure handed to Classify,
 * which turns the three fault exceptions into an Outcome the row can state. Destinations start at
 * a value no row expects, so a write made before a fault would show. The last test keeps no
 * expected values: it runs the same operation on Ext and on Widened operands and requires the same
 * ending and the same bits.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <type_traits>
#include <vector>

#include "checked.h"

namespace calc5 {
namespace {

TEST(CheckedArithmetic, FaultMessages) {
  EXPECT_EQ(EOverflow().Message(), "Floating point overflow");
  EXPECT_EQ(EZeroDivide().Message(), "Floating point division by zero");
  EXPECT_EQ(EInvalidOp().Message(), "Invalid floating point operation");
}

constexpr Float80 kInf = std::numeric_limits<Float80>::infinity();
constexpr Float80 kNaN = std::numeric_limits<Float80>::quiet_NaN();
constexpr Float80 kMaxExt = std::numeric_limits<Float80>::max();

// Value means that no fault was thrown, a NaN result included; the other three each stand for one
// exception type.
enum class Outcome { Value, InvalidOp, ZeroDivide, Overflow };

// Runs the closure once and tells how it ended. Only the three fault types are caught, so any
// other exception passes through and fails the running test. The closure's return value is
// dropped; a result has to leave through its captures.
Outcome Classify(auto&& operation) {
  try {
    operation();
  } catch (const EInvalidOp&) {
    return Outcome::InvalidOp;
  } catch (const EZeroDivide&) {
    return Outcome::ZeroDivide;
  } catch (const EOverflow&) {
    return Outcome::Overflow;
  }
  return Outcome::Value;
}

TEST(CheckedArithmetic, OperationTable) {
  // Rows that expect a fault carry 0 in value as a filler, which the loop does not read.
  struct Case {
    const char* name;
    char op;
    Float80 a, b;
    Outcome outcome;
    Float80 value;  // when it gives one; NaN matches NaN
  } const cases[] = {
      // Faults, both operand orders and signs.
      {"0 / 0", '/', 0.0L, 0.0L, Outcome::InvalidOp, 0},
      {"1 / 0", '/', 1, 0.0L, Outcome::ZeroDivide, 0},
      {"-1 / 0", '/', -1, 0.0L, Outcome::ZeroDivide, 0},
      {"inf - inf", '-', kInf, kInf, Outcome::InvalidOp, 0},
      {"inf + -inf", '+', kInf, -kInf, Outcome::InvalidOp, 0},
      {"0 * inf", '*', 0.0L, kInf, Outcome::InvalidOp, 0},
      {"inf / inf", '/', kInf, kInf, Outcome::InvalidOp, 0},
      {"-inf + inf", '+', -kInf, kInf, Outcome::InvalidOp, 0},
      {"-inf - -inf", '-', -kInf, -kInf, Outcome::InvalidOp, 0},
      {"inf * -0", '*', kInf, -0.0L, Outcome::InvalidOp, 0},
      {"-0 * -inf", '*', -0.0L, -kInf, Outcome::InvalidOp, 0},
      {"-inf / inf", '/', -kInf, kInf, Outcome::InvalidOp, 0},
      {"0 / -0", '/', 0.0L, -0.0L, Outcome::InvalidOp, 0},
      {"1 / -0", '/', 1, -0.0L, Outcome::ZeroDivide, 0},
      {"1e-4940 / 0", '/', 1e-4940L, 0, Outcome::ZeroDivide, 0},  // denormal dividend
      {"max + max", '+', kMaxExt, kMaxExt, Outcome::Overflow, 0},
      {"-max - max", '-', -kMaxExt, kMaxExt, Outcome::Overflow, 0},
      {"max / 0.5", '/', kMaxExt, 0.5L, Outcome::Overflow, 0},
      {"max * 2", '*', kMaxExt, 2, Outcome::Overflow, 0},
      // Arithmetic on infinities and quiet NaNs that is not listed as a fault.
      {"inf + inf", '+', kInf, kInf, Outcome::Value, kInf},
      {"inf - -inf", '-', kInf, -kInf, Outcome::Value, kInf},
      {"inf * -2", '*', kInf, -2, Outcome::Value, -kInf},
      {"1 / inf", '/', 1, kInf, Outcome::Value, 0},
      {"-inf / -0", '/', -kInf, -0.0L, Outcome::Value, kInf},
      {"inf / 0", '/', kInf, 0.0L, Outcome::Value, kInf},
      {"nan + 1", '+', kNaN, 1, Outcome::Value, kNaN},
      {"inf - nan", '-', kInf, kNaN, Outcome::Value, kNaN},
      {"nan * 0", '*', kNaN, 0, Outcome::Value, kNaN},
      {"0 * nan", '*', 0, kNaN, Outcome::Value, kNaN},
      {"nan / 0", '/', kNaN, 0, Outcome::Value, kNaN},
      {"0 / nan", '/', 0, kNaN, Outcome::Value, kNaN},
      // Underflow and denormals raise nothing; max plus a rounding error stays max.
      {"1e-4000 * 1e-4000", '*', 1e-4000L, 1e-4000L, Outcome::Value, 0},
      {"1e-4940 / 2", '/', 1e-4940L, 2, Outcome::Value, Float80(1e-4940L) / Float80(2)},
      {"max + 1", '+', kMaxExt, 1, Outcome::Value, kMaxExt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ext result(-7.0L);
    // The operands are built inside the closure as well, so a fault from their construction would
    // be classified like one from the operator.
    const Outcome outcome = Classify([&] {
      const Ext a(c.a), b(c.b);
      switch (c.op) {
        case '+':
          result = a + b;
          break;
        case '-':
          result = a - b;
          break;
        case '*':
          result = a * b;
          break;
        // Division arrives here by default, so a new operator character needs a case of its own or
        // its rows will divide.
        default:
          result = a / b;
          break;
      }
    });
    EXPECT_EQ(outcome, c.outcome);
    if (c.outcome != Outcome::Value) {
      EXPECT_EQ(result.Value(), -7.0L);  // a faulting operation writes nothing
    } else if (IsNaN(c.value)) {
      // NaN is unequal to itself, so EXPECT_EQ could not confirm it.
      EXPECT_TRUE(IsNaN(result.Value()));
    } else {
      EXPECT_EQ(result.Value(), c.value);
      // Equality holds between 0 and -0, so the sign is checked apart: 1 / inf has to give +0, and
      // -0 would pass the line above.
      EXPECT_EQ(SignBit(result.Value()), SignBit(c.value));
    }
  }
}

TEST(CheckedArithmetic, EveryComparisonWithNaNFaults) {
  // NaN stands on the left, on the right and on both sides, so an operator that looks at only one
  // operand is caught.
  const Ext nan(kNaN), one(1.0L), zero(0.0L);
  for (const auto& [a, b] :
       {std::pair{nan, one}, std::pair{one, nan}, std::pair{nan, nan}, std::pair{nan, zero}}) {
    EXPECT_THROW((void)(a < b), EInvalidOp);
    EXPECT_THROW((void)(a > b), EInvalidOp);
    EXPECT_THROW((void)(a <= b), EInvalidOp);
    EXPECT_THROW((void)(a >= b), EInvalidOp);
    EXPECT_THROW((void)(a == b), EInvalidOp);
    EXPECT_THROW((void)(a != b), EInvalidOp);
  }
  // Infinities and signed zeros compare without a fault.
  EXPECT_TRUE(Ext(-kInf) < Ext(kMaxExt));
  EXPECT_TRUE(Ext(kInf) >= Ext(kInf));
  EXPECT_TRUE(Ext(-0.0L) == Ext(0.0L));
  EXPECT_FALSE(Ext(-0.0L) != Ext(0.0L));
}

// ToDouble, and Store, which writes its destination only when ToDouble
// gives a value.
TEST(CheckedArithmetic, StoreRoundsToDouble) {
  // The largest double is 2^1024 - 2^971. Adding 2^970 lands midway between it and 2^1024; its
  // significand is odd, so the tie goes up to 2^1024 and overflows. With 2^960 taken off first,
  // one step of the extended format, the sum is nearer to the largest double and rounds back to
  // it.
  constexpr double kMaxDouble = std::numeric_limits<double>::max();
  // Half the spacing of doubles at the top; extended values there are 2^960 apart.
  constexpr long double kHalfUlp = 0x1p970L;
  struct Case {
    const char* name;
    Float80 value;
    Outcome outcome;
    double stored;  // when it gives one; NaN matches NaN
  } const cases[] = {
      {"1e400", 1e200L * 1e200L, Outcome::Overflow, 0},
      {"1e600", 1e300L * 1e300L, Outcome::Overflow, 0},
      {"-1e309", -1e309L, Outcome::Overflow, 0},
      // Ties to even round max + half an ulp up, beyond the range.
      {"max + half an ulp", kMaxDouble + kHalfUlp, Outcome::Overflow, 0},
      {"max + just under half an ulp", kMaxDouble + (kHalfUlp - 0x1p960L), Outcome::Value,
       kMaxDouble},
      {"max * (1 + 1e-17)", kMaxDouble * 1.00000000000000001L, Outcome::Value, kMaxDouble},
      // Infinities and NaNs store as they are; results below the range go
      // subnormal or to zero.
      {"-inf", -kInf, Outcome::Value, -std::numeric_limits<double>::infinity()},
      {"nan", kNaN, Outcome::Value, std::numeric_limits<double>::quiet_NaN()},
      {"1e-320", 1e-160L * 1e-160L, Outcome::Value, 1e-320},
      {"1e-600", 1e-300L * 1e-300L, Outcome::Value, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double converted = 0;
    EXPECT_EQ(Classify([&] { converted = ToDouble(Ext(c.value)); }), c.outcome);
    double destination = 7;
    EXPECT_EQ(Classify([&] { Store(destination, Ext(c.value)); }), c.outcome);
    if (c.outcome != Outcome::Value) {
      EXPECT_EQ(destination, 7);  // a faulting store writes nothing
    } else if (std::isnan(c.stored)) {
      EXPECT_TRUE(std::isnan(converted));
      EXPECT_TRUE(std::isnan(destination));
    } else {
      EXPECT_EQ(converted, c.stored);
      EXPECT_EQ(destination, c.stored);
    }
  }
}

// Widened(x) op y is Ext(x) op Ext(y) in result bits and faults, on doubles
// from every class; where the type is in software this runs its shortcuts.
TEST(CheckedArithmetic, WidenedDoublesAsExtended) {
  constexpr double kInfD = std::numeric_limits<double>::infinity();
  // The nested loops below pair each of these 13 values with every other and with itself, which
  // brings in pairs that fault, such as 0 * inf and inf + -inf.
  const double doubles[] = {0.0,
                            -0.0,
                            1.0,
                            -2.5,
                            0.1,
                            1e-300,
                            -3e300,
                            std::numeric_limits<double>::denorm_min(),
                            -std::numeric_limits<double>::min(),
                            std::numeric_limits<double>::max(),
                            kInfD,
                            -kInfD,
                            std::numeric_limits<double>::quiet_NaN()};
  // Extended operands beyond the double range as well.
  std::vector<Ext> extended(std::begin(doubles), std::end(doubles));
  // These five follow the 13 doubles and so have indices 13 to 17 in extended, the number the
  // trace prints for a failing operand.
  for (const Float80 x :
       {kMaxExt, -kMaxExt, Float80(1e-4940L), Float80(1e4000L), Float80(-1e-4000L)})
    extended.push_back(Ext(x));

  // Runs both closures, requires the same outcome and then the same result. The result type picks
  // the comparison at compile time: bit patterns for Ext and double, plain equality for anything
  // else. Ext cannot be compared with == here, because that throws EInvalidOp for NaN and holds
  // between 0 and -0.
  const auto same = [](auto&& expected, auto&& actual) {
    using Result = decltype(expected());
    // Each is assigned only if its closure finishes. After an expected fault they still hold these
    // initial values, which is why the function returns before comparing them.
    Result want{}, got{};
    const Outcome wantOutcome = Classify([&] { want = expected(); });
    const Outcome gotOutcome = Classify([&] { got = actual(); });
    EXPECT_EQ(gotOutcome, wantOutcome);
    if (wantOutcome != Outcome::Value)
      return;
    if constexpr (std::is_same_v<Result, Ext>) {
      // Comparing both fields in full makes NaN results agree in sign and payload too, not just in
      // being NaN.
      const Float80Bits w = BitsOf(want.Value()), g = BitsOf(got.Value());
      EXPECT_EQ(g.significand, w.significand);
      EXPECT_EQ(g.signAndExponent, w.signAndExponent);
    } else if constexpr (std::is_same_v<Result, double>) {
      EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(want));
    } else {
      EXPECT_EQ(got, want);
    }
  };
  for (const double x : doubles) {
    for (const double y : doubles) {
      SCOPED_TRACE(testing::Message() << x << " and " << y);
      // Products, sums and quotients take Widened on both sides, while the comparisons take the
      // plain double y on the right.
      const Widened a(x), b(y);
      same([&] { return Ext(x) * Ext(y); }, [&] { return a * b; });
      same([&] { return Ext(x) + Ext(y); }, [&] { return a + b; });
      same([&] { return QuotientToDouble(Ext(x), Ext(y)); },
           [&] { return QuotientToDouble(a, b); });
      same([&] { return Ext(x) < Ext(y); }, [&] { return a < y; });
      same([&] { return Ext(x) <= Ext(y); }, [&] { return a <= y; });
      same([&] { return Ext(x) >= Ext(y); }, [&] { return a >= y; });
      same([&] { return Ext(x) == Ext(y); }, [&] { return a == y; });
      same([&] { return Ext(x) != Ext(y); }, [&] { return a != y; });
    }
    for (std::size_t i = 0; i < extended.size(); ++i) {
      SCOPED_TRACE(testing::Message() << x << " and extended operand " << i);
      const Ext e = extended[i];
      // The mixed product is checked with the Ext operand on either side, each time against the
      // plain product in the same order.
      same([&] { return e * Ext(x); }, [&] { return e * Widened(x); });
      same([&] { return Ext(x) * e; }, [&] { return Widened(x) * e; });
    }
  }
}

}  // namespace
}  // namespace calc5
