// calc5-script's engine: runs a script of a person's actions on the real window
// and writes the transcript of what the window shows.
//
// Each action takes the path that a person's input takes: buttons, radio items
// and check boxes are clicked, an edit's whole text is replaced (set anew, with
// no undo history, which a script has no use for). Every box that opens is recorded and closed by
// pressing its OK button. Actions and transcript lines are listed in the README.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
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
  // A longer line is a bad line: however long the input runs, a line is all it holds at once.
  static constexpr qsizetype kMaxLineBytes = qsizetype{1} << 20;

  // Reads the script's UTF-8 lines from `script` (named `scriptName` in messages), each one
  // as it comes, and writes the transcript to `transcript`.
  ScriptRunner(std::FILE* script, QByteArray scriptName, std::FILE* transcript);

  // Runs the script on `form` as soon as the event loop runs, then closes the
  // window as a person would.
  void Start(TForm1& form);

  // 0 when every line ran; kBadLine when a line is not an action; kFailure when the script
  // could not be read or the transcript could not be written.
  int ExitCode() const { return exitCode_; }

 protected:
  // Records each box that opens and presses its OK button once its loop runs.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class LineRead { Line, End, TooLong, Failed };

  void Run();
  LineRead ReadLine(QByteArray& line);
  bool Execute(const QString& line);
  bool Type(const QString& arguments);
  bool Choose(const QString& arguments);
  bool SetChecked(const QString& name, bool checked);
  bool Click(const QString& name);
  bool ChangeLocale(const QString& name);
  void Dump();
  void Write(const QString& line);

  std::FILE* script_;
  QByteArray scriptName_;
  std::FILE* transcript_;
  QPointer<TForm1> form_;
  int exitCode_ = 0;
  // The error of the first transcript write that failed; nothing is written after it.
  int writeError_ = 0;
};

// `bytes` as a message shows them: UTF-8 text as it is; every control character, every
// bidirectional control, line or paragraph separator and byte-order mark, and every byte that
// is not part of UTF-8 text escaped (\0, \t, \r, \x1b, \u009b, \u202e, \xff), and a backslash
// doubled (\\), so that nothing in it acts on the terminal and the message shows the bytes
// exactly.
QByteArray Visible(QByteArrayView bytes);

}  // namespace calc5
