// calc5-script: replays a script of a person's actions on the calculator's window
// and prints what the window shows. Usage: calc5-script [SCRIPT]
#include <QByteArray>
#include <QtGlobal>
#include <cstdio>

#include "script_runner.h"
#include "shell.h"

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  calc5::QuietPlatformWarnings();
  if (argc > 2) {
    std::fprintf(stderr, "usage: calc5-script [SCRIPT]\n");
    return calc5::ScriptRunner::kFailure;
  }
  QByteArray script;
  if (!calc5::ReadScript(argc == 2 ? argv[1] : nullptr, script))
    return calc5::ScriptRunner::kFailure;
  calc5::ScriptRunner runner(script, stdout);
  const int result =
      calc5::RunApplication(argv[0], [&runner](calc5::TForm1& form) { runner.Start(form); });
  return result != 0 ? result : runner.ExitCode();
}
