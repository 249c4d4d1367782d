// Value texts of the report: the "%2.2n" money format, plain numbers and
// exact digits of the totals, and date patterns, under pinned locale settings.
#include "report/formats.h"
#include "report_fixture.h"

#include <QtTest>
#include <cmath>
#include <limits>

// Checks the report's value formatters against fixed expected texts: money in the "%2.2n" format,
// plain numbers written from a double, plain decimals written from a digit string, and dates
// written from patterns. Each test is a pair of slots. Qt Test runs the _data slot to build the
// rows, then runs the test slot once per row, which fetches the row and compares the output.
// Number formatters get their decimal and thousands characters from Separators(decimal,
// thousands). Dates get theirs through a LocaleScope held while the slot runs, so the results do
// not depend on the machine's locale.
class TestReportFormats : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a double, the decimal and thousands characters, and the exact text the money
    // slot must get back.
    void money_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QChar>("decimal");
        QTest::addColumn<QChar>("thousands");
        QTest::addColumn<QString>("text");
        QTest::newRow("thousands with point decimals") << 1234.5 << QChar('.') << QChar(',') << "1,234.50";
        QTest::newRow("comma decimals, point groups") << 1234.5 << QChar(',') << QChar('.') << "1.234,50";
        // 1234567.891 keeps two decimals, .89, and its groups are split by U+00A0 rather than by a
        // printable character.
        QTest::newRow("no-break space groups") << 1234567.891 << QChar(',') << QChar(0xa0) << QStringLiteral(u"1\u00a0234\u00a0567,89");
        // A null QChar as the thousands separator means no grouping at all, not a blank or some
        // other character between groups.
        QTest::newRow("no group separator") << 1234567.0 << QChar('.') << QChar() << "1234567.00";
        QTest::newRow("zero") << 0.0 << QChar('.') << QChar(',') << "0.00";
        QTest::newRow("negative") << -1234.5 << QChar('.') << QChar(',') << "-1,234.50";
        // 0.125 is exact in binary, so this is a true half; the expected 0.13 requires rounding
        // away from zero, not to even.
        QTest::newRow("tie rounds away from zero") << 0.125 << QChar('.') << QChar(',') << "0.13";
        // Grouping must follow rounding: 999.996 first becomes 1000.00 and only then gains its
        // separator.
        QTest::newRow("rounds up into a new group") << 999.996 << QChar('.') << QChar(',') << "1,000.00";
        // -0.001 rounds to zero, and the expected text drops the minus sign rather than showing
        // -0.00.
        QTest::newRow("tiny negative is not -0.00") << -0.001 << QChar('.') << QChar(',') << "0.00";
        QTest::newRow("millions") << 12345678.9 << QChar('.') << QChar(',') << "12,345,678.90";
    }
    void money()
    {
        QFETCH(double, value);
        QFETCH(QChar, decimal);
        QFETCH(QChar, thousands);
        QFETCH(QString, text);
        QCOMPARE(report::FormatNumber("%2.2n", value, Separators(decimal, thousands)), text);
    }

    // Plain numbers have no grouping and no fixed decimals. Each row expects the shortest digits
    // that read back as the same double, written without an exponent.
    void plainNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QChar>("decimal");
        QTest::addColumn<QString>("text");
        QTest::newRow("no grouping, no fixed decimals") << 1234.5 << QChar('.') << "1234.5";
        QTest::newRow("comma decimals") << 1234.5 << QChar(',') << "1234,5";
        QTest::newRow("whole number") << 200.0 << QChar('.') << "200";
        QTest::newRow("negative") << -42.75 << QChar('.') << "-42.75";
        // -0.0 is written as 0, with no sign.
        QTest::newRow("negative zero") << -0.0 << QChar('.') << "0";
        // 0.1 + 0.2 is not the double nearest 0.3, so all 17 significant digits are needed to tell
        // the two apart.
        QTest::newRow("every digit the double needs") << 0.1 + 0.2 << QChar('.') << "0.30000000000000004";
        QTest::newRow("four-decimal amounts added up") << 6186.0362 + 16706.1961 << QChar('.') << "22892.2323";
        QTest::newRow("10^13") << 1e13 << QChar('.') << "10000000000000";
        QTest::newRow("10^15 without an exponent") << 1e15 << QChar('.') << "1000000000000000";
        QTest::newRow("17 significant digits") << 12345678901234.57 << QChar('.') << "12345678901234.57";
        QTest::newRow("17 significant digits, comma decimals") << 12345678901234.57 << QChar(',') << "12345678901234,57";
        QTest::newRow("negative, 17 significant digits") << -12345678901234.57 << QChar('.') << "-12345678901234.57";
        QTest::newRow("1E20 written out") << 1e20 << QChar('.') << "100000000000000000000";
        // The double nearest 1e23 is not exactly 10^23. The text gives its shortest digits, a 1
        // followed by zeros up to the decimal point, not its exact binary value.
        QTest::newRow("shortest digits, then zeros") << 1e23 << QChar('.') << "100000000000000000000000";
        QTest::newRow("small fraction written out") << 1e-7 << QChar('.') << "0.0000001";
        // denorm_min is written in full: the decimal comma, 323 zeros, then its single shortest
        // digit 5.
        QTest::newRow("smallest double") << std::numeric_limits<double>::denorm_min() << QChar(',')
                                         << "0," + QString(323, u'0') + "5";
        // max is written as its 17 shortest digits followed by 292 zeros, 309 digits in all, still
        // without an exponent.
        QTest::newRow("largest double") << std::numeric_limits<double>::max() << QChar('.')
                                        << "17976931348623157" + QString(292, u'0');
        // Infinity is written as INF; the slot skips the read-back for it because it is not
        // finite.
        QTest::newRow("beyond the largest double") << std::numeric_limits<double>::infinity() << QChar('.') << "INF";
    }
    void plainNumber()
    {
        QFETCH(double, value);
        QFETCH(QChar, decimal);
        QFETCH(QString, text);
        // No expected text groups its digits, even though ',' is passed as the thousands
        // character.
        const QString written = report::FormatPlainNumber(value, Separators(decimal, u','));
        QCOMPARE(written, text);
        if (std::isfinite(value)) // reads back as the same double
            QCOMPARE(QString(written).replace(decimal, u'.').toDouble(), value);
    }

    // Exact sums are written from their digits, also where the double
    // nearest to them has fewer.
    void plainDecimal_data()
    {
        // The digits come as a decimal string rather than a double, so each expected text is the
        // same digits with only the decimal character swapped.
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QChar>("decimal");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole units") << "200" << QChar('.') << "200";
        QTest::newRow("comma decimals") << "1234.56" << QChar(',') << "1234,56";
        QTest::newRow("three decimals") << "3.003" << QChar(',') << "3,003";
        QTest::newRow("negative cents only") << "-0.05" << QChar('.') << "-0.05";
        QTest::newRow("zero") << "0" << QChar(',') << "0";
        // 92999999999999907.01 has 19 significant digits, more than a double keeps, yet every one
        // must come out unchanged.
        QTest::newRow("more cents than a double holds") << "92999999999999907.01" << QChar(',')
                                                        << "92999999999999907,01";
        // A non-finite marker passes through as its text, sign included.
        QTest::newRow("not a finite number") << "-INF" << QChar(',') << "-INF";
    }
    void plainDecimal()
    {
        QFETCH(QString, digits);
        QFETCH(QChar, decimal);
        QFETCH(QString, text);
        QCOMPARE(report::FormatPlainDecimal(digits.toStdString(), Separators(decimal, u',')), text);
    }

    void dates_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("text");
        // One fixed moment, 5 January 2024 at 13:07:09, serves every valid row; its single-digit
        // day, month, minute and second show where padding applies.
        const QDateTime d(QDate(2024, 1, 5), QTime(13, 7, 9));
        // Upper-case YYYY, MM and DD give the same fields as lower case here. The '-' in the
        // pattern stays literal, so the '/' separator setting goes unused.
        QTest::newRow("ISO pattern") << "YYYY-MM-DD" << d << QChar('/') << "2024-01-05";
        // A '/' in the pattern prints the date separator setting, here '.', so d/m/yyyy gives
        // 5.1.2024.
        QTest::newRow("short date with its separator") << "d/m/yyyy" << d << QChar('.') << "5.1.2024";
        QTest::newRow("two-digit year") << "mm/dd/yy" << d << QChar('/') << "01/05/24";
        QTest::newRow("month names") << "d mmm yyyy, mmmm" << d << QChar('/') << "5 Jan 2024, January";
        // mm after hh is read as minutes, so it gives 07 rather than the month.
        QTest::newRow("minutes after hours") << "hh:mm:ss" << d << QChar('/') << "13:07:09";
        QTest::newRow("quoted text is literal") << "yyyy \"m\"" << d << QChar('/') << "2024 m";
        // An invalid QDateTime becomes the value 0 in the slot, and the formatter must print
        // nothing for it.
        QTest::newRow("unset date prints nothing") << "YYYY-MM-DD" << QDateTime() << QChar('/') << "";
    }
    void dates()
    {
        QFETCH(QString, pattern);
        QFETCH(QDateTime, when);
        QFETCH(QChar, separator);
        QFETCH(QString, text);
        // Separators supplies the base settings. Only DateSeparator is replaced for each row,
        // before LocaleScope installs the settings for the rest of the slot.
        rtl::TFormatSettings fs = Separators(u'.', u',');
        fs.DateSeparator = separator;
        LocaleScope locale(fs);
        const rtl::TDateTime value = when.isValid() ? rtl::FromQDateTime(when) : 0;
        QCOMPARE(report::FormatDate(pattern, value), text);
    }
};

QTEST_MAIN(TestReportFormats)
#include "test_report_formats.moc"
