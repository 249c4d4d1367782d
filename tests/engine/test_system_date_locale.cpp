// Which locale gives the machine's date settings: the one LC_ALL, LC_TIME or
// LANG names, in that order, whatever language QLocale::system() reports
// from LANG or LC_MESSAGES. Qt's own locale data is used by name, so the
// machine's installed locales do not matter.
#include "delivery_log.h"
#include "engine_scope.h"
#include "reader/parser_helper.h"
#include "rtl/locale.h"
#include "rules/date_helper.h"

#include <QCoreApplication>
#include <QLocale>
#include <QProcess>
#include <QtTest>

#include <cstdio>
#include <cstring>

namespace {
// Run as this program's child with this argument, it takes the locale
// snapshot from its own environment as the program does at start, prints
// the short date format, the name of March and the date of the QIF fixture's
// "D05/04/2024" read in the order offered first, and ends.
const char *const kPrintSystemDates = "--print-system-dates";

int PrintSystemDates()
{
    rtl::LoadFormatSettingsFromSystem();
    const rtl::TFormatSettings &s = rtl::FormatSettings();
    EngineScope engine;
    DeliveryLog log;
    bool ok = false;
    const QStringList lines = ReadStatementLines(FixturePath(QStringLiteral("qif/day-or-month-first.qif")), &ok);
    const QString order = TDateHelper::GetDateFormatByIndex(TDateHelper::GetDateFormatIndex(QString()));
    TParserHelper::GetImportTransactions(lines, QStringLiteral("day-or-month-first.qif"), order, log.Load(),
                                         log.Items(), {}, {}, {}, QString());
    const QString date = ok && log.transactions.size() == 1
                             ? rtl::ToQDate(log.transactions[0]->Date()).toString(Qt::ISODate)
                             : QStringLiteral("unread");
    std::printf("%s|%s|%s\n", s.ShortDateFormat.toUtf8().constData(), s.LongMonthNames[2].toUtf8().constData(),
                date.toUtf8().constData());
    return 0;
}
} // namespace

class TestSystemDateLocale : public QObject {
    Q_OBJECT
private slots:
    void dateLocale_data()
    {
        QTest::addColumn<QString>("all");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("march");
        // The order the settings file stores for QIF dates when none is chosen.
        QTest::addColumn<QString>("order");
        QTest::newRow("LC_TIME day first under a C LANG")
            << "" << "en_GB.UTF-8" << "C.UTF-8" << "en_GB.UTF-8" << "dd/MM/yyyy" << "March" << "d/m/y";
        QTest::newRow("LC_TIME C under a German LANG is month first")
            << "" << "C.UTF-8" << "de_DE.UTF-8" << "C.UTF-8" << "MM/dd/yy" << "March" << "m/d/y";
        QTest::newRow("LC_TIME POSIX is C") << "" << "POSIX" << "en_GB.UTF-8" << "POSIX" << "MM/dd/yy" << "March"
                                            << "m/d/y";
        QTest::newRow("LC_ALL above LC_TIME") << "de_DE.UTF-8" << "C.UTF-8" << "en_US.UTF-8" << "de_DE.UTF-8"
                                              << "dd.MM.yy" << QStringLiteral(u"M\u00e4rz") << "d/m/y";
        QTest::newRow("LC_ALL C above LC_TIME") << "C.UTF-8" << "en_GB.UTF-8" << "" << "C.UTF-8" << "MM/dd/yy"
                                                << "March" << "m/d/y";
        QTest::newRow("LANG alone") << "" << "" << "de_DE.UTF-8" << "de_DE.UTF-8" << "dd.MM.yy"
                                    << QStringLiteral(u"M\u00e4rz") << "d/m/y";
        QTest::newRow("codeset and modifier") << "" << "de_DE.UTF-8@euro" << "" << "de_DE.UTF-8@euro" << "dd.MM.yy"
                                              << QStringLiteral(u"M\u00e4rz") << "d/m/y";
        QTest::newRow("nothing set is C") << "" << "" << "" << "C" << "MM/dd/yy" << "March" << "m/d/y";
        QTest::newRow("a name Qt does not know is C") << "" << "xx_XX.UTF-8" << "en_GB.UTF-8" << "xx_XX.UTF-8"
                                                      << "MM/dd/yy" << "March" << "m/d/y";
        QTest::newRow("LC_TIME year first") << "" << "hu_HU.UTF-8" << "C.UTF-8" << "hu_HU.UTF-8" << "yyyy. MM. dd."
                                            << QStringLiteral(u"m\u00e1rcius") << "m/d/y";
    }
    void dateLocale()
    {
        QFETCH(QString, all);
        QFETCH(QString, time);
        QFETCH(QString, lang);
        QFETCH(QString, name);
        QFETCH(QString, pattern);
        QFETCH(QString, march);
        QFETCH(QString, order);
        const rtl::TLocaleVariables variables{all, time, lang};
        QCOMPARE(rtl::DateLocaleName(variables), name);
        // Numbers stay with the locale that writes them.
        rtl::TFormatSettings s = rtl::SystemFormatSettings(QLocale(QStringLiteral("de_DE")), variables);
        QCOMPARE(s.ShortDateFormat, pattern);
        QCOMPARE(s.LongMonthNames[2], march);
        QCOMPARE(s.DecimalSeparator, QChar(u','));

        s.CurrentYear = 2024;
        LocaleScope locale(s);
        EngineScope engine; // the date rules take the preferred order at start
        QCOMPARE(TDateHelper::GetDateFormatByIndex(TDateHelper::GetDateFormatIndex(QString())), order);
    }

    // The same through a real environment: a child of this program with the
    // variables set, LC_ALL among them left out.
    void processEnvironment_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("printed");
        QTest::newRow("LC_TIME day first under a C LANG")
            << "C.UTF-8" << "en_GB.UTF-8" << "dd/MM/yyyy|March|2024-04-05";
        QTest::newRow("LC_TIME C under a German LANG") << "de_DE.UTF-8" << "C.UTF-8" << "MM/dd/yy|March|2024-05-04";
        QTest::newRow("LANG alone") << "de_DE.UTF-8" << "" << QStringLiteral(u"dd.MM.yy|M\u00e4rz|2024-04-05");
    }
    void processEnvironment()
    {
        QFETCH(QString, lang);
        QFETCH(QString, time);
        QFETCH(QString, printed);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"LC_ALL", "LC_TIME", "LC_MESSAGES", "LANG", "LANGUAGE"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("LANG"), lang);
        if (!time.isEmpty()) env.insert(QStringLiteral("LC_TIME"), time);
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kPrintSystemDates)});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).trimmed(), printed);
    }
};

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], kPrintSystemDates) == 0) return PrintSystemDates();
    QCoreApplication app(argc, argv);
    TestSystemDateLocale test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_system_date_locale.moc"
