// An in-memory window for driving the calculation core without Qt: field
// texts, selector indexes and check boxes are plain members, and everything
// the core shows (lines, messages, math error reports) is recorded in order.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "window_port.h"

namespace calc5::fuzzing {

struct WindowEvent {
  enum class Kind { Line, Message, MathError };
  Kind kind;
  std::string text;
};

class RecordingWindow : public WindowPort {
 public:
  std::array<std::string, 4> edits;         // Edit1..Edit4
  std::array<int, 3> radioGroups{0, 0, 0};  // RadioGroup1..RadioGroup3
  std::array<bool, 4> checkBoxes{};         // CheckBox1..CheckBox4
  std::vector<WindowEvent> events;

  std::string EditText(EditField field) override { return edits[static_cast<int>(field)]; }
  int ItemIndex(RadioGroup group) override { return radioGroups[static_cast<int>(group)]; }
  bool IsChecked(CheckBox box) override { return checkBoxes[static_cast<int>(box)]; }
  void AppendLine(const std::string& line) override {
    events.push_back({WindowEvent::Kind::Line, line});
  }
  void ShowMessage(const std::string& text) override {
    events.push_back({WindowEvent::Kind::Message, text});
  }
  void ShowMathError(const std::string& text) override {
    events.push_back({WindowEvent::Kind::MathError, text});
  }
};

}  // namespace calc5::fuzzing
