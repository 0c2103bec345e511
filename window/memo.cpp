#include "memo.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTextBlock>

namespace calc5 {

TextSpan NumberSpanAt(QStringView line, qsizetype index) {
  static const QRegularExpression number(
      QStringLiteral(R"(-?(?:\bINF\b|\bNAN\b|[0-9]+(?:[.,][0-9]+)?(?:[Ee][-+]?[0-9]+)?))"));
  for (const QRegularExpressionMatch& match : number.globalMatch(line)) {
    if (match.capturedStart() > index)
      break;
    if (index < match.capturedEnd())
      return {match.capturedStart(), match.capturedLength()};
  }
  return {};
}

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {}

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
  const TextSpan span = NumberSpanAt(block.text(), index);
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
