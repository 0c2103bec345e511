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
//
//   calc5-compare-functions replay FUNCTION FILE
//   calc5-compare-functions known-fallbacks
//   calc5-compare-functions near-half-pi
//
// replays a worst-case file (worst_cases/*.wc: hard arguments with their
// sources) against MPFR, listing the arguments that reach a fallback; checks
// that each argument known to reach a fallback raises its own count by
// exactly one; writes trig_reduction.wc, the double closest to a multiple of
// pi/2 in each binade.
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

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
#include <string_view>
#include <vector>

#include <gmp.h>
#include <mpfr.h>

#include "exact_functions.h"
#include "exact_reference.h"
#include "exact_test_interface.h"
#include "math_functions.h"
#include "mpfr_real.h"

namespace calc5 {
namespace {

class NoReports final : public MathErrorReporter {
 public:
  void ShowMathError(const std::string&) override {}
};

// The denominators q_0, q_1, ... of the convergents of alpha = 2^e × 2/pi,
// from MPFR's 2/pi to 600 bits taken as the exact fraction numerator/2^k:
// exact for denominators far beyond 2^53.
class HalfPiConvergents {
 public:
  explicit HalfPiConvergents(int e) {
    mpz_inits(alpha_, scale_, numerator_, denominator_, quotient_, remainder_, previous_, current_,
              next_, nullptr);
    Real pi(600);
    Real alpha(600);
    mpfr_const_pi(pi.get(), MPFR_RNDN);
    mpfr_ui_div(alpha.get(), 2, pi.get(), MPFR_RNDN);
    mpfr_mul_2si(alpha.get(), alpha.get(), e, MPFR_RNDN);
    const long k = -mpfr_get_z_2exp(alpha_, alpha.get());
    mpz_set_ui(scale_, 1);
    mpz_mul_2exp(scale_, scale_, static_cast<mp_bitcnt_t>(k));
    mpz_set(numerator_, alpha_);
    mpz_set(denominator_, scale_);
    mpz_set_ui(previous_, 1);  // the recurrence starts from q_-2 = 1, q_-1 = 0
    mpz_set_ui(current_, 0);
  }
  ~HalfPiConvergents() {
    mpz_clears(alpha_, scale_, numerator_, denominator_, quotient_, remainder_, previous_, current_,
               next_, nullptr);
  }
  HalfPiConvergents(const HalfPiConvergents&) = delete;
  HalfPiConvergents& operator=(const HalfPiConvergents&) = delete;

  // Steps to the next denominator; false when the fraction has ended.
  bool Next() {
    if (mpz_sgn(denominator_) == 0)
      return false;
    mpz_fdiv_qr(quotient_, remainder_, numerator_, denominator_);
    mpz_mul(next_, quotient_, current_);
    mpz_add(next_, next_, previous_);
    mpz_set(previous_, current_);
    mpz_set(current_, next_);
    mpz_set(numerator_, denominator_);
    mpz_set(denominator_, remainder_);
    return true;
  }
  mpz_srcptr Denominator() const { return current_; }           // q_n
  mpz_srcptr PreviousDenominator() const { return previous_; }  // q_(n-1)
  // alpha = AlphaNumerator() / Scale() exactly.
  mpz_srcptr AlphaNumerator() const { return alpha_; }
  mpz_srcptr Scale() const { return scale_; }

