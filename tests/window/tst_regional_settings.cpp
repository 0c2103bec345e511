// Windows: the decimal separator of the main thread's locale, read again when the system
// announces new settings (WM_WININICHANGE, "TaskbarCreated"), and the driver's locale names.
// Runs under a Russian user locale (its separator ",").
#include <windows.h>

#include <QAbstractEventDispatcher>
#include <QPlainTextEdit>

#include "form_fixture.h"

using namespace calc5;
using namespace calc5::test;

namespace {

const LCID kEnglish = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
const LCID kRussian = MAKELCID(MAKELANGID(LANG_RUSSIAN, SUBLANG_RUSSIAN_RUSSIA), SORT_DEFAULT);

// The message as the window's procedure sees it, through the application's native filters.
void Deliver(UINT message) {
  MSG msg = {};
  msg.message = message;
  qintptr result = 0;
  QAbstractEventDispatcher::instance()->filterNativeEvent("windows_generic_MSG", &msg, &result);
}

// What the form's Start command makes of 2<separator>5.
QString ConversionOf(const TForm1& form, const char* separator) {
  Find<QLineEdit>(form, "Edit1")->setText(QStringLiteral("2") + QLatin1String(separator) + u'5');
  Find<QLineEdit>(form, "Edit2")->setText(QStringLiteral("0"));
  auto* memo = Find<QPlainTextEdit>(form, "Memo1");
  memo->clear();
  bool refused = false;
  QTimer::singleShot(0, qApp, [&refused] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      refused = true;
      box->close();
    }
  });
  Find<QAbstractButton>(form, "Button1")->click();
  return refused ? QStringLiteral("refused") : memo->toPlainText().section(u'\n', 0, 0);
}

}  // namespace

class RegionalSettingsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    PrepareApplication();
    WatchRegionalSettings();
    QVERIFY2(GetUserDefaultLCID() == kRussian, "run under a Russian user locale");
  }
  void cleanup() { SetThreadLocale(LOCALE_USER_DEFAULT); }

  void separatorOfTheThreadLocale() {
    SetThreadLocale(kRussian);
    QCOMPARE(QString::fromStdString(SystemDecimalSeparator().Text()), QStringLiteral(","));
    SetThreadLocale(kEnglish);
    QCOMPARE(QString::fromStdString(SystemDecimalSeparator().Text()), QStringLiteral("."));
  }

  // The broadcast sets the thread's locale to the user's default and the window follows.
  void settingsChangeReadsTheUserDefault_data() {
    QTest::addColumn<QString>("message");
    QTest::newRow("WM_WININICHANGE") << QStringLiteral("WM_WININICHANGE");
    QTest::newRow("TaskbarCreated") << QStringLiteral("TaskbarCreated");
  }
  void settingsChangeReadsTheUserDefault() {
    QFETCH(QString, message);
    SetThreadLocale(kEnglish);
    const auto form = MakeForm();
    QVERIFY(ConversionOf(*form, ".").contains(u"2.500000"));
    Deliver(message == u"TaskbarCreated" ? RegisterWindowMessageW(L"TaskbarCreated")
                                         : WM_WININICHANGE);
    QCOMPARE(GetThreadLocale(), kRussian);
    QVERIFY(ConversionOf(*form, ",").contains(u"2,500000"));
    QCOMPARE(ConversionOf(*form, "."), QStringLiteral("refused"));
  }

  void otherMessagesChangeNothing() {
    SetThreadLocale(kEnglish);
    Deliver(WM_PAINT);
    QCOMPARE(GetThreadLocale(), kEnglish);
  }

  // The driver's `locale NAME`: a POSIX name to the Windows locale of its language and
  // territory; "C" and unknown names to English (United States).
  void driverLocaleNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("separator");
    QTest::newRow("ru_RU.UTF-8") << QStringLiteral("ru_RU.UTF-8") << QStringLiteral(",");
    QTest::newRow("de_DE@euro") << QStringLiteral("de_DE@euro") << QStringLiteral(",");
    QTest::newRow("en_US.UTF-8") << QStringLiteral("en_US.UTF-8") << QStringLiteral(".");
    QTest::newRow("C") << QStringLiteral("C") << QStringLiteral(".");
    QTest::newRow("POSIX") << QStringLiteral("POSIX") << QStringLiteral(".");
    QTest::newRow("unknown") << QStringLiteral("xx_YY") << QStringLiteral(".");
  }
  void driverLocaleNames() {
    QFETCH(QString, name);
    QFETCH(QString, separator);
    SetThreadLocale(separator == u"," ? kEnglish : kRussian);  // so that it must change
    const auto form = MakeForm();
    ChangeRegionalSettings(name);
    QCOMPARE(QString::fromStdString(EnvironmentDecimalSeparator().Text()), separator);
    QVERIFY(ConversionOf(*form, separator.toLatin1().constData())
                .contains(QStringLiteral("2") + separator + QStringLiteral("500000")));
  }
};

QTEST_MAIN(RegionalSettingsTest)
#include "tst_regional_settings.moc"
