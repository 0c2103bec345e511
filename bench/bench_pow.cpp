// The power function against glibc's powl on the same arguments.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench_registry.h"
#include "inputs.h"
#include "math_functions.h"

namespace calc5::bench {
namespace {

// Takes the math error reports that the case table raises; a report is part
// of what the function does, so it is built but shown nowhere.
class SilentReporter : public MathErrorReporter {
 public:
  void ShowMathError(const std::string& text) override {
    ++reports_;
    benchmark::DoNotOptimize(text.data());
  }
  long reports() const { return reports_; }

 private:
  long reports_ = 0;
};

void BM_Pow(benchmark::State& state, const PowSet* set) {
  const std::vector<PowArgs>& args = set->args;
  SilentReporter reporter;
  std::size_t i = 0;
  for (auto _ : state) {
    auto r = Pow(args[i].x, args[i].y, reporter);
    benchmark::DoNotOptimize(r);
    if (++i == args.size())
      i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_Powl(benchmark::State& state, const PowSet* set) {
  const std::vector<PowArgs>& args = set->args;
  std::size_t i = 0;
  for (auto _ : state) {
    long double r = powl(args[i].x, args[i].y);
    benchmark::DoNotOptimize(r);
    if (++i == args.size())
      i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

void RegisterPowBenchmarks() {
  for (const PowSet& set : PowSets()) {
    const std::vector<GoalMember> members{
        {"Pow/" + set.name, [&set](benchmark::State& state) { BM_Pow(state, &set); }},
        {"Powl/" + set.name, [&set](benchmark::State& state) { BM_Powl(state, &set); }}};
    if (set.name == "mixed") {
      RegisterGoalRounds(members);  // the goal's set
      continue;
    }
    for (const GoalMember& member : members)
      benchmark::RegisterBenchmark(member.name.c_str(), member.run)->MinTime(kMinTime);
  }
}

}  // namespace calc5::bench
