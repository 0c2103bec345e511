#include "results.h"

#include <unistd.h>

namespace calc5::bench {

RecordingReporter::RecordingReporter()
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

void RecordingReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.error_occurred || run.iterations == 0)
      continue;
    const std::string name = run.run_name.str();
    const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
    if (run.run_type == Run::RT_Aggregate) {
      if (run.aggregate_name != "median")
        continue;
      seconds_[name] = seconds;
      fromMedian_[name] = true;
    } else if (!fromMedian_[name]) {
      seconds_[name] = seconds;
    }
  }
}

std::optional<double> RecordingReporter::Seconds(const std::string& name) const {
  // Exact name, or the name followed by the fields Google Benchmark appends
  // ("/iterations:1000/manual_time").
  const auto it = seconds_.lower_bound(name);
  if (it == seconds_.end())
    return std::nullopt;
  if (it->first == name || it->first.rfind(name + "/", 0) == 0)
    return it->second;
  return std::nullopt;
}

namespace {
std::vector<std::string>& NoteList() {
  static std::vector<std::string> notes;
  return notes;
}
}  // namespace

void AddNote(const std::string& line) {
  NoteList().push_back(line);
}
const std::vector<std::string>& Notes() {
  return NoteList();
}

}  // namespace calc5::bench
