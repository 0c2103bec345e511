// The boxes the calculator speaks through, the application title that captions
// them, and how the programs end when the window cannot start.
#include <unistd.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "dialogs.h"
#include "form_fixture.h"
#include "xvfb_display.h"

using namespace calc5;
using namespace calc5::test;

namespace {

// The buttons of a box, and whether any label in it shows a picture (an icon).
QList<QAbstractButton*> ButtonsOf(QWidget* box) {
  return box->findChildren<QAbstractButton*>();
}

bool ShowsIcon(QWidget* box) {
  for (const QLabel* label : box->findChildren<QLabel*>()) {
    if (label->isVisible() && !label->pixmap().isNull())
      return true;
  }
  return false;
}

struct Outcome {
  int exitCode = -1;  // -1: the program crashed or did not end
  QByteArray standardError;
};

using Variables = QList<std::pair<QString, QString>>;

// Runs `program` with no Wayland display, QT_QPA_PLATFORM, DISPLAY and `more` as given
// (empty: unset), and `input` on its standard input; a program that runs for `seconds` is
// terminated.
Outcome Run(const QString& program, const QString& platform, const QString& display,
            const QByteArray& input = {}, const Variables& more = {}, int seconds = 30) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  Variables variables = {{QStringLiteral("QT_QPA_PLATFORM"), platform},
                         {QStringLiteral("DISPLAY"), display}};
  variables += more;
  for (const auto& [name, value] : variables) {
    environment.remove(name);
    if (!value.isEmpty())
      environment.insert(name, value);
  }
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, {});
  process.write(input);
  process.closeWriteChannel();
  Outcome outcome;
  if (process.waitForFinished(seconds * 1000) && process.exitStatus() == QProcess::NormalExit)
    outcome.exitCode = process.exitCode();
  process.terminate();
  process.waitForFinished();
  outcome.standardError = process.readAllStandardError();
  return outcome;
}

#ifndef Q_OS_WIN
// The processes whose environment holds HOME=`home`: those that a program started with that
// home left running, wherever they were reparented. (A subreaper would catch them too, but
// qemu-user, which runs the cross build's tests, does not implement one.)
QList<pid_t> ProcessesWithHome(const QString& home) {
  const QByteArray variable = "HOME=" + QFile::encodeName(home) + '\0';
  QList<pid_t> found;
  for (const QFileInfo& entry : QDir(QStringLiteral("/proc")).entryInfoList(QDir::Dirs)) {
    bool isProcess = false;
    const pid_t pid = entry.fileName().toInt(&isProcess);
    QFile environment(entry.filePath() + QStringLiteral("/environ"));
    if (!isProcess || pid == getpid() || !environment.open(QIODevice::ReadOnly))
      continue;
    if (('\0' + environment.readAll()).contains('\0' + variable))
      found.append(pid);
  }
  return found;
}
#endif

}  // namespace

