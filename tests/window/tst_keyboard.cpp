// The keyboard on the window: Enter presses the focused push button as Space
// does, a field takes no Enter, and the message box still closes on Enter or Esc.
#include <QPlainTextEdit>
#include <QPushButton>

#include "dialogs.h"
#include "form_fixture.h"

using namespace calc5;
using namespace calc5::test;

namespace {

// The conversion of 3 + 4i and its separator line.
constexpr int kLinesOfOneStart = 2;

void Press(QWidget* control, int key) {
  control->setFocus(Qt::TabFocusReason);
  const bool keypad = key == Qt::Key_Enter;
  QTest::keyClick(control, Qt::Key(key), keypad ? Qt::KeypadModifier : Qt::NoModifier);
}

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PrepareApplication(); }

  void keysPressTheFocusedButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("linesAfter");
    // Each row starts from one Start's lines in Memo1.
    QTest::newRow("Enter on Пуск") << "Button1" << int(Qt::Key_Return) << 2 * kLinesOfOneStart;
    QTest::newRow("keypad Enter on Пуск")
        << "Button1" << int(Qt::Key_Enter) << 2 * kLinesOfOneStart;
    QTest::newRow("Space on Пуск") << "Button1" << int(Qt::Key_Space) << 2 * kLinesOfOneStart;
    QTest::newRow("Enter on Очистить") << "Button2" << int(Qt::Key_Return) << 0;
    QTest::newRow("keypad Enter on Очистить") << "Button2" << int(Qt::Key_Enter) << 0;
    QTest::newRow("Space on Очистить") << "Button2" << int(Qt::Key_Space) << 0;
  }
  void keysPressTheFocusedButton() {
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, linesAfter);
    auto form = MakeForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    Find<QPushButton>(*form, "Button1")->click();
    QCOMPARE(form->MemoLineCount(), kLinesOfOneStart);
    Press(Find(*form, button.toLatin1().constData()), key);
    QCOMPARE(form->MemoLineCount(), linesAfter);
  }

  // Enter in a field, in Memo1 or on a check box runs nothing, whichever button
  // had the focus before.
  void enterElsewhereDoesNothing_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    for (const char* name : {"Edit1", "Edit2", "Memo1", "CheckBox1"}) {
      QTest::newRow(qPrintable(QStringLiteral("Enter in %1").arg(QLatin1String(name))))
          << name << int(Qt::Key_Return);
      QTest::newRow(qPrintable(QStringLiteral("keypad Enter in %1").arg(QLatin1String(name))))
          << name << int(Qt::Key_Enter);
    }
  }
  void enterElsewhereDoesNothing() {
    QFETCH(QString, control);
    QFETCH(int, key);
    auto form = MakeForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    Find(*form, "Button1")->setFocus(Qt::TabFocusReason);
    Press(Find(*form, control.toLatin1().constData()), key);
    QCOMPARE(form->MemoLineCount(), 0);
    QVERIFY(!Find<QCheckBox>(*form, "CheckBox1")->isChecked());
    QVERIFY(!QApplication::activeModalWidget());
  }

  // A refused Start by Enter opens one message; Enter or Esc closes it, and the
  // key that closed it starts nothing more.
  void enterOnARefusedStartShowsOneMessage_data() {
    QTest::addColumn<int>("closingKey");
    QTest::newRow("closed by Enter") << int(Qt::Key_Return);
    QTest::newRow("closed by keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("closed by Esc") << int(Qt::Key_Escape);
  }
  void enterOnARefusedStartShowsOneMessage() {
    QFETCH(int, closingKey);
    auto form = MakeForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    Find<QLineEdit>(*form, "Edit1")->setText(QStringLiteral("abc"));
    int messages = 0;
    WhenBoxOpens([&](QWidget* box) {
      ++messages;
      QCOMPARE(TextOfBox(box), Utf8("Невозможно преобразовать в число"));
      QWidget* focused = box->focusWidget() ? box->focusWidget() : box;
      QTest::keyClick(focused, Qt::Key(closingKey),
                      closingKey == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    });
    Press(Find(*form, "Button1"), Qt::Key_Return);
    QCOMPARE(messages, 1);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(form->MemoLineCount(), 0);
    QCOMPARE(form->focusWidget(), Find(*form, "Button1"));
  }

  // The error boxes close on Enter and on Esc too.
  void errorReportsCloseByKey_data() {
    QTest::addColumn<bool>("mathError");
    QTest::addColumn<int>("key");
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Escape)}) {
      const QString name = QKeySequence(key).toString();
      QTest::newRow(qPrintable(QStringLiteral("exception report, ") + name)) << false << key;
      QTest::newRow(qPrintable(QStringLiteral("math error report, ") + name)) << true << key;
    }
  }
  void errorReportsCloseByKey() {
    QFETCH(bool, mathError);
    QFETCH(int, key);
    bool closed = false;
    WhenBoxOpens([&](QWidget* box) {
      QWidget* focused = box->focusWidget() ? box->focusWidget() : box;
      QTest::keyClick(focused, Qt::Key(key),
                      key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
      closed = !box->isVisible();
      if (!closed)
        PressOk(box);
    });
    if (mathError)
      ShowMathErrorReport(QStringLiteral("pow: DOMAIN error"));
    else
      ShowExceptionReport("Floating point overflow");
    QVERIFY(closed);
  }
};

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
