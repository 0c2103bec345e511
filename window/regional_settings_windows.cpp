// The regional settings on Windows: the decimal separator of the main thread's locale, read
// again after the system's settings-change broadcast.
#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "regional_settings.h"

namespace calc5 {

namespace {

// The locale's own ANSI code page, in which GetLocaleInfoA writes its texts.
UINT AnsiCodePageOf(LCID locale) {
  DWORD codePage = 0;
  const int read =
      GetLocaleInfoW(locale, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                     reinterpret_cast<LPWSTR>(&codePage), sizeof codePage / sizeof(wchar_t));
  return read != 0 && codePage != 0 ? codePage : CP_ACP;
}

// LOCALE_SDECIMAL into a buffer of two bytes: one character and its terminator. A separator
// of two or more characters does not fit, the call fails, and "." is used.
DecimalSeparator ThreadLocaleSeparator() {
  const LCID locale = GetThreadLocale();
  char separator[2] = {};
  if (GetLocaleInfoA(locale, LOCALE_SDECIMAL, separator, sizeof separator) == 0)
    return DecimalSeparator();
  wchar_t wide[2] = {};
  const int length =
      MultiByteToWideChar(AnsiCodePageOf(locale), MB_ERR_INVALID_CHARS, separator, 1, wide, 2);
  if (length <= 0)
    return DecimalSeparator();
  return DecimalSeparator(QString::fromWCharArray(wide, length).toStdString());
}

// QApplication passes LocaleChange on to the windows on Linux only (it leaves that to a
// WM_SETTINGCHANGE handler on Windows, which Qt 6.4 does not have): each window is told here.
void AnnounceLocaleChange() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(window, &change);
  }
}

// Qt 6.4 passes WM_WININICHANGE on to no one; this sees it on the way to the window.
class SettingsChangeFilter : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "windows_generic_MSG")
      return false;
    const UINT id = static_cast<const MSG*>(message)->message;
    if (id == WM_WININICHANGE || (taskbarCreated_ != 0 && id == taskbarCreated_)) {
      SetThreadLocale(LOCALE_USER_DEFAULT);
      AnnounceLocaleChange();
    }
    return false;
  }

 private:
  const UINT taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
};

// English (United States) stands for "C": Wine refuses the invariant locale as a thread's.
constexpr LCID kEnglishUnitedStates =
    MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);

LCID LocaleOfName(const QString& name) {
  // language_TERRITORY.codeset@modifier: Windows names the same locale language-TERRITORY.
  QString tag = name.section(u'.', 0, 0).section(u'@', 0, 0);
  tag.replace(u'_', u'-');
  if (tag.isEmpty() || tag == u"C" || tag == u"POSIX")
    return kEnglishUnitedStates;
  const LCID locale = LocaleNameToLCID(reinterpret_cast<LPCWSTR>(tag.utf16()), 0);
  return locale != 0 ? locale : kEnglishUnitedStates;
}

}  // namespace

DecimalSeparator SystemDecimalSeparator() {
  return ThreadLocaleSeparator();
}

DecimalSeparator EnvironmentDecimalSeparator() {
  return ThreadLocaleSeparator();
}

void WatchRegionalSettings() {
  static SettingsChangeFilter filter;
  static bool installed = false;
  if (!installed)
    QCoreApplication::instance()->installNativeEventFilter(&filter);
  installed = true;
}

void ChangeRegionalSettings(const QString& name) {
  SetThreadLocale(LocaleOfName(name));
  AnnounceLocaleChange();
}

}  // namespace calc5
