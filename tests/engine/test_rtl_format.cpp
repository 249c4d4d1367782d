/*
 * Checks the rtl pattern formatters. FormatFloat takes a pattern of up to three ';'-separated
 * sections, for positive, negative and zero values. Each section has digit marks, grouping and
 * quoted text, and a section that is empty or uses an exponent falls back to the shortest general
 * form. The date tests format one fixed moment under a LocaleScope whose date separator is '-'.
 * The last tests cover range failures, day zero, and the control-character and length helpers in
 * safe_text.
 */
#include "engine_scope.h"
#include "rtl/datetime.h"
#include "rtl/format_datetime.h"
#include "rtl/format_float.h"
#include "rtl/numbers.h"
#include "rtl/safe_text.h"

#include <QtTest>
#include <bit>

class TestRtlFormat : public QObject {
    Q_OBJECT
private slots:
    void numberPatterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("text");
        QTest::newRow("money") << "0.00" << -12.5 << "." << "-12.50";
        QTest::newRow("tie rounds away from zero") << "0.00" << 0.125 << "." << "0.13";
        // The section for a value is chosen from the value as rounded by that section, so -0.001
        // rounds to zero and is written by the positive section with no sign.
        QTest::newRow("negative tie rounds away from zero") << "0.00" << -2.675 << "." << "-2.68";
        QTest::newRow("tiny negative is no negative zero") << "0.00;-0.00" << -0.001 << "." << "0.00";
        QTest::newRow("comma decimals") << "0.00" << 1234.5 << "," << "1234,50";
        // The grouping mark is the one the test passes: ',' when the decimal mark is '.', and '.'
        // otherwise.
        QTest::newRow("grouping") << "#,##0.00" << -1234567.891 << "." << "-1,234,567.89";
        QTest::newRow("grouping short number") << "#,##0.00" << 12.0 << "." << "12.00";
        QTest::newRow("optional decimals") << "0.##" << 2.5 << "." << "2.5";
        QTest::newRow("optional decimals of a whole number") << "0.##" << 2.0 << "." << "2";
        QTest::newRow("shares") << "0.0000" << 10.0 << "." << "10.0000";
        // A negative section supplies its own sign marks, so the value is written without a minus.
        QTest::newRow("negative section gives the sign") << "0.00;(0.00)" << -5.0 << "." << "(5.00)";
        QTest::newRow("zero section") << "0.00;-0.00;\"nil\"" << 0.0 << "." << "nil";
        QTest::newRow("literal prefix and suffix") << "$0.00 USD" << 3.0 << "." << "$3.00 USD";
        QTest::newRow("integer pattern rounds") << "0" << 2.5 << "." << "3";
        QTest::newRow("padded integer") << "000" << 7.0 << "." << "007";
        // The pattern asks for 400 decimals, but only 18 are written, so the count of decimal
        // places is capped.
        QTest::newRow("decimals beyond a double's reach")
            << "0." + QString(400, u'0') << 1.5 << "." << "1.5" + QString(17, u'0');
        QTest::newRow("no digit marks at all") << "\"n/a\"" << 3.0 << "." << "n/a";
        // NaN is written as zero.
        QTest::newRow("not a number writes zero") << "0.00" << std::nan("") << "." << "0.00";
        QTest::newRow("empty negative section takes the positive") << "0.00;" << -3.0 << "." << "-3.00";
        // E or e starts an exponent only when a sign and then a digit mark follow. In every other
        // case, including E+ at the very end, the letters are plain text.
        QTest::newRow("letter E without a sign is text") << "0.00 EUR" << 3.0 << "." << "3.00 EUR";
        QTest::newRow("quoted E+ is text") << "0.00\" E+\"" << 3.0 << "." << "3.00 E+";
        // The minus sign goes before the whole section, literal prefix included.
        QTest::newRow("E- after a letter is text") << "Fee-0.00" << -12.5 << "." << "-Fee-12.50";
        QTest::newRow("e- after a blank is text") << "0.00 e-mail" << 3.14159 << "." << "3.14 e-mail";
        QTest::newRow("e- after a digit mark, then a letter, is text") << "0.00e-mail" << -2.5 << "." << "-2.50e-mail";
        QTest::newRow("E+ at the end is text") << "0.00E+" << 12.5 << "." << "12.50E+";
        // An empty zero or negative section falls back to the positive section, which writes zero
        // or adds the minus itself.
        QTest::newRow("empty zero section takes the positive") << "0.00;(0.00);" << 0.0 << "." << "0.00";
        QTest::newRow("empty negative section before a zero section") << "0.00;;\"nil\"" << -3.0 << "." << "-3.00";
        QTest::newRow("empty negative section, zero") << "0.00;;\"nil\"" << 0.0 << "." << "nil";

