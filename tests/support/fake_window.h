// An in-memory window for driving the core: field texts, selector indexes and
// check boxes to read, and every line, message and report in order. The unit
// tests, the Start command fuzz target and its replay under ctest use it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "calculator.h"
#include "fp_errors.h"
#include "shown_texts.h"
#include "window_port.h"

namespace calc5::testing {

class FakeWindow : public WindowPort {
 public:
  std::array<std::string, 4> edits{"3", "4", "5", "6"};
  std::array<int, 3> items{0, 0, 0};
  std::array<bool, 4> checks{false, false, false, false};
  // "memo: LINE", "message: TEXT", "matherror: TEXT", "report: TEXT".
  std::vector<std::string> events;

  std::string EditText(EditField field) override { return edits[static_cast<int>(field)]; }
  int ItemIndex(RadioGroup group) override { return items[static_cast<int>(group)]; }
  bool IsChecked(CheckBox box) override { return checks[static_cast<int>(box)]; }
  void AppendLine(const std::string& line) override { events.push_back(kMemo + line); }
  void ShowMessage(const std::string& text) override { events.push_back(kMessage + text); }
  void ShowMathError(const std::string& text) override { events.push_back(kMathError + text); }

  inline static const std::string kMemo = "memo: ";
  inline static const std::string kMessage = "message: ";
  inline static const std::string kMathError = "matherror: ";
};

// Runs the Start command as the window's event loop does: an arithmetic fault
// that leaves it is recorded as the exception report.
inline void Start(Calculator& calculator, FakeWindow& window) {
  try {
    calculator.Button1Click();
  } catch (const Exception& fault) {
    window.events.push_back("report: " + fault.Message() + ".");
  }
}

// Events as FakeWindow and Start record them.
inline const std::string kSeparatorEvent = FakeWindow::kMemo + kSeparator;
inline const std::string kNotANumber = FakeWindow::kMessage + kNotANumberText;
inline const std::string kZeroNumber = FakeWindow::kMessage + kZeroNumberText;
inline const std::string kInvalidOp = "report: " + kInvalidOpText;
inline const std::string kOverflow = "report: " + kOverflowText;

}  // namespace calc5::testing
