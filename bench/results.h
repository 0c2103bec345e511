// What the benchmark run measured, for the goal lines printed after it.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace calc5::bench {

// The console report, also recording each benchmark's real time per
// iteration. With repetitions, the median is kept.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal.
  RecordingReporter();
  void ReportRuns(const std::vector<Run>& runs) override;
  // Real seconds per iteration of the benchmark `name`.
  std::optional<double> Seconds(const std::string& name) const;

 private:
  std::map<std::string, double> seconds_;
  std::map<std::string, bool> fromMedian_;
};

// Notes for after the report: a line each, printed before the goal lines.
void AddNote(const std::string& line);
const std::vector<std::string>& Notes();

}  // namespace calc5::bench
