// What a screen reader learns of the window through Qt's accessibility
// interfaces: every control's role, name and state, the fields told apart by
// their number, the window a frame with its caption; what a Start tells a
// screen reader, and what it does not.
#include <QAccessible>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>

#include "accessibility.h"
#include "form_fixture.h"

using namespace calc5;
using namespace calc5::test;

namespace {

// Builds a fresh window in each test and compares the roles, names, states and relations that Qt's
// accessibility interfaces report with literal expectations. The two helpers turn a widget into
// its interface and its spoken name; the interface belongs to Qt's own cache, so the tests do not
// delete it. Qt Test runs initTestCase first and feeds the rows of a slot ending in _data to the
// slot of the same name without that ending. No window is shared, so one test's clicks cannot
// reach the next.
QAccessibleInterface* Accessible(QObject* object) {
  QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
  // qFatal ends the program, so callers can use the result without a null check.
  if (!interface)
    qFatal("no accessible interface");
  return interface;
}

QString NameOf(QObject* object) {
  return Accessible(object)->text(QAccessible::Name);
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PrepareApplication(); }

  // Every control of the opening window, the hidden ones included.
  void rolesAndNames_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    // The control's name doubles as the row tag, so a failure names the control. The role travels
    // as an int, and the test casts the reported role the same way.
    auto row = [](const char* control, QAccessible::Role role, const char* name) {
      QTest::newRow(control) << control << int(role) << Utf8(name);
    };
    row("Form1", QAccessible::Window, "Калькулятор");
    row("Edit1", QAccessible::EditableText, "Значение действительной части");
    row("Edit2", QAccessible::EditableText, "Значение мнимой части");
    row("Edit3", QAccessible::EditableText, "Степень n");
    row("Edit4", QAccessible::EditableText, "Значение мнимой части");
    row("Memo1", QAccessible::EditableText, "Результаты");
    row("RadioGroup1", QAccessible::Grouping, "Выберите операцию");
    row("RadioGroup2", QAccessible::Grouping, "Форма комлекного числа");
    row("RadioGroup3", QAccessible::Grouping, "Форма комлексного числа");
    row("Button1", QAccessible::Button, "Пуск");
    row("Button2", QAccessible::Button, "Очистить");
    row("Button3", QAccessible::Button, "Kelvarn™");
    row("CheckBox1", QAccessible::CheckBox, "Квадрат модуля");
    row("CheckBox2", QAccessible::CheckBox, "Тангенс угла");
    row("CheckBox3", QAccessible::CheckBox, "Косинус угла");
    row("CheckBox4", QAccessible::CheckBox, "Синус угла");
    // Label1's own text has two spaces before the last word, while the name expected of Edit1 has
    // one. The comparison is exact, so the two strings cannot be swapped.
    row("Label1", QAccessible::StaticText, "Значение действительной  части");
    row("Label7", QAccessible::StaticText, "Первое число");
  }
  void rolesAndNames() {
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    auto form = MakeForm();
    // findChild searches below the form and cannot return the form itself, so Form1 is taken
    // directly. The cast gives both branches the common type QObject*.
    QObject* object = control == QLatin1String("Form1")
                          ? static_cast<QObject*>(form.get())
                          : Find(*form, control.toLatin1().constData());
    QCOMPARE(int(Accessible(object)->role()), role);
    QCOMPARE(NameOf(object), name);
  }

  void radioItemsAreNamedAndChecked() {
    auto form = MakeForm();
    auto* group = Find<TRadioGroup>(*form, "RadioGroup1");
    QAccessibleInterface* groupInterface = Accessible(group);
    // The group's accessible children must be as many as its items, so a reader meets no extra or
    // missing entries.
    QCOMPARE(groupInterface->childCount(), group->ItemCount());
    for (int i = 0; i < group->ItemCount(); ++i) {
      QAccessibleInterface* item = Accessible(group->Item(i));
      QCOMPARE(item->role(), QAccessible::RadioButton);
      QCOMPARE(item->text(QAccessible::Name), group->Item(i)->text());
      // The state flags are bit-fields, so the cast gives QCOMPARE two plain bools. Item 0 is the
      // one selected when the window opens.
      QCOMPARE(bool(item->state().checked), i == 0);
    }
  }

  // The fields' names follow the operation and the forms, and no two fields that
  // are shown share a name.
  void fieldNames_data() {
    // The three numbers are item indexes in RadioGroup1, RadioGroup2 and RadioGroup3. In the
    // forms, 0 is algebraic and 1 exponential.
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("firstForm");
    QTest::addColumn<int>("secondForm");
    QTest::addColumn<QStringList>("names");  // Edit1..Edit4, empty for a hidden field
    // These prefixes belong to operations on two numbers. The part after a prefix starts in lower
    // case; without a prefix the same words start with a capital.
    const QString first = Utf8("Первое число: ");
    const QString second = Utf8("Второе число: ");
    const QString re = Utf8("значение действительной части");
    const QString im = Utf8("значение мнимой части");
    QTest::newRow("conversion to exponential form")
        << 0 << 0 << 0
        << QStringList{
               Utf8("Значение действительной части"), Utf8("Значение мнимой части"), {}, {}};
    // Both forms stay at 0 here, yet modulus and angle are expected: this operation sets the
    // meaning of the fields by itself.
    QTest::newRow("conversion to algebraic form")
        << 1 << 0 << 0 << QStringList{Utf8("Модуль"), Utf8("Угол в градусах"), {}, {}};
    QTest::newRow("power, exponential form")
        << 2 << 1 << 0
        << QStringList{Utf8("Модуль"), Utf8("Угол в градусах"), Utf8("Степень n"), {}};
    QTest::newRow("product") << 3 << 0 << 0
                             << QStringList{first + re, first + im, second + re, second + im};
    QTest::newRow("quotient, second number exponential")
        << 4 << 0 << 1
        << QStringList{first + re, first + im, second + Utf8("модуль"),
                       second + Utf8("угол в градусах")};
    QTest::newRow("sum, first number exponential")
        << 5 << 1 << 0
        << QStringList{first + Utf8("модуль"), first + Utf8("угол в градусах"), second + re,
                       second + im};
  }
  void fieldNames() {
    QFETCH(int, operation);
    QFETCH(int, firstForm);
    QFETCH(int, secondForm);
    QFETCH(QStringList, names);
    auto form = MakeForm();
    // A control in a window that is not shown counts as invisible, so without this call the check
    // on hidden fields would prove nothing.
    form->show();
    // For row operation 0, clicking the item already selected would change nothing. Going through
    // 5 makes the return to 0 a real change that must restore the names.
    Choose(*form, "RadioGroup1", 5);  // away from the opening operation
    Choose(*form, "RadioGroup1", operation);
    if (firstForm != 0)
      Choose(*form, "RadioGroup2", firstForm);
    if (secondForm != 0)
      Choose(*form, "RadioGroup3", secondForm);
    QStringList shown;
    for (int i = 0; i < 4; ++i) {
      auto* edit = Find<QLineEdit>(*form, qPrintable(QStringLiteral("Edit%1").arg(i + 1)));
      // An empty expected name means the field must be hidden; its name is then left unchecked.
      if (names[i].isEmpty()) {
        QVERIFY(Accessible(edit)->state().invisible);
        continue;
      }
      QCOMPARE(NameOf(edit), names[i]);
      // Uniqueness covers shown fields only. A product shows two imaginary parts, told apart by
      // their prefixes, while the hidden Edit4 may share Edit2's name, as it does in the opening
      // window.
      QVERIFY(!shown.contains(names[i]));
      shown.append(names[i]);
    }
    // Operations 3, 4 and 5 (product, quotient, sum) take two numbers; 0 to 2 take one.
    const bool twoNumbers = operation >= 3;
    // The caption is split after its first letter, because that letter turns to lower case behind
    // a prefix. Both groups are checked even when the operation hides them.
    QCOMPARE(NameOf(Find(*form, "RadioGroup2")),
             (twoNumbers ? Utf8("Первое число: ф") : Utf8("Ф")) + Utf8("орма комлекного числа"));
    QCOMPARE(NameOf(Find(*form, "RadioGroup3")),
             (twoNumbers ? Utf8("Второе число: ф") : Utf8("Ф")) + Utf8("орма комлексного числа"));
  }

  void states() {
    auto form = MakeForm();
    form->show();
    // The focused and active flags checked below depend on the window system having activated the
    // window.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    const QAccessible::State edit = Accessible(Find(*form, "Edit1"))->state();
    QVERIFY(edit.focusable && edit.focused && edit.editable && !edit.readOnly);
    const QAccessible::State memo = Accessible(Find(*form, "Memo1"))->state();
    // Memo1 must stay focusable although it is read-only, so that a keyboard user can enter it and
    // read the results.
    QVERIFY(memo.readOnly && memo.focusable && !memo.editable);
    QVERIFY(memo.multiLine);
    const QAccessible::State inert = Accessible(Find(*form, "Button3"))->state();
    QVERIFY(inert.disabled && !inert.focusable);
    const QAccessible::State start = Accessible(Find(*form, "Button1"))->state();
    QVERIFY(start.focusable && !start.disabled);
    QVERIFY(Accessible(Find(*form, "Edit3"))->state().invisible);
    QVERIFY(Accessible(form.get())->state().active);

    Find<QCheckBox>(*form, "CheckBox2")->click();
    // state() returns a snapshot, so it is read after the click. CheckBox1 is checked as well, to
    // show that the boxes do not exclude each other.
    const QAccessible::State box = Accessible(Find(*form, "CheckBox2"))->state();
    QVERIFY(box.checkable && box.checked);
    QVERIFY(!Accessible(Find(*form, "CheckBox1"))->state().checked);
  }

  // A Start's lines reach the reader through Memo1's text interface.
  void memoTextCarriesTheNewLines() {
    auto form = MakeForm();
    Find<QPushButton>(*form, "Button1")->click();
    QAccessibleTextInterface* text = Accessible(Find(*form, "Memo1"))->textInterface();
    QVERIFY(text);
    const QString all = text->text(0, text->characterCount());
    // The fields open with 3 and 4: the modulus is sqrt(9 + 16) = 5 and the angle atan(4/3) =
    // 53.130102 degrees.
    QVERIFY(all.startsWith(Utf8("Экспоненциальный вид : Z =5.000000 * exp [ 53.130102 ° * i ]")));
    // The text must end in the dashes themselves, so a line break after the separator would fail
    // here.
    QVERIFY(all.endsWith(QString(83, u'-')));
  }

  // Each Start that appends a result has it spoken once, without the dashes,
  // through a notification that has no place on the screen and holds the text as
  // a label; a refusal appends nothing and announces nothing (its message box
  // speaks for it).
  void startAnnouncesItsResult() {
    auto form = MakeForm();
    auto* start = Find<QPushButton>(*form, "Button1");
    auto* announcer = form->findChild<TAnnouncer*>();
    QVERIFY(announcer);
    QAccessibleInterface* notification = Accessible(announcer);
    QCOMPARE(notification->role(), QAccessible::Notification);
    QVERIFY(!notification->state().invisible);
    QCOMPARE(notification->parent()->object(), form.get());
    // The spy records only signals sent after it is attached, so it has to exist before the first
    // Start.
    QSignalSpy announced(announcer, &TAnnouncer::announced);

    // This box adds the second line of the result: 3² + 4² = 25.
    Find<QCheckBox>(*form, "CheckBox1")->click();
    start->click();
    const QString result =
        Utf8("Экспоненциальный вид : Z =5.000000 * exp [ 53.130102 ° * i ]\n    |Z|^2 = 25.000000");
    QCOMPARE(announced.size(), 1);
    QCOMPARE(announced[0][0].toString(), result);
    QCOMPARE(notification->childCount(), 1);
    QCOMPARE(notification->child(0)->role(), QAccessible::StaticText);
    QCOMPARE(notification->child(0)->text(QAccessible::Name), result);
    // The link is checked in both directions, since a reader may walk from the text up to the
    // notification as well as down.
    QCOMPARE(notification->child(0)->parent(), notification);

    Find<QLineEdit>(*form, "Edit1")->setText(QStringLiteral("x"));
    // The click below does not return until the message box closes, so the closing action has to
    // be queued first.
    WhenBoxOpens([](QWidget* box) { box->close(); });
    start->click();
    // The count is still the 1 of the first Start, so the refused one announced nothing.
    QCOMPARE(announced.size(), 1);
  }

  // «Пуск» controls the output box it writes to, and nothing else.
  void startControlsTheOutputBox() {
    auto form = MakeForm();
    const auto relations = Accessible(Find(*form, "Button1"))->relations();
    // With no relations the loop below would run zero times and pass, so emptiness is ruled out
    // first.
    QVERIFY(!relations.isEmpty());
    for (const auto& [target, relation] : relations) {
      QCOMPARE(relation, QAccessible::Controlled);
      QCOMPARE(target->object(), Find(*form, "Memo1"));
    }
  }
};

// Supplies main() with a QApplication. The .moc include that follows is needed because a Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
