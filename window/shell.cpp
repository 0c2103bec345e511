#include "shell.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "accessibility.h"
#include "dialogs.h"
#include "form1.h"
#include "fp_errors.h"
#include "window_look.h"

namespace calc5 {

namespace {

DecimalSeparator SeparatorOf(const QLocale& locale) {
  return DecimalSeparator(locale.decimalPoint().toStdString());
}

// The program's name for messages on standard error, before Qt knows it.
const char* g_programName = "calc5";
QtMessageHandler g_previousHandler = nullptr;

// Qt ends a start-up it cannot finish (no display, no platform window) with a
// fatal message and abort(); this turns that into a message and a failure exit.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s: cannot start: %s\n", g_programName, qUtf8Printable(message));
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
  }
  if (g_previousHandler)
    g_previousHandler(type, context, message);
}

class StartupMessageGuard {
 public:
  StartupMessageGuard() { g_previousHandler = qInstallMessageHandler(StartupMessageHandler); }
  ~StartupMessageGuard() { Release(); }
  void Release() {
    if (!released_)
      qInstallMessageHandler(g_previousHandler);
    released_ = true;
  }

 private:
  bool released_ = false;
};

// The platforms that draw on a display server; the others (offscreen, vnc, ...)
// need none. An empty name is Qt's default, xcb.
bool PlatformNeedsDisplay(const QString& platforms) {
  if (platforms.isEmpty())
    return true;
  for (const QString& platform : platforms.split(u';', Qt::SkipEmptyParts)) {
    const QString plugin = platform.section(u':', 0, 0);
    if (plugin != QLatin1String("xcb") && !plugin.startsWith(QLatin1String("wayland")))
      return false;
  }
  return true;
}

// Qt 6.4 stays on X11 (XWayland) in some Wayland sessions; the window runs
// natively there when Qt's Wayland plugin is installed, and on X11 otherwise.
void PreferWayland() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
      !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "wayland;xcb");
}

std::string CurrentExceptionMessage() {
  try {
    throw;
  } catch (const Exception& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return {};
  }
}

}  // namespace

void ReportCurrentException() {
  const std::string message = CurrentExceptionMessage();
  try {
    ShowExceptionReport(message);
  } catch (...) {
    std::fprintf(stderr, "%s: %s\n", g_programName, ReportText(message).c_str());
  }
}

QLocale EnvironmentLocale() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const QString name = qEnvironmentVariable(variable);
    if (!name.isEmpty())
      return QLocale(name);
  }
  return QLocale::c();
}

DecimalSeparator SystemDecimalSeparator() {
  return SeparatorOf(QLocale::system());
}

DecimalSeparator EnvironmentDecimalSeparator() {
  return SeparatorOf(EnvironmentLocale());
}

bool InstallQtTranslations() {
  static const QString kName = QStringLiteral("calc5QtTranslations");
  if (qApp->findChild<QTranslator*>(kName))
    return true;
  auto* translator = new QTranslator(qApp);
  translator->setObjectName(kName);
  if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return false;
  }
  return true;
}

void PrepareApplication() {
  QApplication::setStyle(new TFrameStyle);
  // Message boxes and context menus look like the window whatever the desktop's
  // theme: a dark theme would give them light text on the window's light colours.
  QApplication::setPalette(WindowPalette());
  QApplication::setFont(WindowFont());
  InstallQtTranslations();
  InstallAccessibleRoles();
  QApplication::setWindowIcon(WindowIcon());
  QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  // Desktops match the window to its menu entry and icon by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.calc5.Calc5"));
}

int RunApplication(char* program, const std::function<void(TForm1&)>& started) {
  // The toolkit sees the program's name only: the program reads no arguments.
  static char fallbackName[] = "calc5";
  static char* arguments[] = {program ? program : fallbackName, nullptr};
  static int argumentCount = 1;
  const char* slash = std::strrchr(arguments[0], '/');
  g_programName = slash ? slash + 1 : arguments[0];
  if (PlatformNeedsDisplay(qEnvironmentVariable("QT_QPA_PLATFORM")) &&
      qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    std::fprintf(stderr,
                 "%s: no display found: neither DISPLAY nor WAYLAND_DISPLAY is set.\n"
                 "calc5-script runs the calculator without a display.\n",
                 g_programName);
    return EXIT_FAILURE;
  }
  PreferWayland();
  const DecimalSeparator separator = SystemDecimalSeparator();
  StartupMessageGuard startupMessages;
  std::unique_ptr<QApplication> application;
  std::unique_ptr<TForm1> form;
  try {
    application = std::make_unique<QApplication>(argumentCount, arguments);
    PrepareApplication();
    form = std::make_unique<TForm1>(separator);
    form->show();
    startupMessages.Release();
    if (started)
      started(*form);
  } catch (...) {
    const std::string message = CurrentExceptionMessage();
    std::fprintf(stderr, "%s: cannot start: %s\n", g_programName, ReportText(message).c_str());
    if (application)
      ReportCurrentException();
    return EXIT_FAILURE;
  }
  return application->exec();
}

}  // namespace calc5
