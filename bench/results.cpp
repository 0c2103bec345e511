/*
 * Collects benchmark times by name while the console report is printed, and answers lookups
 * afterwards. ReportRuns sorts what it receives into single runs and medians, and AddFigure stores
 * values measured elsewhere. Figure consults the three maps in a fixed order. The notes are a
 * separate list shared by the whole process.
 */
#include "results.h"

#include <unistd.h>

#include "child_process.h"

namespace calc5::bench {

RecordingReporter::RecordingReporter()
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

void RecordingReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.error_occurred || run.iterations == 0)
      continue;
    const std::string name = run.run_name.str();
    // The accumulated time covers all iterations: 2 s over 1,000 iterations is stored as 0.002.
    const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
    if (run.run_type == Run::RT_Aggregate) {
      // Other aggregates, such as the mean, are ignored; stored as runs, they would distort the
      // median.
      if (run.aggregate_name == "median")
        medians_[name] = seconds;
    } else {
      runs_[name].push_back(seconds);
    }
  }
}

// Exact name, or the name followed by the fields Google Benchmark appends
// ("/iterations:1000/manual_time").
template <typename Map>
typename Map::const_iterator RecordingReporter::Find(const Map& map,
                                                     const std::string& name) const {
  // An exact key sorts before longer keys that begin with it, so it is found first. The slash
  // keeps "Add" from matching "Adder".
  const auto it = map.lower_bound(name);
  if (it != map.end() && (it->first == name || it->first.rfind(name + "/", 0) == 0))
    return it;
  return map.end();
}

void RecordingReporter::AddFigure(const std::string& name, double value) {
  figures_[name] = value;
}

std::optional<double> RecordingReporter::Figure(const std::string& name) const {
  if (const auto it = figures_.find(name); it != figures_.end())
    return it->second;
  // A reported median takes precedence over the single runs, which may be recorded under the same
  // name.
  if (const auto it = Find(medians_, name); it != medians_.end())
    return it->second;
  if (const auto it = Find(runs_, name); it != runs_.end())
    return measure::Median(it->second);
  return std::nullopt;
}

std::size_t RecordingReporter::RunCount(const std::string& name) const {
  if (Find(medians_, name) != medians_.end())
    return 0;  // repetitions: the aggregate does not say how many
  const auto it = Find(runs_, name);
  return it == runs_.end() ? 0 : it->second.size();
}

namespace {
std::vector<std::string>& NoteList() {
  // Created at the first call, so a note can be added even during static initialisation.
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
