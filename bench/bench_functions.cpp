// Sine, cosine and tangent of the core against glibc's sinl, cosl and tanl on
// the same angles: a few turns either way, as the result angles of the
// calculator are.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "bench_registry.h"
#include "math_functions.h"

namespace calc5::bench {
namespace {

const std::vector<double>& Angles() {
  static const std::vector<double> angles = [] {
    std::mt19937_64 random(20260101);
    std::uniform_real_distribution<double> turns(-2, 2);
    std::vector<double> a(4096);
    for (double& angle : a)
      angle = turns(random) * 2 * std::numbers::pi;
    return a;
  }();
  return angles;
}

template <auto Function>
void BM_Angles(benchmark::State& state) {
  const std::vector<double>& angles = Angles();
  std::size_t i = 0;
  for (auto _ : state) {
    auto r = Function(angles[i]);
    benchmark::DoNotOptimize(r);
    if (++i == angles.size())
      i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

// glibc's functions take long double; the angles are widened exactly.
long double GlibcSin(double x) {
  return sinl(x);
}
long double GlibcCos(double x) {
  return cosl(x);
}
long double GlibcTan(double x) {
  return tanl(x);
}

}  // namespace

void RegisterFunctionBenchmarks() {
  RegisterGoalRounds({{"Sin/turns", BM_Angles<Sin>}, {"Sinl/turns", BM_Angles<GlibcSin>}});
  RegisterGoalRounds({{"Cos/turns", BM_Angles<Cos>}, {"Cosl/turns", BM_Angles<GlibcCos>}});
  RegisterGoalRounds({{"Tan/turns", BM_Angles<Tan>}, {"Tanl/turns", BM_Angles<GlibcTan>}});
}

}  // namespace calc5::bench
