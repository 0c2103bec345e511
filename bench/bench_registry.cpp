#include "bench_registry.h"

namespace calc5::bench {

void RegisterGoalRounds(const std::vector<GoalMember>& members) {
  for (int round = 0; round < kGoalRounds; ++round) {
    for (std::size_t i = 0; i < members.size(); ++i) {
      const GoalMember& member = members[round % 2 == 0 ? i : members.size() - 1 - i];
      benchmark::RegisterBenchmark(member.name.c_str(), member.run)->MinTime(kMinTime);
    }
  }
}

}  // namespace calc5::bench
