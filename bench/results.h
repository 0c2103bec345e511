// What the benchmark run measured, for the goal lines printed after it.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace calc5::bench {

// The console report, also recording each benchmark's real time per
// iteration. A benchmark registered (or repeated) more than once gives the
// median of its runs.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal.
  RecordingReporter();
  void ReportRuns(const std::vector<Run>& runs) override;
  // Real seconds per iteration of the benchmark `name`.
  std::optional<double> Seconds(const std::string& name) const;
  // How many runs Seconds(name) takes the median of.
  std::size_t RunCount(const std::string& name) const;

 private:
  template <typename Map>
  typename Map::const_iterator Find(const Map& map, const std::string& name) const;

  std::map<std::string, std::vector<double>> runs_;
  std::map<std::string, double> medians_;  // aggregates of repetitions
};

// Notes for after the report: a line each, printed before the goal lines.
void AddNote(const std::string& line);
const std::vector<std::string>& Notes();

}  // namespace calc5::bench
