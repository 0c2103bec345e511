// calc5-script at the edges of its input and output: each line runs as it is read, memory
// stays bounded however long the input runs, an overlong line is a bad line, a transcript that
// cannot be written ends the run with exit 1, a script's name is taken as its bytes, and a bad
// line's message shows its control characters escaped.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <functional>
#include <optional>

#include "xvfb_display.h"

namespace {

using calc5::test::XvfbDisplay;

// What "click Button1" prints on the window as it opens.
const QByteArray kClickTranscript =
    "memo: Экспоненциальный вид : Z =5.000000 * exp [ 53.130102 ° * i ]\n"
    "memo: " +
    QByteArray(83, '-') + "\n";

constexpr int kMiB = 1 << 20;

struct Run {
  int exitCode = -1;
  QByteArray output;
  QByteArray errors;
};

QProcessEnvironment DriverEnvironment() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
  return environment;
}

// Runs `program arguments` with `input` on standard input; `prepare` may redirect its output.
Run RunProgram(const QString& program, const QStringList& arguments, const QByteArray& input,
               const std::function<void(QProcess&)>& prepare = {}) {
  QProcess process;
  process.setProcessEnvironment(DriverEnvironment());
  if (prepare)
    prepare(process);
  process.start(program, arguments);
  if (!process.waitForStarted())
    return {};
  process.write(input);
  process.closeWriteChannel();
  process.waitForFinished(120'000);
  Run run;
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.output = process.readAllStandardOutput();
  run.errors = process.readAllStandardError();
  return run;
}

Run RunDriver(const QByteArray& input, const std::function<void(QProcess&)>& prepare = {}) {
  return RunProgram(QStringLiteral(CALC5_SCRIPT_PROGRAM), {}, input, prepare);
}

// The largest resident set of any child this process has waited for, in KiB.
long LargestChildResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_maxrss;
}

}  // namespace

class TestDriver : public QObject {
  Q_OBJECT

 private slots:
  // A driver that stops reading early must not take the test down with it.
  void initTestCase() { std::signal(SIGPIPE, SIG_IGN); }

