// Free-form date texts to dates, with the current and default year 2026,
// English month names and "/" as the date separator pinned.
#include "engine_scope.h"
#include "rtl/datetime.h"
#include "rules/date_helper.h"

#include <QtTest>

namespace {

// Pins locale settings with the given decimal separator and year 2026, then opens an engine scope;
// members are built in declaration order, so the locale is in place before the engine scope
// exists.
struct DateRulesScope {
    LocaleScope locale;
    EngineScope engine;
    explicit DateRulesScope(QChar decimal) : locale(LocaleScope::Settings(decimal, 2026)) {}
};

// A date value's fraction is its time of day, so 13/24 of a day is 13:00.
constexpr double kOnePm = 13.0 / 24.0;

// 13:00 of the day, as every date found positive lies.
double At13(int y, int m, int d) { return rtl::EncodeDate(y, m, d) + kOnePm; }

// Every table runs under both separators, so the decimal separator must not change how a date
// reads.
const QList<QChar> kDecimals{u'.', u','};

} // namespace

// Drives ConvertDate, ConvertDateInFormat, IsDate and SetPreferredDateFormat, each slot opening
// its own locale and engine scopes.
class TestDateConvert : public QObject {
    Q_OBJECT
private slots:
    void convert_data()
    {
        QTest::addColumn<QChar>("decimal");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("defaultYear");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("date");

        struct Row {
            const char *name;
            QString text;
            // The format tried first; ConvertDate then tries the others in list order, wrapping
            // past the last, and the rows show m/d/y at the head of the list.
            const char *format;
            // 0 takes the default year, 2026 under these scopes; -1 refuses a text with no year;
            // any other value is used as given.
            int defaultYear;
            double date; // 0: no date
        };
        // In 2026 two-digit years up to 49 read as 20xx, 50 to 55 as 19xx, 56 to 69 are refused
        // and 70 upward read as 19xx; three-digit years up to 155 stay as written with no 13:00
        // fraction, and 156 to 1901 are refused.
        const Row rows[] = {
            {"month first", "01/02/2020", "m/d/y", 0, At13(2020, 1, 2)},
            {"day first", "01/02/2020", "d/m/y", 0, At13(2020, 2, 1)},
            {"month 13 falls through to day first", "13/02/2020", "m/d/y", 0, At13(2020, 2, 13)},
            {"order wraps from the last format", "15/01/2020", "y/m/d", 0, At13(2020, 1, 15)},
            {"ISO with dashes", "2020-01-15", "m/d/y", 0, At13(2020, 1, 15)},
            {"eight digits year first", "20200115", "m/d/y", 0, At13(2020, 1, 15)},
            {"points", "2020.01.15", "m/d/y", 0, At13(2020, 1, 15)},
            {"time of day cut", "2020-01-15 10:00", "m/d/y", 0, At13(2020, 1, 15)},
            {"time glued with T", "2020-01-15T10:00", "m/d/y", 0, 0},
            {"eight digits day first", "01022020", "d/m/y", 0, At13(2020, 2, 1)},
            {"six digits", "010220", "m/d/y", 0, At13(2020, 1, 2)},
            {"upper-case Y cuts 4-2-2", "00200115", "Y/M/D", 0, At13(2020, 1, 15)},
            {"lower-case y cuts 2-2-4", "00200115", "y/m/d", 0, 0},
            {"default year month first", "12/05", "m/d/y", 0, At13(2026, 12, 5)},
            {"default year day first", "12/05", "d/m/y", 0, At13(2026, 5, 12)},
            {"default year given", "12/05", "m/d/y", 1999, At13(1999, 12, 5)},
            {"no default year", "12/05", "m/d/y", -1, 0},
            {"English month first", "Jan 15, 2020", "m/d/y", 0, At13(2020, 1, 15)},
            {"English long month", "15 January 2020", "m/d/y", 0, At13(2020, 1, 15)},
            {"dashed month name", "15-Jan-2020", "d/m/y", 0, At13(2020, 1, 15)},
            {"month name run in", "15JAN2020", "d/m/y", 0, At13(2020, 1, 15)},
            {"ordinal rd", "3rd Feb 2020", "m/d/y", 0, At13(2020, 2, 3)},
            {"ordinal st", "21st Feb 2020", "m/d/y", 0, At13(2020, 2, 21)},
            {"ordinal with comma", "March 1st, 2021", "m/d/y", 0, At13(2021, 3, 1)},
            {"first ST is the one in AUGUST", "August 1st 2020", "m/d/y", 0, 0},
            {"day and year run together", "Feb 4th 2020", "m/d/y", 0, 0},
            {"Spanish with de", "5 de diciembre de 2020", "d/m/y", 0, At13(2020, 12, 5)},
            {"German with a point", "15. Januar 2020", "d/m/y", 0, At13(2020, 1, 15)},
            {"French accented", QStringLiteral(u"15 ao\u00fbt 2020"), "d/m/y", 0, At13(2020, 8, 15)},
            {"Dutch", "15 Augustus 2020", "d/m/y", 0, At13(2020, 8, 15)},
            {"Afrikaans", "2 Mei 2020", "d/m/y", 0, At13(2020, 5, 2)},
            {"French June", "1 juin 2020", "d/m/y", 0, At13(2020, 6, 1)},
            {"Thursday removed", "Thursday 5 Mar 2020", "m/d/y", 0, At13(2020, 3, 5)},
            {"weekday removed", "Tuesday 5 January 2021", "d/m/y", 0, At13(2021, 1, 5)},
            {"ND cut out of MONDAY", "Monday, 15 January 2020", "d/m/y", 0, 0},
            {"RD cut out of SATURDAY", "Saturday 2 January 2021", "d/m/y", 0, 0},
            {"comma after a short weekday", "Tue, 5 Jan 2021", "d/m/y", 0, 0},
            {"hours and minutes", "01/02/2020 10:30", "m/d/y", 0, At13(2020, 1, 2)},
            {"one-digit hour", "01/02/2020 1:30", "m/d/y", 0, At13(2020, 1, 2)},
            {"seconds and AM", "01/02/2020 10:30:00 AM", "m/d/y", 0, At13(2020, 1, 2)},
            {"colon too far from the space", "01/02/2020 123:30", "m/d/y", 0, 0},
            {"only a time", "10:30", "m/d/y", 0, 0},
            {"zone remark", "01/02/2020 (UTC)", "m/d/y", 0, At13(2020, 1, 2)},
            {"zone remark cuts at the first space", "Jan 2 2020 (UTC+1)", "m/d/y", 0, 0},
            {"spaced month keeps three parts", "15 JAN (", "d/m/y", 0, At13(2000, 1, 15)},
            {"repeated date", "JAN05/JAN05", "m/d/y", 0, At13(2026, 1, 5)},
            {"apostrophe year read as the day", "Jan '21", "m/d/y", 0, At13(2026, 1, 21)},
            {"second apostrophe is another character", "15'01'2020", "d/m/y", 0, 0},
            {"year 49", "01/02/49", "m/d/y", 0, At13(2049, 1, 2)},
            {"year 50 is 1950", "01/02/50", "m/d/y", 0, At13(1950, 1, 2)},
            {"year 55 is 1955", "01/02/55", "m/d/y", 0, At13(1955, 1, 2)},
            {"year 56 refused", "01/02/56", "m/d/y", 0, 0},
            {"year 69 refused", "01/02/69", "m/d/y", 0, 0},
            {"year 70", "01/02/70", "m/d/y", 0, At13(1970, 1, 2)},
            {"year 0", "12/31/0", "m/d/y", 0, At13(2000, 12, 31)},
            {"year not a number", "01/02/X", "m/d/y", 0, At13(2000, 1, 2)},
            {"year 155 has no time of day", "12/31/155", "m/d/y", 0, rtl::EncodeDate(155, 12, 31)},
            {"year 156 refused", "12/31/156", "m/d/y", 0, 0},
            {"year 1901 refused", "12/31/1901", "m/d/y", 0, 0},
            {"year 1902", "12/31/1902", "m/d/y", 0, At13(1902, 12, 31)},
            {"no digit above zero", "00/00/0000", "m/d/y", 0, 0},
            {"31 February", "31/02/2020", "m/d/y", 0, 0},
            {"29 February outside a leap year", "2/29/2021", "m/d/y", 0, 0},
            {"29 February in a leap year", "2/29/2020", "m/d/y", 0, At13(2020, 2, 29)},
            {"29 February 2000", "2/29/2000", "m/d/y", 0, At13(2000, 2, 29)},
            {"29 February 1900 refused", "2/29/1900", "m/d/y", 0, 0},
            {"four parts", "1/2/3/4", "m/d/y", 0, 0},
            // Wrapped parts: month 65537 and year 67556 would read as January
            // and 2020 once narrowed to 16 bits.
            {"month above 16 bits refused", "65537/15/2020", "m/d/y", 0, 0},
            {"year above 16 bits refused", "1/15/67556", "m/d/y", 0, 0},
            {"month above 12 refused in every order", "1/65537/2020", "d/m/y", 0, 0},
            {"year beyond 9999 refused", "1/15/10000", "m/d/y", 0, 0},
            {"year 9999", "12/31/9999", "m/d/y", 0, At13(9999, 12, 31)},
            {"empty format is the preferred one", "01/02/2020", "", 0, At13(2020, 1, 2)},
            {"unknown format begins at the first", "01/02/2020", "q/r/s", 0, At13(2020, 1, 2)},
            {"empty text", "", "m/d/y", 0, 0},
            {"blank text", " \t ", "m/d/y", 0, 0},
            {"year too long to read counts as 0", "1/2/99999999999999999999", "m/d/y", 0, At13(2000, 1, 2)},
        };
        for (const QChar dec : kDecimals) {
            // Each row runs once per separator, named with the separator in brackets, and ok is
            // derived from a nonzero expected date.
            for (const Row &r : rows)
                QTest::addRow("%s [%c]", r.name, char(dec.unicode()))
                    << dec << r.text << QString::fromLatin1(r.format) << r.defaultYear << (r.date != 0) << r.date;
        }
    }
    void convert()
    {
        QFETCH(QChar, decimal);
        QFETCH(QString, text);
        QFETCH(QString, format);
        QFETCH(int, defaultYear);
        QFETCH(bool, ok);
        QFETCH(double, date);
        DateRulesScope scope(decimal);
        // ConvertDate must leave the caller's format unchanged, whatever format the search ends up
        // using.
        const QString formatBefore = format;

        // got starts at -1, so a refused text must set it to 0 to match the expected date of 0.
        rtl::TDateTime got = -1;
        QCOMPARE(TDateHelper::ConvertDate(text, got, format, defaultYear), ok);
        QCOMPARE(got, date);
        QCOMPARE(format, formatBefore);
    }

