// The start-up anchor: the lightest Qt Widgets program with the calculator's
// controls. It builds one window with the same 23 plain controls at their
// places, hides the same ten, shows it, and closes it once it has painted.
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// An event filter for a top-level window. The first paint event it sees schedules the close, and
// the event itself still reaches the window. It may only be installed on a QWidget, because the
// watched object is cast to one without a check.
class CloseAfterPaint : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A window can be painted more than once before the scheduled close runs, so the flag lets
    // only the first paint start the timer.
    if (event->type() == QEvent::Paint && !closing_) {
      closing_ = true;
      auto* window = static_cast<QWidget*>(watched);
      // The filter runs before the window handles the paint event. A direct close() here would
      // come ahead of the painting, so the zero timer puts it off until control is back in the
      // event loop. With the window as context object, the call is dropped if the window is gone
      // by then.
      QTimer::singleShot(0, window, &QWidget::close);
    }
    // Returning true would swallow the event, and the window would close without having painted.
    return false;
  }

 private:
  bool closing_ = false;
};

// Makes a control as a child of `parent`, which owns and deletes it; the returned pointer is only
// for further set-up. The position is relative to the parent, in pixels.
template <class Control>
Control* Place(QWidget* parent, const char* name, int left, int top, int width, int height) {
  auto* control = new Control(parent);
  control->setObjectName(name);
  control->setGeometry(left, top, width, height);
  return control;
}

// Places the group box itself at fixed coordinates but leaves its radio buttons to a layout, so
// only the outer rectangle has to be given. `items` must hold at least one entry, since the first
// button is looked up at the end.
QGroupBox* RadioGroup(QWidget* parent, const char* name, const QString& caption,
                      const QStringList& items, int left, int top, int width, int height) {
  auto* group = Place<QGroupBox>(parent, name, left, top, width, height);
  group->setTitle(caption);
  auto* layout = new QVBoxLayout(group);
  for (const QString& item : items)
    layout->addWidget(new QRadioButton(item, group));
  // The layout holds nothing but the radio buttons, in the order of `items`, so item 0 is the
  // first choice and the cast holds. Buttons with the same parent exclude each other, so one stays
  // checked in each group.
  static_cast<QRadioButton*>(layout->itemAt(0)->widget())->setChecked(true);
  return group;
}

}  // namespace

int main(int argc, char** argv) {
  // Qt needs the application object before any widget is made. The window, declared after it, is
  // also destroyed before it.
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Калькулятор"));
  window.setFixedSize(721, 521);

  auto* edit1 = Place<QLineEdit>(&window, "Edit1", 24, 72, 105, 25);
  edit1->setText("3");
  Place<QLineEdit>(&window, "Edit2", 24, 120, 105, 25)->setText("4");
  RadioGroup(
      &window, "RadioGroup1", QStringLiteral("Выберите операцию"),
      {QStringLiteral("перевод в экспоненциальный вид"),
       QStringLiteral("перевод в алгебраический вид"), QStringLiteral("Возведение в n-ую степень"),
       QStringLiteral("Произведение комлексных чисел"), QStringLiteral("Деление комлексных чисел"),
       QStringLiteral("Сумма комлексных чисел")},
      288, 24, 289, 129);
  Place<QPushButton>(&window, "Button1", 608, 32, 49, 121)->setText(QStringLiteral("Пуск"));
  Place<QCheckBox>(&window, "CheckBox1", 584, 304, 137, 17)
      ->setText(QStringLiteral("Квадрат модуля"));
  Place<QCheckBox>(&window, "CheckBox2", 584, 288, 121, 17)
      ->setText(QStringLiteral("Тангенс угла"));
  Place<QCheckBox>(&window, "CheckBox3", 584, 272, 121, 17)
      ->setText(QStringLiteral("Косинус угла"));
  Place<QCheckBox>(&window, "CheckBox4", 584, 256, 137, 17)->setText(QStringLiteral("Синус угла"));
  auto* memo = Place<QPlainTextEdit>(&window, "Memo1", 32, 288, 529, 233);
  memo->setReadOnly(true);
  Place<QLabel>(&window, "Label1", 24, 48, 243, 19)
      ->setText(QStringLiteral("Значение действительной  части"));
  Place<QLabel>(&window, "Label2", 24, 96, 176, 19)
      ->setText(QStringLiteral("Значение мнимой части"));
  Place<QPushButton>(&window, "Button2", 584, 400, 105, 33)->setText(QStringLiteral("Очистить"));
  // Both groups that choose a number's form show the same two captions, so they share this list.
  const QStringList forms{QStringLiteral("Алгебраическая"), QStringLiteral("Экспоненциальная")};
  auto* radioGroup2 = RadioGroup(&window, "RadioGroup2", QStringLiteral("Форма комлекного числа"),
                                 forms, 288, 192, 201, 49);
  auto* button3 = Place<QPushButton>(&window, "Button3", 0, 0, 73, 25);
  button3->setText(QStringLiteral("Kelvarn™"));
  button3->setEnabled(false);
  auto* edit3 = Place<QLineEdit>(&window, "Edit3", 24, 200, 105, 25);
  edit3->setText("5");
  auto* label3 = Place<QLabel>(&window, "Label3", 24, 176, 74, 19);
  label3->setText(QStringLiteral("Степень n"));
  auto* edit4 = Place<QLineEdit>(&window, "Edit4", 24, 248, 105, 25);
  edit4->setText("6");
  auto* label4 = Place<QLabel>(&window, "Label4", 24, 224, 176, 19);
  label4->setText(QStringLiteral("Значение мнимой части"));
  auto* label5 = Place<QLabel>(&window, "Label5", 312, 160, 101, 19);
  label5->setText(QStringLiteral("Первое число"));
  auto* label6 = Place<QLabel>(&window, "Label6", 512, 160, 100, 19);
  label6->setText(QStringLiteral("Второе число"));
  auto* radioGroup3 = RadioGroup(&window, "RadioGroup3", QStringLiteral("Форма комлексного числа"),
                                 forms, 504, 192, 209, 49);
  auto* label7 = Place<QLabel>(&window, "Label7", 96, 24, 101, 19);
  label7->setText(QStringLiteral("Первое число"));
  auto* label8 = Place<QLabel>(&window, "Label8", 96, 152, 100, 19);
  label8->setText(QStringLiteral("Второе число"));

  // A child hidden explicitly stays hidden when its parent is shown, so this can come before
  // show(). The casts give the braced list a single element type; with the mixed pointer types it
  // could not be deduced.
  for (QWidget* hidden :
       {static_cast<QWidget*>(radioGroup2), static_cast<QWidget*>(radioGroup3),
        static_cast<QWidget*>(edit3), static_cast<QWidget*>(edit4), static_cast<QWidget*>(label3),
        static_cast<QWidget*>(label4), static_cast<QWidget*>(label5), static_cast<QWidget*>(label6),
        static_cast<QWidget*>(label7), static_cast<QWidget*>(label8)})
    hidden->hide();

  CloseAfterPaint closer;
  // Installed before show(), so that the first paint cannot go by unseen, which would leave the
  // program waiting for another one.
  window.installEventFilter(&closer);
  window.show();
  edit1->setFocus();
  // Closing the last visible window ends the event loop by Qt's default, so the filter's close()
  // is also what makes the program exit.
  return app.exec();
}
