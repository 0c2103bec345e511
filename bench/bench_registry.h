// The benchmark families of calc5-bench.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "results.h"

namespace calc5::bench {

// Minimum measuring time of each benchmark, in seconds.
inline constexpr double kMinTime = 0.2;

// The benchmarks that a goal compares run this often each (9 unless
// --goal_rounds says otherwise); the goal takes the median of each.
int GoalRounds();
void SetGoalRounds(int rounds);

// One benchmark of a goal comparison: its name and what it runs.
struct GoalMember {
  std::string name;
  std::function<void(benchmark::State&)> run;
};
// Registers the members of one comparison GoalRounds() times each, in turn:
// in order on even rounds and reversed on odd ones (A B, B A, A B, ...), so
// that drift in the load of the machine falls on subject and anchor alike
// instead of on whichever ran while it lasted.
void RegisterGoalRounds(const std::vector<GoalMember>& members);

void RegisterFunctionBenchmarks();
void RegisterNumberTextBenchmarks();
void RegisterPowBenchmarks();
void RegisterStartCommandBenchmarks();
// Adds the figures TForm1Click/growth and TForm1Click/control (ratios of
// the GUI thread's CPU time, bench_window.cpp). Needs the QApplication to
// exist; does nothing without the window library.
void MeasureClickGrowth(RecordingReporter& figures);

}  // namespace calc5::bench
