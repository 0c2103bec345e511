// The window's look throughout the application: message boxes and context menus
// take the window's light palette and font whatever the desktop's theme, and the
// keyboard focus shows with enough contrast. Run once as it is and once under a
// dark desktop theme (CALC5_DARK_DESKTOP=1).
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>

#include "dialogs.h"
#include "form_fixture.h"
#include "window_look.h"

using namespace calc5;
using namespace calc5::test;

namespace {

// Relative luminance and contrast ratio as WCAG 2.1 defines them.
double Luminance(QColor colour) {
  auto channel = [](double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
         0.0722 * channel(colour.blueF());
}

double Contrast(QColor a, QColor b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The window's pixels around a control, a few pixels beyond its edges.
QImage Around(TForm1& form, QWidget* control) {
  const QRect area = QRect(control->mapTo(&form, QPoint()), control->size()).adjusted(-3, -3, 3, 3);
  return form.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class LookTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (qEnvironmentVariableIntValue("CALC5_DARK_DESKTOP") == 1)
      QVERIFY2(QApplication::palette().color(QPalette::Window).lightness() < 100,
               "the dark desktop theme is not in effect (Debian package qt6ct)");
    PrepareApplication();
  }

  void boxesAndMenusLookLikeTheWindow_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("exception report") << "exception report";
    QTest::newRow("plain message dialog") << "plain message dialog";
    QTest::newRow("context menu of a field") << "context menu of a field";
    QTest::newRow("context menu of Memo1") << "context menu of Memo1";
  }
  void boxesAndMenusLookLikeTheWindow() {
    QFETCH(QString, kind);
    auto form = MakeForm();
    std::unique_ptr<QWidget> widget;
    if (kind == QLatin1String("exception report"))
      widget = std::make_unique<QMessageBox>(QMessageBox::Critical, ApplicationTitle(),
                                             QStringLiteral("x"), QMessageBox::Ok);
    else if (kind == QLatin1String("plain message dialog"))
      widget = std::make_unique<TMessageDialog>(QStringLiteral("x"));
    else if (kind == QLatin1String("context menu of a field"))
      widget.reset(Find<QLineEdit>(*form, "Edit1")->createStandardContextMenu());
    else
      widget.reset(Find<QPlainTextEdit>(*form, "Memo1")->createStandardContextMenu());
    const QPalette expected = WindowPalette();
    for (const auto role : {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text,
                            QPalette::Button, QPalette::ButtonText})
      QCOMPARE(widget->palette().color(role), expected.color(role));
    QCOMPARE(widget->font().family(), WindowFont().family());
    QCOMPARE(widget->font().pixelSize(), WindowFont().pixelSize());
    for (const QAbstractButton* button : widget->findChildren<QAbstractButton*>())
      QCOMPARE(button->palette().color(QPalette::ButtonText), expected.color(QPalette::ButtonText));
  }

  // The pixels that change when a control takes the focus by the keyboard: enough
  // of them contrast with what they were by at least 3:1.
  void focusIndicatorContrast_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("Пуск") << "Button1";
    QTest::newRow("Очистить") << "Button2";
    QTest::newRow("a check box") << "CheckBox1";
    QTest::newRow("the flat check box") << "CheckBox4";
    QTest::newRow("the selected operation") << "RadioGroup1";
  }
  void focusIndicatorContrast() {
    QFETCH(QString, control);
    auto form = MakeForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QWidget* target = Find(*form, control.toLatin1().constData());
    if (auto* group = qobject_cast<TRadioGroup*>(target))
      target = group->Item(group->ItemIndex());
    Find(*form, "Edit1")->setFocus();
    const QImage before = Around(*form, target);
    for (int presses = 0; presses < 20 && !target->hasFocus(); ++presses)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(target->hasFocus());
    const QImage after = Around(*form, target);
    QCOMPARE(after.size(), before.size());
    int contrasting = 0;
    for (int y = 0; y < after.height(); ++y)
      for (int x = 0; x < after.width(); ++x)
        if (Contrast(before.pixelColor(x, y), after.pixelColor(x, y)) >= 3.0)
          ++contrasting;
    // A dotted outline around a short caption has some 40 pixels and more.
    QVERIFY2(contrasting >= 40, qPrintable(QString::number(contrasting)));
  }
};

QTEST_MAIN(LookTest)
#include "tst_look.moc"
