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

}  // namespace calc5
