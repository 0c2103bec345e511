// Copying a number out of Memo1: a double click selects the whole number under
// the pointer, a word elsewhere, under every decimal separator the window can
// write; Ctrl+C and the context menu copy the selection. Where a Start leaves
// the caret.
#include <QCheckBox>
#include <QClipboard>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <cstring>

#include "form_fixture.h"
#include "memo.h"
#include "regional_settings.h"

using namespace calc5;
using namespace calc5::test;

namespace {

// Result lines of every shape, written with either separator.
const char* const kLines[] = {
    "Экспоненциальный вид : Z =5.000000 * exp [ 53.130102 ° * i ]",
    "Алгебраический вид : Z=-0.666667 - 1.000000 * i",
    "Алгебраический вид : Z = 1,732051 - 1,000000 * i",
    "    tg(phi) = 1.6331239E16",
    "    sin(phi) = 1.5E-7",
    "    |Z|^2 = 1E400",
    "Алгебраический вид : Z=INF + 0.000000 * i",
    "Экспоненциальный вид : Z=-INF * exp [ 15.000000 ° * i ]",
    "Экспоненциальный вид : Z=NAN * exp [ 15.000000 ° * i ]",
    "-----------------------------------------------------------------------------------",
};

// The middle of character `index` of line `line`, in the window's coordinates.
QPoint PointAt(QPlainTextEdit* memo, int line, int index) {
  const QTextBlock block = memo->document()->findBlockByNumber(line);
  QTextCursor cursor(block);
  cursor.setPosition(block.position() + index);
  const QRect before = memo->cursorRect(cursor);
  cursor.setPosition(block.position() + index + 1);
  const QRect after = memo->cursorRect(cursor);
  const QPoint inViewport((before.x() + after.x()) / 2, before.center().y());
  return memo->viewport()->mapTo(memo->window(), inViewport);
}

// A shown window whose Memo1 holds kLines, scrolled to the first; the line with
// commas was written while the separator was a comma.
std::unique_ptr<TForm1> FormWithLines() {
  auto form = MakeForm();
  for (const char* text : kLines) {
    const bool comma = std::strchr(text, ',') != nullptr;
    if (comma)
      ChangeRegionalSettings(QStringLiteral("de_DE"));
    form->AppendLine(text);
    if (comma)
      ChangeRegionalSettings(QStringLiteral("C"));
  }
  form->show();
  if (!QTest::qWaitForWindowExposed(form.get()))
    qFatal("the window is not shown");
  Find<QPlainTextEdit>(*form, "Memo1")->verticalScrollBar()->setValue(0);
  return form;
}

// Double-clicks character `index` of line `line`, which must select `selected`,
// and copies it with Ctrl+C.
void DoubleClickAndCopy(QPlainTextEdit* memo, int line, int index, const QString& selected) {
  QTest::mouseDClick(memo->window()->windowHandle(), Qt::LeftButton, {},
                     PointAt(memo, line, index));
  QCOMPARE(memo->textCursor().selectedText(), selected);

  QGuiApplication::clipboard()->clear();
  QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(), selected);
  if (QGuiApplication::clipboard()->supportsSelection())
    QCOMPARE(QGuiApplication::clipboard()->text(QClipboard::Selection), selected);
}

}  // namespace

class MemoTest : public QObject {
  Q_OBJECT

