#include "script_runner.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <exception>
#include <utility>

#include "dialogs.h"
#include "form1.h"
#include "radio_group.h"

namespace calc5 {

using namespace Qt::StringLiterals;

namespace {

// Lines of nothing but spaces, tabs and carriage returns, and comments, are skipped.
bool IsSkipped(const QString& line) {
  if (line.startsWith(u'#'))
    return true;
  for (const QChar c : line)
    if (c != u' ' && c != u'\t' && c != u'\r')
      return false;
  return true;
}

bool IsDecimalNumber(const QString& text) {
  if (text.isEmpty())
    return false;
  for (const QChar c : text)
    if (c < u'0' || c > u'9')
      return false;
  return true;
}

// A bad line as it is shown in the error message, its control characters visible.
QByteArray Visible(const QString& line) {
  QByteArray visible;
  for (const char c : line.toUtf8()) {
    if (c == '\r')
      visible += "\\r";
    else if (c == '\t')
      visible += "\\t";
    else
      visible += c;
  }
  return visible;
}

QString BoxPrefix(BoxKind kind) {
  switch (kind) {
    case BoxKind::PlainMessage:
      return QStringLiteral("message: ");
    case BoxKind::ExceptionReport:
      return QStringLiteral("report: ");
    case BoxKind::MathErrorReport:
      return QStringLiteral("matherror: ");
    case BoxKind::None:
      break;
  }
  return {};
}

// The control that `name` names when it is PREFIX followed by one of 1..count, as
// written in a script ("Edit3"); null for any other name.
template <typename Control>
Control* Named(const TForm1& form, const QString& name, QLatin1StringView prefix, int count) {
  for (int n = 1; n <= count; ++n)
    if (name == prefix + QString::number(n))
      return form.findChild<Control*>(name, Qt::FindDirectChildrenOnly);
  return nullptr;
}

}  // namespace

ScriptRunner::ScriptRunner(QByteArray script, std::FILE* transcript)
    : script_(std::move(script)), transcript_(transcript) {}

void ScriptRunner::Start(TForm1& form) {
  form_ = &form;
  connect(&form, &TForm1::lineAppended, this,
          [this](const QString& line) { Write(QStringLiteral("memo: ") + line); });
  qApp->installEventFilter(this);
  QTimer::singleShot(0, this, [this] {
    try {
      Run();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "calc5-script: %s\n", e.what());
      exitCode_ = kFailure;
    }
    if (form_)
      form_->close();
  });
}

// One line at a time: a long script is not held twice, once more as a list of lines.
void ScriptRunner::Run() {
  qsizetype number = 0;
  for (qsizetype begin = 0; begin <= script_.size() && form_; ++number) {
    qsizetype end = script_.indexOf('\n', begin);
    if (end < 0)
      end = script_.size();
    const QString line = QString::fromUtf8(script_.constData() + begin, end - begin);
    begin = end + 1;
    if (IsSkipped(line))
      continue;
    if (!Execute(line)) {
      std::fprintf(stderr, "calc5-script: line %lld: not an action: %s\n",
                   static_cast<long long>(number + 1), Visible(line).constData());
      exitCode_ = kBadLine;
      return;
    }
    QCoreApplication::processEvents();
  }
}

bool ScriptRunner::Execute(const QString& line) {
  const qsizetype space = line.indexOf(u' ');
  const QString verb = line.left(space);
  if (space < 0) {
    if (verb == u"dump") {
      Dump();
      return true;
    }
    return false;
  }
  const QString arguments = line.mid(space + 1);
  if (verb == u"type")
    return Type(arguments);
  if (verb == u"choose")
    return Choose(arguments);
  if (verb == u"check")
    return SetChecked(arguments, true);
  if (verb == u"uncheck")
    return SetChecked(arguments, false);
  if (verb == u"click")
    return Click(arguments);
  if (verb == u"locale")
    return ChangeLocale(arguments);
  return false;
}

// "EditN" empties the field; "EditN TEXT" puts everything after that one space
// into it, spaces and tabs included.
bool ScriptRunner::Type(const QString& arguments) {
  const qsizetype space = arguments.indexOf(u' ');
  auto* edit = Named<QLineEdit>(*form_, arguments.left(space), "Edit"_L1, 4);
  if (!edit)
    return false;
  edit->selectAll();
  edit->insert(space < 0 ? QString() : arguments.mid(space + 1));
  return true;
}

