// The four fields over many commands: Start reads them as they stand and the
// memory they hold does not grow with what was typed before.
#include "form_fixture.h"

using namespace calc5;
using namespace calc5::test;

class FieldTest : public QObject {
  Q_OBJECT

 private slots:
  void startEndsTheUndoHistoryAndKeepsTextAndCursor() {
    auto form = MakeForm();
    form->show();
    auto* start = Find<QAbstractButton>(*form, "Button1");
    for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4"}) {
      auto* edit = Find<QLineEdit>(*form, name);
      edit->selectAll();
      edit->insert(QStringLiteral("12"));
      edit->setCursorPosition(1);
      QVERIFY(edit->isUndoAvailable());
    }
    start->click();
    for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4"}) {
      const auto* edit = Find<QLineEdit>(*form, name);
      QCOMPARE(edit->text(), QStringLiteral("12"));
      QCOMPARE(edit->cursorPosition(), 1);
      QVERIFY2(!edit->isUndoAvailable(), name);
    }
    // The command ran on the texts typed: 12 + 12i in exponential form.
    QCOMPARE(form->MemoLines().value(0),
             Utf8("Экспоненциальный вид : Z =16.970563 * exp [ 45.000000 ° * i ]"));
  }
};

QTEST_MAIN(FieldTest)
#include "tst_fields.moc"