        // The general form: what an empty pattern and an unsupported one write.
        QTest::newRow("empty pattern, debit") << "" << -12.5 << "." << "-12.5";
        QTest::newRow("empty pattern, credit") << "" << 12.5 << "." << "12.5";
        QTest::newRow("empty pattern, a tenth") << "" << 0.1 << "." << "0.1";
        QTest::newRow("empty pattern, no grouping") << "" << 1234567.891 << "." << "1234567.891";
        QTest::newRow("empty pattern, zero") << "" << 0.0 << "." << "0";
        QTest::newRow("empty pattern, negative zero") << "" << -0.0 << "." << "0";
        QTest::newRow("empty pattern, whole units") << "" << 10.0 << "." << "10";
        QTest::newRow("empty pattern, caller's decimal comma") << "" << -12.5 << "," << "-12,5";
        QTest::newRow("empty pattern, every digit a sum needs") << "" << 0.1 + 0.2 << "." << "0.30000000000000004";
        QTest::newRow("empty pattern, 15 integer digits stay fixed") << "" << 999999999999999.0 << "." << "999999999999999";
        QTest::newRow("empty pattern, 16 integer digits are scientific") << "" << 1e15 << "." << "1E15";
        QTest::newRow("empty pattern, large") << "" << -1.5e20 << "," << "-1,5E20";
        QTest::newRow("empty pattern, smallest fixed") << "" << 0.00001 << "." << "0.00001";
        QTest::newRow("empty pattern, tiny") << "" << -1.25e-7 << "." << "-1.25E-7";
        QTest::newRow("empty pattern, not a number") << "" << std::nan("") << "." << "0";
        QTest::newRow("empty positive section, positive") << ";(0.00)" << 5.25 << "." << "5.25";
        QTest::newRow("empty positive section, zero") << ";(0.00)" << 0.0 << "." << "0";
        // Exponent patterns are not carried out: such a section writes the general form.
        QTest::newRow("exponent pattern") << "0.00E+00" << -12.5 << "." << "-12.5";
        QTest::newRow("lower-case exponent pattern") << "0.0e-0" << 1234.5 << "," << "1234,5";
        QTest::newRow("exponent right after the decimal point") << "0.E+00" << 12.5 << "." << "12.5";
        QTest::newRow("exponent with optional digits") << "#.##E-#" << 0.25 << "." << "0.25";
        // The exponent section does no rounding, so 0.001 is not zero and the "nil" section is not
        // used.
        QTest::newRow("exponent pattern, a tiny value is no zero") << "0.00E+00;-0.00;\"nil\"" << 0.001 << "." << "0.001";
        QTest::newRow("exponent pattern, zero") << "0.00E+00;-0.00;\"nil\"" << 0.0 << "." << "nil";
        QTest::newRow("exponent in the negative section") << "0.00;0.00E+00" << -12.5 << "." << "-12.5";
        QTest::newRow("exponent in the negative section, positive value") << "0.00;0.00E+00" << 12.5 << "." << "12.50";
        // Under the positive "0.00", 0.001 rounds to zero, so the zero section is chosen; being an
        // exponent section, it writes 0.001 in the general form.
        QTest::newRow("exponent in the zero section") << "0.00;-0.00;0E+0" << 0.001 << "." << "0.001";

