#include "inputs.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace calc5::bench {
namespace {

// Our own mappings from the generator's words, so that no distribution of
// the standard library (whose algorithms are unspecified) shapes the sets.
class Random {
 public:
  explicit Random(std::uint64_t seed) : engine_(seed) {}
  std::uint64_t Bits() { return engine_(); }
  // Uniform in [0, 1).
  double Unit() { return static_cast<double>(Bits() >> 11) * 0x1p-53; }
  double Uniform(double low, double high) { return low + (high - low) * Unit(); }
  // Uniform integer in [low, high].
  std::int64_t Integer(std::int64_t low, std::int64_t high) {
    const auto span = static_cast<std::uint64_t>(high - low) + 1;
    return low + static_cast<std::int64_t>(Bits() % span);
  }
  bool Coin() { return (Bits() >> 63) != 0; }
  double Signed(double magnitude) { return Coin() ? -magnitude : magnitude; }
  // Magnitude 10^u with u uniform in [low, high].
  long double LogUniform(double lowExp10, double highExp10) {
    return std::pow(10.0L, static_cast<long double>(Uniform(lowExp10, highExp10)));
  }

 private:
  std::mt19937_64 engine_;
};

constexpr std::uint64_t kSeed = 0x43616c6335ULL;  // fixed for every run

double Pow10(int n) {
  return static_cast<double>(std::pow(10.0L, n));
}

std::vector<long double> LogUniformValues(Random& random) {
  std::vector<long double> v;
  while (v.size() < kSetSize)
    v.push_back(random.Signed(static_cast<double>(random.LogUniform(-300, 300))));
  return v;
}

std::vector<long double> IntegerValues(Random& random) {
  std::vector<long double> v;
  while (v.size() < kSetSize) {
    const int digits = static_cast<int>(random.Integer(1, 17));
    const auto high = static_cast<std::int64_t>(Pow10(digits)) - 1;
    const auto low = digits == 1 ? 0 : static_cast<std::int64_t>(Pow10(digits - 1));
    v.push_back(random.Signed(static_cast<double>(random.Integer(low, high))));
  }
  return v;
}

std::vector<long double> FractionValues(Random& random) {
  std::vector<long double> v;
  while (v.size() < kSetSize) {
    const auto p = static_cast<double>(random.Integer(1, 1000));
    const auto q = static_cast<double>(random.Integer(2, 1000));
    v.push_back(random.Signed(p / q));
  }
  return v;
}

// Values typed as short decimals: up to five integer digits and one to four
// decimals, as the double nearest the decimal.
std::vector<long double> ShortDecimalValues(Random& random) {
  std::vector<long double> v;
  while (v.size() < kSetSize) {
    const int decimals = static_cast<int>(random.Integer(1, 4));
    const auto units = static_cast<double>(random.Integer(0, 99999 * 10000LL));
    const double scaled = std::floor(units / Pow10(4 - decimals));
    v.push_back(random.Signed(static_cast<double>(scaled / std::pow(10.0L, decimals))));
  }
  return v;
}

std::vector<long double> FixedRangeValues(Random& random) {
  std::vector<long double> v;
  while (v.size() < kSetSize)
    v.push_back(random.Signed(static_cast<double>(random.LogUniform(-8, 9))));
  return v;
}

std::vector<long double> WorkedExampleValues() {
  const double maxDouble = std::numeric_limits<double>::max();
  const long double examples[] = {
      5.0,
      0.5,
      1.0 / 3.0,
      -2.0 / 3.0,
      123.456789,
      1234567.5,
      12345678.5,
      12345678.9,
      99999999.4,
      99999999.5,
      123456789.0,
      -123456789.0,
      1e20,
      0.0078125,
      -0.0000007,
      0.0000005,
      1e-7,
      -1e-7,
      -0.0,
      0.9999995,
      1e200L * 1e200L,
      maxDouble,
      static_cast<long double>(maxDouble) * maxDouble,
      std::numeric_limits<long double>::infinity(),
      -std::numeric_limits<long double>::infinity(),
      std::numeric_limits<long double>::quiet_NaN(),
  };
  std::vector<long double> v;
  while (v.size() < kSetSize)
    for (long double x : examples)
      if (v.size() < kSetSize)
        v.push_back(x);
  return v;
}

std::vector<long double> SubnormalValues(Random& random) {
  std::vector<long double> v = {std::numeric_limits<double>::denorm_min(),
                                std::bit_cast<double>(0x000fffffffffffffULL)};
  while (v.size() < kSetSize) {
    // Random significand, and a random number of leading zero bits so that
    // small and large subnormals are equally common.
    const int shift = static_cast<int>(random.Integer(0, 51));
    const std::uint64_t bits = (random.Bits() & 0x000fffffffffffffULL) >> shift;
    if (bits != 0)
      v.push_back(random.Signed(std::bit_cast<double>(bits)));
  }
  return v;
}

// Squared moduli as the extras line forms them: the square of a double in
// extended precision, above the largest double or below the smallest one.
std::vector<long double> BeyondDoubleValues(Random& random) {
  std::vector<long double> v;
  while (v.size() < kSetSize) {
    const bool large = random.Coin();
    const auto x = static_cast<double>(large ? random.LogUniform(154.2, 308.2)
                                             : random.LogUniform(-300, -162));
    if (!std::isfinite(x))
      continue;
    v.push_back(random.Coin() ? static_cast<long double>(x) * x
                              : -(static_cast<long double>(x) * x));
  }
  return v;
}

std::vector<ValueSet> MakeNumberSets() {
  Random random(kSeed);
  std::vector<ValueSet> sets;
  sets.push_back({"log_uniform", LogUniformValues(random)});
  sets.push_back({"integers", IntegerValues(random)});
  sets.push_back({"fractions", FractionValues(random)});
  sets.push_back({"short_decimals", ShortDecimalValues(random)});
  sets.push_back({"fixed_range", FixedRangeValues(random)});
  sets.push_back({"worked_examples", WorkedExampleValues()});
  sets.push_back({"subnormals", SubnormalValues(random)});
  sets.push_back({"beyond_double", BeyondDoubleValues(random)});
  ValueSet mixed{"mixed", {}};
  const std::size_t share = kSetSize / sets.size();
  for (std::size_t i = 0; i < share; ++i)
    for (const ValueSet& set : sets)
      mixed.values.push_back(set.values[i]);
  sets.push_back(std::move(mixed));
  return sets;
}

// --- pow ---

std::vector<PowArgs> CaseTableArgs(Random& random) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double subnormal = std::numeric_limits<double>::denorm_min() * 12345;
  std::vector<PowArgs> v;
  while (v.size() < kSetSize) {
    const double x = random.Signed(static_cast<double>(random.LogUniform(-5, 5)));
    const double y = random.Signed(static_cast<double>(random.LogUniform(-3, 3)));
    const double zero = random.Coin() ? 0.0 : subnormal;
    switch (random.Integer(0, 8)) {
      case 0:
        v.push_back({zero, std::fabs(y)});
        break;  // 0
      case 1:
        v.push_back({zero, random.Coin() ? 0.0 : subnormal});
        break;  // 1, report
      case 2:
        v.push_back({zero, -std::fabs(y)});
        break;  // +inf, report
      case 3:
        v.push_back({random.Coin() ? inf : nan, std::fabs(y)});
        break;  // +inf, report
      case 4:
        v.push_back({random.Coin() ? -inf : nan, -std::fabs(y)});
        break;  // 0
      case 5:
        v.push_back({x, random.Signed(random.Coin() ? 0.0 : subnormal)});
        break;  // 1
      case 6:
        v.push_back({x, random.Coin() ? inf : nan});
        break;  // +inf, report
      case 7:
        v.push_back({-std::fabs(x), std::floor(y) + 0.5});
        break;  // NaN, report
      default:
        v.push_back({x, random.Coin() ? 0.0 : -0.0});
        break;  // 1
    }
  }
  return v;
}

