// A display of a test's own: Xvfb on a display number it picks itself, for tests that run the
// programs on a real X server (QT_QPA_PLATFORM=xcb).
#pragma once

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

namespace calc5::test {

class XvfbDisplay {
 public:
  // What a test that needs the display reports as its reason to skip.
  static constexpr const char* kMissing = "Xvfb is missing (Debian package xvfb)";

  XvfbDisplay() {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
      return;
    found_ = true;
    server_.setStandardErrorFile(QProcess::nullDevice());
    // Xvfb writes the number it took to standard output.
    server_.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"),
                         QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QByteArray number;
    while (!number.contains('\n') && server_.waitForReadyRead(10'000))
      number += server_.readAllStandardOutput();
    number = number.trimmed();
    if (number.isEmpty())
      return;
    // The number can come before the server takes connections.
    const QString socket = QStringLiteral("/tmp/.X11-unix/X") + QString::fromLatin1(number);
    for (int i = 0; i < 100 && !QFileInfo(socket).exists(); ++i)
      QThread::msleep(100);
    display_ = QLatin1Char(':') + QString::fromLatin1(number);
  }
  ~XvfbDisplay() {
    server_.terminate();
    server_.waitForFinished(10'000);
  }
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  bool Found() const { return found_; }
  // ":N", or empty when the server could not start.
  const QString& Name() const { return display_; }
  qint64 ServerProcessId() const { return server_.processId(); }

 private:
  QProcess server_;
  bool found_ = false;
  QString display_;
};

}  // namespace calc5::test
