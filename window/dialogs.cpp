/*
 * Shows the program's modal boxes and lets other code recognise, read and press an open one. The
 * two error reports share a QMessageBox helper and differ by object name and caption, while the
 * plain message has its own dialog class. Each Show function blocks in exec until its box closes,
 * so the functions that inspect a box are of use to code running inside that nested event loop.
 */
#include "dialogs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace calc5 {

namespace {

// KindOfBox tells the two error reports apart by these object names, so ShowErrorBox must set
// them; the plain dialog is recognised by its type instead.
constexpr char kPlainMessageName[] = "PlainMessage";
constexpr char kExceptionReportName[] = "ExceptionReport";
constexpr char kMathErrorReportName[] = "MathErrorReport";

void ShowErrorBox(const char* name, const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
  box.setObjectName(QString::fromLatin1(name));
  // Without this, Qt would guess the format, and a message that looks like markup would be
  // rendered instead of shown literally.
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  box.exec();
}

}  // namespace

QString ExecutableFileName() {
  return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

QString ApplicationTitleOf(const QString& fileName) {
  // Without a full stop indexOf gives -1, and left(-1) returns the whole name. "CALC5.old.exe" is
  // cut to "CALC5" and becomes "Calc5"; the first character keeps its case.
  const QString name = fileName.left(fileName.indexOf(u'.'));
  return name.left(1) + name.mid(1).toLower();
}

QString ApplicationTitle() {
  return ApplicationTitleOf(ExecutableFileName());
}

std::string ReportText(const std::string& message) {
  // The cast matters for UTF-8: the last byte of a Cyrillic letter is 128 or more and would be
  // negative as a signed char, so it would miss its full stop. "stop!" stays as it is, since "!"
  // (33) sorts before "." (46).
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
    return message + '.';
  return message;
}

void ShowPlainMessage(const QString& text) {
  TMessageDialog dialog(text);
  dialog.exec();
}

void ShowExceptionReport(const std::string& message) {
  ShowErrorBox(kExceptionReportName, ApplicationTitle(),
               QString::fromStdString(ReportText(message)));
}

void ShowMathErrorReport(const QString& text) {
  ShowErrorBox(kMathErrorReportName, ExecutableFileName(), text);
}

TMessageDialog::TMessageDialog(const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      text_(new QLabel(text, this)),
      ok_(new QPushButton(QStringLiteral("OK"), this)) {
  setObjectName(QString::fromLatin1(kPlainMessageName));
  setWindowTitle(ApplicationTitle());
  setModal(true);

  // Lines break where the text would pass half the screen's width.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int widest = screen ? screen->geometry().width() / 2 : 512;
  // Measures the wrapped text in a box so tall (1 << 20) that only the width limits it. On a
  // screen 1920 wide the limit is 960: bounds 300 wide give a label of 301, bounds 960 wide stay
  // at 960.
  const QRect bounds =
      text_->fontMetrics().boundingRect(QRect(0, 0, widest, 1 << 20), Qt::TextWordWrap, text);
  text_->setTextFormat(Qt::PlainText);
  text_->setWordWrap(true);
  text_->setFixedSize(qMin(bounds.width() + 1, widest), bounds.height());
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  ok_->setObjectName(QStringLiteral("OK"));
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch();
  buttonRow->addWidget(ok_);
  buttonRow->addStretch();
  auto* layout = new QVBoxLayout(this);
  // Ties the dialog to its layout's size hint, so it fits the label and button and the user cannot
  // resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->setContentsMargins(18, 18, 18, 12);
  layout->setSpacing(16);
  layout->addWidget(text_);
  layout->addLayout(buttonRow);
  ok_->setFocus();
}

QString TMessageDialog::Text() const {
  return text_->text();
}

// QDialog calls this for Esc and for the title bar's close button. Clicking OK leads to accept, so
// exec returns Accepted however the box is closed.
void TMessageDialog::reject() {
  ok_->click();
}

BoxKind KindOfBox(const QWidget* window) {
  if (!window)
    return BoxKind::None;
  const QString name = window->objectName();
  if (qobject_cast<const TMessageDialog*>(window))
    return BoxKind::PlainMessage;
  // Checking the type before the names keeps an unrelated widget that happens to share an object
  // name from being taken for a report. A QMessageBox with any other name also gives None.
  if (!qobject_cast<const QMessageBox*>(window))
    return BoxKind::None;
  if (name == QLatin1String(kExceptionReportName))
    return BoxKind::ExceptionReport;
  if (name == QLatin1String(kMathErrorReportName))
    return BoxKind::MathErrorReport;
  return BoxKind::None;
}

// A null pointer or any other kind of widget yields an empty string, as both casts then fail.
QString TextOfBox(const QWidget* box) {
  if (const auto* dialog = qobject_cast<const TMessageDialog*>(box))
    return dialog->Text();
  if (const auto* messageBox = qobject_cast<const QMessageBox*>(box))
    return messageBox->text();
  return {};
}

// Goes through the real button, so the box closes by the same path as a user's click. A null
// pointer, another kind of widget or a message box without an OK button is left alone.
void PressOk(QWidget* box) {
  if (auto* dialog = qobject_cast<TMessageDialog*>(box)) {
    dialog->OkButton()->click();
  } else if (auto* messageBox = qobject_cast<QMessageBox*>(box)) {
    if (QAbstractButton* ok = messageBox->button(QMessageBox::Ok))
      ok->click();
  }
}

}  // namespace calc5
