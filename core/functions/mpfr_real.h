// An mpfr_t that frees itself, for the MPFR fallback and the table generator.
#pragma once

#include <cstdint>  // before mpfr.h, which then declares its intmax_t functions

#include <gmp.h>
#include <mpfr.h>

namespace calc5 {

class Real {
 public:
  explicit Real(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
  Real(const Real&) = delete;
  Real& operator=(const Real&) = delete;
  ~Real() { mpfr_clear(value_); }
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
};

// The low 64 bits of |z|. (mpz_get_ui gives an unsigned long, 32 bits on Windows.)
inline std::uint64_t Low64Bits(mpz_srcptr z) {
  mpz_t low;
  mpz_init(low);
  mpz_tdiv_r_2exp(low, z, 64);
  std::uint64_t bits = 0;
  mpz_export(&bits, nullptr, -1, sizeof bits, 0, 0, low);
  mpz_clear(low);
  return bits;
}

}  // namespace calc5