 private slots:
  void doubleClick_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("pointAt");  // the text whose first character is pointed at
    QTest::addColumn<int>("occurrence");   // of that text in the line, from 0
    QTest::addColumn<QString>("selected");
    auto row = [](const char* name, int line, const char* pointAt, int occurrence,
                  const char* selected) {
      QTest::newRow(name) << line << Utf8(pointAt) << occurrence << Utf8(selected);
    };
    row("first digit", 0, "5.000000", 0, "5.000000");
    row("separator", 0, ".000000", 0, "5.000000");
    row("last decimal", 0, "0 *", 0, "5.000000");
    row("angle", 0, "130102", 0, "53.130102");
    row("minus sign of a negative number", 1, "-0.6", 0, "-0.666667");
    row("digit of a negative number", 1, "666667", 0, "-0.666667");
    row("after the sign piece", 1, "1.000000", 0, "1.000000");
    row("comma separator", 2, ",732051", 0, "1,732051");
    row("second number of a comma line", 2, "000000", 0, "1,000000");
    row("exponent marker", 3, "E16", 0, "1.6331239E16");
    row("negative exponent", 4, "7", 0, "1.5E-7");
    row("exponent without fraction", 5, "400", 0, "1E400");
    row("INF", 6, "NF", 0, "INF");
    row("-INF", 7, "INF", 0, "-INF");
    row("minus of -INF", 7, "-INF", 0, "-INF");
    row("NAN", 8, "AN", 0, "NAN");
    row("a Russian word", 0, "поненциальный", 0, "Экспоненциальный");
    row("a Latin word", 0, "exp", 0, "exp");
    row("a word in brackets", 3, "hi)", 0, "phi");
  }
  void doubleClick() {
    QFETCH(int, line);
    QFETCH(QString, pointAt);
    QFETCH(int, occurrence);
    QFETCH(QString, selected);
    auto form = FormWithLines();
    auto* memo = Find<QPlainTextEdit>(*form, "Memo1");
    const QString text = memo->document()->findBlockByNumber(line).text();
    int index = -1;
    for (int i = 0; i <= occurrence; ++i)
      index = static_cast<int>(text.indexOf(pointAt, index + 1));
    QVERIFY(index >= 0);
    DoubleClickAndCopy(memo, line, index, selected);
  }

  // Every one-character separator of the locale data: a result written with it
  // is copied whole from either side of the separator.
  void doubleClickUnderEverySeparator_data() {
    QTest::addColumn<QString>("separator");
    QStringList separators;
    for (const QLocale& locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                          QLocale::AnyTerritory)) {
      const QString separator =
          QString::fromStdString(DecimalSeparator(locale.decimalPoint().toStdString()).Text());
      if (!separators.contains(separator))
        separators.append(separator);
    }
    QVERIFY(separators.contains(QStringLiteral(".")) && separators.contains(QStringLiteral(",")));
    for (const QString& separator : separators)
      QTest::newRow(qPrintable(QStringLiteral("U+%1 %2")
                                   .arg(separator.toUcs4()[0], 4, 16, QLatin1Char('0'))
                                   .arg(separator)))
          << separator;
  }
  void doubleClickUnderEverySeparator() {
    QFETCH(QString, separator);
    TForm1 form(DecimalSeparator(separator.toStdString()));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Find<QPushButton>(form, "Button1")->click();
    auto* memo = Find<QPlainTextEdit>(form, "Memo1");
    const QString line = memo->document()->firstBlock().text();
    const QString angle = QStringLiteral("53") + separator + QStringLiteral("130102");
    QVERIFY2(line.contains(angle), qPrintable(line));
    const int index = static_cast<int>(line.indexOf(angle));
    DoubleClickAndCopy(memo, 0, index, angle);
    DoubleClickAndCopy(memo, 0, index + 3, angle);
  }

  void contextMenuCopiesTheNumber() {
    auto form = FormWithLines();
    auto* memo = Find<QPlainTextEdit>(*form, "Memo1");
    const int index = static_cast<int>(memo->document()->firstBlock().text().indexOf(u'.'));
    QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, PointAt(memo, 0, index));
    std::unique_ptr<QMenu> menu(memo->createStandardContextMenu());
    QAction* copy = menu->findChild<QAction*>(QStringLiteral("edit-copy"));
    QVERIFY(copy);
    QVERIFY(copy->isEnabled());
    QGuiApplication::clipboard()->clear();
    copy->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("5.000000"));
  }

  // After a Start the caret stands at the start of the new result's first line,
  // in view, so that a screen reader reads the result when Memo1 takes the
  // focus; a selection stays until the next Start appends.
  void startPutsTheCaretOnTheResult() {
    auto form = MakeForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    for (const char* box : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"})
      Find<QCheckBox>(*form, box)->click();
    auto* start = Find<QPushButton>(*form, "Button1");
    auto* memo = Find<QPlainTextEdit>(*form, "Memo1");
    auto caretAtResult = [&] {
      const int firstLine = form->MemoLineCount() - 6;
      const QTextCursor caret = memo->textCursor();
      QVERIFY(!caret.hasSelection());
      QCOMPARE(caret.blockNumber(), firstLine);
      QCOMPARE(caret.positionInBlock(), 0);
      QVERIFY(memo->viewport()->rect().contains(memo->cursorRect()));
    };
    for (int i = 0; i < 8; ++i)
      start->click();
    QVERIFY(memo->verticalScrollBar()->value() > 0);
    caretAtResult();

    const int line = form->MemoLineCount() - 1 - 4;  // "    sin(phi) = 0.800000"
    const int index =
        static_cast<int>(memo->document()->findBlockByNumber(line).text().indexOf(u'8'));
    DoubleClickAndCopy(memo, line, index, QStringLiteral("0.800000"));
    Find<QCheckBox>(*form, "CheckBox1")->click();
    QCOMPARE(memo->textCursor().selectedText(), QStringLiteral("0.800000"));
    Find<QCheckBox>(*form, "CheckBox1")->click();
    start->click();
    caretAtResult();
  }

  // The number's extent within a line, character by character.
  void numberSpan_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::newRow("blank before a number") << "x = 12.5" << 3 << 0 << 0;
    QTest::newRow("first digit") << "x = 12.5" << 4 << 4 << 4;
    QTest::newRow("last digit") << "x = 12.5" << 7 << 4 << 4;
    QTest::newRow("past the end") << "x = 12.5" << 8 << 0 << 0;
    QTest::newRow("a minus after a blank is the sign piece") << "1 - 2" << 2 << 0 << 0;
    QTest::newRow("minus at the start") << "-2E8" << 0 << 0 << 4;
    QTest::newRow("INF inside a word is no number") << "INFO" << 1 << 0 << 0;
    QTest::newRow("a separator without digits after it") << "5. x" << 1 << 0 << 0;
    QTest::newRow("a comma is no separator here") << "x = 12,5" << 7 << 7 << 1;
  }
  void numberSpan() {
    QFETCH(QString, line);
    QFETCH(int, index);
    QFETCH(int, start);
    QFETCH(int, length);
    const TextSpan span = NumberSpanAt(line, index, QStringLiteral("."));
    QCOMPARE(span.length, length);
    if (length != 0)
      QCOMPARE(span.start, start);
  }
};

QTEST_MAIN(MemoTest)
#include "tst_memo.moc"
