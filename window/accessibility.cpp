#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QLabel>

#include "form1.h"

namespace calc5 {

namespace {

// TAnnouncer as AT-SPI shows it: a notification named by the text announced
// last, a leaf whose parent is the window.
class AnnouncementInterface : public QAccessibleObject {
 public:
  explicit AnnouncementInterface(TAnnouncer* announcer) : QAccessibleObject(announcer) {}

  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(object()->parent());
  }
  QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? static_cast<TAnnouncer*>(object())->Text() : QString();
  }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override { return {}; }
};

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
  QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&nameChanged);
  QAccessibleEvent shown(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
  emit announced(text);
}

}  // namespace calc5