bool ScriptRunner::Choose(const QString& arguments) {
  const QStringList parts = arguments.split(u' ');
  if (parts.size() != 2 || !IsDecimalNumber(parts[1]))
    return false;
  auto* group = Named<TRadioGroup>(*form_, parts[0], "RadioGroup"_L1, 3);
  bool isNumber = false;
  const int item = parts[1].toInt(&isNumber);
  if (!group || !isNumber || item >= group->ItemCount())
    return false;
  group->Item(item)->click();
  return true;
}

bool ScriptRunner::SetChecked(const QString& name, bool checked) {
  auto* box = Named<QCheckBox>(*form_, name, "CheckBox"_L1, 4);
  if (!box)
    return false;
  if (box->isChecked() != checked)
    box->click();
  return true;
}

bool ScriptRunner::Click(const QString& name) {
  auto* button = Named<QPushButton>(*form_, name, "Button"_L1, 3);
  if (!button)
    return false;
  button->click();
  return true;
}

// The desktop announces new regional settings: the locale environment changes and
// every running program is told.
bool ScriptRunner::ChangeLocale(const QString& name) {
  if (name.isEmpty())
    return false;
  for (const QChar c : name)
    if (c.isSpace())
      return false;
  qputenv("LC_ALL", name.toUtf8());
  QEvent change(QEvent::LocaleChange);
  QCoreApplication::sendEvent(qApp, &change);
  return true;
}

void ScriptRunner::Dump() {
  const QString quote = QStringLiteral("\"");
  Write(QStringLiteral("window: %1x%2 ").arg(form_->width()).arg(form_->height()) + quote +
        form_->windowTitle() + quote);
  for (QWidget* control : form_->Controls()) {
    QString value;
    if (const auto* label = qobject_cast<QLabel*>(control)) {
      value = quote + label->text() + quote;
    } else if (const auto* edit = qobject_cast<QLineEdit*>(control)) {
      value = quote + edit->text() + quote;
    } else if (const auto* group = qobject_cast<TRadioGroup*>(control)) {
      value = QString::number(group->ItemIndex());
    } else if (const auto* box = qobject_cast<QCheckBox*>(control)) {
      value = box->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    } else if (const auto* button = qobject_cast<QPushButton*>(control)) {
      value = button->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled");
    } else if (qobject_cast<QPlainTextEdit*>(control)) {
      value = QString::number(form_->MemoLineCount()) + QStringLiteral(" lines");
    }
    const QString visibility =
        control->isVisibleTo(form_) ? QStringLiteral("visible") : QStringLiteral("hidden");
    Write(control->objectName() + QStringLiteral(": ") + visibility + u' ' + value);
  }
  for (const QString& line : form_->MemoLines())
    Write(QStringLiteral("Memo1| ") + line);
}

void ScriptRunner::Write(const QString& line) {
  const QByteArray bytes = line.toUtf8() + '\n';
  std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), transcript_);
  std::fflush(transcript_);
}

bool ScriptRunner::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && watched->isWidgetType()) {
    auto* window = static_cast<QWidget*>(watched);
    const BoxKind kind = KindOfBox(window);
    if (window->isWindow() && kind != BoxKind::None) {
      Write(BoxPrefix(kind) + window->windowTitle() + QStringLiteral(" | ") + TextOfBox(window));
      QTimer::singleShot(0, window, [window] { PressOk(window); });
    }
  }
  return QObject::eventFilter(watched, event);
}

bool ReadScript(const char* path, QByteArray& script) {
  QFile file;
  bool opened = false;
  if (path) {
    file.setFileName(QString::fromLocal8Bit(path));
    opened = file.open(QIODevice::ReadOnly);
  } else {
    opened = file.open(stdin, QIODevice::ReadOnly);
  }
  if (opened) {
    script = file.readAll();
    if (file.error() == QFileDevice::NoError)
      return true;
  }
  std::fprintf(stderr, "calc5-script: cannot read %s: %s\n", path ? path : "standard input",
               qUtf8Printable(file.errorString()));
  return false;
}

}  // namespace calc5
