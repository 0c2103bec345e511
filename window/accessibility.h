// What screen readers learn of the window beyond what each control tells them.
#pragma once

#include <QObject>
#include <QString>

class QLabel;

namespace calc5 {

// TForm1 is a plain widget, which assistive technology would be shown as an
// unnamed filler; this makes it a frame named by its caption. It also gives
// TAnnouncer its accessible side. Idempotent.
void InstallAccessibleRoles();

// A control's name: its label's text, led by the heading of its number while that
// heading is shown ("Первое число: значение действительной части"), since the
// two numbers' fields and form selectors carry the same labels.
QString NameUnderHeading(const QLabel* heading, const QString& text);

// Has a screen reader speak a text without moving the keyboard focus. Qt 6.4 has
// no announcement of its own; Orca speaks a notification as soon as it turns
// showing, whichever control has the focus, with the labels inside it, which it
// also shows on a braille display and keeps in its list of notifications. This
// object is such a notification holding one label: no widget, so nothing
// appears on the screen, and each Announce renames the label and tells AT-SPI
// that the notification is showing again.
class TAnnouncer : public QObject {
  Q_OBJECT

 public:
  explicit TAnnouncer(QObject* parent);

  void Announce(const QString& text);
  // The text announced last.
  const QString& Text() const { return text_; }

 signals:
  // After each Announce.
  void announced(const QString& text);

 private:
  QString text_;
};

}  // namespace calc5
