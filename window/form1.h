// The main window of the calculator and the classes around it.
//
//   TForm1          the one window: its 23 controls, the five event handlers and the
//                   three check-box routines. It implements calc5::WindowPort, through
//                   which the calculation core reads the fields and writes Memo1, and
//                   owns the calc5::Calculator.
//                     form1_layout.cpp     controls, positions, look, tab order, sizing
//                     form1_selectors.cpp  RadioGroup1Click..RadioGroup3Click and the
//                                          check-box routines
//                     form1_commands.cpp   Button1Click, Button2Click, the WindowPort
//                                          side and the locale refresh
//   TMemo           Memo1's kind: a double click selects a whole number (memo.h)
//   TRadioGroup     framed column of radio items whose itemIndexChanged signal fires
//                   synchronously once per change of the selected item (radio_group.h)
//   window_look.h   TFrameStyle (Fusion with flat single-line borders), the fixed
//                   light palette and the Tahoma font
//   dialogs.h       the plain message dialog, the exception report, the math error
//                   report and the application title
//   shell.h         start-up, RunHandler (catches whatever leaves a handler), locale
//   ScriptRunner    calc5-script: actions read from a script, applied to this window
//
// One Start click:
//   Button1 clicked -> the connection made in form1_layout.cpp -> RunHandler
//   -> TForm1::Button1Click -> calc5::Calculator::Button1Click, which reads the
//   fields through EditText/ItemIndex/IsChecked and appends its lines through
//   AppendLine to Memo1 (a refusal calls ShowMessage, a pow or sqrt error
//   ShowMathError, each a modal box) -> back in RunHandler, which shows the
//   exception report when an arithmetic fault ended the command -> PresentResult,
//   which puts Memo1's caret on the new result and has a screen reader speak it.
#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>
#include <string>

#include "calculator.h"
#include "window_port.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace calc5 {

class TAnnouncer;
class TMemo;
class TRadioGroup;

class TForm1 : public QWidget, public WindowPort {
  Q_OBJECT

 public:
  // `separator` is the user's decimal separator, read before the window exists.
  explicit TForm1(const DecimalSeparator& separator, QWidget* parent = nullptr);
  ~TForm1() override;

  // The 23 controls in the order in which the window declares them.
  QList<QWidget*> Controls() const;
  // Lines appended to Memo1 since the last Clear, first to last.
  int MemoLineCount() const { return memoLineCount_; }
  QStringList MemoLines() const;

  // Event handlers; each takes the control that fired and ignores it.
  void Button1Click(QObject* Sender);
  void RadioGroup1Click(QObject* Sender);
  void Button2Click(QObject* Sender);
  void RadioGroup2Click(QObject* Sender);
  void RadioGroup3Click(QObject* Sender);

  // WindowPort: what the calculation core sees of the window.
  std::string EditText(EditField field) override;
  int ItemIndex(RadioGroup group) override;
  bool IsChecked(CheckBox box) override;
  void AppendLine(const std::string& line) override;
  void ShowMessage(const std::string& text) override;
  void ShowMathError(const std::string& text) override;

 signals:
  // Emitted after each line appended to Memo1.
  void lineAppended(const QString& line);

 protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void HideSecondNumber();
  void SetTabOrder();
  void BindHandlers();
  void FitClientToControls();
  void NameControlsForScreenReaders();
  void PresentResult(int firstLine);

  // The controls, named and declared as designed.
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  TRadioGroup* RadioGroup1;
  QPushButton* Button1;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox3;
  QCheckBox* CheckBox4;
  TMemo* Memo1;
  QLabel* Label1;
  QLabel* Label2;
  QPushButton* Button2;
  TRadioGroup* RadioGroup2;
  QPushButton* Button3;
  QLineEdit* Edit3;
  QLabel* Label3;
  QLineEdit* Edit4;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  TRadioGroup* RadioGroup3;
  QLabel* Label7;
  QLabel* Label8;

  Calculator calculator_;
  int memoLineCount_ = 0;
  TAnnouncer* announcer_;
};

}  // namespace calc5
