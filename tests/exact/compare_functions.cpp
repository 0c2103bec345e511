// Compares the core's function values with MPFR's correctly rounded ones on
// many pseudo-random arguments:
//
//   calc5-compare-functions FUNCTION COUNT [SEED]
//
// FUNCTION is sin, cos, tan, atan or pow. Prints the count of arguments and of
// differences (and the first few differences); exits 1 when any differ. For
// sin, cos and tan it also counts the fallbacks and checks that each fast-path
// approximation lies within its stated error bound of the true value; for atan
// and pow it counts the fallbacks of their fast paths.
//
//   calc5-compare-functions bounds COUNT [SEED]
//
// measures the true errors of the 128-bit approximations of atan x, y ln x and
// e^t before rounding, and of the first estimate of atan x in doubles, on the
// same kinds of arguments, against their stated bounds (and that the estimate
// is the same without fused multiply-adds), and of the first estimate of
// tan x for |x| < 1 likewise (with the share of arguments it leaves to the
// 128-bit path); exits 1 when any error exceeds its bound.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gmp.h>
#include <mpfr.h>

#include "exact_fallback.h"
#include "exact_functions.h"
#include "math_functions.h"
#include "mpfr_real.h"
#include "tan_estimate.h"
#include "trig.h"

namespace calc5 {
namespace {

class NoReports final : public MathErrorReporter {
 public:
  void ShowMathError(const std::string&) override {}
};

// Doubles q × 2^e (q < 2^53) closest to multiples of pi/2: q runs over the
// denominators of the convergents of 2^(e+1)/pi, the best approximations of
// its multiples by integers. There the reduction cancels most: x × 2/pi lies
// within about 2^-60 of an integer.
std::vector<double> NearMultiplesOfHalfPi() {
  std::vector<double> arguments;
  mpfr_t alpha, pi;
  mpfr_inits2(600, alpha, pi, static_cast<mpfr_ptr>(nullptr));
  mpfr_const_pi(pi, MPFR_RNDN);
  mpz_t numerator, denominator, quotient, remainder, previous, current, next;
  mpz_inits(numerator, denominator, quotient, remainder, previous, current, next, nullptr);
  for (int e = -60; e <= 0; ++e) {
    mpfr_ui_div(alpha, 2, pi, MPFR_RNDN);
    mpfr_mul_2si(alpha, alpha, e, MPFR_RNDN);
    // alpha = numerator / 2^k exactly; its continued fraction is exact for
    // denominators far beyond 2^53.
    const long k = -mpfr_get_z_2exp(numerator, alpha);
    mpz_set_ui(denominator, 1);
    mpz_mul_2exp(denominator, denominator, k);
    mpz_set_ui(previous, 1);  // the denominators' recurrence starts from 1, 0
    mpz_set_ui(current, 0);
    while (mpz_sgn(denominator) != 0) {
      mpz_fdiv_qr(quotient, remainder, numerator, denominator);
      mpz_mul(next, quotient, current);
      mpz_add(next, next, previous);
      mpz_set(previous, current);
      mpz_set(current, next);
      mpz_set(numerator, denominator);
      mpz_set(denominator, remainder);
      if (mpz_sizeinbase(current, 2) > 53)
        break;
      const double x = std::ldexp(mpz_get_d(current), e);
      for (double neighbour : {std::nextafter(x, 0.0), x, std::nextafter(x, 1e300)})
        if (neighbour >= 0.5 && neighbour < 0x1p53)
          arguments.push_back(neighbour);
    }
  }
  mpz_clears(numerator, denominator, quotient, remainder, previous, current, next, nullptr);
  mpfr_clears(alpha, pi, static_cast<mpfr_ptr>(nullptr));
  return arguments;
}

// |x| < 1, where the tangent's first estimate works: uniform, within a few
// ulps of the points i/128 of its table and the halfway points between them,
// and at every scale below 2^-8.
double SmallAngle(std::mt19937_64& random) {
  std::uniform_real_distribution<double> unit(0, 1);
  const double sign = random() % 2 ? 1 : -1;
  switch (random() % 3) {
    case 0:
      return sign * unit(random);
    case 1: {
      double point = static_cast<double>(1 + random() % 255) / 256;
      for (int steps = static_cast<int>(random() % 9) - 4; steps != 0; steps += steps > 0 ? -1 : 1)
        point = std::nextafter(point, steps > 0 ? 1.0 : 0.0);
      return sign * point;
    }
    default:
      return sign * std::ldexp(1 + unit(random), -static_cast<int>(random() % 28) - 9);
  }
}

// Angles as the calculator meets them (a few turns), any double below 2^53
// down to the subnormals, doubles next to multiples of pi/2 (near ones and the
// nearest of all), short significands at every scale (where cos x and 1 -
// x^2/2 can lie next to a rounding midpoint), and fixed edge cases.
double TrigArgument(std::mt19937_64& random) {
  static const std::vector<double> nearMultiples = NearMultiplesOfHalfPi();
  static const double edges[] = {0x1.921fb54442d18p+0, 0x1p53 - 1, 0x1p-1074, 0x1p-1022, 0.5,
                                 0x1.fffffffffffffp-2, 0x1p-32,    0x1p-33,   0x1.8p-32, 1.0};
  std::uniform_real_distribution<double> unit(0, 1);
  const double sign = random() % 2 ? 1 : -1;
  switch (random() % 9) {
    case 0:
    case 1:
      return (unit(random) - 0.5) * 8 * std::numbers::pi;
    case 8:
      return SmallAngle(random);
    case 2:
      return sign * std::ldexp(1 + unit(random), static_cast<int>(random() % 1127) - 1075);
    case 3: {
      const double multiple =
          std::ldexp(1 + unit(random), static_cast<int>(random() % 52)) * std::numbers::pi / 2;
      return sign * std::nextafter(multiple, random() % 2 ? 1e300 : -1e300);
    }
    case 4:
      return sign * nearMultiples[random() % nearMultiples.size()];
    case 5:
      return sign * std::ldexp(static_cast<double>(random() % 64 + 1),
                               static_cast<int>(random() % 1120) - 1074);
    case 6:
      return sign * edges[random() % std::size(edges)];
    default:
      return sign * std::ldexp(1 + unit(random), static_cast<int>(random() % 53));
  }
}

// At most 8 significant bits: where sin x, cos x and tan x can lie next to a
// rounding midpoint (their series' first terms are short dyadic numbers), so
// that the fallback must decide. Elsewhere its share is below 2^-45.
bool ShortSignificand(double x) {
  const std::uint64_t significand = DoubleBits(x).Parts().significand;
  return significand >> std::countr_zero(significand) < 256;
}

// Whether the fast path's approximation lies within its bound of the true
// value, which MPFR gives to 400 bits; `ratio` becomes the distance over the
// bound.
bool WithinBound(TrigFunction function, double x, double& ratio) {
  ratio = 0;
  const std::optional<WideApproximation> a = ApproximateTrig(function, x);
  if (!a)
    return true;
  mpfr_t value, argument, approximation;
  mpfr_inits2(400, value, argument, approximation, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_d(argument, x, MPFR_RNDN);
  if (function == TrigFunction::Sin)
    mpfr_sin(value, argument, MPFR_RNDN);
  else if (function == TrigFunction::Cos)
    mpfr_cos(value, argument, MPFR_RNDN);
  else
    mpfr_tan(value, argument, MPFR_RNDN);
  const bool signRight = (mpfr_signbit(value) != 0) == a->negative;
  mpfr_abs(value, value, MPFR_RNDN);
  mpfr_mul_2si(value, value, 127 - a->exponent, MPFR_RNDN);  // in units of the last place
  // The significand's two halves, each exact at 400 bits.
  mpfr_set_uj_2exp(approximation, static_cast<std::uint64_t>(a->m >> 64), 64, MPFR_RNDN);
  mpfr_sub(value, value, approximation, MPFR_RNDN);
  mpfr_set_uj(approximation, static_cast<std::uint64_t>(a->m), MPFR_RNDN);
  mpfr_sub(value, value, approximation, MPFR_RNDN);
  ratio = std::fabs(mpfr_get_d(value, MPFR_RNDN)) / static_cast<double>(a->error);
  mpfr_clears(value, argument, approximation, static_cast<mpfr_ptr>(nullptr));
  return signRight && ratio <= 1;
}

// Any double, mostly of moderate size, and some within a few ulps of the
// points where the reduction changes: i/128, 128/i, powers of two.
double AtanArgument(std::mt19937_64& random) {
  std::uniform_real_distribution<double> unit(0, 1);
  double magnitude = 0;
  switch (random() % 4) {
    case 0:
      magnitude = std::ldexp(unit(random), static_cast<int>(random() % 2098) - 1074);
      break;
    case 1: {
      const double i = static_cast<double>(1 + random() % 128);
      const double point = random() % 3 == 0 ? std::ldexp(1, static_cast<int>(random() % 110) - 40)
                           : random() % 2    ? i / 128
                                             : 128 / i;
      magnitude = point;
      for (int steps = static_cast<int>(random() % 9) - 4; steps != 0; steps += steps > 0 ? -1 : 1)
        magnitude = std::nextafter(magnitude, steps > 0 ? INFINITY : 0);
      break;
    }
    default:
      magnitude = std::ldexp(unit(random), static_cast<int>(random() % 80) - 40);
      break;
  }
  return random() % 2 ? magnitude : -magnitude;
}

struct PowArguments {
  double x;
  double y;
};

double NonInteger(double y) {
  return !std::isfinite(y) || y == std::trunc(y) ? 0.5 : y;
}

// Near a tie of the 8-significant-digit display: x^y ≈ (d + 1/2) × 10^e for a
// random 8-digit d, to within a few ulps of y.
PowArguments NearDisplayTie(std::mt19937_64& random) {
  std::uniform_real_distribution<double> unit(0, 1);
  const auto digits = static_cast<long double>(10'000'000 + random() % 90'000'000) + 0.5L;
  const long double target = digits * std::pow(10.0L, static_cast<int>(random() % 300) - 150 - 7);
  const double y = NonInteger(0.5 + unit(random) * 3.5);
  return {static_cast<double>(std::exp(std::log(target) / y)), y};
}

// t = y ln x within a few ulps of ±709.78125: y in (1, 2) of either sign,
// x = e^(bound/y), then x moved by whole ulps to cancel most of the rest
// (a step of x moves t by y × 2^-52 or so, four ulps of t at most).
PowArguments NearOverflowBound(std::mt19937_64& random) {
  std::uniform_real_distribution<double> unit(0, 1);
  const long double offset = static_cast<int>(random() % 17) - 8;
  const long double target = 709.78125L + offset * 0x1p-54L;
  const double y_magnitude = NonInteger(1.001 + unit(random) * 0.998);
  const double y = random() % 2 ? y_magnitude : -y_magnitude;
  double x = static_cast<double>(std::exp(target / y_magnitude));
  const long double residual = y_magnitude * std::log(static_cast<long double>(x)) - target;
  const long double step = y_magnitude * (std::nextafter(x, INFINITY) - x) / x;
  x += std::round(static_cast<double>(-residual / step)) * (std::nextafter(x, INFINITY) - x);
  return {x, y};
}

// Positive bases and exponents that are not integers, so every pair takes
// the logarithmic path; y spread so that t covers the whole range, and some
// pairs near display ties, near the overflow and underflow bounds and near 0.
PowArguments PowPair(std::mt19937_64& random) {
  std::uniform_real_distribution<double> unit(0, 1);
  const double x = std::ldexp(0.5 + unit(random) / 2, static_cast<int>(random() % 2098) - 1074);
  double t = (unit(random) * 2 - 1) * 720;
  switch (random() % 8) {
    case 0:
      return NearDisplayTie(random);
    case 1:
      return NearOverflowBound(random);
    case 2:  // tiny |t|, where e^t is 1 or one of its neighbours
      t = std::ldexp(t, -static_cast<int>(random() % 80));
      break;
    default:
      break;
  }
  return {x, NonInteger(t / std::log(x))};
}

long double ExpectedPow(double x, double y) {
  const ExtendedParts t = ExactLogProduct(y, x);
  const long double value = ToLongDouble(t);
  if (value >= 709.78125L)
    return INFINITY;
  if (value <= -709.78125L)
    return 0;
  return ToLongDouble(ExactExp(t));
}

// The largest true error of a fast path's approximation, in units of its m
// and as a share of its bound.
class ErrorRecord {
 public:
  explicit ErrorRecord(const char* name) : name_(name) {}
  // `exact` holds the true value to far more bits than 128.
  void Add(const WideApproximation& a, mpfr_ptr exact) {
    Real approximation(256);
    Real low(256);
    mpfr_set_uj_2exp(approximation.get(), static_cast<std::uint64_t>(a.m >> 64), a.exponent - 63,
                     MPFR_RNDN);
    mpfr_set_uj_2exp(low.get(), static_cast<std::uint64_t>(a.m), a.exponent - 127, MPFR_RNDN);
    mpfr_add(approximation.get(), approximation.get(), low.get(), MPFR_RNDN);
    if (a.negative)
      mpfr_neg(approximation.get(), approximation.get(), MPFR_RNDN);
    mpfr_sub(approximation.get(), approximation.get(), exact, MPFR_RNDN);
    mpfr_mul_2si(approximation.get(), approximation.get(), 127 - a.exponent, MPFR_RNDN);
    Record(std::fabs(mpfr_get_d(approximation.get(), MPFR_RNDN)), static_cast<double>(a.error));
  }
  void Record(double units, double bound) {
    const double share = units / bound;
    ++count_;
    if (units > largest_units_)
      largest_units_ = units;
    if (share > largest_share_)
      largest_share_ = share;
  }
  // The first estimate of atan|x| against the true atan|x|, in units of the
  // last place of the extended numbers at the head's exponent.
  void Add(const DoubleSum& sum, double bound, mpfr_ptr exact) {
    Real difference(320);
    Real part(320);
    mpfr_set_d(difference.get(), sum.head, MPFR_RNDN);
    for (double term : {sum.middle, sum.tail}) {
      mpfr_set_d(part.get(), term, MPFR_RNDN);
      mpfr_add(difference.get(), difference.get(), part.get(), MPFR_RNDN);  // exact at 320 bits
    }
    mpfr_abs(part.get(), exact, MPFR_RNDN);
    mpfr_sub(difference.get(), difference.get(), part.get(), MPFR_RNDN);
    int exponent = 0;
    std::frexp(sum.head, &exponent);  // head in [2^(exponent − 1), 2^exponent)
    mpfr_mul_2si(difference.get(), difference.get(), 64 - exponent, MPFR_RNDN);
    Record(std::fabs(mpfr_get_d(difference.get(), MPFR_RNDN)), bound);
  }
  bool Report() const {
    // Units of the last place as they come, a few digits where below one.
    std::printf(largest_units_ < 1 ? "%s: %lld approximations, largest error %.3g units, %.3f of "
                                     "its bound\n"
                                   : "%s: %lld approximations, largest error %.1f units, %.3f of "
                                     "its bound\n",
                name_, count_, largest_units_, largest_share_);
    return largest_share_ <= 1;
  }

 private:
  const char* name_;
  long long count_ = 0;
  double largest_units_ = 0;
  double largest_share_ = 0;
};

int MeasureBounds(long long count, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  ErrorRecord atan_errors("atan x");
  ErrorRecord atan_estimate_errors("atan x, first estimate");
  long long estimate_mismatches = 0;
  ErrorRecord tan_estimate_errors("tan x, first estimate");
  long long tan_declines = 0;
  ErrorRecord log_errors("y ln x");
  ErrorRecord exp_errors("e^t");
  Real exact(320);
  Real argument(320);
  for (long long i = 0; i < count; ++i) {
    const double x = AtanArgument(random);
    if (std::fabs(x) >= 0x1p-34 && std::fabs(x) < 0x1p66) {
      mpfr_set_d(argument.get(), x, MPFR_RNDN);
      mpfr_atan(exact.get(), argument.get(), MPFR_RNDN);
      atan_errors.Add(AtanApproximation(x), exact.get());
      const DoubleSum estimate = AtanEstimate(x);
      atan_estimate_errors.Add(estimate, kAtanEstimateError, exact.get());
      const DoubleSum portable = AtanEstimateWithoutFma(x);
      if (std::memcmp(&estimate, &portable, sizeof estimate) != 0 && ++estimate_mismatches <= 10)
        std::printf("atan(%a): the estimate without fused multiply-adds differs\n", x);
    }
    const double angle = SmallAngle(random);
    if (std::fabs(angle) >= 0x1p-32) {
      mpfr_set_d(argument.get(), angle, MPFR_RNDN);
      mpfr_tan(exact.get(), argument.get(), MPFR_RNDN);
      const DoubleSum estimate = TanEstimate(angle);
      tan_estimate_errors.Add(estimate, kTanEstimateError, exact.get());
      if (!RoundToExtended(estimate, kTanEstimateError, false))
        ++tan_declines;
      const DoubleSum portable = TanEstimateWithoutFma(angle);
      if (std::memcmp(&estimate, &portable, sizeof estimate) != 0 && ++estimate_mismatches <= 10)
        std::printf("tan(%a): the estimate without fused multiply-adds differs\n", angle);
    }
    const PowArguments pair = PowPair(random);
    if (pair.x == 1)
      continue;
    mpfr_set_d(argument.get(), pair.x, MPFR_RNDN);
    mpfr_log(exact.get(), argument.get(), MPFR_RNDN);
    mpfr_mul_d(exact.get(), exact.get(), pair.y, MPFR_RNDN);
    log_errors.Add(LogProductApproximation(pair.y, pair.x), exact.get());
    const ExtendedParts t = RoundedLogProduct(pair.y, pair.x);
    const long double t_value = ToLongDouble(t);
    if (std::fabs(t_value) < 709.78125L && std::fabs(t_value) >= 0x1p-66L) {
      mpfr_set_ld(argument.get(), t_value, MPFR_RNDN);
      mpfr_exp(exact.get(), argument.get(), MPFR_RNDN);
      exp_errors.Add(ExpApproximation(t), exact.get());
    }
  }
  const bool atan_within = atan_errors.Report();
  const bool atan_estimate_within = atan_estimate_errors.Report();
  const bool tan_estimate_within = tan_estimate_errors.Report();
  std::printf(
      "tan x, first estimate: %lld left to the 128-bit path; %lld estimates differ "
      "without fused multiply-adds\n",
      tan_declines, estimate_mismatches);
  const bool estimate_within =
      atan_estimate_within && tan_estimate_within && estimate_mismatches == 0;
  const bool log_within = log_errors.Report();
  const bool exp_within = exp_errors.Report();
  return atan_within && estimate_within && log_within && exp_within ? 0 : 1;
}

int Run(const std::string& function, long long count, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  NoReports reporter;
  long long differences = 0;
  long long beyondBound = 0;
  long long fallbacksOnLongSignificands = 0;
  double largestRatio = 0;
  const std::uint64_t fallbacksBefore = Fallbacks().trig;
  for (long long i = 0; i < count; ++i) {
    double x = 0;
    double y = 0;
    long double got = 0;
    long double want = 0;
    if (function == "sin" || function == "cos" || function == "tan") {
      x = TrigArgument(random);
      const std::uint64_t fallbacksBeforeThis = Fallbacks().trig;
      if (function == "sin") {
        got = ToLongDouble(Sin(x));
        want = ToLongDouble(ExactSin(x));
      } else if (function == "cos") {
        got = ToLongDouble(Cos(x));
        want = ToLongDouble(ExactCos(x));
      } else {
        got = ToLongDouble(Tan(x));
        want = ToLongDouble(ExactTan(x));
      }
      if (Fallbacks().trig != fallbacksBeforeThis && !ShortSignificand(x))
        ++fallbacksOnLongSignificands;
      const TrigFunction which = function == "sin"   ? TrigFunction::Sin
                                 : function == "cos" ? TrigFunction::Cos
                                                     : TrigFunction::Tan;
      double ratio = 0;
      if (!WithinBound(which, x, ratio) && ++beyondBound <= 10)
        std::printf("%s(%a): fast path beyond its bound (%.3g of it)\n", function.c_str(), x,
                    ratio);
      largestRatio = std::max(largestRatio, ratio);
    } else if (function == "atan") {
      x = AtanArgument(random);
      got = ToLongDouble(Atan(x));
      want = ToLongDouble(ExactAtan(x));
    } else if (function == "pow") {
      const PowArguments pair = PowPair(random);
      x = pair.x;
      y = pair.y;
      got = ToLongDouble(Pow(x, y, reporter));
      want = ExpectedPow(x, y);
    } else {
      std::fprintf(stderr, "unknown function %s\n", function.c_str());
      return 2;
    }
    if (std::memcmp(&got, &want, 10) != 0) {
      if (++differences <= 10)
        std::printf("%s(%a, %a): got %La, want %La\n", function.c_str(), x, y, got, want);
    }
  }
  std::printf("%s: %lld arguments, %lld differences", function.c_str(), count, differences);
  if (function == "sin" || function == "cos" || function == "tan") {
    std::printf(
        ", %llu fallbacks (%lld with more than 8 significant bits), %lld beyond the bound, "
        "largest error %.3g of the bound",
        static_cast<unsigned long long>(Fallbacks().trig - fallbacksBefore),
        fallbacksOnLongSignificands, beyondBound, largestRatio);
  } else {
    const FallbackCounts& fallbacks = Fallbacks();
    std::printf("; fallbacks: atan %llu, y ln x %llu, exp %llu",
                static_cast<unsigned long long>(fallbacks.atan),
                static_cast<unsigned long long>(fallbacks.logProduct),
                static_cast<unsigned long long>(fallbacks.exp));
  }
  std::printf("\n");
  return differences == 0 && beyondBound == 0 ? 0 : 1;
}

}  // namespace
}  // namespace calc5

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: %s sin|cos|tan|atan|pow|bounds COUNT [SEED]\n", argv[0]);
    return 2;
  }
  const long long count = std::strtoll(argv[2], nullptr, 10);
  const std::uint64_t seed = argc == 4 ? std::strtoull(argv[3], nullptr, 10) : 1;
  if (std::string(argv[1]) == "bounds")
    return calc5::MeasureBounds(count, seed);
  return calc5::Run(argv[1], count, seed);
}