        // The section is chosen first: an empty or exponent positive section
        // does not stand for the negative and zero sections.
        QTest::newRow("empty positive section, negative") << ";(0.00)" << -12.5 << "." << "(12.50)";
        QTest::newRow("empty positive section, zero section") << ";-0.00;zero" << 0.0 << "." << "zero";
        // Negative zero counts as zero and takes the zero section.
        QTest::newRow("empty positive section, negative zero") << ";-0.00;zero" << -0.0 << "." << "zero";
        // 0.3 does not count as zero, so the empty positive section writes it in the general form
        // rather than taking "zero".
        QTest::newRow("empty positive section, a small value is no zero") << ";-0.00;zero" << 0.3 << "." << "0.3";
        QTest::newRow("empty positive and negative sections, zero") << ";;zero" << 0.0 << "." << "zero";
        QTest::newRow("empty positive and negative sections, negative") << ";;zero" << -3.5 << "." << "-3.5";
        QTest::newRow("exponent positive section, negative") << "0.00E+00;(0.00)" << -12.5 << "." << "(12.50)";
        QTest::newRow("exponent positive section, zero") << "0.00E+00;(0.00);zero" << 0.0 << "." << "zero";
        QTest::newRow("exponent positive section, positive") << "0.00E+00;(0.00)" << 12.5 << "." << "12.5";
    }
    void numberPatterns()
    {
        QFETCH(QString, pattern);
        QFETCH(double, value);
        QFETCH(QString, decimal);
        QFETCH(QString, text);
        // The grouping mark passed is always the other of '.' and ','.
        QCOMPARE(rtl::FormatFloat(pattern, value, decimal.at(0), decimal == u"," ? QChar(u'.') : QChar(u',')), text);
    }

    // Whatever its size, a number in the general form reads back as itself.
    void generalFormReadsBack()
    {
        // The values include a third, the smallest subnormal, the largest double, and values on
        // either side of 1e-5.
        const double values[] = {12.5, -0.07, 1.0 / 3, 2e10 / 3, 123456789012345.67, 1e-5, 9.99999e-6,
                                 5e-324, 1.7976931348623157e308, -4.35e17};
        for (const double v : values) {
            for (const QChar decimal : {QChar(u'.'), QChar(u',')}) {
                // An empty pattern selects the general form, which has no grouping, so the blank
                // grouping mark is never written.
                const QString text = rtl::FormatFloat(QString(), v, decimal, QChar(u' '));
                double back = 0;
                QVERIFY2(rtl::TryStrToFloat(text, back, decimal), qPrintable(text));
                // Exactly the same double: QCOMPARE on doubles allows a fuzz.
                QCOMPARE(std::bit_cast<quint64>(back), std::bit_cast<quint64>(v));
            }
        }
    }

    void datePatterns_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        // 5 March 2024 14:07:09.045, a Tuesday
        QTest::newRow("OFX default") << "yyyyMMDDHHNNSS.000" << "20240305140709.000";
        QTest::newRow("with milliseconds") << "YYYYMMDDHHNNSSZZZ" << "20240305140709045";
        // mm after an hour mark is minutes; elsewhere it is the month.
        QTest::newRow("m after h is minutes") << "hh:mm" << "14:07";
        // '/' writes the settings' DateSeparator, which this test sets to '-', unless it is
        // quoted.
        QTest::newRow("slash is the locale's date separator") << "dd/mm/yyyy" << "05-03-2024";
        QTest::newRow("quoted slash stays") << "dd\"/\"mm\"'\"yyyy" << "05/03'2024";
        QTest::newRow("short forms") << "d/m/yy" << "5-3-24";
        QTest::newRow("month names") << "mmm mmmm" << "Mar March";
        QTest::newRow("weekday names") << "ddd dddd" << "Tue Tuesday";
        QTest::newRow("single-quoted text") << "'Day' d" << "Day 5";
    }
    void datePatterns()
    {
        QFETCH(QString, format);
        QFETCH(QString, text);
        rtl::TFormatSettings fs = LocaleScope::Settings(u'.');
        fs.DateSeparator = u'-';
        // TryFormatDateTime formats with these settings while locale is alive.
        LocaleScope locale(fs);
        rtl::TDateTime time = 0;
        // The time of day is a fraction of a day, added to the date's day count.
        QVERIFY(rtl::TryEncodeTime(14, 7, 9, 45, time));
        QString out;
        QVERIFY(rtl::TryFormatDateTime(format, rtl::EncodeDate(2024, 3, 5) + time, out));
        QCOMPARE(out, text);
    }

    void dateOutOfRangeFails_data()
    {
        QTest::addColumn<double>("value");
        // 3e6 days is past year 9999 and -7e5 is before year 1. Like NaN, these fail, and out is
        // left as it was.
        QTest::newRow("after year 9999") << 3e6;
        QTest::newRow("before year 1") << -7e5;
        QTest::newRow("not a number") << std::nan("");
    }
    void dateOutOfRangeFails()
    {
        QFETCH(double, value);
        QString out = QStringLiteral("kept");
        QVERIFY(!rtl::TryFormatDateTime(u"yyyy", value, out));
        QCOMPARE(out, QStringLiteral("kept"));
    }

    void zeroDateIsDayZero()
    {
        QString out;
        QVERIFY(rtl::TryFormatDateTime(u"yyyyMMDD", 0, out));
        // Value 0 is day 0, 1899-12-30.
        QCOMPARE(out, QStringLiteral("18991230"));
    }

    void safeText()
    {
        // Each control character, including CR, LF, tab, U+0085 and DEL, becomes one blank, so the
        // length stays the same: "a\r\nb" gives "a  b".
        QCOMPARE(rtl::BlankControls(QStringLiteral("a\r\nb\tc\u0085d\u007f")), QStringLiteral("a  b c d "));
        // The limit counts UTF-16 units, and a limit of 0 gives empty text.
        QCOMPARE(rtl::CutChars(QStringLiteral("abcdef"), 3), QStringLiteral("abc"));
        QCOMPARE(rtl::CutChars(QStringLiteral("ab"), 0), QString());
        // A cut through a surrogate pair keeps the pair out whole.
        QCOMPARE(rtl::CutChars(QStringLiteral("a\U0001F600b"), 2), QStringLiteral("a"));
        // A limit of 3 reaches the end of the pair, so the emoji is kept whole.
        QCOMPARE(rtl::CutChars(QStringLiteral("a\U0001F600b"), 3), QStringLiteral("a\U0001F600"));
    }
};

QTEST_GUILESS_MAIN(TestRtlFormat)
#include "test_rtl_format.moc"
