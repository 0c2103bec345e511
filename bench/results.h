// What the benchmark run measured, for the goal lines printed after it.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace calc5::bench {

// The console report, also recording each benchmark's real time per
// iteration, and the figures measured beside the benchmarks (whole
// processes, counts), so that every goal is the ratio of two named figures.
// A benchmark registered (or repeated) more than once gives the median of its
// runs.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal.
  RecordingReporter();
  void ReportRuns(const std::vector<Run>& runs) override;
  // A figure measured outside Google Benchmark.
  void AddFigure(const std::string& name, double value);
  // The figure `name`, or else the real seconds per iteration of the
  // benchmark `name`.
  std::optional<double> Figure(const std::string& name) const;
  // How many benchmark runs Figure(name) takes the median of (0 for a figure
  // of AddFigure).
  std::size_t RunCount(const std::string& name) const;

 private:
  template <typename Map>
  typename Map::const_iterator Find(const Map& map, const std::string& name) const;

  std::map<std::string, std::vector<double>> runs_;
  std::map<std::string, double> medians_;  // aggregates of repetitions
  std::map<std::string, double> figures_;
};

// Notes for after the report: a line each, printed before the goal lines.
void AddNote(const std::string& line);
const std::vector<std::string>& Notes();

}  // namespace calc5::bench
