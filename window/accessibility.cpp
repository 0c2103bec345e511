#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

#include "form1.h"

namespace calc5 {

namespace {

QAccessibleInterface* FormInterface(const QString& className, QObject* object) {
  if (className != QLatin1String(TForm1::staticMetaObject.className()))
    return nullptr;
  auto* form = qobject_cast<TForm1*>(object);
  return form ? new QAccessibleWidget(form, QAccessible::Window) : nullptr;
}

}  // namespace

void InstallAccessibleRoles() {
  static const bool installed = [] {
    QAccessible::installFactory(FormInterface);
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

}  // namespace calc5
