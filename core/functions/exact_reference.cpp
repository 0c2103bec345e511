/*
 * Computes function values with MPFR, each rounded once to a 64-bit significand. Arguments enter
 * MPFR exactly, the result is formed at 64 bits, and `PartsOfReal` unpacks it into sign, exponent
 * and significand. The product with a logarithm takes two operations, so it repeats at growing
 * precision until one final rounding is certain. Separately, atomic counters shared by all threads
 * record how often callers report a fallback.
 */
#include "exact_reference.h"

#include <atomic>

#include "exact_test_interface.h"
#include "mpfr_real.h"

namespace calc5 {

namespace {

constexpr mpfr_prec_t kExtendedPrecision = 64;

// Needs a finite value of 64-bit precision, so that z fills one word. For 1, z = 2^63 and e = −63,
// giving exponent 0.
ExtendedParts PartsOfReal(mpfr_ptr value) {
  ExtendedParts parts;
  parts.negative = mpfr_signbit(value) != 0;
  if (mpfr_zero_p(value))
    return parts;
  // value = z × 2^e with z an integer of exactly 64 bits.
  mpz_t z;
  mpz_init(z);
  const mpfr_exp_t e = mpfr_get_z_2exp(z, value);
  // z carries the sign, which `negative` already holds.
  mpz_abs(z, z);
  std::uint64_t significand = 0;
  mpz_export(&significand, nullptr, -1, sizeof significand, 0, 0, z);
  mpz_clear(z);
  parts.significand = significand;
  parts.exponent = static_cast<int>(e) + 63;
  return parts;
}

void SetReal(mpfr_ptr target, ExtendedParts parts) {
  mpfr_set_uj_2exp(target, parts.significand, parts.exponent - 63, MPFR_RNDN);
  if (parts.negative)
    mpfr_neg(target, target, MPFR_RNDN);
}

template <int (*Function)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)>
ExtendedParts Rounded(double x) {
  // 53 bits hold any double exactly, so `Function` makes the only rounding.
  Real argument(53);
  Real result(kExtendedPrecision);
  mpfr_set_d(argument.get(), x, MPFR_RNDN);
  Function(result.get(), argument.get(), MPFR_RNDN);
  return PartsOfReal(result.get());
}

}  // namespace

ExtendedParts ReferenceSin(double x) {
  return Rounded<mpfr_sin>(x);
}
ExtendedParts ReferenceCos(double x) {
  return Rounded<mpfr_cos>(x);
}
ExtendedParts ReferenceTan(double x) {
  return Rounded<mpfr_tan>(x);
}
ExtendedParts ReferenceAtan(double x) {
  return Rounded<mpfr_atan>(x);
}

ExtendedParts ReferenceLogProduct(double y, double base) {
  // `mpfr_can_round` never accepts a zero, so the loop below would not end.
  if (base == 1)  // ln 1 = 0 exactly
    return ExtendedParts{y < 0, 0, 0};
  Real factor(53);
  mpfr_set_d(factor.get(), y, MPFR_RNDN);
  Real result(kExtendedPrecision);
  // Ziv's loop: ln(base) to p bits has a relative error below 2^-p, and so
  // has the exact product with y; widen p until that bound decides the
  // rounding to 64 bits.
  for (mpfr_prec_t precision = 128;; precision *= 2) {
    Real logarithm(precision);
    Real product(precision + 53);
    mpfr_set_d(logarithm.get(), base, MPFR_RNDN);
    mpfr_log(logarithm.get(), logarithm.get(), MPFR_RNDN);
    mpfr_mul(product.get(), logarithm.get(), factor.get(), MPFR_RNDN);  // exact
    // Certainty of 65 truncated bits also settles the bit that decides rounding to nearest at 64;
    // precision − 2 leaves a margin on the error bound.
    if (mpfr_can_round(product.get(), precision - 2, MPFR_RNDN, MPFR_RNDZ,
                       kExtendedPrecision + 1)) {
      mpfr_set(result.get(), product.get(), MPFR_RNDN);
      return PartsOfReal(result.get());
    }
  }
}

ExtendedParts ReferenceExp(ExtendedParts t) {
  Real argument(kExtendedPrecision);
  Real result(kExtendedPrecision);
  SetReal(argument.get(), t);
  mpfr_exp(result.get(), argument.get(), MPFR_RNDN);
  return PartsOfReal(result.get());
}

namespace {

// Indexed by FallbackPath.
std::atomic<std::uint64_t> fallbackCounts[4];

// Relaxed order suffices: the counts guard no other data.
std::uint64_t CountOf(FallbackPath path) {
  return fallbackCounts[static_cast<int>(path)].load(std::memory_order_relaxed);
}

}  // namespace

FallbackCounts FallbackCountsSoFar() {
  return {CountOf(FallbackPath::Trig), CountOf(FallbackPath::Atan),
          CountOf(FallbackPath::LogProduct), CountOf(FallbackPath::Exp)};
}

void CountFallback(FallbackPath path) {
  fallbackCounts[static_cast<int>(path)].fetch_add(1, std::memory_order_relaxed);
}

}  // namespace calc5
