// Dates under real locales, whose short date formats carry blanks, quoted
// text and month names: the settings store writes a date as the locale writes
// it and reads it back, the report header shows today's date the same way,
// and the preferred date order follows the locale's first letter.
#include "clock_scope.h"
#include "platform/storage.h"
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
        QTest::newRow("C: month first, as the system writes it") << "C" << "MM/dd/yy" << "03/05/24" << "MM/dd/yy"
                                                                  << "m/d/y" << "12/12/26";
        QTest::newRow("POSIX is C") << "POSIX" << "MM/dd/yy" << "03/05/24" << "MM/dd/yy" << "m/d/y" << "12/12/26";
        QTest::newRow("C.UTF-8 is C") << "C.UTF-8" << "MM/dd/yy" << "03/05/24" << "MM/dd/yy" << "m/d/y"
                                      << "12/12/26";
        QTest::newRow("en_US") << "en_US" << "M/d/yy" << "3/5/24" << "M/d/yy" << "m/d/y" << "12/12/26";
        QTest::newRow("en_GB") << "en_GB" << "dd/MM/yyyy" << "05/03/2024" << "dd/MM/yyyy" << "d/m/y"
                               << "12/12/2026";
        QTest::newRow("de_DE") << "de_DE" << "dd.MM.yy" << "05.03.24" << "dd.MM.yy" << "d/m/y" << "12.12.26";
        QTest::newRow("fr_FR") << "fr_FR" << "dd/MM/yyyy" << "05/03/2024" << "dd/MM/yyyy" << "d/m/y"
                               << "12/12/2026";
        QTest::newRow("sk_SK: blanks after the dots") << "sk_SK" << "d. M. yyyy" << "5. 3. 2024" << "d. M. yyyy"
                                                       << "d/m/y" << "12. 12. 2026";
        QTest::newRow("bg_BG: quoted year mark") << "bg_BG" << QStringLiteral(u"d.MM.yy '\u0433'.")
                                                 << QStringLiteral(u"5.03.24 \u0433.")
                                                 << QStringLiteral(u"d.MM.yy '\u0433'.") << "d/m/y"
                                                 << QStringLiteral(u"12.12.26 \u0433.");
        QTest::newRow("hu_HU: year first with blanks") << "hu_HU" << "yyyy. MM. dd." << "2024. 03. 05." << "M/D/Y"
                                                       << "m/d/y" << "2026. 12. 12.";
    }
    void locales()
    {
        QFETCH(QString, locale);
        QFETCH(QString, pattern);
        QFETCH(QString, stored);
        QFETCH(QString, preferred);
        QFETCH(QString, order);
        QFETCH(QString, header);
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

        ClockScope clock(DateTimeOf(2026, 12, 12, 9, 30), 0);
        const TPreparedReport report = PrintedReport(set);
        QVERIFY2(FindText(report, 0, header), qPrintable(PageTexts(report, 0).join(" | ")));
    }
};

QTEST_MAIN(TestLocaleDates)
#include "test_locale_dates.moc"
