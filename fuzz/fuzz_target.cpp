// The libFuzzer entry of one fuzz target: CALC5_FUZZ_TARGET names its checks
// (tests/support/fuzz_checks.h), which the replays under ctest run too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const calc5::fuzzing::InputCheck check = [] {
    const calc5::fuzzing::InputCheck named = calc5::fuzzing::InputCheckNamed(CALC5_FUZZ_TARGET);
    if (named == nullptr)
      std::abort();
    return named;
  }();
  check(data, size);
  return 0;
}
