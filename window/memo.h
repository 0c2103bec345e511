// Memo1's kind: the read-only output box whose double click picks a whole number.
#pragma once

#include <QPlainTextEdit>
#include <QStringView>

namespace calc5 {

// A stretch of a line: `length` characters from `start`; empty when length is 0.
struct TextSpan {
  qsizetype start = 0;
  qsizetype length = 0;
};

// The number of a result line that covers character `index`: an optional "-",
// then "INF", "NAN", or digits with an optional fraction after "." or "," and an
// optional exponent ("1.5E-7"). Both separators count, because lines keep the
// separator they were written with. Empty when no number covers `index`.
TextSpan NumberSpanAt(QStringView line, qsizetype index);

// A double click on a number selects all of it (sign, digits, separator,
// exponent), so that it can be copied into a field in one piece; anywhere else a
// double click selects a word, as in any text box.
class TMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TMemo(QWidget* parent = nullptr);

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace calc5
