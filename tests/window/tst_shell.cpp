// The boxes the calculator speaks through, the application title that captions
// them, and how the programs end when the window cannot start.
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "dialogs.h"
#include "form_fixture.h"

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

// Runs `program` with no Wayland display, QT_QPA_PLATFORM and DISPLAY as given
// (empty: unset), and `input` on its standard input.
Outcome Run(const QString& program, const QString& platform, const QString& display,
            const QByteArray& input = {}) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  const std::pair<const char*, QString> variables[] = {{"QT_QPA_PLATFORM", platform},
                                                       {"DISPLAY", display}};
  for (const auto& [name, value] : variables) {
    environment.remove(QLatin1String(name));
    if (!value.isEmpty())
      environment.insert(QLatin1String(name), value);
  }
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, {});
  process.write(input);
  process.closeWriteChannel();
  Outcome outcome;
  if (process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit)
    outcome.exitCode = process.exitCode();
  outcome.standardError = process.readAllStandardError();
  return outcome;
}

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

  // A platform that needs no display starts without one.
  void offscreenNeedsNoDisplay() {
    const Outcome outcome =
        Run(QStringLiteral(CALC5_SCRIPT_PROGRAM), QStringLiteral("offscreen"), {}, "dump\n");
    QCOMPARE(outcome.exitCode, 0);
  }
};

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
