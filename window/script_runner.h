// calc5-script's engine: runs a script of a person's actions on the real window
// and writes the transcript of what the window shows.
//
// Each action takes the path that a person's input takes: buttons, radio items
// and check boxes are clicked, an edit's text is replaced as typing over a
// selection would replace it. Every box that opens is recorded and closed by
// pressing its OK button. Actions and transcript lines are listed in the README.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <cstdio>

namespace calc5 {

class TForm1;

class ScriptRunner : public QObject {
  Q_OBJECT

 public:
  static constexpr int kBadLine = 2;
  static constexpr int kFailure = 1;

  // `script` is the script's UTF-8 text; the transcript goes to `transcript`.
  ScriptRunner(QByteArray script, std::FILE* transcript);

  // Runs the script on `form` as soon as the event loop runs, then closes the
  // window as a person would.
  void Start(TForm1& form);

  // 0 when every line ran; kBadLine when a line is not an action.
  int ExitCode() const { return exitCode_; }

 protected:
  // Records each box that opens and presses its OK button once its loop runs.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Run();
  bool Execute(const QString& line);
  bool Type(const QString& arguments);
  bool Choose(const QString& arguments);
  bool SetChecked(const QString& name, bool checked);
  bool Click(const QString& name);
  bool ChangeLocale(const QString& name);
  void Dump();
  void Write(const QString& line);

  QByteArray script_;
  std::FILE* transcript_;
  QPointer<TForm1> form_;
  int exitCode_ = 0;
};

// Reads a script from the file `path`, or from standard input when `path` is
// null. False, with a message on standard error, when it cannot be read.
bool ReadScript(const char* path, QByteArray& script);

}  // namespace calc5
