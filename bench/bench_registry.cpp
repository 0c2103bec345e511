/*
 * Keeps the round count and registers each comparison's members once per round under unchanged
 * names. SetGoalRounds must run before registration, since later changes do not affect benchmarks
 * already registered.
 */
#include "bench_registry.h"

namespace calc5::bench {

namespace {
int goalRounds = 9;
}  // namespace

int GoalRounds() {
  return goalRounds;
}

void SetGoalRounds(int rounds) {
  goalRounds = rounds;
}

void RegisterGoalRounds(const std::vector<GoalMember>& members) {
  for (int round = 0; round < goalRounds; ++round) {
    for (std::size_t i = 0; i < members.size(); ++i) {
      const GoalMember& member = members[round % 2 == 0 ? i : members.size() - 1 - i];
      benchmark::RegisterBenchmark(member.name.c_str(), member.run)->MinTime(kMinTime);
    }
  }
}

}  // namespace calc5::bench
