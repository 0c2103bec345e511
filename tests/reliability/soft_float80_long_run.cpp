// The long comparison of SoftFloat80 with the x87: operand pairs from
// consecutive seeds until the count of operations is reached.
//
//   soft_float80_long_run [OPERATIONS] [FIRST_SEED]
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "soft_float80_samples.h"

int main(int argc, char** argv) {
  using namespace calc5::soft_float80_samples;
  // A number read as base 10; the default is a hundred million operations, and seeds count up from
  // 1.
  const std::uint64_t target = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100000000;
  std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  if (!HaveHardwareReference()) {
    std::fprintf(stderr, "no x87 long double on this machine to compare with\n");
    return 2;
  }
  constexpr std::uint64_t kPairsPerSeed = 1000000;
  std::uint64_t operations = 0, differences = 0;
  // The target is tested only between seeds, so the last seed is always finished: a target of 1
  // still runs a whole seed's pairs.
  for (; operations < target; ++seed) {
    const Tally tally = Compare(seed, kPairsPerSeed);
    operations += tally.operations;
    // Tested before this seed's tally is added below, so only the first differing seed is printed;
    // passing it as FIRST_SEED starts a run right at the difference.
    if (tally.differences != 0 && differences == 0)
      std::printf("first difference (seed %llu): %s\n", static_cast<unsigned long long>(seed),
                  tally.firstDifference.c_str());
    differences += tally.differences;
  }
  std::printf("%llu operations, %llu differences from the x87\n",
              static_cast<unsigned long long>(operations),
              static_cast<unsigned long long>(differences));
  return differences == 0 ? 0 : 1;
}