class TestShell : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PrepareApplication(); }

  void applicationTitle_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("title");
    QTest::newRow("no extension") << "calc5-script"
                                  << "calc5-script";
    QTest::newRow("cut at the first full stop") << "Calc5.exe"
                                                << "Calc5";
    QTest::newRow("rest lower-cased") << "CALC5.EXE"
                                      << "Calc5";
    QTest::newRow("several full stops") << "my.app.bin"
                                        << "my";
    QTest::newRow("Cyrillic") << Utf8("КАЛЬКУЛЯТОР.exe") << Utf8("Калькулятор");
    QTest::newRow("leading full stop") << ".hidden"
                                       << "";
  }
  void applicationTitle() {
    QFETCH(QString, fileName);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitleOf(fileName), title);
  }

  void fullStopRule_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Floating point overflow"
                            << "Floating point overflow.";
    QTest::newRow("digit") << "code 7"
                           << "code 7.";
    QTest::newRow("slash sorts after the full stop") << "a/"
                                                     << "a/.";
    QTest::newRow("Cyrillic letter") << Utf8("ошибка") << Utf8("ошибка.");
    QTest::newRow("full stop") << "done."
                               << "done.";
    QTest::newRow("bracket") << "(1)"
                             << "(1)";
    QTest::newRow("exclamation") << "stop!"
                                 << "stop!";
    QTest::newRow("comma") << "a,"
                           << "a,";
    QTest::newRow("empty") << ""
                           << "";
  }
  void fullStopRule() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(QString::fromStdString(ReportText(message.toStdString())), shown);
  }

  // No icon, a single OK that Enter and Esc both press, modal, captioned with
  // the application title, centred on the screen.
  void plainMessageDialog_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
  }
  void plainMessageDialog() {
    QFETCH(int, key);
    bool inspected = false;
    WhenBoxOpens([&](QWidget* box) {
      inspected = true;
      QCOMPARE(KindOfBox(box), BoxKind::PlainMessage);
      QVERIFY(box->isModal());
      QCOMPARE(box->windowTitle(), ApplicationTitle());
      QCOMPARE(TextOfBox(box), Utf8("Введите ненулевое число"));
      QVERIFY(!ShowsIcon(box));
      const QList<QAbstractButton*> buttons = ButtonsOf(box);
      QCOMPARE(buttons.size(), 1);
      QCOMPARE(buttons.front()->text(), QStringLiteral("OK"));
      const QPoint screenCentre = box->screen()->geometry().center();
      QVERIFY((box->frameGeometry().center() - screenCentre).manhattanLength() <= 2);
      QTest::keyClick(box, Qt::Key(key));
    });
    ShowPlainMessage(Utf8("Введите ненулевое число"));
    QVERIFY(inspected);
    QVERIFY(!QApplication::activeModalWidget());
  }

  // A long message breaks into lines no wider than half the screen.
  void plainMessageWrapsAtHalfTheScreen() {
    const QString longText = QStringLiteral("word ").repeated(400).trimmed();
    TMessageDialog dialog(longText);
    dialog.show();
    const auto* text = dialog.findChild<QLabel*>();
    QVERIFY(text);
    QVERIFY(text->wordWrap());
    QVERIFY(text->width() <= dialog.screen()->geometry().width() / 2);
    QVERIFY(text->height() > 3 * text->fontMetrics().height());
  }

  // Both error boxes: error icon, one OK; the exception report captioned with
  // the application title, the math error report with the file name.
  void errorReports_data() {
    QTest::addColumn<bool>("mathError");
    QTest::newRow("exception report") << false;
    QTest::newRow("math error report") << true;
  }
  void errorReports() {
    QFETCH(bool, mathError);
    bool inspected = false;
    WhenBoxOpens([&](QWidget* box) {
      inspected = true;
      auto* messageBox = qobject_cast<QMessageBox*>(box);
      QVERIFY(messageBox);
      QCOMPARE(messageBox->icon(), QMessageBox::Critical);
      QCOMPARE(messageBox->buttons().size(), 1);
      QCOMPARE(KindOfBox(box), mathError ? BoxKind::MathErrorReport : BoxKind::ExceptionReport);
      QCOMPARE(messageBox->windowTitle(), mathError ? ExecutableFileName() : ApplicationTitle());
      QCOMPARE(messageBox->text(), mathError ? QStringLiteral("pow: DOMAIN error")
                                             : QStringLiteral("Floating point overflow."));
      PressOk(box);
    });
    if (mathError)
      ShowMathErrorReport(QStringLiteral("pow: DOMAIN error"));
    else
      ShowExceptionReport("Floating point overflow");
    QVERIFY(inspected);
  }

  // Without a display the programs say so in their own words and exit with 1.
  void startupWithoutDisplay_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("platform");  // empty: unset
    QTest::newRow("calc5") << QStringLiteral(CALC5_PROGRAM) << QString();
    QTest::newRow("calc5 on xcb") << QStringLiteral(CALC5_PROGRAM) << QStringLiteral("xcb");
    QTest::newRow("calc5 on wayland or xcb")
        << QStringLiteral(CALC5_PROGRAM) << QStringLiteral("wayland;xcb");
    QTest::newRow("calc5-script on xcb")
        << QStringLiteral(CALC5_SCRIPT_PROGRAM) << QStringLiteral("xcb");
  }
  void startupWithoutDisplay() {
#ifdef Q_OS_WIN
    QSKIP("Windows draws without a display server");
#endif
    QFETCH(QString, program);
    QFETCH(QString, platform);
    const Outcome outcome = Run(program, platform, {});
    QCOMPARE(outcome.exitCode, 1);
    const QString name = QFileInfo(program).fileName();
    QCOMPARE(QString::fromUtf8(outcome.standardError),
             name + QStringLiteral(": no display found: neither DISPLAY nor WAYLAND_DISPLAY is "
                                   "set.\ncalc5-script runs the calculator without a display.\n"));
  }

  // A display that cannot be reached: Qt cannot start, and the programs fail.
  void startupFailureExitsNonZero_data() {
    QTest::addColumn<QString>("program");
    QTest::newRow("calc5") << QStringLiteral(CALC5_PROGRAM);
    QTest::newRow("calc5-script") << QStringLiteral(CALC5_SCRIPT_PROGRAM);
  }
  void startupFailureExitsNonZero() {
    QFETCH(QString, program);
    const Outcome outcome = Run(program, QStringLiteral("xcb"), QStringLiteral(":8765"));
    QVERIFY(outcome.exitCode > 0);
    QVERIFY(outcome.standardError.contains("cannot start"));
  }

  // A scale factor that Qt cannot draw with (it crashed at some of these) is refused before
  // the toolkit starts; the bounds themselves are taken.
  void scaleFactors_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("refusal");  // empty: the program runs
    const QString programs[] = {QStringLiteral(CALC5_PROGRAM),
                                QStringLiteral(CALC5_SCRIPT_PROGRAM)};
    const QString factor = QStringLiteral("QT_SCALE_FACTOR");
    const QString screens = QStringLiteral("QT_SCREEN_SCALE_FACTORS");
    for (const QString& program : programs) {
      const QString name = QFileInfo(program).fileName();
      for (const char* value : {"0", "-1", "nan", "inf", "1e9", "1e-9"})
        QTest::addRow("%s, %s", qPrintable(name), value)
            << program << factor << QString::fromLatin1(value)
            << QByteArray("QT_SCALE_FACTOR must be a number from 0.1 to 10\n");
      QTest::addRow("%s, a screen's factor", qPrintable(name))
          << program << screens << QStringLiteral("1;DP-1=1000")
          << QByteArray("QT_SCREEN_SCALE_FACTORS must hold numbers from 0.1 to 10\n");
    }
    const QString driver = programs[1];
    QTest::newRow("0.1 runs") << driver << factor << QStringLiteral("0.1") << QByteArray();
    QTest::newRow("10 runs") << driver << factor << QStringLiteral("10") << QByteArray();
    QTest::newRow("screens' factors run")
        << driver << screens << QStringLiteral("0.1;DP-1=10") << QByteArray();
  }
  void scaleFactors() {
    QFETCH(QString, program);
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(QByteArray, refusal);
    const Outcome outcome = Run(program, QStringLiteral("offscreen"), {},
                                "click Button1\nclick Button3\n", {{variable, value}}, 10);
    if (refusal.isEmpty()) {
      QCOMPARE(outcome.exitCode, 0);
      return;
    }
    QCOMPARE(outcome.exitCode, 1);
    // calc5 on Windows writes its standard error as text: its line ends are CR LF.
    QCOMPARE(QByteArray(outcome.standardError).replace("\r\n", "\n"),
             QFileInfo(program).fileName().toUtf8() + ": " + refusal);
  }

  // On an X display without a session bus, Qt's D-Bus library would start one of its own
  // (dbus-launch and a dbus-daemon) that outlives the calculator and writes under HOME.
  void noSessionBusLeavesNothingBehind_data() {
    QTest::addColumn<QString>("program");
    QTest::newRow("calc5") << QStringLiteral(CALC5_PROGRAM);
    QTest::newRow("calc5-script") << QStringLiteral(CALC5_SCRIPT_PROGRAM);
  }
  void noSessionBusLeavesNothingBehind() {
#ifdef Q_OS_WIN
    QSKIP("Windows has no session bus");
#else
    QFETCH(QString, program);
    XvfbDisplay display;
    if (!display.Found())
      QSKIP(XvfbDisplay::kMissing);
    if (!QFileInfo::exists(QStringLiteral("/usr/bin/dbus-launch")))
      QSKIP("dbus-launch is missing (Debian package dbus-x11)");
    QVERIFY(!display.Name().isEmpty());
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const Variables noBus = {{QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), {}},
                             {QStringLiteral("XDG_RUNTIME_DIR"), {}},
                             {QStringLiteral("HOME"), home.path()}};
    // calc5 runs until it is terminated, after it has had the time to start.
    Run(program, QStringLiteral("xcb"), display.Name(), "dump\n", noBus, 3);
    const QList<pid_t> left = ProcessesWithHome(home.path());
    for (const pid_t pid : left)
      kill(pid, SIGKILL);
    QCOMPARE(left.size(), 0);
    QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
#endif
  }

  // A platform that needs no display starts without one.
  void offscreenNeedsNoDisplay() {
    const Outcome outcome =
        Run(QStringLiteral(CALC5_SCRIPT_PROGRAM), QStringLiteral("offscreen"), {}, "dump\n");
    QCOMPARE(outcome.exitCode, 0);
  }
};

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