    void preferredFormatAndDefaultYear()
    {
        DateRulesScope scope(u'.');
        rtl::TDateTime got = 0;
        // Preferred "D/M/Y", given in upper case, makes the form without a format read 01/02/2020
        // as 1 February.
        TDateHelper::SetPreferredDateFormat("D/M/Y");
        QVERIFY(TDateHelper::ConvertDate("01/02/2020", got, 0));
        QCOMPARE(got, At13(2020, 2, 1));
        // A system day-first format is not one of the list: the search given no
        // format begins at the first entry, the second form at "d/m/y".
        TDateHelper::SetPreferredDateFormat("dd.MM.yyyy");
        // An empty format starts the search at the first entry and reads month first, while the
        // form without a format starts at d/m/y.
        QVERIFY(TDateHelper::ConvertDate("01/02/2020", got, QString(), 0));
        QCOMPARE(got, At13(2020, 1, 2));
        QVERIFY(TDateHelper::ConvertDate("01/02/2020", got, 0));
        QCOMPARE(got, At13(2020, 2, 1));
        // With DefaultYear at 2011, "3/4" read with default year 0 and day first gives 3 April
        // 2011, so 0 means TDateHelper::DefaultYear.
        TDateHelper::DefaultYear = 2011;
        QVERIFY(TDateHelper::ConvertDate("3/4", got, 0));
        QCOMPARE(got, At13(2011, 4, 3));
    }

