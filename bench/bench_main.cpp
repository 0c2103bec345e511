// calc5-bench: the benchmarks of the calculator and its performance goals.
//
// Runs the Google Benchmark families (sine, cosine and tangent, number text,
// pow, the Start command in the core and through the real window), then
// measures whole-process start-up and the scale figures, and ends with one
// line per goal:
//   goal: NAME ratio R, goal <= G, met|missed
// Every ratio compares two figures of the same run.
//
// Own options (before or among Google Benchmark's --benchmark_* options):
//   --startup_runs=N    runs of each program for the start-up figures (15)
//   --scale_clicks=N    clicks of the calc5-script scale run (100000; 0 skips it)
//   --skip_processes    measure no separate process (start-up, scale)
#include <benchmark/benchmark.h>

#include <locale.h>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "bench_registry.h"
#include "process_stats.h"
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
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  argv[argc] = nullptr;
  return options;
}

struct Goal {
  std::string name;
  std::optional<double> ratio;
  double limit;
};

std::optional<double> Ratio(const RecordingReporter& r, const std::string& measured,
                            const std::string& anchor) {
  const auto m = r.Seconds(measured), a = r.Seconds(anchor);
  if (!m || !a || *a <= 0)
    return std::nullopt;
  return *m / *a;
}

std::string Format(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// The ratio of a goal, with a note of both figures and how many runs each is
// the median of.
std::optional<double> GoalRatio(const RecordingReporter& r, const std::string& measured,
                                const std::string& anchor) {
  const auto ratio = Ratio(r, measured, anchor);
  if (ratio) {
    AddNote(measured + Format(" %.1f ns", *r.Seconds(measured) * 1e9) + " (median of " +
            std::to_string(r.RunCount(measured)) + " runs), " + anchor +
            Format(" %.1f ns", *r.Seconds(anchor) * 1e9) + " (median of " +
            std::to_string(r.RunCount(anchor)) + " runs)");
  }
  return ratio;
}

// --- whole processes ---

struct StartupFigures {
  double scriptWall = 0, scriptRss = 0, minimalWall = 0, minimalRss = 0;
};

const std::vector<std::string> kOffscreen{"QT_QPA_PLATFORM=offscreen"};

std::optional<StartupFigures> MeasureStartup([[maybe_unused]] int runs) {
#if defined(CALC5_SCRIPT_PATH) && defined(CALC5_MINIMAL_WINDOW_PATH)
  const std::string script = WriteTemporaryFile("dump\n");
  std::vector<double> scriptWall, scriptRss, minimalWall, minimalRss;
  // One unmeasured run of each warms the page cache; then they alternate so
  // that drift on the machine affects both alike.
  for (int i = -1; i < runs; ++i) {
    const auto s = RunProcess(CALC5_SCRIPT_PATH, {script}, "", kOffscreen);
    const auto m = RunProcess(CALC5_MINIMAL_WINDOW_PATH, {}, "", kOffscreen);
    if (!s || !m || s->exitCode != 0 || m->exitCode != 0) {
      AddNote("start-up: a program failed to run (calc5-script exit " +
              std::to_string(s ? s->exitCode : -1) + ", minimal window exit " +
              std::to_string(m ? m->exitCode : -1) + ")");
      std::remove(script.c_str());
      return std::nullopt;
    }
    if (i < 0)
      continue;
    scriptWall.push_back(s->wallSeconds);
    scriptRss.push_back(s->peakRssMiB);
    minimalWall.push_back(m->wallSeconds);
    minimalRss.push_back(m->peakRssMiB);
  }
  std::remove(script.c_str());
  StartupFigures f{Median(scriptWall), Median(scriptRss), Median(minimalWall), Median(minimalRss)};
  AddNote("start-up, median of " + std::to_string(runs) + " runs, offscreen: calc5-script " +
          Format("%.1f ms", f.scriptWall * 1e3) + Format(", %.1f MiB", f.scriptRss) +
          "; minimal Qt window " + Format("%.1f ms", f.minimalWall * 1e3) +
          Format(", %.1f MiB", f.minimalRss));
  return f;
#else
  AddNote("start-up: not measured (calc5-script or Qt Widgets not built)");
  return std::nullopt;
#endif
}

void MeasureScale([[maybe_unused]] long clicks) {
#ifdef CALC5_SCRIPT_PATH
  if (clicks == 0)
    return;
  std::string text = "check CheckBox1\ncheck CheckBox2\ncheck CheckBox3\ncheck CheckBox4\n";
  for (long i = 0; i < clicks; ++i)
    text += "click Button1\n";
  const std::string script = WriteTemporaryFile(text);
  const auto run = RunProcess(CALC5_SCRIPT_PATH, {script}, "", kOffscreen);
  std::remove(script.c_str());
  if (!run || run->exitCode != 0) {
    AddNote("scale: calc5-script failed on " + std::to_string(clicks) + " clicks");
    return;
  }
  AddNote("scale: calc5-script, " + std::to_string(clicks) + " Start clicks with four extras (" +
          std::to_string(clicks * 6) + " lines): " + Format("wall %.2f s", run->wallSeconds) +
          Format(", peak RSS %.1f MiB", run->peakRssMiB));
#endif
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
  RegisterWindowBenchmarks();

  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  CloseWindowBenchmarks();

  const NumberTextCheck text = CheckNumberText();
  AddNote("NumberToText: " + std::to_string(text.mismatches) + " of " +
          std::to_string(text.values) + " texts differ from the exact text");
  AddNote("TextToNumber on those texts: " + std::to_string(text.readBackOneUlp) +
          " one unit off strtod, " + std::to_string(text.readBackWorse) + " further off");
  const PowCheck pow = CheckPow();
  AddNote("Pow against powl, " + std::to_string(pow.values) +
          " squaring and logarithmic arguments: largest relative difference " +
          Format("%.3g", pow.maxRelativeError) + ", " + std::to_string(pow.differentKind) +
          " not a number where powl gives one");

  std::optional<StartupFigures> startup;
  if (options.processes) {
    startup = MeasureStartup(options.startupRuns);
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
      if (const auto r = Ratio(reporter, measured + "/" + set, anchor + "/" + set)) {
        line += std::string(" ") + set + Format(" %.3f", *r);
        any = true;
      }
    }
    if (any)
      AddNote(line);
  }

  // Cost of one click on the real window by the lines already in Memo1.
  {
    std::string line = "scale: one Start click on TForm1 (six lines) after";
    bool any = false;
    for (long prior : {0L, 1000L, 10000L, 99000L, 100000L}) {
      if (const auto s = reporter.Seconds("TForm1Click/prior_clicks:" + std::to_string(prior))) {
        line += " " + std::to_string(prior) + " clicks " + Format("%.0f us,", *s * 1e6);
        any = true;
      }
    }
    if (any) {
      line.pop_back();
      AddNote(line);
    }
  }

  std::vector<Goal> goals;
  goals.push_back(
      {"NumberToText", GoalRatio(reporter, "NumberToText/mixed", "SnprintfLe17/mixed"), 0.3});
  goals.push_back({"NumberToText_vs_QLocale",
                   GoalRatio(reporter, "NumberToText/mixed", "QLocaleFixed6/mixed"), 1.0});
  goals.push_back({"NumberToText_exact_digits",
                   text.values ? std::optional<double>(static_cast<double>(text.mismatches) /
                                                       static_cast<double>(text.values))
                               : std::nullopt,
                   0.0});
  goals.push_back({"TextToNumber", GoalRatio(reporter, "TextToNumber/mixed", "Strtod/mixed"), 0.5});
  goals.push_back({"Pow", GoalRatio(reporter, "Pow/mixed", "Powl/mixed"), 0.25});
  goals.push_back({"Sin", GoalRatio(reporter, "Sin/turns", "Sinl/turns"), 1.0});
  goals.push_back({"Cos", GoalRatio(reporter, "Cos/turns", "Cosl/turns"), 1.0});
  goals.push_back({"Tan", GoalRatio(reporter, "Tan/turns", "Tanl/turns"), 1.0});
  goals.push_back(
      {"StartCommand_conversion_extras",
       GoalRatio(reporter, "StartCommand/conversion_extras", "SnprintfLines/conversion_extras"),
       1.0});
  goals.push_back(
      {"StartCommand_product_exponential",
       GoalRatio(reporter, "StartCommand/product_exponential", "SnprintfLines/product_exponential"),
       1.0});
  goals.push_back({"TForm1Click_growth",
                   Ratio(reporter, "TForm1Click/prior_clicks:99000", "TForm1Click/prior_clicks:0"),
                   1.25});
  goals.push_back(
      {"Startup_wall_time",
       startup ? std::optional<double>(startup->scriptWall / startup->minimalWall) : std::nullopt,
       1.15});
  goals.push_back(
      {"Startup_peak_rss",
       startup ? std::optional<double>(startup->scriptRss / startup->minimalRss) : std::nullopt,
       1.10});

  std::printf("\n");
  for (const std::string& note : Notes())
    std::printf("note: %s\n", note.c_str());
  bool allMet = true;
  for (const Goal& g : goals) {
    const bool met = g.ratio && *g.ratio <= g.limit;
    allMet = allMet && met;
    const std::string ratio = g.ratio ? Format("%.3f", *g.ratio) : "n/a";
    std::printf("goal: %s ratio %s, goal <= %s, %s\n", g.name.c_str(), ratio.c_str(),
                Format("%.2f", g.limit).c_str(), met ? "met" : "missed");
  }
  std::fflush(stdout);
  return 0;
}