// Whether pow takes repeated squaring for an integer |y| < 4096 depends on
// |x| through a coarse estimate of log2|x| (to within 0.15 below, never
// above), times 2^(k+1) with 2^k <= |y| < 2^(k+1), against 1024. The sets stay
// clear of that boundary by a tenth, so that which path each argument takes
// does not depend on how the estimate rounds.
constexpr double kLog2Coarseness = 0.15;

int HighestBit(double y) {
  return std::ilogb(y);
}

// |log2|x|| up to which y (an integer, 1 <= |y| < 4096) is surely squared.
double SquaringLimit(double y) {
  return 0.9 * 1024 / std::ldexp(1.0, HighestBit(y) + 1) - kLog2Coarseness;
}

// |log2|x|| from which y (an integer, 1 <= |y| < 4096) surely is not.
double LogarithmicFloor(double y) {
  return 1.1 * 1024 / std::ldexp(1.0, HighestBit(y) + 1) + kLog2Coarseness;
}

std::vector<PowArgs> SquaringArgs(Random& random) {
  std::vector<PowArgs> v;
  while (v.size() < kSetSize) {
    const int k = static_cast<int>(random.Integer(0, 11));
    const std::int64_t magnitude =
        (std::int64_t{1} << k) | random.Integer(0, (std::int64_t{1} << k) - 1);
    const double y = random.Signed(static_cast<double>(magnitude));
    const double limit = SquaringLimit(y);
    v.push_back({random.Signed(std::exp2(random.Uniform(-limit, limit))), y});
  }
  return v;
}

