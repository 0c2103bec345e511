// The arc tangent against glibc's atanl on the same arguments.
#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "bench_registry.h"
#include "math_functions.h"

namespace calc5::bench {
namespace {

// Quotients Im/Re as the conversion to exponential form meets them: both
// signs, magnitudes spread evenly in log scale over 2^-30..2^30, with one in
// eight from the whole double range. Built from mt19937_64's words directly,
// so the set is the same everywhere.
std::vector<double> AtanArguments() {
  std::mt19937_64 random(20261230);
  std::vector<double> args;
  for (int i = 0; i < 1024; ++i) {
    const std::uint64_t word = random();
    const std::uint64_t fraction = word & 0xFFFFFFFFFFFFFu;
    const int range = (word >> 52) % 8 == 0 ? 2000 : 60;
    const auto exponent = static_cast<std::uint64_t>(1023 - range / 2 + (random() % range));
    const std::uint64_t sign = (word >> 63) << 63;
    args.push_back(std::bit_cast<double>(sign | (exponent << 52) | fraction));
  }
  return args;
}

const std::vector<double>& Arguments() {
  static const std::vector<double> args = AtanArguments();
  return args;
}

template <auto Function>
void BM_Function(benchmark::State& state) {
  const std::vector<double>& args = Arguments();
  std::size_t i = 0;
  for (auto _ : state) {
    auto r = Function(args[i]);
    benchmark::DoNotOptimize(r);
    if (++i == args.size())
      i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

long double LibraryAtan(double x) {
  return atanl(x);
}

}  // namespace

void RegisterAtanBenchmarks() {
  RegisterGoalRounds(
      {{"Atan/mixed", BM_Function<Atan>}, {"Atanl/mixed", BM_Function<LibraryAtan>}});
}

}  // namespace calc5::bench
