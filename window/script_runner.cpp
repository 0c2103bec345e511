#include "script_runner.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringDecoder>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <exception>
#include <utility>

#include "dialogs.h"
#include "form1.h"
#include "radio_group.h"
#include "regional_settings.h"
#include "script_platform.h"
#include "utf8.h"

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

void AppendEscape(QByteArray& text, const char* prefix, unsigned value, int digits) {
  static constexpr char kHexDigits[] = "0123456789abcdef";
  text += prefix;
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
    text += kHexDigits[(value >> shift) & 0xf];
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

// The control that `name` names when it is PREFIX followed by one of 1..count in decimal
// digits, as written in a script ("Edit3", "Edit03"); null for any other name.
template <typename Control>
Control* Named(const TForm1& form, const QString& name, QLatin1StringView prefix, int count) {
  if (!name.startsWith(prefix))
    return nullptr;
  const QString digits = name.sliced(prefix.size());
  bool isNumber = false;
  const int n = digits.toInt(&isNumber);
  if (!IsDecimalNumber(digits) || !isNumber || n < 1 || n > count)
    return nullptr;
  return form.findChild<Control*>(prefix + QString::number(n), Qt::FindDirectChildrenOnly);
}

// The code point of a well-formed UTF-8 sequence of two to four bytes.
char32_t CodePointOf(QByteArrayView sequence) {
  const auto lead = static_cast<unsigned char>(sequence[0]);
  char32_t codePoint = lead & (0x7f >> sequence.size());
  for (qsizetype i = 1; i < sequence.size(); ++i)
    codePoint = (codePoint << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3f);
  return codePoint;
}

// Characters that a terminal does not simply show: the C1 controls, which it obeys; the
// bidirectional embeddings, overrides and isolates, which reorder the text around them; the
// line and paragraph separators; the zero-width no-break space (a byte-order mark).
bool ActsOnTheTerminal(char32_t codePoint) {
  return (codePoint >= 0x80 && codePoint <= 0x9f) || (codePoint >= 0x202a && codePoint <= 0x202e) ||
         (codePoint >= 0x2066 && codePoint <= 0x2069) || codePoint == 0x2028 ||
         codePoint == 0x2029 || codePoint == 0xfeff;
}

constexpr QByteArrayView kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

QByteArray Visible(QByteArrayView bytes) {
  QByteArray visible;
  for (qsizetype i = 0; i < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == 0) {
      visible += "\\0";
    } else if (byte == '\t') {
      visible += "\\t";
    } else if (byte == '\r') {
      visible += "\\r";
    } else if (byte == '\\') {
      // Doubled, so that a backslash typed in a line never reads as one of these escapes.
      visible += "\\\\";
    } else if (byte < 0x20 || byte == 0x7f) {
      AppendEscape(visible, "\\x", byte, 2);
    } else if (byte < 0x80) {
      visible += static_cast<char>(byte);
    } else if (const auto length = static_cast<qsizetype>(Utf8SequenceLength(
                   std::string_view(bytes.data() + i, static_cast<std::size_t>(bytes.size() - i))));
               length == 0) {
      AppendEscape(visible, "\\x", byte, 2);
    } else {
      const QByteArrayView sequence = bytes.sliced(i, length);
      if (const char32_t codePoint = CodePointOf(sequence); ActsOnTheTerminal(codePoint))
        AppendEscape(visible, "\\u", codePoint, 4);
      else
        visible += sequence;
      i += length;
      continue;
    }
    ++i;
  }
  return visible;
}

ScriptRunner::ScriptRunner(std::FILE* script, QByteArray scriptName, std::FILE* transcript)
    : script_(script), scriptName_(std::move(scriptName)), transcript_(transcript) {}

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

// Each line runs as soon as it is read, so that a script that never ends (a pipe) runs as it
// comes, and only one line is held at a time.
void ScriptRunner::Run() {
  QByteArray bytes;
  for (long long number = 1; form_; ++number) {
    const LineRead read = ReadLine(bytes);
    if (read == LineRead::End)
      return;
    if (read == LineRead::Failed) {
      std::fprintf(stderr, "calc5-script: cannot read %s: %s\n", scriptName_.constData(),
                   std::strerror(errno));
      exitCode_ = kFailure;
      return;
    }
    if (read == LineRead::TooLong) {
      std::fprintf(stderr, "calc5-script: line %lld: longer than %lld bytes\n", number,
                   static_cast<long long>(kMaxLineBytes));
      exitCode_ = kBadLine;
      return;
    }
    if (number == 1 && bytes.startsWith(kByteOrderMark))
      bytes.remove(0, kByteOrderMark.size());
    // A byte-order mark anywhere else is text of its line, as every other character is.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString line = decoder.decode(bytes);
    if (IsSkipped(line))
      continue;
    if (!Execute(line)) {
      const QByteArray message = "calc5-script: line " + QByteArray::number(number) +
                                 ": not an action: " + Visible(bytes) + '\n';
      std::fwrite(message.constData(), 1, static_cast<size_t>(message.size()), stderr);
      exitCode_ = kBadLine;
      return;
    }
    QCoreApplication::processEvents();
    if (writeError_ != 0) {
      std::fprintf(stderr, "calc5-script: cannot write the transcript: %s\n",
                   std::strerror(writeError_));
      exitCode_ = kFailure;
      return;
    }
  }
}

// The next line without its line feed (a last line may lack one). Failed leaves errno set.
ScriptRunner::LineRead ScriptRunner::ReadLine(QByteArray& line) {
  line.clear();
  int c;
  while ((c = ReadByteUnlocked(script_)) != EOF) {
    if (c == '\n')
      return LineRead::Line;
    if (line.size() == kMaxLineBytes)
      return LineRead::TooLong;
    line += static_cast<char>(c);
  }
  if (std::ferror(script_))
    return LineRead::Failed;
  return line.isEmpty() ? LineRead::End : LineRead::Line;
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
  // A script never undoes, so the field keeps no undo history: setText starts it afresh, where
  // typing would add to it every text a script ever typed.
  edit->setText(space < 0 ? QString() : arguments.mid(space + 1));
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

// The desktop announces new regional settings: the person's locale changes and every
// running program is told.
bool ScriptRunner::ChangeLocale(const QString& name) {
  if (name.isEmpty())
    return false;
  for (const QChar c : name)
    if (c.isSpace())
      return false;
  ChangeRegionalSettings(name);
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

// Each line goes out at once, so that a reader sees what a line did before the next one is
// read. After a failed write nothing more is written; Run ends the script.
void ScriptRunner::Write(const QString& line) {
  if (writeError_ != 0)
    return;
  const QByteArray bytes = line.toUtf8() + '\n';
  errno = 0;
  if (std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), transcript_) !=
          static_cast<size_t>(bytes.size()) ||
      std::fflush(transcript_) != 0)
    writeError_ = errno != 0 ? errno : EIO;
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

}  // namespace calc5
