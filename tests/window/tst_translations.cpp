// Qt's own texts in the window's language.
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

QStringList ActionTexts(QMenu* menu) {
  QStringList texts;
  for (const QAction* action : menu->actions())
    if (!action->isSeparator())
      texts.append(action->text());
  return texts;
}

}  // namespace

class TranslationTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(InstallQtTranslations()); }

  void probe() {
    auto form = MakeForm();
    std::unique_ptr<QMenu> edit(Find<QLineEdit>(*form, "Edit1")->createStandardContextMenu());
    qDebug() << ActionTexts(edit.get());
    std::unique_ptr<QMenu> memo(Find<QPlainTextEdit>(*form, "Memo1")->createStandardContextMenu());
    qDebug() << ActionTexts(memo.get());
    QMessageBox box(QMessageBox::Critical, "a", "b", QMessageBox::Ok);
    qDebug() << box.button(QMessageBox::Ok)->text();
  }
};

QTEST_MAIN(TranslationTest)
#include "tst_translations.moc"
