// Compares the core's function values with MPFR's correctly rounded ones on
// many pseudo-random arguments:
//
//   calc5-compare-functions FUNCTION COUNT [SEED]
//
// FUNCTION is sin, cos, tan, atan or pow. Prints the count of arguments and of
// differences (and the first few differences); exits 1 when any differ. For
// sin, cos and tan it also counts the fallbacks and checks that each fast-path
// approximation lies within its stated error bound of the true value.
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
#include "math_functions.h"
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
  switch (random() % 8) {
    case 0:
    case 1:
      return (unit(random) - 0.5) * 8 * std::numbers::pi;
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
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x) & ~std::uint64_t{0} >> 1;
  const std::uint64_t significand =
      (bits >> 52) == 0 ? bits : (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
  return significand >> std::countr_zero(significand) < 256;
}

// Whether the fast path's approximation lies within its bound of the true
// value, which MPFR gives to 400 bits; `ratio` becomes the distance over the
// bound.
bool WithinBound(TrigFunction function, double x, double& ratio) {
  ratio = 0;
  const std::optional<TrigApproximation> a = ApproximateTrig(function, x);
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
  mpfr_set_uj_2exp(approximation, static_cast<std::uint64_t>(a->significand >> 64), 64, MPFR_RNDN);
  mpfr_sub(value, value, approximation, MPFR_RNDN);
  mpfr_set_uj(approximation, static_cast<std::uint64_t>(a->significand), MPFR_RNDN);
  mpfr_sub(value, value, approximation, MPFR_RNDN);
  ratio = std::fabs(mpfr_get_d(value, MPFR_RNDN)) / static_cast<double>(a->error);
  mpfr_clears(value, argument, approximation, static_cast<mpfr_ptr>(nullptr));
  return signRight && ratio <= 1;
}

double AtanArgument(std::mt19937_64& random) {
  std::uniform_real_distribution<double> unit(0, 1);
  const double magnitude = random() % 2
                               ? std::ldexp(unit(random), static_cast<int>(random() % 80) - 40)
                               : std::ldexp(unit(random), static_cast<int>(random() % 2098) - 1074);
  return random() % 2 ? magnitude : -magnitude;
}

struct PowArguments {
  double x;
  double y;
};

// Positive bases and exponents that are not integers, so every pair takes
// the logarithmic path; y spread so that t covers the whole range.
PowArguments PowPair(std::mt19937_64& random) {
  std::uniform_real_distribution<double> unit(0, 1);
  const double x = std::ldexp(0.5 + unit(random) / 2, static_cast<int>(random() % 2098) - 1074);
  const double t = (unit(random) * 2 - 1) * 720;
  double y = t / std::log(x);
  if (!std::isfinite(y) || y == std::trunc(y))
    y = 0.5;
  return {x, y};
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

int Run(const std::string& function, long long count, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  NoReports reporter;
  long long differences = 0;
  long long beyondBound = 0;
  long long fallbacksOnLongSignificands = 0;
  double largestRatio = 0;
  const std::uint64_t fallbacksBefore = TrigFallbackCount();
  for (long long i = 0; i < count; ++i) {
    double x = 0;
    double y = 0;
    long double got = 0;
    long double want = 0;
    if (function == "sin" || function == "cos" || function == "tan") {
      x = TrigArgument(random);
      const std::uint64_t fallbacksBeforeThis = TrigFallbackCount();
      if (function == "sin") {
        got = Sin(x);
        want = ToLongDouble(ExactSin(x));
      } else if (function == "cos") {
        got = Cos(x);
        want = ToLongDouble(ExactCos(x));
      } else {
        got = Tan(x);
        want = ToLongDouble(ExactTan(x));
      }
      if (TrigFallbackCount() != fallbacksBeforeThis && !ShortSignificand(x))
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
      got = Atan(x);
      want = ToLongDouble(ExactAtan(x));
    } else if (function == "pow") {
      const PowArguments pair = PowPair(random);
      x = pair.x;
      y = pair.y;
      got = Pow(x, y, reporter);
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
  if (function == "sin" || function == "cos" || function == "tan")
    std::printf(
        ", %llu fallbacks (%lld with more than 8 significant bits), %lld beyond the bound, "
        "largest error %.3g of the bound",
        static_cast<unsigned long long>(TrigFallbackCount() - fallbacksBefore),
        fallbacksOnLongSignificands, beyondBound, largestRatio);
  std::printf("\n");
  return differences == 0 && beyondBound == 0 ? 0 : 1;
}

}  // namespace
}  // namespace calc5

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: %s sin|cos|tan|atan|pow COUNT [SEED]\n", argv[0]);
    return 2;
  }
  const long long count = std::strtoll(argv[2], nullptr, 10);
  const std::uint64_t seed = argc == 4 ? std::strtoull(argv[3], nullptr, 10) : 1;
  return calc5::Run(argv[1], count, seed);
}
