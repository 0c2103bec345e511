// calc5-bench: the benchmarks of the calculator and its performance goals.
//
// Runs the Google Benchmark families (sine, cosine, tangent and arc tangent,
// number text, pow, the Start command in the core), then measures the click
// growth of the real window, the core built with the software extended type
// against this build (--soft_bench), whole-process start-up and the scale
// figures, and ends with one line per goal of kGoals:
//   goal: NAME ratio R, goal <= G, met|missed
// Every ratio compares two figures of the same run.
//
// Own options (before or among Google Benchmark's --benchmark_* options):
//   --startup_runs=N    runs of each program for the start-up figures (15)
//   --scale_clicks=N    clicks of the calc5-script scale run (100000; 0 skips it)
//   --skip_processes    measure no separate process (start-up, scale)
//   --skip_window       leave out the click growth of the real window
//   --soft_bench=PATH   compare the core's figures with PATH, calc5-bench built
//                       with the extended type in software, both run as
//                       child processes in turn
//   --core_figures      what the comparison's children run: one round of each
//                       goal benchmark, no window, no process, and a line
//                       "figure: NAME SECONDS" per benchmark
//   --goal_rounds=N     rounds of each goal comparison (9)
#include <benchmark/benchmark.h>

#include <locale.h>
#include <unistd.h>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench_registry.h"
#include "child_process.h"
#include "number_text_check.h"
#include "results.h"

#ifdef CALC5_BENCH_HAVE_WINDOW
#include <QApplication>
#endif