    // With the clock year at 2060, 60 reads as 1960 and 89 as 1989, three-digit years up to 189
    // stay as written, and 190 is refused.
    void yearWindowFollowsTheCurrentYear()
    {
        // With the clock in 2060 the window reaches 2089: 85 is 1985, 60 is 2060...
        LocaleScope locale(LocaleScope::Settings(u'.', 2060));
        EngineScope engine;
        rtl::TDateTime got = 0;
        QVERIFY(TDateHelper::ConvertDate("1/2/60", got, "m/d/y", 0));
        QCOMPARE(got, At13(1960, 1, 2));
        QVERIFY(TDateHelper::ConvertDate("1/2/89", got, "m/d/y", 0));
        QCOMPARE(got, At13(1989, 1, 2));
        // ...and three-digit years up to 189 stay as written.
        QVERIFY(TDateHelper::ConvertDate("1/2/189", got, "m/d/y", 0));
        // No 13:00 fraction here: the result is the bare day, just as for year 155 under 2026.
        QCOMPARE(got, rtl::EncodeDate(189, 1, 2));
        QVERIFY(!TDateHelper::ConvertDate("1/2/190", got, "m/d/y", 0));
    }

    void systemDateSeparator()
    {
        rtl::TFormatSettings s = LocaleScope::Settings(u',', 2026);
        // A space as the system date separator still lets a dashed ISO text read year first.
        s.DateSeparator = u' ';
        LocaleScope locale(s);
        EngineScope engine;
        rtl::TDateTime got = 0;
        QVERIFY(TDateHelper::ConvertDate("2020-01-15", got, "y/m/d", 0));
        QCOMPARE(got, At13(2020, 1, 15));
    }

