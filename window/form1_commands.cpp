// The Start and Clear commands and the side of the window that the calculation
// core sees (calc5::WindowPort), and the refresh of the decimal separator when
// the user's regional settings change.
#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

#include "accessibility.h"
#include "dialogs.h"
#include "form1.h"
#include "memo.h"
#include "radio_group.h"
#include "shell.h"

namespace calc5 {

namespace {

// A QLineEdit keeps every change for undo, so over a long session the fields
// would hold on to everything ever typed into them. Start takes each text as it
// stands and ends its field's undo history there; the cursor stays where it was.
void EndUndoHistory(QLineEdit* edit) {
  if (!edit->isUndoAvailable() && !edit->isRedoAvailable())
    return;
  const int cursor = edit->cursorPosition();
  edit->setText(edit->text());
  edit->setCursorPosition(cursor);
}

}  // namespace

void TForm1::Button1Click(QObject* /*Sender*/) {
  for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4})
    EndUndoHistory(edit);
  calculator_.Button1Click();
}

// Clear: empties Memo1 in one step and changes nothing else.
void TForm1::Button2Click(QObject* /*Sender*/) {
  Memo1->clear();
  memoLineCount_ = 0;
}

QStringList TForm1::MemoLines() const {
  QStringList lines;
  lines.reserve(memoLineCount_);
  QTextBlock block = Memo1->document()->firstBlock();
  for (int i = 0; i < memoLineCount_ && block.isValid(); ++i, block = block.next())
    lines.append(block.text());
  return lines;
}

std::string TForm1::EditText(EditField field) {
  const QLineEdit* edits[] = {Edit1, Edit2, Edit3, Edit4};
  return edits[static_cast<int>(field)]->text().toStdString();
}

int TForm1::ItemIndex(RadioGroup group) {
  const TRadioGroup* groups[] = {RadioGroup1, RadioGroup2, RadioGroup3};
  return groups[static_cast<int>(group)]->ItemIndex();
}

bool TForm1::IsChecked(CheckBox box) {
  const QCheckBox* boxes[] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4};
  return boxes[static_cast<int>(box)]->isChecked();
}

// The new last line is brought into view, as a caret moved to the end would.
void TForm1::AppendLine(const std::string& line) {
  const QString text = QString::fromStdString(line);
  Memo1->AppendLine(text, QString::fromStdString(calculator_.Separator().Text()));
  ++memoLineCount_;
  QScrollBar* scrollBar = Memo1->verticalScrollBar();
  scrollBar->setValue(scrollBar->maximum());
  emit lineAppended(text);
}

// After a Start that appended lines from `firstLine` on: the caret goes to the
// start of the result's first line, so that a screen reader reads the result
// when Memo1 takes the focus, with the result in view; and the result lines,
// without the closing dashes, are spoken wherever the focus is. A selection the
// user made stays until here.
void TForm1::PresentResult(int firstLine) {
  if (memoLineCount_ <= firstLine)
    return;
  const QTextBlock first = Memo1->document()->findBlockByNumber(firstLine);
  QStringList resultLines;
  QTextBlock block = first;
  for (int i = firstLine; i < memoLineCount_ && block.isValid(); ++i, block = block.next()) {
    const QString line = block.text();
    if (!std::all_of(line.begin(), line.end(), [](QChar c) { return c == u'-'; }))
      resultLines.append(line);
  }
  Memo1->setTextCursor(QTextCursor(first));
  QScrollBar* scrollBar = Memo1->verticalScrollBar();
  scrollBar->setValue(scrollBar->maximum());
  Memo1->ensureCursorVisible();
  if (!resultLines.isEmpty())
    announcer_->Announce(resultLines.join(u'\n'));
}

void TForm1::ShowMessage(const std::string& text) {
  ShowPlainMessage(QString::fromStdString(text));
}

void TForm1::ShowMathError(const std::string& text) {
  ShowMathErrorReport(QString::fromStdString(text));
}

// A change of the regional settings arrives as LocaleChange (regional_settings.h). Qt's
// system locale keeps what it read at start-up, so the separator is read afresh.
void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange)
    RunHandler([this] { calculator_.SetDecimalSeparator(EnvironmentDecimalSeparator()); });
  QWidget::changeEvent(event);
}

}  // namespace calc5
