// The regional settings on Linux: the locale environment, which Qt reads.
#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QtGlobal>

#include "regional_settings.h"

namespace calc5 {

namespace {

DecimalSeparator SeparatorOf(const QLocale& locale) {
  return DecimalSeparator(locale.decimalPoint().toStdString());
}

QLocale EnvironmentLocale() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    // A variable set to an empty text counts as unset: with LC_ALL="" and LANG="ru_RU.UTF-8" the
    // loop goes on to LANG, whose separator is ",".
    const QString name = qEnvironmentVariable(variable);
    if (!name.isEmpty())
      return QLocale(name);
  }
  return QLocale::c();
}

}  // namespace

DecimalSeparator SystemDecimalSeparator() {
  return SeparatorOf(QLocale::system());
}

DecimalSeparator EnvironmentDecimalSeparator() {
  return SeparatorOf(EnvironmentLocale());
}

void WatchRegionalSettings() {}

void ChangeRegionalSettings(const QString& name) {
  // Set before the event is sent: sendEvent delivers at once, so a receiver that calls
  // EnvironmentDecimalSeparator must already find the new name.
  qputenv("LC_ALL", name.toUtf8());
  QEvent change(QEvent::LocaleChange);
  QCoreApplication::sendEvent(qApp, &change);
}

}  // namespace calc5
