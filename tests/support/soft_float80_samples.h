// Operands for the comparison of SoftFloat80 with the x87, and the
// comparison itself, shared by the quick test and the long run.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "soft_float80.h"

namespace calc5::soft_float80_samples {

// Extended operands biased towards the edges: every exponent range, the
// boundaries of overflow, of underflow and of the double range, subnormals
// and pseudo-denormals, signed zeros, infinities, quiet and signalling NaNs,
// unsupported encodings, and significands short enough that sums, products
// and quotients land exactly on halfway cases.
// Every draw is a statement of its own: the sequence must not depend on the
// order in which a compiler evaluates operands.
class OperandSource {
 public:
  explicit OperandSource(std::uint64_t seed) : random_(seed) {}
  SoftFloat80 Next();
  // A second operand, independent or close to the first in exponent or value.
  SoftFloat80 NextPartner(SoftFloat80 first);
  std::uint64_t NextDoubleBits();
  std::uint64_t NextInteger();

 private:
  std::uint64_t Below(std::uint64_t n) { return random_() % n; }
  std::uint64_t Significand();
  std::mt19937_64 random_;
};

// Runs every operation and conversion on `pairs` operand pairs from `seed`.
struct Tally {
  std::uint64_t operations = 0;
  std::uint64_t differences = 0;                 // from the hardware; stays 0 without an x87
  std::uint64_t digest = 14695981039346656037u;  // of the software results
  std::string firstDifference;
};
Tally Compare(std::uint64_t seed, std::uint64_t pairs);

// Whether this machine's long double is the x87 format to compare with.
bool HaveHardwareReference();

}  // namespace calc5::soft_float80_samples
