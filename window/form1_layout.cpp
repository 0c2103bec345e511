// TForm1's construction: the controls with their designed positions, texts and
// flags, the opening state, the tab order and the client area that always fits
// the visible controls.
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <limits>

#include "accessibility.h"
#include "form1.h"
#include "memo.h"
#include "radio_group.h"
#include "shell.h"
#include "window_look.h"

namespace calc5 {

namespace {

QString Text(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// A label's width follows its text; its height is one line of the font.
QLabel* MakeLabel(QWidget* form, const char* name, int left, int top, const char* text) {
  auto* label = new QLabel(Text(text), form);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setContentsMargins(0, TextTopPadding(label->fontMetrics()), 0, 0);
  label->move(left, top);
  FitLabelToText(label);
  return label;
}

QLineEdit* MakeEdit(QWidget* form, const char* name, QRect geometry, const char* text) {
  auto* edit = new QLineEdit(Text(text), form);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(geometry);
  edit->setMaxLength(std::numeric_limits<int>::max());  // no limit but memory
  MarkFlat(edit);
  return edit;
}

QPushButton* MakeButton(QWidget* form, const char* name, QRect geometry, const char* caption) {
  auto* button = new QPushButton(Text(caption), form);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(geometry);
  // Enter presses the focused button, as Space does; a field ignores Enter.
  button->setAutoDefault(true);
  return button;
}

QCheckBox* MakeCheckBox(QWidget* form, const char* name, QRect geometry, const char* caption) {
  auto* box = new QCheckBox(Text(caption), form);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(geometry);
  return box;
}

TRadioGroup* MakeRadioGroup(QWidget* form, const char* name, QRect geometry, const char* caption,
                            std::initializer_list<const char*> items) {
  QStringList texts;
  for (const char* item : items)
    texts.append(Text(item));
  auto* group = new TRadioGroup(Text(caption), texts, form);
  group->setObjectName(QString::fromLatin1(name));
  group->setGeometry(geometry);
  return group;
}

}  // namespace

TForm1::TForm1(const DecimalSeparator& separator, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      calculator_(*this) {
  calculator_.SetDecimalSeparator(separator);
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(Text("Калькулятор"));
  setWindowIcon(WindowIcon());
  setPalette(WindowPalette());
  setFont(WindowFont());
  CreateControls();
  HideSecondNumber();
  SetTabOrder();
  for (QWidget* control : Controls())
    control->installEventFilter(this);
  FitClientToControls();
  move(426, 169);
  Edit1->setFocus();
  InstallAccessibleRoles();
  announcer_ = new TAnnouncer(this);
  NameControlsForScreenReaders();
  BindHandlers();
}

TForm1::~TForm1() = default;

QList<QWidget*> TForm1::Controls() const {
  return {Edit1, Edit2,  RadioGroup1, Button1, CheckBox1,   CheckBox2, CheckBox3, CheckBox4,
          Memo1, Label1, Label2,      Button2, RadioGroup2, Button3,   Edit3,     Label3,
          Edit4, Label4, Label5,      Label6,  RadioGroup3, Label7,    Label8};
}

// Every control of the table, in the order of declaration.
void TForm1::CreateControls() {
  Edit1 = MakeEdit(this, "Edit1", {24, 72, 105, 25}, "3");
  Edit2 = MakeEdit(this, "Edit2", {24, 120, 105, 25}, "4");
  RadioGroup1 = MakeRadioGroup(this, "RadioGroup1", {288, 24, 289, 129}, "Выберите операцию",
                               {"перевод в экспоненциальный вид", "перевод в алгебраический вид",
                                "Возведение в n-ую степень", "Произведение комлексных чисел",
                                "Деление комлексных чисел", "Сумма комлексных чисел"});
  RadioGroup1->setFlat(true);
  Button1 = MakeButton(this, "Button1", {608, 32, 49, 121}, "Пуск");
  CheckBox1 = MakeCheckBox(this, "CheckBox1", {584, 304, 137, 17}, "Квадрат модуля");
  CheckBox2 = MakeCheckBox(this, "CheckBox2", {584, 288, 121, 17}, "Тангенс угла");
  CheckBox3 = MakeCheckBox(this, "CheckBox3", {584, 272, 121, 17}, "Косинус угла");
  CheckBox4 = MakeCheckBox(this, "CheckBox4", {584, 256, 137, 17}, "Синус угла");
  MarkFlat(CheckBox4);

  Memo1 = new TMemo(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setGeometry(32, 288, 529, 233);
  Memo1->setReadOnly(true);
  Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  Memo1->setFocusPolicy(Qt::StrongFocus);
  Memo1->setTabChangesFocus(true);
  Memo1->setUndoRedoEnabled(false);
  Memo1->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  Memo1->setAccessibleName(Text("Результаты"));

  Label1 = MakeLabel(this, "Label1", 24, 48, "Значение действительной  части");
  Label2 = MakeLabel(this, "Label2", 24, 96, "Значение мнимой части");
  Button2 = MakeButton(this, "Button2", {584, 400, 105, 33}, "Очистить");
  RadioGroup2 = MakeRadioGroup(this, "RadioGroup2", {288, 192, 201, 49}, "Форма комлекного числа",
                               {"Алгебраическая", "Экспоненциальная"});
  Button3 = MakeButton(this, "Button3", {0, 0, 73, 25}, "Kelvarn™");
  Button3->setEnabled(false);
  Button3->setFocusPolicy(Qt::NoFocus);
  Edit3 = MakeEdit(this, "Edit3", {24, 200, 105, 25}, "5");
  Label3 = MakeLabel(this, "Label3", 24, 176, "Степень n");
  Edit4 = MakeEdit(this, "Edit4", {24, 248, 105, 25}, "6");
  Label4 = MakeLabel(this, "Label4", 24, 224, "Значение мнимой части");
  Label5 = MakeLabel(this, "Label5", 312, 160, "Первое число");
  Label6 = MakeLabel(this, "Label6", 512, 160, "Второе число");
  RadioGroup3 = MakeRadioGroup(this, "RadioGroup3", {504, 192, 209, 49}, "Форма комлексного числа",
                               {"Алгебраическая", "Экспоненциальная"});
  Label7 = MakeLabel(this, "Label7", 96, 24, "Первое число");
  Label8 = MakeLabel(this, "Label8", 96, 152, "Второе число");

  // Screen readers relate each field to the labels that name it; its name itself
  // is set by NameControlsForScreenReaders.
  Label1->setBuddy(Edit1);
  Label2->setBuddy(Edit2);
  Label3->setBuddy(Edit3);
  Label4->setBuddy(Edit4);
  Label5->setBuddy(RadioGroup2);
  Label6->setBuddy(RadioGroup3);
  Label7->setBuddy(Edit1);
  Label8->setBuddy(Edit3);
}

// The opening state shows only the first number and the extras.
void TForm1::HideSecondNumber() {
  for (QWidget* control : std::initializer_list<QWidget*>{
           RadioGroup2, RadioGroup3, Edit3, Edit4, Label3, Label4, Label5, Label6, Label7, Label8})
    control->hide();
}

// Edit1, Edit2, RadioGroup1, Button1, CheckBox1..4, Memo1, Button2, RadioGroup2,
// (Button3, never a stop), Edit3, Edit4, RadioGroup3. A radio group is one stop:
// its selected item.
void TForm1::SetTabOrder() {
  QList<QWidget*> chain{Edit1, Edit2};
  auto addGroup = [&chain](TRadioGroup* group) {
    for (int i = 0; i < group->ItemCount(); ++i)
      chain.append(group->Item(i));
  };
  addGroup(RadioGroup1);
  chain << Button1 << CheckBox1 << CheckBox2 << CheckBox3 << CheckBox4 << Memo1 << Button2;
  addGroup(RadioGroup2);
  chain << Button3 << Edit3 << Edit4;
  addGroup(RadioGroup3);
  for (qsizetype i = 1; i < chain.size(); ++i)
    setTabOrder(chain[i - 1], chain[i]);
}

// Each handler runs through RunHandler, so that an exception leaving it is
// reported here and never unwinds through Qt. The selectors relabel the fields,
// so the fields' names follow each handler. A button's connection lives in
// Memo1, which it writes to: screen readers show a button as the controller of
// the objects its click is connected to.
void TForm1::BindHandlers() {
  auto bind = [this](auto* sender, auto signal, QObject* context,
                     void (TForm1::*handler)(QObject*)) {
    connect(sender, signal, context, [this, sender, handler] {
      const int firstLine = memoLineCount_;
      RunHandler([this, sender, handler] { (this->*handler)(sender); });
      NameControlsForScreenReaders();
      PresentResult(firstLine);
    });
  };
  bind(Button1, &QPushButton::clicked, Memo1, &TForm1::Button1Click);
  bind(RadioGroup1, &TRadioGroup::itemIndexChanged, this, &TForm1::RadioGroup1Click);
  bind(Button2, &QPushButton::clicked, Memo1, &TForm1::Button2Click);
  bind(RadioGroup2, &TRadioGroup::itemIndexChanged, this, &TForm1::RadioGroup2Click);
  bind(RadioGroup3, &TRadioGroup::itemIndexChanged, this, &TForm1::RadioGroup3Click);
}

// Qt announces every setAccessibleName as a change, so a name is set only when
// it differs.
void TForm1::NameControlsForScreenReaders() {
  auto name = [](QWidget* control, const QString& text) {
    if (control->accessibleName() != text)
      control->setAccessibleName(text);
  };
  name(Edit1, NameUnderHeading(Label7, Label1->text()));
  name(Edit2, NameUnderHeading(Label7, Label2->text()));
  name(Edit3, NameUnderHeading(Label8, Label3->text()));
  name(Edit4, NameUnderHeading(Label8, Label4->text()));
  name(RadioGroup2, NameUnderHeading(Label5, RadioGroup2->title()));
  name(RadioGroup3, NameUnderHeading(Label6, RadioGroup3->title()));
}

// The client area is the bounding box of the visible controls, from the origin,
// with no margin; the user cannot resize it.
void TForm1::FitClientToControls() {
  int right = 0;
  int bottom = 0;
  for (QWidget* control : Controls()) {
    if (control->isHidden())
      continue;
    right = qMax(right, control->x() + control->width());
    bottom = qMax(bottom, control->y() + control->height());
  }
  setFixedSize(right, bottom);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::Move:
    case QEvent::Resize:
      FitClientToControls();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace calc5
