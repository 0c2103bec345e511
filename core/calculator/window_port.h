// The one interface through which the calculation core reaches the window.
//
// The main window implements it on its controls; tests implement it in memory.
// Texts are UTF-8.
#pragma once

#include <string>

#include "math_error_reporter.h"

namespace calc5 {

enum class EditField { Edit1, Edit2, Edit3, Edit4 };
enum class RadioGroup { RadioGroup1, RadioGroup2, RadioGroup3 };
enum class CheckBox { CheckBox1, CheckBox2, CheckBox3, CheckBox4 };

class WindowPort : public MathErrorReporter {
 public:
  // Text of an edit field, as typed.
  virtual std::string EditText(EditField field) = 0;
  // Selected item of a radio group, 0-based; -1 when none is selected.
  virtual int ItemIndex(RadioGroup group) = 0;
  // Checked state of a check box, visible or not.
  virtual bool IsChecked(CheckBox box) = 0;
  // Appends one line to the output box.
  virtual void AppendLine(const std::string& line) = 0;
  // Shows the plain message dialog and returns once the user has closed it.
  virtual void ShowMessage(const std::string& text) = 0;
  // ShowMathError (from MathErrorReporter): the math error report.
};

}  // namespace calc5
