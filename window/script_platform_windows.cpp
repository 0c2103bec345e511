#include <fcntl.h>
#include <io.h>

#include <QDir>
#include <QtGlobal>
#include <cstdio>

#include "script_platform.h"

namespace calc5 {

// The C runtime opens the standard streams in text mode: CR LF becomes LF on input, Ctrl-Z
// ends it, and LF becomes CR LF on output.
void UseBinaryStandardStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

void UseSystemFontsOffscreen() {
  const QString windows = qEnvironmentVariable("SystemRoot");
  if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR") && !windows.isEmpty())
    qputenv("QT_QPA_FONTDIR", QDir(windows).filePath(QStringLiteral("Fonts")).toUtf8());
}

}  // namespace calc5
