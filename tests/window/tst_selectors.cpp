// The operation and form selectors: when their change events fire, and the
// window each order of choices leaves.
#include <QSignalSpy>

#include "form_fixture.h"
#include "window_look.h"

using namespace calc5;
using namespace calc5::test;

namespace {

// The parts of the window that the selectors change.
struct WindowState {
  QString visible;  // those of the controls below that are visible
  QString label1, label2, label3, label4;
  int form1 = 0;  // RadioGroup2
  int form2 = 0;  // RadioGroup3
  // Stays "none" unless StateOf finds a checked box, so an empty selection reads as a word in a
  // failure message and not as a blank.
  QString checked = QStringLiteral("none");
  QString size;

  // One labelled line per field, so that when two states differ, QCOMPARE's report of the first
  // differing list element names the control concerned.
  QStringList Text() const {
    return {QStringLiteral("visible: ") + visible,
            QStringLiteral("Label1: ") + label1,
            QStringLiteral("Label2: ") + label2,
            QStringLiteral("Label3: ") + label3,
            QStringLiteral("Label4: ") + label4,
            QStringLiteral("RadioGroup2: %1").arg(form1),
            QStringLiteral("RadioGroup3: %1").arg(form2),
            QStringLiteral("checked: ") + checked,
            QStringLiteral("client: ") + size};
  }
};

// StateOf joins the visible names in this order, so the expected strings in AfterOperation must
// list theirs in the same order or equal windows would compare as different.
const char* const kChangeable[] = {"RadioGroup2", "RadioGroup3", "Edit3",     "Label3",   "Edit4",
                                   "Label4",      "Label5",      "Label6",    "Label7",   "Label8",
                                   "CheckBox1",   "CheckBox2",   "CheckBox3", "CheckBox4"};

// Reads the state without needing the form on screen: isVisibleTo tells whether a control would
// appear if the form were shown. The texts, item indexes and check marks are read from hidden
// controls too, so the expected states must also account for what a hidden control has kept.
WindowState StateOf(const TForm1& form) {
  WindowState state;
  QStringList visible;
  for (const char* name : kChangeable)
    if (Find(form, name)->isVisibleTo(&form))
      visible << QString::fromLatin1(name);
  state.visible = visible.join(u' ');
  state.label1 = Find<QLabel>(form, "Label1")->text();
  state.label2 = Find<QLabel>(form, "Label2")->text();
  state.label3 = Find<QLabel>(form, "Label3")->text();
  state.label4 = Find<QLabel>(form, "Label4")->text();
  state.form1 = Find<TRadioGroup>(form, "RadioGroup2")->ItemIndex();
  state.form2 = Find<TRadioGroup>(form, "RadioGroup3")->ItemIndex();
  QStringList checked;
  for (const char* name : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"})
    if (Find<QCheckBox>(form, name)->isChecked())
      checked << QString::fromLatin1(name);
  if (!checked.isEmpty())
    state.checked = checked.join(u' ');
  state.size = QStringLiteral("%1x%2").arg(form.width()).arg(form.height());
  return state;
}

// One space between the last two words; the opening Label1 has two, which windowAfterChoices_data
// relies on to tell an untouched label from a rewritten one.
const QString kReal = Utf8("Значение действительной части");
const QString kImaginary = Utf8("Значение мнимой части");
const QString kModulus = Utf8("Модуль");
const QString kAngle = Utf8("Угол в градусах");
const QString kPower = Utf8("Степень n");
const QString kExtras = QStringLiteral("CheckBox1 CheckBox2 CheckBox3 CheckBox4");

// The window that choosing each operation produces, from the opening state.
WindowState AfterOperation(int operation) {
  switch (operation) {
    case 0:
      return {kExtras, kReal, kImaginary, kPower, kImaginary, 0, 0, "none", "721x521"};
    case 1:
      return {kExtras, kModulus, kAngle, kPower, kImaginary, 0, 0, "none", "721x521"};
    case 2:
      return {QStringLiteral("RadioGroup2 Edit3 Label3 ") + kExtras,
              kReal,
              kImaginary,
              kPower,
              kImaginary,
              0,
              0,
              "none",
              "721x521"};
    // Operations 3, 4 and 5 share one window: both form selectors and four fields, no check boxes,
    // and a client area 8 pixels narrower than the others (713 against 721).
    default:
      return {QStringLiteral(
                  "RadioGroup2 RadioGroup3 Edit3 Label3 Edit4 Label4 Label5 Label6 Label7 Label8"),
              kReal,
              kImaginary,
              kReal,
              kImaginary,
              0,
              0,
              "none",
              "713x521"};
  }
}

// Steps: "opN" picks item N of RadioGroup1, "formN:K" item K of RadioGroup2
// (N = 1) or RadioGroup3 (N = 2), "boxN" clicks CheckBoxN.
void Apply(const TForm1& form, const QString& steps) {
  for (const QString& step : steps.split(u' ', Qt::SkipEmptyParts)) {
    if (step.startsWith(u"op")) {
      Choose(form, "RadioGroup1", step.mid(2).toInt());
    } else if (step.startsWith(u"form")) {
      // For "form2:1", character 4 is '2', which picks RadioGroup3, and the text from position 6
      // is "1", the item. A digit other than '1' at position 4 also means RadioGroup3.
      Choose(form, step[4] == u'1' ? "RadioGroup2" : "RadioGroup3", step.mid(6).toInt());
    } else if (step.startsWith(u"box")) {
      // A click toggles, so the same box step given twice would uncheck the box again.
      Find<QCheckBox>(form, ("CheckBox" + step.mid(3).toStdString()).c_str())->click();
    } else {
      qFatal("bad step %s", qPrintable(step));
    }
  }
}

}  // namespace

class SelectorTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PrepareApplication(); }

  // The change event: once per change, by the user or the program, never for a
  // click on the selected item or for an index that is not an item.
  void changeEventFiresOncePerChange_data() {
    // Pairs of a verb and its argument, separated by single spaces, carried out on a group of two
    // items that starts at item 0.
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("events");
    QTest::addColumn<int>("itemIndex");
    QTest::newRow("click selected item") << "click 0" << 0 << 0;
    QTest::newRow("click other item") << "click 1" << 1 << 1;
    QTest::newRow("click other item twice") << "click 1 click 1" << 1 << 1;
    QTest::newRow("set selected index") << "set 0" << 0 << 0;
    QTest::newRow("set other index") << "set 1" << 1 << 1;
    QTest::newRow("set other, then back") << "set 1 set 0" << 2 << 0;
    QTest::newRow("set index -1") << "set -1" << 0 << 0;
    // The items are 0 and 1, so 2 is the first index past them; the selection must stay at 0 and
    // not be cleared or clamped to 1.
    QTest::newRow("set index past the items") << "set 2" << 0 << 0;
    QTest::newRow("arrow key down") << "key down" << 1 << 1;
  }
  void changeEventFiresOncePerChange() {
    QFETCH(QString, action);
    QFETCH(int, events);
    QFETCH(int, itemIndex);
    QWidget window;
    // Declared after its parent window and so destroyed before it; in the other order the window
    // would try to delete a group that lives on the stack.
    TRadioGroup group(QStringLiteral("Form"), {QStringLiteral("A"), QStringLiteral("B")}, &window);
    group.setGeometry(0, 0, 200, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Connected only after construction, so the count covers the row's actions and nothing the
    // set-up might emit.
    QSignalSpy spy(&group, &TRadioGroup::itemIndexChanged);
    const QStringList words = action.split(u' ');
    // Takes two words at a time: "set 1 set 0" gives i = 0 and i = 2. The bound i + 1 drops a last
    // verb that has no argument.
    for (qsizetype i = 0; i + 1 < words.size(); i += 2) {
      if (words[i] == u"click")
        group.Item(words[i + 1].toInt())->click();
      if (words[i] == u"set")
        group.SetItemIndex(words[i + 1].toInt());
      // The argument is not read here; it only keeps the words in pairs.
      if (words[i] == u"key")
        QTest::keyClick(group.Item(0), Qt::Key_Down);
    }
    QCOMPARE(spy.count(), events);
    QCOMPARE(group.ItemIndex(), itemIndex);
  }

  // Resetting a form selector that is at item 1 runs its handler nested in
  // RadioGroup1Click; one already at 0 runs nothing.
  void resetRunsFormHandlerOnlyWhenItChanges() {
    const auto form = MakeForm();
    Apply(*form, QStringLiteral("op3 form1:1"));
    // The spies start after the preparing steps, which themselves move RadioGroup2 from 0 to 1.
    // What they count is the effect of op4 alone: one change back to 0 for RadioGroup2, none for
    // RadioGroup3, which never left 0.
    QSignalSpy firstForm(Find<TRadioGroup>(*form, "RadioGroup2"), &TRadioGroup::itemIndexChanged);
    QSignalSpy secondForm(Find<TRadioGroup>(*form, "RadioGroup3"), &TRadioGroup::itemIndexChanged);
    Apply(*form, QStringLiteral("op4"));
    QCOMPARE(firstForm.count(), 1);
    QCOMPARE(secondForm.count(), 0);
  }

  void windowAfterChoices_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QStringList>("expected");
    WindowState opening = AfterOperation(0);
    opening.label1 = Utf8("Значение действительной  части");
    QTest::newRow("opening") << "" << opening.Text();
    // Item 0 is already selected, so no change event fires and Label1 is not rewritten. In "op1
    // op0" below the selection does change, and Label1 comes back with one space.
    QTest::newRow("op0 again keeps the two spaces") << "op0" << opening.Text();
    for (int op = 1; op <= 5; ++op)
      QTest::addRow("op%d", op) << QStringLiteral("op%1").arg(op) << AfterOperation(op).Text();
    QTest::newRow("op1 op0") << "op1 op0" << AfterOperation(0).Text();
    WindowState afterTwoNumbers = AfterOperation(0);  // Label3 keeps the text op3 gave it
    afterTwoNumbers.label3 = kReal;
    QTest::newRow("op3 op0") << "op3 op0" << afterTwoNumbers.Text();
    QTest::newRow("op5 op2") << "op5 op2" << AfterOperation(2).Text();
    QTest::newRow("op2 op1") << "op2 op1" << AfterOperation(1).Text();
    // Whatever the order, a row ending in a two-number operation must leave the same window, with
    // no trace of the operations before it.
    for (const char* order :
         {"op3 op4 op5", "op5 op4 op3", "op4 op3", "op5 op3 op4", "op1 op5", "op2 op4"})
      QTest::newRow(order) << order << AfterOperation(3).Text();

    WindowState checkedKept = AfterOperation(0);
    checkedKept.checked = QStringLiteral("CheckBox2 CheckBox4");
    // The leading op1 op0 gives Label1 its one-space text, as AfterOperation(0) expects. The last
    // op0 picks the selected item and so leaves the check marks alone; the rows below show that a
    // real change of operation clears them, even between operations that both show the boxes.
    QTest::newRow("op0 box2 box4 op0") << "op1 op0 box2 box4 op0" << checkedKept.Text();
    QTest::newRow("op0 box2 op1") << "op0 box2 op1" << AfterOperation(1).Text();
    QTest::newRow("op2 box1 box3 op0") << "op2 box1 box3 op0" << AfterOperation(0).Text();
    QTest::newRow("op1 box1 op2") << "op1 box1 op2" << AfterOperation(2).Text();
    QTest::newRow("op0 box4 op3 op0") << "op0 box4 op3 op0" << afterTwoNumbers.Text();

    // RadioGroup2 relabels only the first pair, Label1 and Label2; Label3 keeps the power caption.
    WindowState powerExponential = AfterOperation(2);
    powerExponential.form1 = 1;
    powerExponential.label1 = kModulus;
    powerExponential.label2 = kAngle;
    QTest::newRow("op2 form1:1") << "op2 form1:1" << powerExponential.Text();
    QTest::newRow("op2 form1:1 op2") << "op2 form1:1 op2" << powerExponential.Text();
    QTest::newRow("op2 form1:1 form1:0") << "op2 form1:1 form1:0" << AfterOperation(2).Text();

    WindowState twoExponential = AfterOperation(3);
    twoExponential.form1 = 1;
    twoExponential.form2 = 1;
    twoExponential.label1 = kModulus;
    twoExponential.label2 = kAngle;
    twoExponential.label3 = kModulus;
    twoExponential.label4 = kAngle;
    QTest::newRow("op5 form1:1 form2:1") << "op5 form1:1 form2:1" << twoExponential.Text();
    // Operations 3 and 4 look alike, yet the change between them still puts RadioGroup2 back to
    // item 0 and restores its labels. Picking op3 again, two rows below, changes nothing and so
    // resets nothing.
    QTest::newRow("op3 form1:1 op4") << "op3 form1:1 op4" << AfterOperation(4).Text();
    QTest::newRow("op4 form2:1 op5") << "op4 form2:1 op5" << AfterOperation(5).Text();
    QTest::newRow("op3 form1:1 form2:1 op3") << "op3 form1:1 form2:1 op3" << twoExponential.Text();

    // A hidden form selector keeps its item; the next operation that shows it
    // resets it.
    WindowState hiddenAtOne = AfterOperation(0);
    // Operation 0 rewrites Label1 and Label2 but not the second pair, so Label3 and Label4 keep
    // the captions that form2:1 gave them while both selectors stay at 1 out of sight.
    hiddenAtOne.form1 = 1;
    hiddenAtOne.form2 = 1;
    hiddenAtOne.label3 = kModulus;
    hiddenAtOne.label4 = kAngle;
    QTest::newRow("op5 form1:1 form2:1 op0") << "op5 form1:1 form2:1 op0" << hiddenAtOne.Text();
    WindowState hiddenThenOne = hiddenAtOne;
    hiddenThenOne.label1 = kModulus;
    hiddenThenOne.label2 = kAngle;
    QTest::newRow("op5 form1:1 form2:1 op0 op1")
        << "op5 form1:1 form2:1 op0 op1" << hiddenThenOne.Text();
    // Operation 2 shows RadioGroup2 but hides RadioGroup3, which therefore stays at 1. It writes
    // the power caption to Label3 and leaves Label4 with the angle caption; op3 in the next row
    // shows RadioGroup3 again and so restores both.
    WindowState secondHidden = AfterOperation(2);
    secondHidden.form2 = 1;
    secondHidden.label4 = kAngle;
    QTest::newRow("op5 form2:1 op2") << "op5 form2:1 op2" << secondHidden.Text();
    QTest::newRow("op5 form2:1 op2 op3") << "op5 form2:1 op2 op3" << AfterOperation(3).Text();
    QTest::newRow("op5 form1:1 op1 op2") << "op5 form1:1 op1 op2" << AfterOperation(2).Text();
  }
  void windowAfterChoices() {
    QFETCH(QString, steps);
    QFETCH(QStringList, expected);
    // A new form for each row, so no selection or label carries over from the row before.
    const auto form = MakeForm();
    Apply(*form, steps);
    QCOMPARE(StateOf(*form).Text(), expected);
  }

  // The selectors never touch the fields or the output box.
  void selectorsLeaveFieldsAlone() {
    const auto form = MakeForm();
    // Text that is no number and differs from the opening content, so that a selector rewriting or
    // converting Edit3 would show up.
    Find<QLineEdit>(*form, "Edit3")->setText(QStringLiteral("x"));
    Apply(*form, QStringLiteral("op3 form1:1 form2:1 op2 op5 op1 op0"));
    QStringList texts;
    for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4"})
      texts << Find<QLineEdit>(*form, name)->text();
    QCOMPARE(texts.join(u' '), QStringLiteral("3 4 x 6"));
    QCOMPARE(form->MemoLineCount(), 0);
  }

  // Labels are as wide as their texts, also after the selectors relabel them.
  void relabelledLabelsFitTheirTexts() {
    const auto form = MakeForm();
    // Swaps long captions for short ones in Label1 and Label2 and a short one for a long one in
    // Label3, so a label that kept its old size would fail in either direction.
    Apply(*form, QStringLiteral("op3 form1:1"));
    for (const char* name : {"Label1", "Label2", "Label3", "Label4"}) {
      const auto* label = Find<QLabel>(*form, name);
      QCOMPARE(label->size(), SizeOfText(label));
    }
  }
};

QTEST_MAIN(SelectorTest)
#include "tst_selectors.moc"
