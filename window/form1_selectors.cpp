// The operation selector RadioGroup1 and the form selectors RadioGroup2 (first
// number) and RadioGroup3 (second number). Their handlers only relabel, show and
// hide controls, reset the form selectors and clear the extra check boxes; the
// steps run in exactly this order because a reset of a form selector runs that
// selector's handler at once, nested in RadioGroup1Click.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "form1.h"
#include "radio_group.h"
#include "window_look.h"

namespace calc5 {

namespace {

struct LabelPair {
  const char* first;
  const char* second;
};
constexpr LabelPair kAlgebraic{"Значение действительной части", "Значение мнимой части"};
constexpr LabelPair kExponential{"Модуль", "Угол в градусах"};
constexpr char kPowerCaption[] = "Степень n";

void SetCaption(QLabel* label, const char* text) {
  label->setText(QString::fromUtf8(text));
  FitLabelToText(label);
}

void SetPair(QLabel* first, QLabel* second, const LabelPair& pair) {
  SetCaption(first, pair.first);
  SetCaption(second, pair.second);
}

const LabelPair& PairForForm(int itemIndex) {
  return itemIndex == 0 ? kAlgebraic : kExponential;
}

void Show(std::initializer_list<QWidget*> controls) {
  for (QWidget* control : controls)
    control->show();
}

void Hide(std::initializer_list<QWidget*> controls) {
  for (QWidget* control : controls)
    control->hide();
}

// The three check-box routines take the boxes in the order CheckBox1, CheckBox2,
// CheckBox3, CheckBox4. Unchecking goes from the last argument to the first.
void UncheckExtras(QCheckBox* box1, QCheckBox* box2, QCheckBox* box3, QCheckBox* box4) {
  for (QCheckBox* box : {box4, box3, box2, box1})
    box->setChecked(false);
}

void HideExtras(QCheckBox* box1, QCheckBox* box2, QCheckBox* box3, QCheckBox* box4) {
  Hide({box1, box2, box3, box4});
}

void ShowExtras(QCheckBox* box1, QCheckBox* box2, QCheckBox* box3, QCheckBox* box4) {
  Show({box1, box2, box3, box4});
}

}  // namespace

void TForm1::RadioGroup1Click(QObject* /*Sender*/) {
  switch (RadioGroup1->ItemIndex()) {
    case 0:
    case 1:  // conversions: one number, the pair of its form
      SetPair(Label1, Label2, RadioGroup1->ItemIndex() == 0 ? kAlgebraic : kExponential);
      Hide(
          {RadioGroup2, RadioGroup3, Label3, Label4, Edit3, Edit4, Label5, Label6, Label7, Label8});
      ShowExtras(CheckBox1, CheckBox2, CheckBox3, CheckBox4);
      UncheckExtras(CheckBox1, CheckBox2, CheckBox3, CheckBox4);
      break;
    case 2:  // power: the first number and the exponent in Edit3
      SetPair(Label1, Label2, kAlgebraic);
      SetCaption(Label3, kPowerCaption);
      Show({RadioGroup2});
      Hide({RadioGroup3});
      RadioGroup2->SetItemIndex(0);
      Show({Edit3});
      Hide({Edit4});
      Show({Label3});
      Hide({Label4, Label5, Label6, Label7, Label8});
      ShowExtras(CheckBox1, CheckBox2, CheckBox3, CheckBox4);
      UncheckExtras(CheckBox1, CheckBox2, CheckBox3, CheckBox4);
      break;
    case 3:  // product and quotient: two numbers, the extras hidden
    case 4:
      RadioGroup2->SetItemIndex(0);
      RadioGroup3->SetItemIndex(0);
      SetPair(Label1, Label2, kAlgebraic);
      SetPair(Label3, Label4, kAlgebraic);
      Show({RadioGroup2, RadioGroup3});
      HideExtras(CheckBox1, CheckBox2, CheckBox3, CheckBox4);
      UncheckExtras(CheckBox1, CheckBox2, CheckBox3, CheckBox4);
      Show({Label5, Label6, Label7, Label8});
      if (RadioGroup1->ItemIndex() == 3)
        Show({Label4, Edit3, Edit4, Label3});
      else
        Show({Edit3, Edit4, Label4, Label3});
      break;
    case 5:  // sum: as product and quotient, in its own order
      Show({RadioGroup2, RadioGroup3});
      RadioGroup2->SetItemIndex(0);
      RadioGroup3->SetItemIndex(0);
      SetPair(Label1, Label2, kAlgebraic);
      SetPair(Label3, Label4, kAlgebraic);
      Show({Label3, Label4, Label5, Label6, Label7, Label8, Edit3, Edit4});
      HideExtras(CheckBox1, CheckBox2, CheckBox3, CheckBox4);
      UncheckExtras(CheckBox1, CheckBox2, CheckBox3, CheckBox4);
      break;
    default:
      break;
  }
}

void TForm1::RadioGroup2Click(QObject* /*Sender*/) {
  SetPair(Label1, Label2, PairForForm(RadioGroup2->ItemIndex()));
}

void TForm1::RadioGroup3Click(QObject* /*Sender*/) {
  SetPair(Label3, Label4, PairForForm(RadioGroup3->ItemIndex()));
}

}  // namespace calc5
