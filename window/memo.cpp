#include "memo.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTextBlock>

namespace calc5 {

TextSpan NumberSpanAt(QStringView line, qsizetype index, QStringView separator) {
  const QRegularExpression number(
      QStringLiteral(R"(-?(?:\bINF\b|\bNAN\b|[0-9]+(?:%1[0-9]+)?(?:[Ee][-+]?[0-9]+)?))")
          .arg(QRegularExpression::escape(separator)));
  for (const QRegularExpressionMatch& match : number.globalMatch(line)) {
    if (match.capturedStart() > index)
      break;
    if (index < match.capturedEnd())
      return {match.capturedStart(), match.capturedLength()};
  }
  return {};
}

namespace {

// A block's user state holds the code point of its separator; -1 (unset) reads
// as ".".
QString SeparatorOfBlock(const QTextBlock& block) {
  const int codePoint = block.userState();
  if (codePoint < 0)
    return QStringLiteral(".");
  const char32_t character = static_cast<char32_t>(codePoint);
  return QString::fromUcs4(&character, 1);
}

}  // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {}

void TMemo::AppendLine(const QString& line, const QString& separator) {
  appendPlainText(line);
  const QList<uint> codePoints = separator.toUcs4();
  document()->lastBlock().setUserState(codePoints.size() == 1 ? static_cast<int>(codePoints[0])
                                                              : -1);
}

void TMemo::mouseDoubleClickEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseDoubleClickEvent(event);
  if (event->button() != Qt::LeftButton)
    return;
  const QPoint pointer = event->position().toPoint();
  QTextCursor cursor = cursorForPosition(pointer);
  // The cursor stands in the gap nearest the pointer; the character under the
  // pointer is the one on the pointer's side of that gap.
  qsizetype index = cursor.positionInBlock();
  if (pointer.x() < cursorRect(cursor).x())
    --index;
  const QTextBlock block = cursor.block();
  const TextSpan span = NumberSpanAt(block.text(), index, SeparatorOfBlock(block));
  if (span.length == 0)
    return;
  cursor.setPosition(block.position() + static_cast<int>(span.start));
  cursor.setPosition(block.position() + static_cast<int>(span.start + span.length),
                     QTextCursor::KeepAnchor);
  setTextCursor(cursor);
  // The word the toolkit selected went to the X11 primary selection already.
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard->supportsSelection())
    clipboard->setText(cursor.selectedText(), QClipboard::Selection);
}

}  // namespace calc5
