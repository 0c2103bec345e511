// One Start click through the real window, as Memo1 grows.
//
// The growth figure compares the GUI thread's CPU time of 1,000 clicks on a
// window that already holds 99,000 clicks with 1,000 clicks on one cleared
// back to 1,000 clicks before each round. The batches alternate in 7 rounds
// (the order turning each round) and the figure is the median of the
// per-round ratios, so that a slow stretch of the shared machine falls on
// one round, not on one side. A control figure, two windows both cleared back
// to 1,000 clicks before each round, shows what the same measurement reads
// when nothing differs. Each click leaves six lines (the four extras are
// checked) and is followed by the event processing that repaints the window,
// as after a click of the user.
#include "bench_registry.h"

#ifdef CALC5_BENCH_HAVE_WINDOW
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "form1.h"
#include "shell.h"
#endif

namespace calc5::bench {

#ifdef CALC5_BENCH_HAVE_WINDOW
namespace {

constexpr long kBatchClicks = 1000;
constexpr long kGrownClicks = 99000;
constexpr long kClearedClicks = 1000;
constexpr int kRounds = 7;
constexpr int kLinesPerClick = 6;

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

class ClickWindow {
 public:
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

  void ClickUpTo(long clicks) {
    while (clicks_ < clicks)
      Click();
  }

  // The GUI thread's CPU seconds for one batch of clicks.
  double TimedBatch() {
    const double start = ThreadCpuSeconds();
    for (long i = 0; i < kBatchClicks; ++i)
      Click();
    return ThreadCpuSeconds() - start;
  }

  bool LinesAsExpected() const { return form_->MemoLineCount() == clicks_ * kLinesPerClick; }
  void Close() { form_.reset(); }

 private:
  std::unique_ptr<TForm1> form_;
  QPushButton* button_ = nullptr;
  long clicks_ = 0;
};

std::string Format(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

}  // namespace

void MeasureClickGrowth(RecordingReporter& figures) {
  PrepareApplication();
  ClickWindow grown, cleared, control;
  grown.Restart();
  grown.ClickUpTo(kGrownClicks);
  std::vector<double> growth, controlRatios, grownSeconds, clearedSeconds;
  bool linesRight = true;
  for (int round = 0; round < kRounds; ++round) {
    cleared.Restart();
    cleared.ClickUpTo(kClearedClicks);
    control.Restart();
    control.ClickUpTo(kClearedClicks);
    // Three batches in an order that turns each round.
    double seconds[3] = {};
    ClickWindow* windows[3] = {&grown, &cleared, &control};
    for (int i = 0; i < 3; ++i) {
      const int which = (i + round) % 3;
      seconds[which] = windows[which]->TimedBatch();
    }
    linesRight = linesRight && grown.LinesAsExpected() && cleared.LinesAsExpected() &&
                 control.LinesAsExpected();
    growth.push_back(seconds[0] / seconds[1]);
    controlRatios.push_back(seconds[2] / seconds[1]);
    grownSeconds.push_back(seconds[0]);
    clearedSeconds.push_back(seconds[1]);
  }
  cleared.Close();
  control.Close();
  grown.Close();
  if (!linesRight) {
    AddNote("click growth: Memo1 does not hold six lines per click; not measured");
    return;
  }
  const double growthRatio = measure::Median(growth);
  const double controlRatio = measure::Median(controlRatios);
  figures.AddFigure("TForm1Click/growth", growthRatio);
  figures.AddFigure("TForm1Click/control", controlRatio);
  std::string perRound = "click growth by round (99,000 prior clicks / 1,000):";
  for (const double r : growth)
    perRound += Format(" %.3f", r);
  AddNote(perRound);
  AddNote("click growth: GUI thread CPU per Start click, median of " + std::to_string(kRounds) +
          " rounds of 1,000: " + Format("%.0f us", measure::Median(grownSeconds) * 1e6 / 1000) +
          " after 99,000 to 105,000 prior clicks, " +
          Format("%.0f us", measure::Median(clearedSeconds) * 1e6 / 1000) + " after 1,000; ratio " +
          Format("%.3f", growthRatio) + ", control (1,000 on both) " +
          Format("%.3f", controlRatio));
}
#else
void MeasureClickGrowth(RecordingReporter&) {}
#endif

}  // namespace calc5::bench
