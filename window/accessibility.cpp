/*
 * Supplies Qt's accessibility layer with interfaces for the main window and the announcer, and
 * sends announcements through them. A factory registered with QAccessible builds each interface on
 * request; the announcer gets a notification with one static-text child. Announce stores its text
 * before raising any event, because the child keeps no copy and reads the text back from the
 * announcer whenever it is asked for its name.
 */
#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>

#include "form1.h"

namespace calc5 {

namespace {

// The announced text as AT-SPI shows it: a label inside the notification, which
// is where Orca looks for a notification's text to show on a braille display and
// to keep in its list of notifications.
class AnnouncedTextInterface : public QAccessibleInterface {
 public:
  explicit AnnouncedTextInterface(TAnnouncer* announcer) : announcer_(announcer) {}

  bool isValid() const override { return !announcer_.isNull(); }
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(announcer_);
  }
  QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
  QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name && announcer_ ? announcer_->Text() : QString();
  }
  void setText(QAccessible::Text /*kind*/, const QString& /*text*/) override {}
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::StaticText; }
  QAccessible::State state() const override { return {}; }

 private:
  // Becomes null by itself when the announcer is destroyed; isValid then turns false and text
  // returns an empty string instead of reading a dead object.
  QPointer<TAnnouncer> announcer_;
};

// TAnnouncer as AT-SPI shows it: a notification holding the announced text, a
// child of the window that the window does not list among its controls.
class AnnouncementInterface : public QAccessibleObject {
 public:
  // The label has no QObject behind it, so Qt could not find it through one. Registering it hands
  // the interface to Qt's cache and yields the id by which child and indexOfChild look it up; the
  // destructor must release that same id.
  explicit AnnouncementInterface(TAnnouncer* announcer)
      : QAccessibleObject(announcer),
        textId_(QAccessible::registerAccessibleInterface(new AnnouncedTextInterface(announcer))) {}
  ~AnnouncementInterface() override { QAccessible::deleteAccessibleInterface(textId_); }

  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(object()->parent());
  }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::accessibleInterface(textId_) : nullptr;
  }
  int childCount() const override { return 1; }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child == QAccessible::accessibleInterface(textId_) ? 0 : -1;
  }
  QString text(QAccessible::Text /*kind*/) const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override { return {}; }

 private:
  QAccessible::Id textId_;
};

// Qt asks with the object's own class name first and then with those of its base classes, so
// returning null lets the search go on. Comparing with the meta-object's className keeps the
// namespace qualifier in the match.
QAccessibleInterface* AccessibleInterfaceOf(const QString& className, QObject* object) {
  if (className == QLatin1String(TForm1::staticMetaObject.className())) {
    auto* form = qobject_cast<TForm1*>(object);
    return form ? new QAccessibleWidget(form, QAccessible::Window) : nullptr;
  }
  if (className == QLatin1String(TAnnouncer::staticMetaObject.className())) {
    auto* announcer = qobject_cast<TAnnouncer*>(object);
    return announcer ? new AnnouncementInterface(announcer) : nullptr;
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleRoles() {
  static const bool installed = [] {
    QAccessible::installFactory(AccessibleInterfaceOf);
    return true;
  }();
  (void)installed;
}

QString NameUnderHeading(const QLabel* heading, const QString& text) {
  QString name = text.simplified();
  // isHidden reports an explicit hide, so a heading counts as shown even before its window
  // appears. The empty check also protects name[0] below. With the heading "First", "Real  part"
  // becomes "First: real part"; with it hidden, "Real part".
  if (heading->isHidden() || name.isEmpty())
    return name;
  name[0] = name[0].toLower();
  return heading->text() + QStringLiteral(": ") + name;
}

TAnnouncer::TAnnouncer(QObject* parent) : QObject(parent) {
  setObjectName(QStringLiteral("Announcer"));
}

void TAnnouncer::Announce(const QString& text) {
  text_ = text;
  // The interfaces are needed only while assistive technology is listening; the announced signal
  // below is emitted either way.
  if (QAccessible::isActive()) {
    // InstallAccessibleRoles must have run by now, since a plain QObject gets its interface only
    // from that factory. The rename goes out before the show event, so the notification already
    // carries the new text when it appears.
    QAccessibleEvent textChanged(QAccessible::queryAccessibleInterface(this)->child(0),
                                 QAccessible::NameChanged);
    QAccessible::updateAccessibility(&textChanged);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
  }
  emit announced(text);
}

}  // namespace calc5
