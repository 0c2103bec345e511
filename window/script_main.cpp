// calc5-script: replays a script of a person's actions on the calculator's window
// and prints what the window shows. Usage: calc5-script [SCRIPT]
#include <QByteArray>
#include <QtGlobal>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "script_platform.h"
#include "script_runner.h"
#include "shell.h"
#include "standard_streams.h"

int main(int argc, char* argv[]) {
  using calc5::ScriptRunner;
  const calc5::ClosedStreams closed = calc5::OpenClosedStandardStreams();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    calc5::UseSystemFontsOffscreen();
  }
  calc5::QuietPlatformWarnings();
  if (argc > 2) {
    std::fprintf(stderr, "usage: calc5-script [SCRIPT]\n");
    return ScriptRunner::kFailure;
  }
  // A transcript that nobody can read, or a script from /dev/null, would look like a run
  // that did nothing.
  if (closed.output) {
    std::fprintf(stderr, "calc5-script: cannot write the transcript: standard output is closed\n");
    return ScriptRunner::kFailure;
  }
  if (closed.input && argc < 2) {
    std::fprintf(stderr, "calc5-script: cannot read the script: standard input is closed\n");
    return ScriptRunner::kFailure;
  }
  calc5::UseBinaryStandardStreams();
  std::FILE* script = stdin;
  QByteArray scriptName = "standard input";
  if (argc == 2) {
    // The path is opened as the bytes it was given, whatever the locale's encoding.
    scriptName = calc5::Visible(argv[1]);
    script = std::fopen(argv[1], "rb");
    if (!script) {
      std::fprintf(stderr, "calc5-script: cannot read %s: %s\n", scriptName.constData(),
                   std::strerror(errno));
      return ScriptRunner::kFailure;
    }
  }
  ScriptRunner runner(script, scriptName, stdout);
  const int result =
      calc5::RunApplication(argv[0], [&runner](calc5::TForm1& form) { runner.Start(form); });
  return result != 0 ? result : runner.ExitCode();
}
