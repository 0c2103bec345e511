// The benchmark families of calc5-bench and the checks run beside them.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace calc5::bench {

// Minimum measuring time of each benchmark, in seconds.
inline constexpr double kMinTime = 0.2;

// The benchmarks that a goal compares run this often each; the goal takes
// the median of each.
inline constexpr int kGoalRounds = 9;

// One benchmark of a goal comparison: its name and what it runs.
struct GoalMember {
  std::string name;
  std::function<void(benchmark::State&)> run;
};
// Registers the members of one comparison kGoalRounds times each, in turn:
// in order on even rounds and reversed on odd ones (A B, B A, A B, ...), so
// that drift in the load of the machine falls on subject and anchor alike
// instead of on whichever ran while it lasted.
void RegisterGoalRounds(const std::vector<GoalMember>& members);

void RegisterFunctionBenchmarks();
void RegisterNumberTextBenchmarks();
void RegisterPowBenchmarks();
void RegisterStartCommandBenchmarks();
// Needs the QApplication to exist; does nothing without the window library.
void RegisterWindowBenchmarks();
// Destroys the window of the window benchmarks, before the QApplication goes.
void CloseWindowBenchmarks();

struct NumberTextCheck {
  std::size_t values = 0;
  std::size_t mismatches = 0;      // NumberToText text differs from the exact text
  std::size_t readBackOneUlp = 0;  // TextToNumber one unit off strtod
  std::size_t readBackWorse = 0;   // further off
};
// Every value of every number set through NumberToText against the exact
// text, and the text back through TextToNumber against strtod.
NumberTextCheck CheckNumberText();

struct PowCheck {
  std::size_t values = 0;
  double maxRelativeError = 0;    // against powl, finite results
  std::size_t differentKind = 0;  // not a finite number where powl gives one
};
PowCheck CheckPow();

}  // namespace calc5::bench
