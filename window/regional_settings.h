// The user's regional settings as far as the calculator follows them: the decimal separator,
// read at start-up and again when the desktop announces new settings. Linux and Windows each
// have their own source file.
#pragma once

#include <QString>

#include "number_text.h"

namespace calc5 {

// The separator in force at start-up: Qt's system locale on Linux, the main thread's locale
// (GetThreadLocale) on Windows.
DecimalSeparator SystemDecimalSeparator();
// The separator after a change of the settings: on Linux that of the locale environment as it
// is now (LC_ALL, else LC_NUMERIC, else LANG, else "C"; Qt's system locale keeps what it read
// first), on Windows that of the main thread's locale.
DecimalSeparator EnvironmentDecimalSeparator();

// Makes the application hear of new regional settings as a LocaleChange event. Qt sends one on
// Linux itself; on Windows the window's WM_WININICHANGE (and "TaskbarCreated") first sets the
// main thread's locale to the user's default locale. Called once the QApplication exists.
void WatchRegionalSettings();

// The person's settings change to the POSIX locale `name` ("ru_RU.UTF-8", "C") and the desktop
// announces it: on Linux LC_ALL becomes `name`; on Windows the main thread's locale becomes
// the one of the same language and territory ("ru-RU"; "C", "POSIX" and names Windows does not
// know give English (United States), whose separator is ".").
void ChangeRegionalSettings(const QString& name);

}  // namespace calc5