std::vector<PowArgs> LogarithmicArgs(Random& random) {
  std::vector<PowArgs> v;
  while (v.size() < kSetSize) {
    const auto x = static_cast<double>(random.LogUniform(-300, 300));
    if (random.Integer(0, 3) != 0) {
      // Fractional exponent aimed at a result exponent t = y ln x in
      // -750..750, so that a few results leave the range either way.
      const double t = random.Uniform(-750, 750);
      const double y = t / std::log(x);
      if (std::isfinite(y) && y != std::nearbyint(y))
        v.push_back({x, y});
    } else {
      // Integer exponent too large for squaring (for this base, or 4096 or
      // more): the logarithmic path with the sign of an odd power.
      const double y = random.Signed(static_cast<double>(random.Integer(2, 200000)));
      const double base = random.Signed(std::pow(x, 1.0 / 64));
      if (std::fabs(y) >= 4096 || std::fabs(std::log2(std::fabs(base))) > LogarithmicFloor(y))
        v.push_back({base, y});
    }
  }
  return v;
}

std::vector<PowSet> MakePowSets() {
  Random random(kSeed + 1);
  std::vector<PowSet> sets;
  sets.push_back({"cases", CaseTableArgs(random)});
  sets.push_back({"squaring", SquaringArgs(random)});
  sets.push_back({"logarithmic", LogarithmicArgs(random)});
  PowSet mixed{"mixed", {}};
  for (std::size_t i = 0; mixed.args.size() < kSetSize; ++i)
    for (const PowSet& set : sets)
      if (mixed.args.size() < kSetSize)
        mixed.args.push_back(set.args[i]);
  sets.push_back(std::move(mixed));
  return sets;
}

// --- field texts ---

// A decimal text of `digits` significant digits of `mantissa` with the
// decimal point `pointFromRight` places from the right (negative: zeros
// appended), built by hand so that no locale is involved.
std::string DecimalText(bool negative, std::uint64_t mantissa, int pointFromRight) {
  char reversed[24];
  int count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + mantissa % 10);
    mantissa /= 10;
  } while (mantissa != 0);
  std::string text;
  if (negative)
    text.push_back('-');
  if (pointFromRight <= 0) {
    while (count > 0)
      text.push_back(reversed[--count]);
    text.append(static_cast<std::size_t>(-pointFromRight), '0');
    return text;
  }
  // Leading zeros so that at least one digit stands before the point.
  while (count <= pointFromRight)
    reversed[count++] = '0';
  while (count > 0) {
    if (count == pointFromRight)
      text.push_back('.');
    text.push_back(reversed[--count]);
  }
  return text;
}

// A value of magnitude 10^lowExp10 .. 10^highExp10 with up to eight
// significant digits.
std::string RandomDecimalText(Random& random, int lowExp10, int highExp10, bool allowNegative) {
  const int digits = static_cast<int>(random.Integer(1, 8));
  const int exponent = static_cast<int>(random.Integer(lowExp10, highExp10 - 1));
  const auto low = static_cast<std::uint64_t>(Pow10(digits - 1));
  const auto mantissa = static_cast<std::uint64_t>(
      random.Integer(static_cast<std::int64_t>(low), static_cast<std::int64_t>(low * 10 - 1)));
  // value = mantissa * 10^(exponent - digits + 1)
  return DecimalText(allowNegative && random.Coin(), mantissa, digits - 1 - exponent);
}

std::vector<StartInput> MakeConversionInputs() {
  Random random(kSeed + 2);
  std::vector<StartInput> v;
  while (v.size() < kSetSize)
    v.push_back(
        {RandomDecimalText(random, -8, 9, true), RandomDecimalText(random, -8, 9, true), "5", "6"});
  return v;
}

std::vector<StartInput> MakeProductInputs() {
  Random random(kSeed + 3);
  std::vector<StartInput> v;
  while (v.size() < kSetSize)
    v.push_back({RandomDecimalText(random, -4, 4, false), RandomDecimalText(random, -2, 3, true),
                 RandomDecimalText(random, -4, 4, false), RandomDecimalText(random, -2, 3, true)});
  return v;
}

}  // namespace

const std::vector<ValueSet>& NumberSets() {
  static const std::vector<ValueSet> sets = MakeNumberSets();
  return sets;
}

const std::vector<PowSet>& PowSets() {
  static const std::vector<PowSet> sets = MakePowSets();
  return sets;
}

const std::vector<StartInput>& ConversionInputs() {
  static const std::vector<StartInput> inputs = MakeConversionInputs();
  return inputs;
}

const std::vector<StartInput>& ProductInputs() {
  static const std::vector<StartInput> inputs = MakeProductInputs();
  return inputs;
}

}  // namespace calc5::bench