    void isDate_data()
    {
        QTest::addColumn<QChar>("decimal");
        QTest::addColumn<QString>("preferred");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isDate");
        for (const QChar dec : kDecimals) {
            // Suffixes each row name with the separator in brackets so that both runs of a row get
            // distinct names.
            const QByteArray d = QByteArray(" [") + char(dec.unicode()) + "]";
            // The same text counts as a date under every preferred order, while a word and a lone
            // time do not.
            QTest::newRow("date under month first" + d) << dec << "M/D/Y" << "01/15/2020" << true;
            QTest::newRow("date under day first" + d) << dec << "D/M/Y" << "01/15/2020" << true;
            QTest::newRow("date under year first" + d) << dec << "Y/M/D" << "01/15/2020" << true;
            QTest::newRow("word" + d) << dec << "M/D/Y" << "PAYMENT" << false;
            QTest::newRow("time" + d) << dec << "M/D/Y" << "12:30" << false;
        }
    }
    void isDate()
    {
        QFETCH(QChar, decimal);
        QFETCH(QString, preferred);
        QFETCH(QString, text);
        QFETCH(bool, isDate);
        DateRulesScope scope(decimal);
        // IsDate takes its order from the preferred format set here, within this slot's scopes.
        TDateHelper::SetPreferredDateFormat(preferred);
        QCOMPARE(TDateHelper::IsDate(text), isDate);
    }

    // A format reads a text by itself only where ConvertDate would stop at
    // it: the other formats are not tried.
    void convertInFormat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("defaultYear");
        QTest::addColumn<QDate>("date"); // invalid: not read
        QTest::newRow("month first") << "01/15/2020" << "m/d/y" << 0 << QDate(2020, 1, 15);
        QTest::newRow("day first refuses month 15") << "01/15/2020" << "d/m/y" << 0 << QDate();
        QTest::newRow("year first refuses a four-digit day") << "01/15/2020" << "y/m/d" << 0 << QDate();
        QTest::newRow("letter case of the format ignored") << "15/01/2020" << "D/M/Y" << 0 << QDate(2020, 1, 15);
        QTest::newRow("year first") << "2020-01-15" << "y/m/d" << 0 << QDate(2020, 1, 15);
        QTest::newRow("year first refused by month first") << "2020-01-15" << "m/d/y" << 0 << QDate();
        // Day first with default year 0 takes the year 2026 from the scope.
        QTest::newRow("day and month with the default year") << "12/05" << "d/m/y" << 0 << QDate(2026, 5, 12);
        QTest::newRow("day and month without a default year") << "12/05" << "d/m/y" << -1 << QDate();
        // A format outside the list starts at the first entry, month first, so 01/15/2020 still
        // reads.
        QTest::newRow("format outside the list is the first entry")
            << "01/15/2020" << "dd.MM.yyyy" << 0 << QDate(2020, 1, 15);
        QTest::newRow("no date at all") << "soon" << "m/d/y" << 0 << QDate();
    }
    void convertInFormat()
    {
        QFETCH(QString, text);
        QFETCH(QString, format);
        QFETCH(int, defaultYear);
        QFETCH(QDate, date);
        DateRulesScope scope(u'.');
        // got starts at -1, so a refusal must reset it to 0 for the comparison below to pass.
        rtl::TDateTime got = -1;
        QCOMPARE(TDateHelper::ConvertDateInFormat(text, got, format, defaultYear), date.isValid());
        // A read date lies at 13:00 of its day, and a refused one at 0.
        QCOMPARE(got, date.isValid() ? At13(date.year(), date.month(), date.day()) : 0.0);
    }

    // One text of 250001 characters mixing digits, a letter, slashes and quotes, and one of 50000
    // repeats of "1a ", must both be refused, with got reset to 0 after the first.
    void hostileTextStaysLinear()
    {
        DateRulesScope scope(u'.');
        rtl::TDateTime got = -1;
        const QString longText = QString(100000, u'1') + "a" + QString(100000, u'/') + QString(50000, u'"');
        QCOMPARE(TDateHelper::ConvertDate(longText, got, "m/d/y", 0), false);
        QCOMPARE(got, 0.0);
        QString mixed;
        for (int i = 0; i < 50000; ++i) mixed += "1a ";
        QCOMPARE(TDateHelper::ConvertDate(mixed, got, "m/d/y", 0), false);
    }
};

// Runs the slots without creating an application object.
QTEST_APPLESS_MAIN(TestDateConvert)
#include "test_date_convert.moc"