 private:
  mpz_t alpha_, scale_, numerator_, denominator_, quotient_, remainder_, previous_, current_, next_;
};

// Doubles q × 2^e (q < 2^53) closest to multiples of pi/2: q runs over the
// denominators of the convergents of 2^(e+1)/pi, the best approximations of
// its multiples by integers. There the reduction cancels most: x × 2/pi lies
// within about 2^-60 of an integer.
std::vector<double> NearMultiplesOfHalfPi() {
  std::vector<double> arguments;
  for (int e = -60; e <= 0; ++e) {
    HalfPiConvergents convergents(e);
    while (convergents.Next()) {
      if (mpz_sizeinbase(convergents.Denominator(), 2) > 53)
        break;
      const double x = std::ldexp(mpz_get_d(convergents.Denominator()), e);
      for (double neighbour : {std::nextafter(x, 0.0), x, std::nextafter(x, 1e300)})
        if (neighbour >= 0.5 && neighbour < 0x1p53)
          arguments.push_back(neighbour);
    }
  }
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
  const std::optional<WideApproximation> a = TrigApproximation(function, x);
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
  const ExtendedParts t = ReferenceLogProduct(y, x);
  const long double value = ToLongDouble(t);
  if (value >= 709.78125L)
    return INFINITY;
  if (value <= -709.78125L)
    return 0;
  return ToLongDouble(ReferenceExp(t));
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
    const ExtendedParts t = CorrectlyRoundedLogProduct(pair.y, pair.x);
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

// The core's value and MPFR's, as long doubles; y only for pow.
struct ValuePair {
  long double got;
  long double want;
};
ValuePair Evaluate(const std::string& function, double x, double y) {
  NoReports reporter;
  if (function == "sin")
    return {ToLongDouble(Sin(x)), ToLongDouble(ReferenceSin(x))};
  if (function == "cos")
    return {ToLongDouble(Cos(x)), ToLongDouble(ReferenceCos(x))};
  if (function == "tan")
    return {ToLongDouble(Tan(x)), ToLongDouble(ReferenceTan(x))};
  if (function == "atan")
    return {ToLongDouble(Atan(x)), ToLongDouble(ReferenceAtan(x))};
  return {ToLongDouble(Pow(x, y, reporter)), ExpectedPow(x, y)};
}

bool IsFunction(const std::string& function) {
  return function == "sin" || function == "cos" || function == "tan" || function == "atan" ||
         function == "pow";
}

bool SameBits(long double a, long double b) {
  return std::memcmp(&a, &b, 10) == 0;
}

int Run(const std::string& function, long long count, std::uint64_t seed) {
  if (!IsFunction(function)) {
    std::fprintf(stderr, "unknown function %s\n", function.c_str());
    return 2;
  }
  std::mt19937_64 random(seed);
  long long differences = 0;
  long long beyondBound = 0;
  long long fallbacksOnLongSignificands = 0;
  double largestRatio = 0;
  const std::uint64_t fallbacksBefore = FallbackCountsSoFar().trig;
  for (long long i = 0; i < count; ++i) {
    double x = 0;
    double y = 0;
    ValuePair values{};
    if (function == "sin" || function == "cos" || function == "tan") {
      x = TrigArgument(random);
      const std::uint64_t fallbacksBeforeThis = FallbackCountsSoFar().trig;
      values = Evaluate(function, x, 0);
      if (FallbackCountsSoFar().trig != fallbacksBeforeThis && !ShortSignificand(x))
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
      values = Evaluate(function, x, 0);
    } else {
      const PowArguments pair = PowPair(random);
      x = pair.x;
      y = pair.y;
      values = Evaluate(function, x, y);
    }
    if (!SameBits(values.got, values.want)) {
      if (++differences <= 10)
        std::printf("%s(%a, %a): got %La, want %La\n", function.c_str(), x, y, values.got,
                    values.want);
    }
  }
  std::printf("%s: %lld arguments, %lld differences", function.c_str(), count, differences);
  if (function == "sin" || function == "cos" || function == "tan") {
    std::printf(
        ", %llu fallbacks (%lld with more than 8 significant bits), %lld beyond the bound, "
        "largest error %.3g of the bound",
        static_cast<unsigned long long>(FallbackCountsSoFar().trig - fallbacksBefore),
        fallbacksOnLongSignificands, beyondBound, largestRatio);
  } else {
    const FallbackCounts fallbacks = FallbackCountsSoFar();
    std::printf("; fallbacks: atan %llu, y ln x %llu, exp %llu",
                static_cast<unsigned long long>(fallbacks.atan),
                static_cast<unsigned long long>(fallbacks.logProduct),
                static_cast<unsigned long long>(fallbacks.exp));
  }
  std::printf("\n");
  return differences == 0 && beyondBound == 0 ? 0 : 1;
}

// A positive normal double as 0x1.HHHp±E, the shortest such form.
std::string HexOf(double x) {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  int digits = 13;
  while (digits > 0 && (fraction & 0xF) == 0) {
    fraction >>= 4;
    --digits;
  }
  char text[40];
  const int exponent = static_cast<int>(bits >> 52) - 1023;
  if (digits == 0)
    std::snprintf(text, sizeof text, "0x1p%+d", exponent);
  else
    std::snprintf(text, sizeof text, "0x1.%0*llxp%+d", digits,
                  static_cast<unsigned long long>(fraction), exponent);
  return text;
}

// The double closest to a multiple of pi/2 in each binade [2^E, 2^(E+1)),
// E = 0 .. 52, with its distance |x × 2/pi − k|: over the significands M
// in [L, U) = [2^52, 2^53), the M nearest to an integer multiple of
// alpha = 2^(E−52) × 2/pi. With q_n the last convergent denominator of alpha
// below U (q_{n+1} >= U), every lattice point (M, M alpha − k) with 0 < M < U
// is i (q_n, d_n) + j (q_{n+1}, d_{n+1}) with i, j of opposite signs or
// zero, and d_n, d_{n+1} of opposite signs, so its distance is
// |i| |d_n| + |j| |d_{n+1}|: the least is q_n itself when q_n >= L, else the
// first multiple of q_n from L, or j q_{n+1} − |i| q_n with the least |i| for
// j = 1 or 2 (from j = 3 on the distance exceeds the multiple's).
struct NearMultiple {
  double x;
  double log2Distance;
  std::string multiple;  // k
};
std::vector<NearMultiple> ClosestToHalfPiMultiplesPerBinade() {
  std::vector<NearMultiple> closest;
  mpz_t low, high, last, current, candidate, best, product, distance, bestDistance, complement,
      multiple;
  mpz_inits(low, high, last, current, candidate, best, product, distance, bestDistance, complement,
            multiple, nullptr);
  mpz_set_ui(low, 1);
  mpz_mul_2exp(low, low, 52);
  mpz_mul_2exp(high, low, 1);
  for (int binade = 0; binade <= 52; ++binade) {
    HalfPiConvergents convergents(binade - 52);
    while (mpz_cmp(convergents.Denominator(), high) < 0 && convergents.Next()) {
    }
    mpz_set(last, convergents.PreviousDenominator());  // q_n
    mpz_set(current, convergents.Denominator());       // q_(n+1)
    mpz_srcptr numerator = convergents.AlphaNumerator();
    mpz_srcptr scale = convergents.Scale();
    // |M alpha − k| in units of 1/scale.
    const auto distanceOf = [&](mpz_srcptr m) {
      mpz_mul(product, m, numerator);
      mpz_fdiv_r(distance, product, scale);
      mpz_sub(complement, scale, distance);
      if (mpz_cmp(complement, distance) < 0)
        mpz_set(distance, complement);
    };
    mpz_set_ui(best, 0);
    const auto consider = [&](mpz_srcptr m) {
      if (mpz_cmp(m, low) < 0 || mpz_cmp(m, high) >= 0)
        return;
      distanceOf(m);
      if (mpz_sgn(best) == 0 || mpz_cmp(distance, bestDistance) < 0) {
        mpz_set(best, m);
        mpz_set(bestDistance, distance);
      }
    };
    if (mpz_cmp(last, low) >= 0) {
      consider(last);
    } else {
      mpz_cdiv_q(candidate, low, last);
      mpz_mul(candidate, candidate, last);
      consider(candidate);
      for (unsigned long j = 1; j <= 3; ++j) {
        // |i| = ceil((j q_(n+1) − U + 1)/q_n), M = j q_(n+1) − |i| q_n.
        mpz_mul_ui(product, current, j);
        mpz_sub(candidate, product, high);
        mpz_add_ui(candidate, candidate, 1);
        mpz_cdiv_q(candidate, candidate, last);
        mpz_mul(candidate, candidate, last);
        mpz_sub(candidate, product, candidate);
        consider(candidate);
      }
    }
    distanceOf(best);
    mpz_mul(product, best, numerator);
    mpz_fdiv_q_2exp(multiple, scale, 1);
    mpz_add(product, product, multiple);
    mpz_fdiv_q(multiple, product, scale);  // the nearest integer k
    long distanceExponent = 0;
    const double distanceMantissa = mpz_get_d_2exp(&distanceExponent, distance);
    const long scaleBits = static_cast<long>(mpz_sizeinbase(scale, 2)) - 1;
    std::string multipleText(mpz_sizeinbase(multiple, 10) + 2, '\0');
    mpz_get_str(multipleText.data(), 10, multiple);
    multipleText.resize(std::strlen(multipleText.c_str()));
    closest.push_back(
        {std::ldexp(mpz_get_d(best), binade - 52),
         std::log2(distanceMantissa) + static_cast<double>(distanceExponent - scaleBits),
         multipleText});
  }
  mpz_clears(low, high, last, current, candidate, best, product, distance, bestDistance, complement,
             multiple, nullptr);
  return closest;
}

int WriteNearHalfPi() {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);  // line feeds only, as in the file it must equal
#endif
  std::printf(
      "# The double closest to a multiple k of pi/2 in each binade from [1, 2) to\n"
      "# [2^52, 2^53), where the reduction of sin, cos and tan cancels most, with\n"
      "# its distance |x * 2/pi - k|. Written by `calc5-compare-functions\n"
      "# near-half-pi` (a search over the convergents of 2^(E-52) * 2/pi, MPFR's\n"
      "# 2/pi to 600 bits); exact.worst_cases.trig_reduction_list checks the file.\n");
  for (const NearMultiple& near : ClosestToHalfPiMultiplesPerBinade())
    std::printf("%-24s # 2^%.2f from k = %s\n", HexOf(near.x).c_str(), near.log2Distance,
                near.multiple.c_str());
  return 0;
}

// A hex float such as -0x1.8p-31, of at most 53 significant bits (read
// here rather than by the C library, whose forms differ between targets).
std::optional<double> ParseHexDouble(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative)
    text.remove_prefix(1);
  if (!text.starts_with("0x") && !text.starts_with("0X"))
    return std::nullopt;
  text.remove_prefix(2);
  std::uint64_t mantissa = 0;
  int scale = 0;  // the value is mantissa × 2^scale
  bool point = false;
  bool digits = false;
  while (!text.empty() && text.front() != 'p' && text.front() != 'P') {
    const char c = text.front();
    text.remove_prefix(1);
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    if (digit < 0 || mantissa >> 56 != 0)
      return std::nullopt;
    mantissa = mantissa << 4 | static_cast<unsigned>(digit);
    scale -= point ? 4 : 0;
    digits = true;
  }
  if (!digits || text.size() < 2)
    return std::nullopt;
  text.remove_prefix(1);
  const bool negativeExponent = text.front() == '-';
  if (text.front() == '-' || text.front() == '+')
    text.remove_prefix(1);
  int exponent = 0;
  for (const char c : text) {
    if (c < '0' || c > '9' || exponent > 10000)
      return std::nullopt;
    exponent = exponent * 10 + (c - '0');
  }
  if (text.empty() || (mantissa != 0 && std::bit_width(mantissa) - std::countr_zero(mantissa) > 53))
    return std::nullopt;
  const double value =
      std::ldexp(static_cast<double>(mantissa), scale + (negativeExponent ? -exponent : exponent));
  return negative ? -value : value;
}

// A worst-case file: one argument per line (x and y for pow), hex floats
// separated by blanks, '#' to the end of a line a comment. Nothing on a bad
// line or an unreadable file.
std::optional<std::vector<std::vector<double>>> ReadWorstCases(const char* path) {
  std::FILE* file = std::fopen(path, "r");
  if (file == nullptr) {
    std::fprintf(stderr, "cannot read %s\n", path);
    return std::nullopt;
  }
  std::vector<std::vector<double>> rows;
  char buffer[512];
  int lineNumber = 0;
  bool good = true;
  while (good && std::fgets(buffer, sizeof buffer, file) != nullptr) {
    ++lineNumber;
    std::string_view line(buffer);
    line = line.substr(0, line.find_first_of("#\n"));
    std::vector<double> row;
    while (good) {
      const std::size_t start = line.find_first_not_of(" \t");
      if (start == std::string_view::npos)
        break;
      line.remove_prefix(start);
      const std::string_view word = line.substr(0, line.find_first_of(" \t"));
      line.remove_prefix(word.size());
      const std::optional<double> value = ParseHexDouble(word);
      if (!value) {
        std::fprintf(stderr, "%s:%d: not a hex float: %.*s\n", path, lineNumber,
                     static_cast<int>(word.size()), word.data());
        good = false;
      } else {
        row.push_back(*value);
      }
    }
    if (!row.empty())
      rows.push_back(row);
  }
  std::fclose(file);
  if (!good)
    return std::nullopt;
  return rows;
}

FallbackCounts Raised(const FallbackCounts& before, const FallbackCounts& after) {
  return {after.trig - before.trig, after.atan - before.atan, after.logProduct - before.logProduct,
          after.exp - before.exp};
}

void PrintCounts(const FallbackCounts& counts) {
  std::printf("trig %llu, atan %llu, y ln x %llu, exp %llu",
              static_cast<unsigned long long>(counts.trig),
              static_cast<unsigned long long>(counts.atan),
              static_cast<unsigned long long>(counts.logProduct),
              static_cast<unsigned long long>(counts.exp));
}

// Every argument of the file against MPFR: sin, cos, tan and atan at x and
// -x (sin and cos also through SinCos), pow at (x, y). Lists the arguments
// that reached a fallback.
int Replay(const std::string& function, const char* path) {
  if (!IsFunction(function)) {
    std::fprintf(stderr, "unknown function %s\n", function.c_str());
    return 2;
  }
  const auto rows = ReadWorstCases(path);
  if (!rows)
    return 2;
  const std::size_t width = function == "pow" ? 2 : 1;
  long long arguments = 0;
  long long differences = 0;
  const FallbackCounts before = FallbackCountsSoFar();
  for (const std::vector<double>& row : *rows) {
    if (row.size() != width) {
      std::fprintf(stderr, "%s: a line of %zu numbers, not %zu\n", path, row.size(), width);
      return 2;
    }
    const double y = width == 2 ? row[1] : 0;
    for (const double x : width == 2 ? std::vector<double>{row[0]} : std::vector{row[0], -row[0]}) {
      ++arguments;
      const FallbackCounts beforeThis = FallbackCountsSoFar();
      const ValuePair values = Evaluate(function, x, y);
      bool same = SameBits(values.got, values.want);
      if (function == "sin" || function == "cos") {
        const SineCosine both = SinCos(x);
        same = same &&
               SameBits(ToLongDouble(function == "sin" ? both.sine : both.cosine), values.want);
      }
      if (!same) {
        ++differences;
        std::printf("%s(%a, %a): got %La, want %La\n", function.c_str(), x, y, values.got,
                    values.want);
      }
      const FallbackCounts raised = Raised(beforeThis, FallbackCountsSoFar());
      if (raised != FallbackCounts{}) {
        if (width == 2)
          std::printf("pow(%a, %a): fallbacks ", x, y);
        else
          std::printf("%s(%a): fallbacks ", function.c_str(), x);
        PrintCounts(raised);
        std::printf("\n");
      }
    }
  }
  std::printf("%s %s: %lld arguments, %lld differences; fallbacks: ", function.c_str(), path,
              arguments, differences);
  PrintCounts(Raised(before, FallbackCountsSoFar()));
  std::printf("\n");
  return differences == 0 ? 0 : 1;
}

// The arguments known to reach a fallback, each with the counts one call
// raises (the worst-case files hold them too).
struct KnownFallback {
  const char* function;
  double x;
  double y;
  FallbackCounts raised;
};
constexpr FallbackCounts kTrig{1, 0, 0, 0};
constexpr FallbackCounts kAtan{0, 1, 0, 0};
constexpr FallbackCounts kLogProduct{0, 0, 1, 0};
constexpr FallbackCounts kExp{0, 0, 0, 1};
const KnownFallback kKnownFallbacks[] = {
    {"cos", 0x1p-32, 0, kTrig},    // 1 − 2^-65 + 2^-130/24
    {"cos", 0x1.8p-31, 0, kTrig},  // 3 × 2^-32: 1 − 9 × 2^-65 + 81 × 2^-130/24
    {"sin", 0x1.8p-30, 0, kTrig},  // 3 × 2^-31: x − 4.5 units + x^5/120
    {"atan", 0x1.7e36c3f6b5972p-29, 0, kAtan},
    {"pow", 0x1.0000000000001p+0, 0x1.8020000000001p+0, kLogProduct},
    {"pow", 0x1.0000000000001p+0, 0x1p-12, kExp},  // t = 2^-64 − 2^-117: 1 + 2^-64 + ...
};

int CheckKnownFallbacks() {
  int failures = 0;
  for (const KnownFallback& known : kKnownFallbacks) {
    const FallbackCounts before = FallbackCountsSoFar();
    const ValuePair values = Evaluate(known.function, known.x, known.y);
    const FallbackCounts raised = Raised(before, FallbackCountsSoFar());
    const bool good = raised == known.raised && SameBits(values.got, values.want);
    if (std::string(known.function) == "pow")
      std::printf("pow(%a, %a)", known.x, known.y);
    else
      std::printf("%s(%a)", known.function, known.x);
    std::printf(": %s, fallbacks ", good ? "as expected" : "UNEXPECTED");
    PrintCounts(raised);
    std::printf("\n");
    failures += good ? 0 : 1;
  }
  std::printf("%d of %zu known fallback arguments as expected\n",
              static_cast<int>(std::size(kKnownFallbacks)) - failures, std::size(kKnownFallbacks));
  return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace calc5

int main(int argc, char** argv) {
  const std::string command = argc >= 2 ? argv[1] : "";
  if (command == "near-half-pi" && argc == 2)
    return calc5::WriteNearHalfPi();
  if (command == "replay" && argc == 4)
    return calc5::Replay(argv[2], argv[3]);
  if (command == "known-fallbacks" && argc == 2)
    return calc5::CheckKnownFallbacks();
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr,
                 "usage: %s sin|cos|tan|atan|pow|bounds COUNT [SEED]\n"
                 "       %s replay sin|cos|tan|atan|pow FILE\n"
                 "       %s known-fallbacks\n"
                 "       %s near-half-pi\n",
                 argv[0], argv[0], argv[0], argv[0]);
    return 2;
  }
  const long long count = std::strtoll(argv[2], nullptr, 10);
  const std::uint64_t seed = argc == 4 ? std::strtoull(argv[3], nullptr, 10) : 1;
  if (command == "bounds")
    return calc5::MeasureBounds(count, seed);
  return calc5::Run(argv[1], count, seed);
}