namespace calc5::bench {
namespace {

struct Options {
  int startupRuns = 15;
  long scaleClicks = 100000;
  bool processes = true;
  bool window = true;
  bool coreFigures = false;
  std::string softBench;
};

// Takes our options out of argv, leaving the rest to Google Benchmark.
Options TakeOptions(int& argc, char** argv) {
  Options options;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (std::strncmp(a, "--startup_runs=", 15) == 0) {
      options.startupRuns = std::max(1, std::atoi(a + 15));
    } else if (std::strncmp(a, "--scale_clicks=", 15) == 0) {
      options.scaleClicks = std::max(0L, std::atol(a + 15));
    } else if (std::strcmp(a, "--skip_processes") == 0) {
      options.processes = false;
    } else if (std::strcmp(a, "--skip_window") == 0) {
      options.window = false;
    } else if (std::strncmp(a, "--soft_bench=", 13) == 0) {
      options.softBench = a + 13;
    } else if (std::strcmp(a, "--core_figures") == 0) {
      options.coreFigures = true;
      options.processes = false;
      options.window = false;
      SetGoalRounds(1);
    } else if (std::strncmp(a, "--goal_rounds=", 14) == 0) {
      SetGoalRounds(std::max(1, std::atoi(a + 14)));
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  argv[argc] = nullptr;
  return options;
}

// A goal: the figure `measured` over the figure `anchor` at most `limit`, or
// the figure `measured` itself where there is no anchor (a ratio measured as
// one). A figure is a benchmark's name (its median real time) or one that
// main adds (start-up, exactness, the click growth, the software extended
// type). A new goal is one row, beside its benchmarks.
struct Goal {
  const char* name;
  const char* measured;
  const char* anchor;
  double limit;
  const char* control = nullptr;  // a figure printed beside the ratio
};

const Goal kGoals[] = {
    {"NumberToText", "NumberToText/mixed", "SnprintfLe17/mixed", 0.30},
    {"NumberToText_vs_QLocale", "NumberToText/mixed", "QLocaleFixed6/mixed", 1.00},
    {"NumberToText_exact_digits", "NumberText/differing_texts", "NumberText/texts", 0.00},
    {"TextToNumber", "TextToNumber/mixed", "Strtod/mixed", 0.50},
    {"Pow", "Pow/mixed", "Powl/mixed", 0.25},
    {"Sin", "Sin/turns", "Sinl/turns", 1.00},
    {"Cos", "Cos/turns", "Cosl/turns", 1.00},
    {"Tan", "Tan/turns", "Tanl/turns", 1.00},
    {"Tan_small", "Tan/small", "Tanl/small", 0.70},
    {"Atan", "Atan/mixed", "Atanl/mixed", 0.35},
    {"StartCommand_conversion_extras", "StartCommand/conversion_extras",
     "SnprintfLines/conversion_extras", 1.00},
    {"StartCommand_product_exponential", "StartCommand/product_exponential",
     "SnprintfLines/product_exponential", 1.00},
    {"Soft_StartCommand_conversion_extras", "Soft/StartCommand/conversion_extras",
     "Hardware/StartCommand/conversion_extras", 1.25},
    {"Soft_StartCommand_product_exponential", "Soft/StartCommand/product_exponential",
     "Hardware/StartCommand/product_exponential", 1.25},
    {"Soft_TextToNumber", "Soft/TextToNumber/mixed", "Hardware/TextToNumber/mixed", 1.25},
    {"TForm1Click_growth", "TForm1Click/growth", nullptr, 1.25, "TForm1Click/control"},
    {"Startup_wall_time", "Startup/calc5-script/wall", "Startup/minimal_window/wall", 1.15},
    {"Startup_peak_rss", "Startup/calc5-script/rss", "Startup/minimal_window/rss", 1.10},
};

std::optional<double> Ratio(const RecordingReporter& r, const std::string& measured,
                            const char* anchor) {
  if (anchor == nullptr)
    return r.Figure(measured);
  const auto m = r.Figure(measured), a = r.Figure(anchor);
  if (!m || !a || *a <= 0)
    return std::nullopt;
  return *m / *a;
}

std::string Format(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// A note of both benchmark figures of a goal and how many runs each is the
// median of.
void NoteBenchmarkFigures(const RecordingReporter& r, const Goal& goal) {
  if (goal.anchor == nullptr)
    return;
  std::string line;
  for (const char* name : {goal.measured, goal.anchor}) {
    const auto seconds = r.Figure(name);
    if (!seconds || r.RunCount(name) == 0)
      return;
    line += (line.empty() ? "" : ", ") + std::string(name) + Format(" %.1f ns", *seconds * 1e9) +
            " (median of " + std::to_string(r.RunCount(name)) + " runs)";
  }
  AddNote(line);
}

// --- whole processes ---

measure::ChildOptions Offscreen() {
  measure::ChildOptions options;
  options.extraEnvironment = {"QT_QPA_PLATFORM=offscreen"};
  return options;
}

// Adds the figures Startup/{calc5-script,minimal_window}/{wall,rss}.
void MeasureStartup([[maybe_unused]] RecordingReporter& figures, [[maybe_unused]] int runs) {
#if defined(CALC5_SCRIPT_PATH) && defined(CALC5_MINIMAL_WINDOW_PATH)
  using measure::Median, measure::RunChild;
  const std::string script = measure::WriteTemporaryFile("dump\n");
  std::vector<double> scriptWall, scriptRss, minimalWall, minimalRss;
  // One unmeasured run of each warms the page cache; then they alternate so
  // that drift on the machine affects both alike.
  for (int i = -1; i < runs; ++i) {
    const auto s = RunChild(CALC5_SCRIPT_PATH, {script}, Offscreen());
    const auto m = RunChild(CALC5_MINIMAL_WINDOW_PATH, {}, Offscreen());
    if (!s || !m || s->exitCode != 0 || m->exitCode != 0) {
      AddNote("start-up: a program failed to run (calc5-script exit " +
              std::to_string(s ? s->exitCode : -1) + ", minimal window exit " +
              std::to_string(m ? m->exitCode : -1) + ")");
      std::remove(script.c_str());
      return;
    }
    if (i < 0)
      continue;
    scriptWall.push_back(s->wallSeconds);
    scriptRss.push_back(s->PeakRssMiB());
    minimalWall.push_back(m->wallSeconds);
    minimalRss.push_back(m->PeakRssMiB());
  }
  std::remove(script.c_str());
  figures.AddFigure("Startup/calc5-script/wall", Median(scriptWall));
  figures.AddFigure("Startup/calc5-script/rss", Median(scriptRss));
  figures.AddFigure("Startup/minimal_window/wall", Median(minimalWall));
  figures.AddFigure("Startup/minimal_window/rss", Median(minimalRss));
  AddNote("start-up, median of " + std::to_string(runs) + " runs, offscreen: calc5-script " +
          Format("%.1f ms", Median(scriptWall) * 1e3) + Format(", %.1f MiB", Median(scriptRss)) +
          "; minimal Qt window " + Format("%.1f ms", Median(minimalWall) * 1e3) +
          Format(", %.1f MiB", Median(minimalRss)));
#else
  AddNote("start-up: not measured (calc5-script or Qt Widgets not built)");
#endif
}

void MeasureScale([[maybe_unused]] long clicks) {
#ifdef CALC5_SCRIPT_PATH
  if (clicks == 0)
    return;
  std::string text = "check CheckBox1\ncheck CheckBox2\ncheck CheckBox3\ncheck CheckBox4\n";
  for (long i = 0; i < clicks; ++i)
    text += "click Button1\n";
  const std::string script = measure::WriteTemporaryFile(text);
  const auto run = measure::RunChild(CALC5_SCRIPT_PATH, {script}, Offscreen());
  std::remove(script.c_str());
  if (!run || run->exitCode != 0) {
    AddNote("scale: calc5-script failed on " + std::to_string(clicks) + " clicks");
    return;
  }
  AddNote("scale: calc5-script, " + std::to_string(clicks) + " Start clicks with four extras (" +
          std::to_string(clicks * 6) + " lines): " + Format("wall %.2f s", run->wallSeconds) +
          Format(", peak RSS %.1f MiB", run->PeakRssMiB()));
#endif
}

// The core's figures that the software extended type is held to.
const char* const kSoftFigures[] = {"StartCommand/conversion_extras",
                                    "StartCommand/product_exponential", "TextToNumber/mixed"};

// Runs `program --core_figures` on the benchmarks of kSoftFigures and returns
// the figures it prints, empty when it fails.
std::map<std::string, double> CoreFiguresOf(const std::string& program) {
  std::string filter = "--benchmark_filter=^(";
  for (const char* name : kSoftFigures)
    filter += std::string(name) + (name == kSoftFigures[2] ? ")/" : "|");
  measure::ChildOptions options = Offscreen();
  options.stdoutPath = measure::WriteTemporaryFile("");
  const auto run = measure::RunChild(program, {"--core_figures", filter}, options);
  std::map<std::string, double> figures;
  if (run && run->exitCode == 0) {
    std::ifstream output(options.stdoutPath);
    std::string line;
    while (std::getline(output, line)) {
      char name[128];
      double seconds = 0;
      if (std::sscanf(line.c_str(), "figure: %127s %lf", name, &seconds) == 2)
        figures[name] = seconds;
    }
  }
  std::remove(options.stdoutPath.c_str());
  return figures;
}

// Adds Soft/NAME and Hardware/NAME for each of kSoftFigures: the medians of
// 7 rounds, each running this program and `softBench` as children, the order
// turning each round.
void MeasureSoftExtended(RecordingReporter& figures, const std::string& softBench) {
  std::vector<char> self(4096);
  const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
  if (length <= 0) {
    AddNote("software extended type: this program's path is unknown; not compared");
    return;
  }
  const std::string hardware(self.data(), static_cast<std::size_t>(length));
  std::map<std::string, std::vector<double>> soft, hard;
  for (int round = 0; round < 7; ++round) {
    for (int i = 0; i < 2; ++i) {
      const bool softTurn = (i + round) % 2 == 0;
      const auto result = CoreFiguresOf(softTurn ? softBench : hardware);
      if (result.size() != std::size(kSoftFigures)) {
        AddNote("software extended type: " + (softTurn ? softBench : hardware) +
                " --core_figures failed; not compared");
        return;
      }
      for (const auto& [name, seconds] : result)
        (softTurn ? soft : hard)[name].push_back(seconds);
    }
  }
  std::string line = "software extended type against the hardware one, medians of 7 rounds:";
  for (const char* name : kSoftFigures) {
    const double s = measure::Median(soft[name]), h = measure::Median(hard[name]);
    figures.AddFigure(std::string("Soft/") + name, s);
    figures.AddFigure(std::string("Hardware/") + name, h);
    line += std::string(" ") + name + Format(" %.1f ns", s * 1e9) + Format(" / %.1f ns;", h * 1e9);
  }
  line.pop_back();
  AddNote(line);
}

}  // namespace
}  // namespace calc5::bench

int main(int argc, char** argv) {
  using namespace calc5::bench;
  const Options options = TakeOptions(argc, argv);

#ifdef CALC5_BENCH_HAVE_WINDOW
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
#endif
  // The anchors (printf, strtod) work in the C locale whatever the
  // environment says and whatever Qt set for the process.
  uselocale(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0)));

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;

