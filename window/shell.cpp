#include "shell.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QtGlobal>
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <sys/stat.h>
#endif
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

// The program's name for messages on standard error, before Qt knows it.
const char* g_programName = "calc5";

// The program's one message handler, in front of the one Qt had: it ends a
// failed start-up, and drops the platform warnings of a headless run when asked.
struct MessageFilter {
  QtMessageHandler next = nullptr;
  bool installed = false;
  bool startingUp = false;
  bool quietPlatformWarnings = false;
};
MessageFilter g_messages;

bool IsHeadlessPlatformWarning(QtMsgType type, const QString& text) {
  return type == QtWarningMsg && (text == u"This plugin does not support propagateSizeHints()" ||
                                  text.startsWith(u"QStandardPaths: XDG_RUNTIME_DIR not set"));
}

void FilterMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // Qt ends a start-up it cannot finish (no display, no platform window) with
  // a fatal message and abort(); this turns that into a message and a failure exit.
  if (type == QtFatalMsg && g_messages.startingUp) {
    std::fprintf(stderr, "%s: cannot start: %s\n", g_programName, qUtf8Printable(message));
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
  }
  if (g_messages.quietPlatformWarnings && IsHeadlessPlatformWarning(type, message))
    return;
  if (g_messages.next)
    g_messages.next(type, context, message);
}

void InstallMessageFilter() {
  if (!g_messages.installed)
    g_messages.next = qInstallMessageHandler(FilterMessage);
  g_messages.installed = true;
}

class StartupMessageGuard {
 public:
  StartupMessageGuard() {
    InstallMessageFilter();
    g_messages.startingUp = true;
  }
  ~StartupMessageGuard() { Release(); }
  void Release() { g_messages.startingUp = false; }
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

// Scale factors from the environment, where Qt reads them. Qt sizes the window's backing
// store by them and crashes at 0, NaN or a few hundred; these bounds leave every factor a
// screen could want. Text that is not a number Qt ignores, and so does this check.
constexpr double kMinScaleFactor = 0.1;
constexpr double kMaxScaleFactor = 10;
constexpr const char* kScaleFactorRange = "from 0.1 to 10";

bool IsAcceptedScaleFactor(QByteArrayView text) {
  bool isNumber = false;
  const double factor = text.toDouble(&isNumber);
  return !isNumber || (factor >= kMinScaleFactor && factor <= kMaxScaleFactor);
}

// QT_SCREEN_SCALE_FACTORS is a list "FACTOR;NAME=FACTOR;..." of one factor per screen.
bool AreAcceptedScreenScaleFactors(const QByteArray& list) {
  for (const QByteArray& entry : list.split(';'))
    if (!IsAcceptedScaleFactor(QByteArrayView(entry).sliced(entry.lastIndexOf('=') + 1)))
      return false;
  return true;
}

// The message that refuses a scale factor of the environment; empty when there is none.
std::string ScaleFactorRefusal() {
  if (!IsAcceptedScaleFactor(qgetenv("QT_SCALE_FACTOR")))
    return std::string("QT_SCALE_FACTOR must be a number ") + kScaleFactorRange;
  if (!AreAcceptedScreenScaleFactors(qgetenv("QT_SCREEN_SCALE_FACTORS")))
    return std::string("QT_SCREEN_SCALE_FACTORS must hold numbers ") + kScaleFactorRange;
  return {};
}

// Without a session bus libdbus starts one itself ("autolaunch"): a dbus-launch and a
// dbus-daemon that outlive the program and write under ~/.dbus. An address of a transport
// that libdbus does not know makes every connection fail at once instead. A desktop's bus
// is named by the variable or is the socket "bus" in the runtime folder; the screen reader
// finds its own bus through one of them, or through AT_SPI_BUS_ADDRESS.
void NeverAutolaunchSessionBus() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
  if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
    return;
  const QByteArray runtimeFolder = qgetenv("XDG_RUNTIME_DIR");
  struct stat bus {};
  if (!runtimeFolder.isEmpty() && stat((runtimeFolder + "/bus").constData(), &bus) == 0 &&
      S_ISSOCK(bus.st_mode))
    return;
  qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
#endif
}

#ifdef _WIN32
// Windows draws without a display server, and its paths may use either slash.
constexpr bool kDisplayServer = false;
constexpr const char* kPathSeparators = "/\\";
#else
constexpr bool kDisplayServer = true;
constexpr const char* kPathSeparators = "/";
#endif

const char* ProgramFileName(const char* path) {
  const char* name = path;
  for (const char* c = path; *c != '\0'; ++c)
    if (std::strchr(kPathSeparators, *c))
      name = c + 1;
  return name;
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

void QuietPlatformWarnings() {
  InstallMessageFilter();
  g_messages.quietPlatformWarnings = true;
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
  g_programName = ProgramFileName(arguments[0]);
  if (kDisplayServer && PlatformNeedsDisplay(qEnvironmentVariable("QT_QPA_PLATFORM")) &&
      qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    std::fprintf(stderr,
                 "%s: no display found: neither DISPLAY nor WAYLAND_DISPLAY is set.\n"
                 "calc5-script runs the calculator without a display.\n",
                 g_programName);
    return EXIT_FAILURE;
  }
  if (const std::string refusal = ScaleFactorRefusal(); !refusal.empty()) {
    std::fprintf(stderr, "%s: %s\n", g_programName, refusal.c_str());
    return EXIT_FAILURE;
  }
  PreferWayland();
  NeverAutolaunchSessionBus();
  const DecimalSeparator separator = SystemDecimalSeparator();
  StartupMessageGuard startupMessages;
  std::unique_ptr<QApplication> application;
  std::unique_ptr<TForm1> form;
  try {
    application = std::make_unique<QApplication>(argumentCount, arguments);
    WatchRegionalSettings();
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
