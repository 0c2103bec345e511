// Number text: NumberToText against glibc's exact "%.17Le" (and Qt's fixed
// format), TextToNumber against strtod on the texts NumberToText writes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_registry.h"
#include "checked.h"
#include "inputs.h"
#include "number_text.h"

#ifdef CALC5_BENCH_HAVE_QT
#include <QLocale>
#include <QString>
#endif

namespace calc5::bench {
namespace {

// The same separator serves writing and parsing, so a text that NumberToText produces is read back
// under the convention it was written with.
const DecimalSeparator kPoint;

// Reads `values[i]` without a check, so a set must hold at least one value. The index wraps by
// comparison rather than by a remainder, which keeps a division out of the timed loop.
void BM_NumberToText(benchmark::State& state, const ValueSet* set) {
  const std::vector<long double>& values = set->values;
  std::size_t i = 0;
  for (auto _ : state) {
    std::string text = NumberToText(values[i], kPoint);
    benchmark::DoNotOptimize(text);
    if (++i == values.size())
      i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_SnprintfLe17(benchmark::State& state, const ValueSet* set) {
  const std::vector<long double>& values = set->values;
  std::size_t i = 0;
  char buffer[64];
  for (auto _ : state) {
    std::snprintf(buffer, sizeof buffer, "%.17Le", values[i]);
    benchmark::DoNotOptimize(buffer);
    // Makes the compiler treat the buffer's bytes as read, so the formatting cannot be dropped as
    // a dead store.
    benchmark::ClobberMemory();
    if (++i == values.size())
      i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

#ifdef CALC5_BENCH_HAVE_QT
void BM_QLocaleFixed6(benchmark::State& state, const ValueSet* set) {
  // Narrowed to double before the loop, so the conversion from long double is not charged to
  // QLocale.
  std::vector<double> values(set->values.begin(), set->values.end());
  const QLocale locale = QLocale::c();
  std::size_t i = 0;
  for (auto _ : state) {
    QString text = locale.toString(values[i], 'f', 6);
    benchmark::DoNotOptimize(text);
    if (++i == values.size())
      i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
#endif

// The texts NumberToText writes for a set, without those TextToNumber does
// not turn into a double ("INF", "NAN", values beyond the double range).
std::vector<std::string> ParseableTexts(const ValueSet& set) {
  std::vector<std::string> texts;
  for (long double value : set.values) {
    std::string text = NumberToText(value, kPoint);
    double parsed = 0;
    try {
      // A text is dropped in two ways, by a false return or by EOverflow. Catching the exception
      // here lets one oversized value go without ending the whole set.
      if (TextToNumber(text, parsed, kPoint))
        texts.push_back(std::move(text));
    } catch (const EOverflow&) {
    }
  }
  return texts;
}

// Builds its texts with the same function as BM_Strtod, before timing starts, so both parsers get
// identical input in the same order.
void BM_TextToNumber(benchmark::State& state, const ValueSet* set) {
  const std::vector<std::string> texts = ParseableTexts(*set);
  // Without this exit an empty list would make `texts[0]` read out of bounds in the first
  // iteration.
  if (texts.empty()) {
    state.SkipWithError("no texts");
    return;
  }
  std::size_t i = 0;
  double target = 0;
  for (auto _ : state) {
    bool accepted = TextToNumber(texts[i], target, kPoint);
    benchmark::DoNotOptimize(accepted);
    benchmark::DoNotOptimize(target);
    if (++i == texts.size())
      i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_Strtod(benchmark::State& state, const ValueSet* set) {
  const std::vector<std::string> texts = ParseableTexts(*set);
  if (texts.empty()) {
    state.SkipWithError("no texts");
    return;
  }
  std::size_t i = 0;
  for (auto _ : state) {
    char* end = nullptr;
    // strtod follows the thread's locale. main selects the C locale before the benchmarks run, so
    // the point is the decimal separator here.
    double value = std::strtod(texts[i].c_str(), &end);
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(end);
    if (++i == texts.size())
      i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

namespace {

using Function = void (*)(benchmark::State&, const ValueSet*);

// The lambda keeps a reference to the set and runs long after registration, so the set must live
// until the benchmarks have finished. The name joins both parts, as in "Strtod/mixed", and main
// looks figures up by that text.
GoalMember Member(const std::string& name, Function function, const ValueSet& set) {
  return {name + "/" + set.name,
          [function, &set](benchmark::State& state) { function(state, &set); }};
}

// The goals compare the "mixed" set; the other sets show where time goes.
void Register(const std::vector<std::pair<const char*, Function>>& comparison) {
  for (const ValueSet& set : NumberSets()) {
    std::vector<GoalMember> members;
    for (const auto& [name, function] : comparison)
      members.push_back(Member(name, function, set));
    // The goal set is registered once per round, and `continue` keeps it from being registered
    // once more below.
    if (set.name == "mixed") {
      RegisterGoalRounds(members);
      continue;
    }
    for (const GoalMember& member : members)
      benchmark::RegisterBenchmark(member.name.c_str(), member.run)->MinTime(kMinTime);
  }
}

}  // namespace

// Both NumberToText goals share one group, so they use the same NumberToText runs. Without Qt the
// QLocale figure is absent, and main prints that goal as "n/a" and missed.
void RegisterNumberTextBenchmarks() {
  Register({
      {"NumberToText", BM_NumberToText},
      {"SnprintfLe17", BM_SnprintfLe17},
#ifdef CALC5_BENCH_HAVE_QT
      {"QLocaleFixed6", BM_QLocaleFixed6},
#endif
  });
  Register({{"TextToNumber", BM_TextToNumber}, {"Strtod", BM_Strtod}});
}

}  // namespace calc5::bench