  void runsEachLineAsItIsRead() {
    QProcess process;
    process.setProcessEnvironment(DriverEnvironment());
    process.start(QStringLiteral(CALC5_SCRIPT_PROGRAM), {});
    QVERIFY(process.waitForStarted());
    process.write("click Button1\n");
    QByteArray output;
    while (output.size() < kClickTranscript.size() && process.waitForReadyRead(30'000))
      output += process.readAllStandardOutput();
    // Standard input is still open: the line ran before the script's end was known.
    QCOMPARE(output, kClickTranscript);
    process.write("click Button1\n");
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(30'000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(output + process.readAllStandardOutput(), kClickTranscript + kClickTranscript);
  }

  // However long the input runs, memory stays within what its longest line needs: a driver that
  // read its whole input first, or a field that kept every text typed into it for undo, would
  // hold all of it.
  void memoryStaysBoundedOverLongInput_data() {
    QTest::addColumn<QString>("line");  // in the shell's words
    QTest::addColumn<int>("count");
    QTest::newRow("64 MiB of comments") << QStringLiteral("#$(printf '%01023d' 0)") << 64 * 1024;
    QTest::newRow("100 typed lines of 64 KiB before a click")
        << QStringLiteral("type Edit1 $(printf '%065536d' 0)") << 100;
  }
  void memoryStaysBoundedOverLongInput() {
#ifdef CALC5_SANITIZED
    QSKIP("resident memory under AddressSanitizer includes its quarantine");
#endif
    QFETCH(QString, line);
    QFETCH(int, count);
    // The input comes from a shell pipeline, so that no child starts as a copy of a test
    // process that holds it.
    const auto runScript = [&line](int lines) {
      const QString pipeline =
          QStringLiteral(R"sh({ yes ")sh") + line +
          QStringLiteral(
              R"sh(" | head -n "$1"; echo 'type Edit1 3'; echo 'click Button1'; } | "$0")sh");
      return RunProgram(QStringLiteral("sh"),
                        {QStringLiteral("-c"), pipeline, QStringLiteral(CALC5_SCRIPT_PROGRAM),
                         QString::number(lines)},
                        {});
    };
    Run run = runScript(1);
    QCOMPARE(run.exitCode, 0);
    const long baseline = LargestChildResidentKiB();
    run = runScript(count);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.output, kClickTranscript);
    const long grown = LargestChildResidentKiB() - baseline;
    QVERIFY2(grown < 16 * 1024, qPrintable(QStringLiteral("grew by %1 KiB").arg(grown)));
  }

  // Long lines, a byte-order mark, blanks in a locale name: what runs, how the run ends.
  void scriptInput_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("errors");
    const QByteArray longest = '#' + QByteArray(kMiB - 1, 'x');
    QTest::newRow("1 MiB runs") << longest + "\nclick Button1\n"
                                << 0 << kClickTranscript << QByteArray();
    QTest::newRow("1 MiB + 1 is a bad line")
        << "click Button1\n" + longest + "x\nclick Button1\n"
        << 2 << kClickTranscript << QByteArray("calc5-script: line 2: longer than 1048576 bytes\n");
    QTest::newRow("no line feed in 8 MiB") << QByteArray(8 * kMiB, 'x') << 2 << QByteArray()
                                           << QByteArray("calc5-script: line 1: longer than");
    const QByteArray byteOrderMark = "\xEF\xBB\xBF";
    QTest::newRow("byte-order mark first") << byteOrderMark + "click Button1\n"
                                           << 0 << kClickTranscript << QByteArray();
    QTest::newRow("byte-order mark later")
        << "click Button1\n" + byteOrderMark + "click Button1\n"
        << 2 << kClickTranscript << QByteArray("calc5-script: line 2: not an action: ");
    QTest::newRow("locale name with a space")
        << QByteArray("locale C x\nclick Button1\n") << 2 << QByteArray()
        << QByteArray("calc5-script: line 1: not an action: locale C x\n");
    QTest::newRow("locale name with a tab") << QByteArray("locale C\tx\n") << 2 << QByteArray()
                                            << QByteArray("calc5-script: line 1: not an action");
    QTest::newRow("leading zeros in N")
        << QByteArray(
               "type Edit01 3\ncheck CheckBox01\nuncheck CheckBox001\nchoose RadioGroup01 0\n"
               "click Button001\n")
        << 0 << kClickTranscript << QByteArray();
    QTest::newRow("locale name with a carriage return")
        << QByteArray("locale C\r\n") << 2 << QByteArray()
        << QByteArray("calc5-script: line 1: not an action: locale C\\r\n");
  }
  void scriptInput() {
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, errors);
    const Run run = RunDriver(input);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.output, output);
    QVERIFY2(run.errors.startsWith(errors), run.errors.constData());
  }

  // The message shows the line's bytes: text as it is, controls and stray bytes escaped.
  void badLineMessage_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("shown");
    QTest::newRow("NUL does not cut the message")
        << QByteArray("click\0Button1 tail\n", 19) << QByteArray("click\\0Button1 tail");
    QTest::newRow("escape sequence")
        << QByteArray("click \x1b[31mred\x1b[0m\n") << QByteArray("click \\x1b[31mred\\x1b[0m");
    QTest::newRow("tab, carriage return, DEL")
        << QByteArray("click\tButton1\x7f\r\n") << QByteArray("click\\tButton1\\x7f\\r");
    QTest::newRow("C1 control, stray byte, Cyrillic")
        << QByteArray("click \xC2\x9B\xFF \xD0\x9F\xD1\x83\xD1\x81\xD0\xBA\n")
        << QByteArray("click \\u009b\\xff \xD0\x9F\xD1\x83\xD1\x81\xD0\xBA");
    QTest::newRow("bidirectional controls")
        << QByteArray("click \u202a\u202b\u202c\u202d\u202e \u2066\u2067\u2068\u2069\n")
        << QByteArray("click \\u202a\\u202b\\u202c\\u202d\\u202e \\u2066\\u2067\\u2068\\u2069");
    QTest::newRow("line and paragraph separators, byte-order mark")
        << QByteArray("click \u2028\u2029\ufeff\n") << QByteArray("click \\u2028\\u2029\\ufeff");
    QTest::newRow("backslash") << QByteArray("click \\x1b\\\n") << QByteArray("click \\\\x1b\\\\");
    // The number in a control's name: decimal digits of 1..count, leading zeros allowed.
    QTest::newRow("sign in N") << QByteArray("click Button+1\n") << QByteArray("click Button+1");
    QTest::newRow("blank in N") << QByteArray("check CheckBox 1\n")
                                << QByteArray("check CheckBox 1");
    QTest::newRow("N of zero") << QByteArray("type Edit00 3\n") << QByteArray("type Edit00 3");
    QTest::newRow("non-ASCII digit in N")
        << QByteArray("click Button\u0661\n") << QByteArray("click Button\u0661");
    QTest::newRow("overlong and surrogate forms") << QByteArray("click \xC0\xAF \xED\xA0\x80\n")
                                                  << QByteArray("click \\xc0\\xaf \\xed\\xa0\\x80");
  }
  void badLineMessage() {
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, shown);
    const Run run = RunDriver(input);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.errors, "calc5-script: line 1: not an action: " + shown + '\n');
  }

  void failedTranscriptWrite_data() {
    QTest::addColumn<bool>("closeOutput");
    QTest::newRow("full device") << false;
    QTest::newRow("standard output closed") << true;
  }
  void failedTranscriptWrite() {
    QFETCH(bool, closeOutput);
    const Run run = RunDriver("click Button1\nclick Button1\n", [closeOutput](QProcess& process) {
      if (closeOutput)
        process.setChildProcessModifier([] { close(STDOUT_FILENO); });
      else
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
    });
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errors.startsWith("calc5-script: cannot write the transcript: "),
             run.errors.constData());
  }

  // A standard stream that the caller closed: no file the driver opens takes its place, so
  // that a message cannot go into the display connection and a script cannot come from it.
  void closedStandardStream_data() {
    QTest::addColumn<int>("descriptor");
    QTest::addColumn<bool>("onDisplay");  // a real X server, else the offscreen platform
    QTest::addColumn<bool>("scriptFile");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("errors");
    QTest::newRow("standard input, no SCRIPT")
        << STDIN_FILENO << false << false << 1 << QByteArray()
        << QByteArray("calc5-script: cannot read the script: standard input is closed\n");
    QTest::newRow("standard input, a SCRIPT")
        << STDIN_FILENO << false << true << 2 << kClickTranscript
        << QByteArray("calc5-script: line 2: not an action: bogus\n");
    // The display connection would be descriptor 2: the driver wrote the message into it and
    // hung.
    QTest::newRow("standard error, on a display")
        << STDERR_FILENO << true << false << 2 << kClickTranscript << QByteArray();
  }
  void closedStandardStream() {
    QFETCH(int, descriptor);
    QFETCH(bool, onDisplay);
    QFETCH(bool, scriptFile);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, errors);
    std::optional<XvfbDisplay> display;
    if (onDisplay) {
      display.emplace();
      if (!display->Found())
        QSKIP(XvfbDisplay::kMissing);
      QVERIFY(!display->Name().isEmpty());
    }
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString script = directory.filePath(QStringLiteral("click.script"));
    QFile file(script);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("click Button1\nbogus\n");
    file.close();
    const Run run = RunProgram(
        QStringLiteral(CALC5_SCRIPT_PROGRAM), scriptFile ? QStringList{script} : QStringList{},
        "click Button1\nbogus\n", [&](QProcess& process) {
          if (display) {
            QProcessEnvironment environment = process.processEnvironment();
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            environment.insert(QStringLiteral("DISPLAY"), display->Name());
            process.setProcessEnvironment(environment);
          }
          process.setChildProcessModifier([descriptor] { close(descriptor); });
        });
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.output, output);
    QCOMPARE(run.errors, errors);
  }

  // A name that is not UTF-8 is opened all the same; the shell passes its bytes unchanged.
  void scriptNameIsItsBytes() {
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QByteArray path = QFile::encodeName(directory.path()) + "/\xFF\xFE\x1B.script";
    const int file = open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    QVERIFY(file >= 0);
    const QByteArray script = "click Button1\n";
    QCOMPARE(write(file, script.constData(), script.size()), script.size());
    close(file);
    const QString openByBytes = QStringLiteral(R"(exec "$0" "$1/$(printf '\377\376\033').script")");
    const QStringList arguments = {QStringLiteral("-c"), openByBytes,
                                   QStringLiteral(CALC5_SCRIPT_PROGRAM), directory.path()};
    Run run = RunProgram(QStringLiteral("sh"), arguments, {});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.output, kClickTranscript);

    // A name that names no file is shown escaped in the message.
    unlink(path.constData());
    run = RunProgram(QStringLiteral("sh"), arguments, {});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(
        run.errors.startsWith("calc5-script: cannot read " + QFile::encodeName(directory.path()) +
                              "/\\xff\\xfe\\x1b.script: "),
        run.errors.constData());
  }
};

QTEST_GUILESS_MAIN(TestDriver)
#include "tst_driver.moc"