  RegisterFunctionBenchmarks();
  RegisterNumberTextBenchmarks();
  RegisterPowBenchmarks();
  RegisterStartCommandBenchmarks();

  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (options.coreFigures) {
    for (const char* name : kSoftFigures) {
      if (const auto seconds = reporter.Figure(name))
        std::printf("figure: %s %.6e\n", name, *seconds);
    }
    return 0;
  }
  if (options.window)
    MeasureClickGrowth(reporter);
  if (!options.softBench.empty())
    MeasureSoftExtended(reporter, options.softBench);

  // The exactness goal; ctest runs the same check (tests/reference/).
  const NumberTextCheck text = CheckNumberText();
  reporter.AddFigure("NumberText/differing_texts", static_cast<double>(text.mismatches));
  reporter.AddFigure("NumberText/texts", static_cast<double>(text.values));
  for (const std::string& mismatch : text.firstMismatches)
    AddNote(mismatch);

  if (options.processes) {
    MeasureStartup(reporter, options.startupRuns);
    MeasureScale(options.scaleClicks);
  }

  // Ratios per input set, for finding what is slow.
  for (const auto& [measured, anchor] :
       std::vector<std::pair<std::string, std::string>>{{"NumberToText", "SnprintfLe17"},
                                                        {"NumberToText", "QLocaleFixed6"},
                                                        {"TextToNumber", "Strtod"},
                                                        {"Pow", "Powl"}}) {
    std::string line = "ratio " + measured + " / " + anchor + " by set:";
    bool any = false;
    for (const char* set : {"log_uniform", "integers", "fractions", "short_decimals", "fixed_range",
                            "worked_examples", "subnormals", "beyond_double", "cases", "squaring",
                            "logarithmic", "mixed"}) {
      if (const auto r = Ratio(reporter, measured + "/" + set, (anchor + "/" + set).c_str())) {
        line += std::string(" ") + set + Format(" %.3f", *r);
        any = true;
      }
    }
    if (any)
      AddNote(line);
  }

  for (const Goal& goal : kGoals)
    NoteBenchmarkFigures(reporter, goal);

  std::printf("\n");
  for (const std::string& note : Notes())
    std::printf("note: %s\n", note.c_str());
  for (const Goal& goal : kGoals) {
    const auto ratio = Ratio(reporter, goal.measured, goal.anchor);
    const bool met = ratio && *ratio <= goal.limit;
    std::string control;
    if (goal.control != nullptr) {
      const auto c = reporter.Figure(goal.control);
      control = " (control " + (c ? Format("%.3f", *c) : std::string("n/a")) + ")";
    }
    std::printf("goal: %s ratio %s%s, goal <= %s, %s\n", goal.name,
                ratio ? Format("%.3f", *ratio).c_str() : "n/a", control.c_str(),
                Format("%.2f", goal.limit).c_str(), met ? "met" : "missed");
  }
  std::fflush(stdout);
  return 0;
}
