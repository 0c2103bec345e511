// The core's sine, cosine, tangent and arc tangent against glibc's sinl,
// cosl, tanl and atanl, each pair on the same arguments.
#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "bench_registry.h"
#include "math_functions.h"

namespace calc5::bench {
namespace {

// Angles of a few turns either way, as the result angles of the calculator are.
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

// Angles of magnitude below 1, where the tangent needs no reduction.
const std::vector<double>& SmallAngles() {
  static const std::vector<double> angles = [] {
    std::mt19937_64 random(20261231);
    std::uniform_real_distribution<double> angle(-1, 1);
    std::vector<double> a(4096);
    for (double& x : a)
      x = angle(random);
    return a;
  }();
  return angles;
}

// Quotients Im/Re as the conversion to exponential form meets them: both
// signs, magnitudes spread evenly in log scale over 2^-30..2^30, with one in
// eight from the whole double range. Built from mt19937_64's words directly,
// so the set is the same everywhere.
const std::vector<double>& Quotients() {
  static const std::vector<double> quotients = [] {
    std::mt19937_64 random(20261230);
    std::vector<double> q;
    for (int i = 0; i < 1024; ++i) {
      const std::uint64_t word = random();
      const std::uint64_t fraction = word & 0xFFFFFFFFFFFFFu;
      const int range = (word >> 52) % 8 == 0 ? 2000 : 60;
      const auto exponent = static_cast<std::uint64_t>(1023 - range / 2 + (random() % range));
      const std::uint64_t sign = (word >> 63) << 63;
      q.push_back(std::bit_cast<double>(sign | (exponent << 52) | fraction));
    }
    return q;
  }();
  return quotients;
}

template <const std::vector<double>& (*Arguments)(), auto Function>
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

// glibc's functions take long double; the arguments are widened exactly.
long double GlibcSin(double x) {
  return sinl(x);
}
long double GlibcCos(double x) {
  return cosl(x);
}
long double GlibcTan(double x) {
  return tanl(x);
}
long double GlibcAtan(double x) {
  return atanl(x);
}

}  // namespace

void RegisterFunctionBenchmarks() {
  RegisterGoalRounds(
      {{"Sin/turns", BM_Function<Angles, Sin>}, {"Sinl/turns", BM_Function<Angles, GlibcSin>}});
  RegisterGoalRounds(
      {{"Cos/turns", BM_Function<Angles, Cos>}, {"Cosl/turns", BM_Function<Angles, GlibcCos>}});
  RegisterGoalRounds(
      {{"Tan/turns", BM_Function<Angles, Tan>}, {"Tanl/turns", BM_Function<Angles, GlibcTan>}});
  RegisterGoalRounds({{"Tan/small", BM_Function<SmallAngles, Tan>},
                      {"Tanl/small", BM_Function<SmallAngles, GlibcTan>}});
  RegisterGoalRounds({{"Atan/mixed", BM_Function<Quotients, Atan>},
                      {"Atanl/mixed", BM_Function<Quotients, GlibcAtan>}});
}

}  // namespace calc5::bench
