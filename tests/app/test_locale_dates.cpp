// Dates under real locales, whose short date formats carry blanks, quoted
// text and month names: the settings store writes a date as the locale writes
// it and reads it back, the report header shows today's date the same way,
// the preferred date order follows the locale's first letter, and so does
// the order a QIF file of dates that read either way is read in.
#include "clock_scope.h"
#include "delivery_log.h"
#include "platform/storage.h"
#include "reader/parser_helper.h"
#include "report_fixture.h"
#include "rules/date_helper.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QString StoredLine(const QString &path, const QString &key)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<unreadable>");
    for (const QString &line : QString::fromUtf8(f.readAll()).split(u'\n'))
        if (line.startsWith(key + u'=')) return line.mid(key.size() + 1);
    return QStringLiteral("<missing>");
}
} // namespace

class TestLocaleDates : public QObject {
    Q_OBJECT
private slots:
    // Qt's own locale data, so the machine's installed locales do not matter.
    // The date is 5 March 2024; today is 12 December 2026. The pattern is
    // Qt's own short date pattern of the locale, except under C, where the
    // system's month-first POSIX pattern stands in for Qt's "d MMM yyyy".
    void locales_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("preferred");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("header");
        // The third date of the bank fixture, "D03/09/2024", read in the
        // QIF date order the window offers first when none is stored.
        QTest::addColumn<QString>("qif");
        QTest::newRow("C: month first, as the system writes it") << "C" << "MM/dd/yy" << "03/05/24" << "MM/dd/yy"
                                                                  << "m/d/y" << "12/12/26" << "2024-03-09";
        QTest::newRow("POSIX is C") << "POSIX" << "MM/dd/yy" << "03/05/24" << "MM/dd/yy" << "m/d/y" << "12/12/26"
                                    << "2024-03-09";
        QTest::newRow("C.UTF-8 is C") << "C.UTF-8" << "MM/dd/yy" << "03/05/24" << "MM/dd/yy" << "m/d/y"
                                      << "12/12/26" << "2024-03-09";
        QTest::newRow("en_US") << "en_US" << "M/d/yy" << "3/5/24" << "M/d/yy" << "m/d/y" << "12/12/26"
                               << "2024-03-09";
        QTest::newRow("en_GB") << "en_GB" << "dd/MM/yyyy" << "05/03/2024" << "dd/MM/yyyy" << "d/m/y"
                               << "12/12/2026" << "2024-09-03";
        QTest::newRow("de_DE") << "de_DE" << "dd.MM.yy" << "05.03.24" << "dd.MM.yy" << "d/m/y" << "12.12.26"
                               << "2024-09-03";
        QTest::newRow("fr_FR") << "fr_FR" << "dd/MM/yyyy" << "05/03/2024" << "dd/MM/yyyy" << "d/m/y"
                               << "12/12/2026" << "2024-09-03";
        QTest::newRow("sk_SK: blanks after the dots") << "sk_SK" << "d. M. yyyy" << "5. 3. 2024" << "d. M. yyyy"
                                                       << "d/m/y" << "12. 12. 2026" << "2024-09-03";
        QTest::newRow("bg_BG: quoted year mark") << "bg_BG" << QStringLiteral(u"d.MM.yy '\u0433'.")
                                                 << QStringLiteral(u"5.03.24 \u0433.")
                                                 << QStringLiteral(u"d.MM.yy '\u0433'.") << "d/m/y"
                                                 << QStringLiteral(u"12.12.26 \u0433.") << "2024-09-03";
        QTest::newRow("hu_HU: year first with blanks") << "hu_HU" << "yyyy. MM. dd." << "2024. 03. 05." << "M/D/Y"
                                                       << "m/d/y" << "2026. 12. 12." << "2024-03-09";
    }
    void locales()
    {
        QFETCH(QString, locale);
        QFETCH(QString, pattern);
        QFETCH(QString, stored);
        QFETCH(QString, preferred);
        QFETCH(QString, order);
        QFETCH(QString, header);
        QFETCH(QString, qif);
        const QLocale qt(locale);
        // Every locale but C keeps its own pattern, so the texts above are
        // the locale's own way of writing these dates.
        if (qt.language() != QLocale::C) {
            QCOMPARE(qt.dateFormat(QLocale::ShortFormat), pattern);
            QCOMPARE(qt.toString(QDate(2024, 3, 5), QLocale::ShortFormat), stored);
        }
        QCOMPARE(qt.toString(QDate(2024, 3, 5), pattern), stored);
        QCOMPARE(qt.toString(QDate(2026, 12, 12), pattern), header);

        LocaleScope scope(LocaleScope::SettingsOf(locale, 2026));
        QCOMPARE(rtl::FormatSettings().ShortDateFormat, pattern);
        TransactionSet set; // starts the engine's modules under this locale
        set.AddMany(1);

        QCOMPARE(myShortDateFormat(), preferred);
        QCOMPARE(TDateHelper::GetCurrentDateFormat(), order);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("s.ini");
        TStorage storage;
        storage.AssignFile(path);
        storage.WriteDate("d", rtl::EncodeDate(2024, 3, 5));
        QCOMPARE(StoredLine(path, "d"), stored);
        QCOMPARE(storage.ReadDate("d", -1), rtl::EncodeDate(2024, 3, 5));
        TStorage reopened;
        reopened.AssignFile(path);
        QCOMPARE(reopened.ReadDate("d", -1), rtl::EncodeDate(2024, 3, 5));

        {
            bool ok = false;
            const QStringList lines = ReadStatementLines(FixturePath("qif/bank.qif"), &ok);
            QVERIFY(ok);
            DeliveryLog log;
            const QString order = TDateHelper::GetDateFormatByIndex(TDateHelper::GetDateFormatIndex(QString()));
            QCOMPARE(TParserHelper::GetImportTransactions(lines, "bank.qif", order, log.Load(), log.Items(), {}, {},
                                                          {}, QString()),
                     3);
            QCOMPARE(rtl::ToQDate(log.transactions.at(2)->Date()).toString(Qt::ISODate), qif);
        }

        ClockScope clock(DateTimeOf(2026, 12, 12, 9, 30), 0);
        const TPreparedReport report = PrintedReport(set);
        QVERIFY2(FindText(report, 0, header), qPrintable(PageTexts(report, 0).join(" | ")));
    }
};

QTEST_MAIN(TestLocaleDates)
#include "test_locale_dates.moc"
