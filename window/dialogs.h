// The boxes through which the calculator speaks to the user, and the application
// title that captions them.
//
//   plain message dialog  a refusal of input: no icon, one OK button (Enter and Esc
//                         press it), word-wrapped to half the screen's width,
//                         centred on the screen, captioned with the application title
//   exception report      an exception that left a handler or the start-up: error
//                         icon, OK, captioned with the application title
//   math error report     a domain or overflow error of pow or sqrt: error icon, OK,
//                         captioned with the executable's file name
// All three are modal for the application and return when closed.
#pragma once

#include <QDialog>
#include <QString>
#include <string>

class QLabel;
class QPushButton;

namespace calc5 {

// The executable's file name without its directory ("calc5").
QString ExecutableFileName();
// The application title of an executable named `fileName`: cut at its first
// full stop, every character after the first lower-cased ("Calc5.exe" -> "Calc5").
QString ApplicationTitleOf(const QString& fileName);
// The application title of this program.
QString ApplicationTitle();

// The text of the exception report for `message`: a full stop is appended when
// the message is not empty and its last byte sorts after "." ("overflow" ->
// "overflow.", "done." and "(1)" stay).
std::string ReportText(const std::string& message);

void ShowPlainMessage(const QString& text);
void ShowExceptionReport(const std::string& message);
void ShowMathErrorReport(const QString& text);

// The plain message dialog.
class TMessageDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TMessageDialog(const QString& text, QWidget* parent = nullptr);
  QString Text() const;
  QPushButton* OkButton() const { return ok_; }

 protected:
  // Esc presses OK, as Enter does.
  void reject() override;

 private:
  QLabel* text_;
  QPushButton* ok_;
};

// What the script driver sees of an open box.
enum class BoxKind { None, PlainMessage, ExceptionReport, MathErrorReport };
BoxKind KindOfBox(const QWidget* window);
QString TextOfBox(const QWidget* box);
// Presses the box's OK button.
void PressOk(QWidget* box);

}  // namespace calc5
