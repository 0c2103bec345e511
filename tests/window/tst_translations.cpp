// Qt's own texts in the window's language: the context menus of the fields and
// of Memo1 in Russian, while the boxes keep their "OK".
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "dialogs.h"
#include "form_fixture.h"

using namespace calc5;
using namespace calc5::test;

namespace {

// Separators have empty texts and are left out. Disabled actions stay in, so an entry counts even
// when the control cannot run it at the moment.
QStringList ActionTexts(QMenu* menu) {
  QStringList texts;
  for (const QAction* action : menu->actions())
    if (!action->isSeparator())
      texts.append(action->text());
  return texts;
}

// The caller owns the returned menu. A control that is no QLineEdit must be a QPlainTextEdit,
// since the second cast is used unchecked.
QMenu* ContextMenuOf(QWidget* control) {
  if (auto* edit = qobject_cast<QLineEdit*>(control))
    return edit->createStandardContextMenu();
  return qobject_cast<QPlainTextEdit*>(control)->createStandardContextMenu();
}

}  // namespace

class TranslationTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    PrepareApplication();
    // Has to precede the menus, whose texts are translated as they are created; a failure here
    // keeps the test functions from running.
    QVERIFY2(InstallQtTranslations(), "qtbase_ru.qm of qt6-translations-l10n is missing");
  }

  void contextMenus_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("texts");
    // Order counts, as the lists are compared entry by entry; the shortcut after the tab is part
    // of the action's text.
    const QStringList field{Utf8("&Отменить действие\tCtrl+Z"), Utf8("&Повторить действие\tCtrl+Y"),
                            Utf8("&Вырезать\tCtrl+X"),          Utf8("&Копировать\tCtrl+C"),
                            Utf8("В&ставить\tCtrl+V"),          Utf8("Удалить"),
                            Utf8("Выделить всё\tCtrl+A")};
    for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4"})
      QTest::newRow(name) << name << field;
    QTest::newRow("Memo1") << "Memo1"
                           << QStringList{Utf8("&Копировать\tCtrl+C"),
                                          Utf8("Выделить всё\tCtrl+A")};
  }
  void contextMenus() {
    QFETCH(QString, control);
    QFETCH(QStringList, texts);
    auto form = MakeForm();
    // Declared after the form and so destroyed before it: the menu is a child of the control,
    // which would otherwise delete it first.
    std::unique_ptr<QMenu> menu(ContextMenuOf(Find(*form, control.toLatin1().constData())));
    QCOMPARE(ActionTexts(menu.get()), texts);
  }

  void boxesKeepTheirOk() {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), QStringLiteral("x"),
                    QMessageBox::Ok);
    // The expected letters are Latin; a Cyrillic look-alike from the translation would fail.
    QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
    TMessageDialog dialog(QStringLiteral("x"));
    QCOMPARE(dialog.OkButton()->text(), QStringLiteral("OK"));
  }
};

QTEST_MAIN(TranslationTest)
#include "tst_translations.moc"
