// The main window as it opens: controls, geometry, texts, flags, look, focus.
#include <QAccessible>
#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolTip>
#include <algorithm>

#include "form_fixture.h"
#include "window_look.h"

using namespace calc5;
using namespace calc5::test;

namespace {

// Compares a newly built window with literal tables of its design, then drives it with clicks and
// keys to check focus, scrolling and copying. FocusName and TabWalk turn keyboard focus into
// strings, so a whole tab order compares as one list; they need an active window. TahomaLoaded
// lets checks that depend on the font be skipped where it is missing. Each test owns its form
// through a unique_ptr, which destroys it before cleanup looks for leftover windows.
QString FocusName(const TForm1& form) {
  QWidget* focus = QApplication::focusWidget();
  if (!focus)
    return QStringLiteral("none");
  // A radio item stands for its group.
  if (const auto* item = qobject_cast<QRadioButton*>(focus))
    return item->parentWidget()->objectName() + u'/' + item->text();
  // isAncestorOf is false for the widget itself, so focus on the bare form also reads as
  // "outside".
  return form.isAncestorOf(focus) ? focus->objectName() : QStringLiteral("outside");
}

// Returns where the focus stands after each press; the starting control is not in the list. Some
// widget must have the focus on entry, since the first key is sent to it.
QStringList TabWalk(const TForm1& form, int presses, Qt::Key key) {
  QStringList visited;
  for (int i = 0; i < presses; ++i) {
    // The focus widget is looked up again for each press, so every key goes to the control the
    // last one reached. Backtab is sent with Shift, as a keyboard would send it.
    QTest::keyClick(QApplication::focusWidget(), key,
                    key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    visited << FocusName(form);
  }
  return visited;
}

bool TahomaLoaded(const QWidget& widget) {
  // The widget's own font holds the family that was asked for; QFontInfo tells which one the
  // system really supplied.
  return QFontInfo(widget.font()).family() == QStringLiteral("Tahoma");
}

}  // namespace

class LayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PrepareApplication(); }
  // Runs after each test and each data row. A form or message box still alive at that point fails
  // the test that left it.
  void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }

  void controlsInDeclarationOrder() {
    const auto form = MakeForm();
    QStringList names;
    // The names are joined into one string, so a wrong order, a missing control and an extra one
    // all fail the same comparison.
    for (QWidget* control : form->Controls())
      names << control->objectName();
    QCOMPARE(names.join(u' '),
             QStringLiteral("Edit1 Edit2 RadioGroup1 Button1 CheckBox1 CheckBox2 CheckBox3 "
                            "CheckBox4 Memo1 Label1 Label2 Button2 RadioGroup2 Button3 Edit3 "
                            "Label3 Edit4 Label4 Label5 Label6 RadioGroup3 Label7 Label8"));
    // With the form as direct parent, the positions in the geometry table share one origin, the
    // form's top left corner.
    for (QWidget* control : form->Controls())
      QCOMPARE(control->parentWidget(), form.get());
  }

  // Left, top, width, height as designed; a label's width is that of its text,
  // which Tahoma at 16 pixels renders within a pixel of the design.
  void designedGeometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    const struct {
      const char* name;
      QRect geometry;
    } rows[] = {
        {"Button3", {0, 0, 73, 25}},          {"Label7", {96, 24, 101, 19}},
        {"RadioGroup1", {288, 24, 289, 129}}, {"Button1", {608, 32, 49, 121}},
        {"Label1", {24, 48, 243, 19}},        {"Edit1", {24, 72, 105, 25}},
        {"Label2", {24, 96, 176, 19}},        {"Edit2", {24, 120, 105, 25}},
        {"Label8", {96, 152, 100, 19}},       {"Label5", {312, 160, 101, 19}},
        {"Label6", {512, 160, 100, 19}},      {"Label3", {24, 176, 74, 19}},
        {"RadioGroup2", {288, 192, 201, 49}}, {"RadioGroup3", {504, 192, 209, 49}},
        {"Edit3", {24, 200, 105, 25}},        {"Label4", {24, 224, 176, 19}},
        {"Edit4", {24, 248, 105, 25}},        {"CheckBox4", {584, 256, 137, 17}},
        {"CheckBox3", {584, 272, 121, 17}},   {"CheckBox2", {584, 288, 121, 17}},
        {"Memo1", {32, 288, 529, 233}},       {"CheckBox1", {584, 304, 137, 17}},
        {"Button2", {584, 400, 105, 33}},
    };
    for (const auto& row : rows)
      QTest::newRow(row.name) << QString::fromLatin1(row.name) << row.geometry;
  }
  void designedGeometry() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    const auto form = MakeForm();
    const QWidget* control = Find(*form, name.toLatin1().constData());
    // Everything but a label must match its rectangle exactly and is finished here. A label's
    // width follows its text and font, so it is judged separately below.
    if (!qobject_cast<const QLabel*>(control)) {
      QCOMPARE(control->geometry(), geometry);
      return;
    }
    // Position and height do not wait for the font check, so they are verified even where the
    // width has to be skipped.
    QCOMPARE(control->pos(), geometry.topLeft());
    QCOMPARE(control->height(), geometry.height());
    if (!TahomaLoaded(*control))
      QSKIP("Tahoma is not installed; label widths follow another font");
    // Label1, designed 243 wide, passes at 242, 243 or 244.
    QVERIFY2(qAbs(control->width() - geometry.width()) <= 1,
             qPrintable(QStringLiteral("width %1").arg(control->width())));
  }

  void designedTexts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // A radio group is written as its title, a colon and its items separated by bars, the same
    // form the test builds from the real group.
    const char* const rows[][2] = {
        {"Button3", "Kelvarn™"},
        {"Button1", "Пуск"},
        {"Button2", "Очистить"},
        {"Label1", "Значение действительной  части"},
        {"Label2", "Значение мнимой части"},
        {"Label3", "Степень n"},
        {"Label4", "Значение мнимой части"},
        {"Label5", "Первое число"},
        {"Label6", "Второе число"},
        {"Label7", "Первое число"},
        {"Label8", "Второе число"},
        {"Edit1", "3"},
        {"Edit2", "4"},
        {"Edit3", "5"},
        {"Edit4", "6"},
        {"CheckBox1", "Квадрат модуля"},
        {"CheckBox2", "Тангенс угла"},
        {"CheckBox3", "Косинус угла"},
        {"CheckBox4", "Синус угла"},
        {"RadioGroup1",
         "Выберите операцию: перевод в экспоненциальный вид | перевод в алгебраический вид | "
         "Возведение в n-ую степень | Произведение комлексных чисел | Деление комлексных чисел | "
         "Сумма комлексных чисел"},
        {"RadioGroup2", "Форма комлекного числа: Алгебраическая | Экспоненциальная"},
        {"RadioGroup3", "Форма комлексного числа: Алгебраическая | Экспоненциальная"},
    };
    for (const auto& row : rows)
      QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << Utf8(row[1]);
  }
  void designedTexts() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    const auto form = MakeForm();
    const QWidget* control = Find(*form, name.toLatin1().constData());
    // Stays empty if none of the casts below fits, and then fails the comparison, because no
    // expected text is empty.
    QString actual;
    if (const auto* label = qobject_cast<const QLabel*>(control))
      actual = label->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
      actual = edit->text();
    // QAbstractButton covers both the push buttons and the check boxes.
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
      actual = button->text();
    if (const auto* group = qobject_cast<const TRadioGroup*>(control)) {
      QStringList items;
      for (int i = 0; i < group->ItemCount(); ++i)
        items << group->Item(i)->text();
      actual = group->title() + QStringLiteral(": ") + items.join(QStringLiteral(" | "));
    }
    QCOMPARE(actual, text);
  }

  void openingState() {
    const auto form = MakeForm();
    QStringList visible;
    // isVisibleTo asks whether the control would appear once the form is shown, so the window need
    // not be opened here.
    for (QWidget* control : form->Controls())
      if (control->isVisibleTo(form.get()))
        visible << control->objectName();
    QCOMPARE(visible.join(u' '), QStringLiteral("Edit1 Edit2 RadioGroup1 Button1 CheckBox1 "
                                                "CheckBox2 CheckBox3 CheckBox4 Memo1 Label1 "
                                                "Label2 Button2 Button3"));
    for (const char* group : {"RadioGroup1", "RadioGroup2", "RadioGroup3"})
      QCOMPARE(Find<TRadioGroup>(*form, group)->ItemIndex(), 0);
    for (const char* box : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"})
      QVERIFY(!Find<QCheckBox>(*form, box)->isChecked());
    QVERIFY(Find<QPlainTextEdit>(*form, "Memo1")->document()->isEmpty());
    // The size just encloses the controls: CheckBox4 ends at 584 + 137 = 721 and Memo1 at 288 +
    // 233 = 521.
    QCOMPARE(form->size(), QSize(721, 521));
  }

  void windowProperties() {
    const auto form = MakeForm();
    QCOMPARE(form->windowTitle(), Utf8("Калькулятор"));
    // Equal minimum and maximum sizes keep the user from resizing the window.
    QCOMPARE(form->minimumSize(), QSize(721, 521));
    QCOMPARE(form->maximumSize(), QSize(721, 521));
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::CustomizeWindowHint);
    // The mask joins both hints, so either button being present fails the check.
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // For a window pos() includes the frame, so this is the corner of the frame and not of the
    // client area.
    QCOMPARE(form->pos(), QPoint(426, 169));
    const QList<QSize> iconSizes = form->windowIcon().availableSizes();
    QVERIFY(iconSizes.contains(QSize(16, 16)));
    QVERIFY(iconSizes.contains(QSize(32, 32)));
  }

  // The light palette reaches every control, and its text is dark, so a dark
  // desktop theme cannot make the window unreadable.
  void fixedLightPaletteAndFont() {
    const auto form = MakeForm();
    QCOMPARE(form->palette().color(QPalette::Window), QColor(185, 209, 234));
    for (QWidget* control : form->Controls()) {
      const QPalette palette = control->palette();
      // The Active group is named because Button3 is disabled, and its current colours would be
      // the greyed ones. Lightness runs from 0 to 255, so below 64 is dark.
      for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        QVERIFY2(palette.color(QPalette::Active, role).lightness() < 64,
                 qPrintable(control->objectName()));
      QVERIFY(palette.color(QPalette::Base).lightness() > 224);
      // pixelSize() is -1 for a font set in points, so this also proves that the size was given in
      // pixels.
      QCOMPARE(control->font().pixelSize(), 16);
      QCOMPARE(control->font().family(), form->font().family());
      QVERIFY2(control->toolTip().isEmpty(), qPrintable(control->objectName()));
    }
    // The checks above have already run; the skip only marks that they were made with a substitute
    // font.
    if (!TahomaLoaded(*form))
      QSKIP("Tahoma is not installed");
  }

  void flatBorders() {
    const auto form = MakeForm();
    QStringList flat;
    for (QWidget* control : form->Controls()) {
      // Null for anything but a radio group, hence the test before isFlat(). Groups carry their
      // own flat property besides the look that IsFlat recognises.
      const auto* group = qobject_cast<const TRadioGroup*>(control);
      if (IsFlat(control) || (group && group->isFlat()))
        flat << control->objectName();
    }
    // The list follows the order of Controls(). One check box of four and one group of three are
    // flat, so the look cannot be set by control type alone.
    QCOMPARE(flat.join(u' '), QStringLiteral("Edit1 Edit2 RadioGroup1 CheckBox4 Edit3 Edit4"));
  }

  void kelvarnButtonIsInert() {
    const auto form = MakeForm();
    auto* button = Find<QPushButton>(*form, "Button3");
    QVERIFY(!button->isEnabled());
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    QVERIFY(button->isVisibleTo(form.get()));
    // The window opens on operation 0, so 0 comes last: in this order each of the six clicks
    // really changes the operation.
    for (const char* op : {"1", "2", "3", "4", "5", "0"}) {
      Choose(*form, "RadioGroup1", QByteArray(op).toInt());
      QVERIFY(button->isVisibleTo(form.get()) && !button->isEnabled());
      QCOMPARE(button->text(), Utf8("Kelvarn™"));
    }
  }

  void noTooltipOnStart() {
    const auto form = MakeForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto* button = Find(*form, "Button1");
    // The event is built by hand to avoid waiting for a hover delay. It carries the same point
    // twice, in the button's coordinates and in the screen's.
    QHelpEvent help(QEvent::ToolTip, QPoint(10, 10), button->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(button, &help);
    QVERIFY(!QToolTip::isVisible());
  }

  // Screen readers name each field by the label above it.
  void labelsNameTheirFields() {
    const auto form = MakeForm();
    // Operation 1 renames the first two fields, so the names checked at the end cannot be
    // leftovers from the opening window.
    Choose(*form, "RadioGroup1", 1);
    // Two labels may serve one field: Label7 at 24 and Label1 at 48 both stand above Edit1 at 72,
    // and Label8 and Label3 above Edit3 in the same way.
    const char* const pairs[][2] = {{"Label1", "Edit1"},       {"Label2", "Edit2"},
                                    {"Label3", "Edit3"},       {"Label4", "Edit4"},
                                    {"Label5", "RadioGroup2"}, {"Label6", "RadioGroup3"},
                                    {"Label7", "Edit1"},       {"Label8", "Edit3"}};
    for (const auto& pair : pairs)
      QCOMPARE(Find<QLabel>(*form, pair[0])->buddy(), Find(*form, pair[1]));
    QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(Find(*form, "Edit1"));
    QCOMPARE(edit->text(QAccessible::Name), Utf8("Модуль"));
    QAccessibleInterface* angle = QAccessible::queryAccessibleInterface(Find(*form, "Edit2"));
    QCOMPARE(angle->text(QAccessible::Name), Utf8("Угол в градусах"));
  }

  void memoIsReadOnlyScrollableAndCopyable() {
    const auto form = MakeForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto* memo = Find<QPlainTextEdit>(*form, "Memo1");
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    form->AppendLine("first line");
    // Far wider than Memo1, which is 529 pixels across and has no horizontal scroll bar, so the
    // line has to wrap.
    form->AppendLine(std::string(200, 'x') + " long words wrap " + std::string(40, 'y'));
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("typed"));
    QTest::keyClick(memo, Qt::Key_Return);
    // Neither the typed word nor the Enter got in, and the wrapped text still counts as one line:
    // wrapping affects the display, not MemoLines().
    QCOMPARE(form->MemoLines().join(u'|'), QStringLiteral("first line|") + QString(200, u'x') +
                                               " long words wrap " + QString(40, u'y'));
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), memo->toPlainText());
    // Counts the display lines inside the last block. More than one proves that the wrapping took
    // place.
    QVERIFY(memo->document()->lastBlock().layout()->lineCount() > 1);
  }

  void lastLineStaysInView() {
    const auto form = MakeForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto* memo = Find<QPlainTextEdit>(*form, "Memo1");
    for (int i = 0; i < 100; ++i)
      form->AppendLine("line " + std::to_string(i));
    // Without this check the next one could pass as 0 == 0 if the lines fitted without scrolling.
    QVERIFY(memo->verticalScrollBar()->maximum() > 0);
    QCOMPARE(memo->verticalScrollBar()->value(), memo->verticalScrollBar()->maximum());
    QCOMPARE(form->MemoLineCount(), 100);
  }

  void focusStartsOnEdit1() {
    const auto form = MakeForm();
    form->show();
    // QApplication::focusWidget() is null while no window of the program is active, and FocusName
    // would then give "none".
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QCOMPARE(FocusName(*form), QStringLiteral("Edit1"));
  }

  // Tab visits the visible controls in the designed order, each radio group at
  // its selected item, never Button3; Backtab goes back the same way.
  void tabOrder_data() {
    // Steps are separated by spaces: a number selects that operation, "g3" the exponential form of
    // the second number. Visits list the focus after each Tab from Edit1, so the last entry is
    // Edit1 again.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QStringList>("visits");
    QTest::newRow("op1") << "1"
                         << QStringList{
                                "Edit2",     Utf8("RadioGroup1/перевод в алгебраический вид"),
                                "Button1",   "CheckBox1",
                                "CheckBox2", "CheckBox3",
                                "CheckBox4", "Memo1",
                                "Button2",   "Edit1"};
    QTest::newRow("op2") << "2"
                         << QStringList{"Edit2",     Utf8("RadioGroup1/Возведение в n-ую степень"),
                                        "Button1",   "CheckBox1",
                                        "CheckBox2", "CheckBox3",
                                        "CheckBox4", "Memo1",
                                        "Button2",   Utf8("RadioGroup2/Алгебраическая"),
                                        "Edit3",     "Edit1"};
    // A division of two numbers brings in Edit4 and RadioGroup3 and leaves the four check boxes
    // out of the walk. RadioGroup3 is entered at its second item, the selected one.
    QTest::newRow("op4, second form exponential")
        << "4 g3"
        << QStringList{"Edit2",
                       Utf8("RadioGroup1/Деление комлексных чисел"),
                       "Button1",
                       "Memo1",
                       "Button2",
                       Utf8("RadioGroup2/Алгебраическая"),
                       "Edit3",
                       "Edit4",
                       Utf8("RadioGroup3/Экспоненциальная"),
                       "Edit1"};
  }
  void tabOrder() {
    QFETCH(QString, steps);
    QFETCH(QStringList, visits);
    const auto form = MakeForm();
    for (const QString& step : steps.split(u' ')) {
      if (step == u"g3")
        Choose(*form, "RadioGroup3", 1);
      else
        Choose(*form, "RadioGroup1", step.toInt());
    }
    form->show();
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // Fixes the starting point of the walk whatever the clicks above did to the focus.
    Find(*form, "Edit1")->setFocus(Qt::OtherFocusReason);
    const QStringList& forward = visits;
    QCOMPARE(TabWalk(*form, static_cast<int>(forward.size()), Qt::Key_Tab), forward);
    QStringList backward = forward;
    // Reversed, the list starts with Edit1, where the forward walk ended. That entry moves to the
    // end: for op1, "Edit1, Button2, Memo1, ..., Edit2" becomes "Button2, Memo1, ..., Edit2,
    // Edit1".
    std::reverse(backward.begin(), backward.end());
    backward.removeFirst();
    backward.append(QStringLiteral("Edit1"));
    // Starts from the focus the Tab walk left on Edit1, so the two walks must run in this order.
    QCOMPARE(TabWalk(*form, static_cast<int>(backward.size()), Qt::Key_Backtab), backward);
  }
};

QTEST_MAIN(LayoutTest)
#include "tst_layout.moc"
