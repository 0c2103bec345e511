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
// then "INF", "NAN", or digits with an optional fraction after `separator` (the
// decimal separator the line was written with) and an optional exponent
// ("1.5E-7"). Empty when no number covers `index`.
TextSpan NumberSpanAt(QStringView line, qsizetype index, QStringView separator);

// A double click on a number selects all of it (sign, digits, separator,
// exponent), so that it can be copied into a field in one piece; anywhere else a
// double click selects a word, as in any text box. Each line remembers the
// decimal separator it was written with, since the user's separator can change
// between two lines.
class TMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TMemo(QWidget* parent = nullptr);

  // Appends `line` as the new last line, its numbers written with `separator`.
  void AppendLine(const QString& line, const QString& separator);

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace calc5
