// One Start click through the real window, as Memo1 grows.
//
// All prior_clicks arguments share one window, in increasing order, so that
// "TForm1Click/prior_clicks:99000" times clicks 99,001 to 100,000 of the same
// window whose clicks 1 to 1,000 "TForm1Click/prior_clicks:0" timed. Each
// click leaves six lines (the four extras are checked) and is followed by the
// event processing that repaints the window, as after a click of the user.
#include "bench_registry.h"

#ifdef CALC5_BENCH_HAVE_WINDOW
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <memory>

#include "form1.h"
#include "shell.h"
#endif

namespace calc5::bench {

#ifdef CALC5_BENCH_HAVE_WINDOW
namespace {

constexpr long kTimedClicks = 1000;
constexpr int kLinesPerClick = 6;

class ClickRun {
 public:
  bool Open() const { return form_ != nullptr; }
  long Clicks() const { return clicks_; }

  // A new window as the application shows it, the four extras checked.
  void Restart() {
    form_.reset();
    form_ = std::make_unique<TForm1>(DecimalSeparator("."));
    form_->show();
    for (const char* name : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"})
      form_->findChild<QCheckBox*>(QString::fromLatin1(name))->setChecked(true);
    button_ = form_->findChild<QPushButton*>(QStringLiteral("Button1"));
    QCoreApplication::processEvents();
    clicks_ = 0;
  }

  void Click() {
    button_->click();
    QCoreApplication::processEvents();
    ++clicks_;
  }

  bool LinesAsExpected() const { return form_->MemoLineCount() == clicks_ * kLinesPerClick; }

  void Close() { form_.reset(); }

 private:
  std::unique_ptr<TForm1> form_;
  QPushButton* button_ = nullptr;
  long clicks_ = 0;
};

ClickRun& Run() {
  static ClickRun run;
  return run;
}

void BM_TForm1Click(benchmark::State& state) {
  const long prior = state.range(0);
  ClickRun& run = Run();
  if (!run.Open() || prior == 0 || run.Clicks() > prior)
    run.Restart();
  while (run.Clicks() < prior)
    run.Click();
  for (auto _ : state)
    run.Click();
  if (!run.LinesAsExpected())
    state.SkipWithError("Memo1 does not hold six lines per click");
  state.counters["memo_lines"] = static_cast<double>(run.Clicks() * kLinesPerClick);
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

void RegisterWindowBenchmarks() {
  PrepareApplication();
  benchmark::RegisterBenchmark("TForm1Click", BM_TForm1Click)
      ->ArgName("prior_clicks")
      ->Arg(0)
      ->Arg(1000)
      ->Arg(10000)
      ->Arg(99000)
      ->Arg(100000)
      ->Iterations(kTimedClicks)
      ->Unit(benchmark::kMicrosecond)
      ->UseRealTime();
}

void CloseWindowBenchmarks() {
  Run().Close();
}
#else
void RegisterWindowBenchmarks() {}
void CloseWindowBenchmarks() {}
#endif

}  // namespace calc5::bench
