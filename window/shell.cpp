#include "shell.h"

#include <QApplication>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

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

void PrepareApplication() {
  QApplication::setStyle(new TFrameStyle);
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
