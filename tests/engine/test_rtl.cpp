/*
 * Table-driven checks of the rtl text, number, date, line and encoding helpers. They cover
 * trimming, upper-casing, 1-based search and copy, integer and decimal parsing, fixed-point
 * formatting, day counts, line splitting and statement-text decoding. One test compares
 * TryStrToFloat bit for bit with std::from_chars on 40000 random decimals built from a fixed seed.
 */
#include "rtl/datetime.h"
#include "rtl/encoding.h"
#include "rtl/lines.h"
#include "rtl/numbers.h"
#include "rtl/statement_text.h"
#include "rtl/text.h"

#include <QtTest>
#include <charconv>
#include <cstring>
#include <random>
#include <string>

class TestRtl : public QObject {
    Q_OBJECT
private slots:
    void trim_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // Trim removes blanks, tabs, line ends and other control characters at both ends, but
        // keeps inner blanks.
        QTest::newRow("blanks and tabs") << QString(" \t ab c\r\n") << QString("ab c");
        QTest::newRow("control characters go") << QString("\x01\x08x\x1f") << QString("x");
        // U+00A0 is above the range Trim removes, so it stays.
        QTest::newRow("no-break space stays") << QStringLiteral(u"\u00a0x\u00a0") << QStringLiteral(u"\u00a0x\u00a0");
        QTest::newRow("only blanks") << QString("   ") << QString();
    }
    void trim()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(rtl::Trim(in), out);
    }

    void upperCasings()
    {
        // UpperAscii changes only a to z and leaves ß alone; UpperLocale maps ß to SS, so the
        // result is one character longer.
        QCOMPARE(rtl::UpperAscii(u"straße ab"_qs), u"STRAßE AB"_qs);
        QCOMPARE(rtl::UpperLocale(u"straße"_qs), u"STRASSE"_qs);
    }

    void positions_data()
    {
        QTest::addColumn<QString>("sub");
        QTest::addColumn<QString>("s");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("pos");
        // Positions and offsets are 1-based, and 0 means not found; searching "xxabab" from 4
        // skips the match at 3 and finds the one at 5.
        QTest::newRow("first") << "ab" << "xxabab" << 1 << 3;
        QTest::newRow("from offset") << "ab" << "xxabab" << 4 << 5;
        // An empty needle finds nothing rather than matching at the offset.
        QTest::newRow("empty needle not found") << "" << "abc" << 1 << 0;
        QTest::newRow("offset past end") << "a" << "abc" << 9 << 0;
        QTest::newRow("missing") << "q" << "abc" << 1 << 0;
    }
    void positions()
    {
        QFETCH(QString, sub);
        QFETCH(QString, s);
        QFETCH(int, offset);
        QFETCH(int, pos);
        QCOMPARE(rtl::Pos(sub, s, offset), pos);
    }

    void clampedCopy()
    {
        // Copy takes a 1-based start and a count: start 2 with count 3 gives "bcd". A start of 0
        // acts as 1, the count is cut at the end of the text, and a start past the end or a
        // negative count gives empty.
        QCOMPARE(rtl::Copy("abcdef", 2, 3), QString("bcd"));
        QCOMPARE(rtl::Copy("abcdef", 0, 2), QString("ab"));
        QCOMPARE(rtl::Copy("abcdef", 5, 100), QString("ef"));
        QCOMPARE(rtl::Copy("abcdef", 7, 1), QString());
        QCOMPARE(rtl::Copy("abcdef", 2, -1), QString());
    }

    void integers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "42" << 42;
        QTest::newRow("negative") << "-17" << -17;
        // Rows that fail return the default of -1. A leading blank is not skipped, and 2147483648
        // is one past the largest int.
        QTest::newRow("blank is refused") << " 42" << -1;
        // Both the $ and the 0x prefixes read the digits as hexadecimal.
        QTest::newRow("dollar hex") << "$1F" << 31;
        QTest::newRow("0x hex") << "0x10" << 16;
        QTest::newRow("out of range") << "2147483648" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("letters") << "12a" << -1;
    }
    void integers()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(rtl::StrToIntDef(text, -1), value);
    }

    void decimals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("sep");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("point") << "1234.56" << QChar('.') << true << 1234.56;
        QTest::newRow("comma") << "1234,56" << QChar(',') << true << 1234.56;
        // Only the given separator is accepted, and no grouping marks, so a comma fails when the
        // point is the separator.
        QTest::newRow("comma under point") << "1234,56" << QChar('.') << false << 0.0;
        QTest::newRow("grouping refused") << "1,234.56" << QChar('.') << false << 0.0;
        QTest::newRow("inf refused") << "inf" << QChar('.') << false << 0.0;
        QTest::newRow("exponent") << "1.5E3" << QChar('.') << true << 1500.0;
        // Blanks around the number are allowed here, unlike for integers; exponents are accepted
        // too.
        QTest::newRow("sign and blanks") << " -2.5 " << QChar('.') << true << -2.5;
        QTest::newRow("lone separator") << "." << QChar('.') << false << 0.0;
        QTest::newRow("plus sign") << "+7.25" << QChar('.') << true << 7.25;
        // A separator needs a digit on one side only; a lone separator, a second separator or a
        // sign with no digits fails.
        QTest::newRow("trailing separator") << "5." << QChar('.') << true << 5.0;
        QTest::newRow("leading separator") << ",5" << QChar(',') << true << 0.5;
        QTest::newRow("second separator") << "1.2.3" << QChar('.') << false << 0.0;
        QTest::newRow("sign alone") << "-" << QChar('.') << false << 0.0;
        QTest::newRow("two signs") << "+-5" << QChar('.') << false << 0.0;
        QTest::newRow("sixteen digits") << "1234567890.123456" << QChar('.') << true << 1234567890.123456;
    }

    // Every short plain decimal reads to exactly the double the general
    // conversion gives (bit for bit, the sign of zero included).
    void decimalsMatchGeneralConversion()
    {
        // The fixed seed makes every run build the same 40000 strings.
        std::mt19937 rng(7u);
        for (int k = 0; k < 40000; ++k) {
            const QChar sep = k % 2 ? QChar(',') : QChar('.');
            std::string c;
            if (rng() % 4 == 0) c += '-';
            const int intDigits = int(rng() % 12), fracDigits = int(rng() % 9);
            for (int d = 0; d < intDigits; ++d) c += char('0' + rng() % 10);
            // One time in eight a separator is added with no fraction after it, which gives cases
            // like "5." and, with no integer digits, a bare "." or "-.".
            if (fracDigits > 0 || rng() % 8 == 0) c += '.';
            for (int d = 0; d < fracDigits; ++d) c += char('0' + rng() % 10);
            QString text = QString::fromStdString(c);
            // from_chars reads the point form c, while TryStrToFloat gets the same digits with the
            // chosen separator.
            text.replace(u'.', sep);
            double expected = 0;
            const auto res = std::from_chars(c.data(), c.data() + c.size(), expected);
            // A case should pass only if it has at least one digit and from_chars consumes the
            // whole string, so "", "-" and "." are expected to fail.
            const bool expectOk = intDigits + fracDigits > 0 && res.ec == std::errc() && res.ptr == c.data() + c.size();
            double v = 0;
            QVERIFY2(rtl::TryStrToFloat(text, v, sep) == expectOk, qPrintable(text));
            // memcmp compares the bytes, so -0.0 and 0.0 count as different, which a value compare
            // would miss.
            if (expectOk) QVERIFY2(std::memcmp(&v, &expected, sizeof v) == 0, qPrintable(text));
        }
    }
    void decimals()
    {
        QFETCH(QString, text);
        QFETCH(QChar, sep);
        QFETCH(bool, ok);
        QFETCH(double, value);
        double v = 0;
        QCOMPARE(rtl::TryStrToFloat(text, v, sep), ok);
        if (ok) QCOMPARE(v, value);
    }

    void fixedFormat_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // 0.125 is exact in binary, so this is a true tie, and it rounds up to 0.13.
        QTest::newRow("tie away from zero") << 0.125 << "0.13";
        QTest::newRow("negative tie") << -2.5 / 100 << "-0.03";
        // -0.001 rounds to zero and is written without a minus sign.
        QTest::newRow("no negative zero") << -0.001 << "0.00";
        QTest::newRow("carry") << 9.999 << "10.00";
        QTest::newRow("large") << 1234567.891 << "1234567.89";
        // The shortest digits that read back as the value, written out in
        // full however long: never the binary expansion's other digits.
        QTest::newRow("thirteen integer digits") << 1e12 << "1000000000000.00";
        QTest::newRow("fifteen integer digits and cents") << -123456789012345.67 << "-123456789012345.67";
        // The literal 9007199254740993 cannot be held in a double, so the value is 2^53 and prints
        // as such.
        QTest::newRow("2^53 plus one is held as 2^53") << 9007199254740993.0 << "9007199254740992.00";
        // Past 2^53 the shortest digits, 12345678901234568, are padded with zeros instead of the
        // exact binary expansion.
        QTest::newRow("past 2^53") << 123456789012345678.0 << "123456789012345680.00";
        QTest::newRow("twenty-five digits") << 3e24 << "3000000000000000000000000.00";
        QTest::newRow("past 64 digits") << -1e70 << "-1" + QString(70, u'0') + ".00";
        QTest::newRow("largest double") << 1.7976931348623157e308 << "17976931348623157" + QString(292, u'0') + ".00";
        // The smallest subnormal rounds to 0.00.
        QTest::newRow("smallest double") << 4.9406564584124654e-324 << "0.00";
        QTest::newRow("zero") << 0.0 << "0.00";
    }
    void fixedFormat()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(rtl::FormatFixed(value, 2, u'.'), text);
        // With a comma separator the text is the same, with only the decimal mark changed.
        QCOMPARE(rtl::FormatFixed(value, 2, u','), QString(text).replace('.', ','));
    }

    void dayCounts()
    {
        // Dates are day counts with 1899-12-30 as day 0, so 2000-01-01 is 36526. An invalid date
        // such as 29 February 2023 gives 0.
        QCOMPARE(rtl::EncodeDate(1899, 12, 30), 0.0);
        QCOMPARE(rtl::EncodeDate(2000, 1, 1), 36526.0);
        QCOMPARE(rtl::EncodeDate(2023, 2, 29), 0.0);
        int y, m, d;
        // The whole part 45000 is 2023-03-15, and the fraction .5 is noon, as DecodeTime shows.
        rtl::DecodeDate(45000.5, y, m, d);
        QCOMPARE(QDate(y, m, d), QDate(2023, 3, 15));
        int h, mi, s, ms;
        rtl::DecodeTime(45000.5, h, mi, s, ms);
        QCOMPARE(h, 12);
    }

    void lineEnds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // CR LF, LF and a lone CR each end a line. A final line end adds no empty line, empty
        // lines in between are kept, and empty text gives no lines at all.
        QTest::newRow("crlf") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::newRow("lf") << "a\nb" << QStringList{"a", "b"};
        QTest::newRow("cr only") << "a\rb\r" << QStringList{"a", "b"};
        QTest::newRow("empty lines kept") << "a\n\nb" << QStringList{"a", "", "b"};
        QTest::newRow("empty text") << "" << QStringList{};
    }
    void lineEnds()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(rtl::SplitLines(text), lines);
        // The views hold the same lines, every one pointing into the text.
        const QStringList views = rtl::SplitLineViews(text);
        QCOMPARE(views, lines);
        for (const QString &view : views)
            QVERIFY(view.isEmpty() || (view.constData() >= text.constData() && view.constData() < text.constData() + text.size()));
    }

    void decoding()
    {
        // Valid UTF-8 is decoded as UTF-8.
        QCOMPARE(rtl::DecodeStatementText("caf\xc3\xa9").Text, u"café"_qs);
        // Bytes that are not valid UTF-8 are read one byte per character; the expected text shows
        // E9 as é and 96 as an en dash.
        QCOMPARE(rtl::DecodeStatementText("caf\xe9 \x96" "5").Text, u"café \u20135"_qs);
        rtl::TTextEncoding e;
        // The explicit length 6 keeps the embedded NUL bytes; the FF FE mark selects UTF-16 LE and
        // is left out of the text.
        e = rtl::DecodeStatementText(QByteArray("\xff\xfe" "a\0b\0", 6)).Encoding;
        QCOMPARE(rtl::DecodeStatementText(QByteArray("\xff\xfe" "a\0b\0", 6)).Text, u"ab"_qs);
        QCOMPARE(e, rtl::TTextEncoding::Utf16LE);
    }
};

QTEST_GUILESS_MAIN(TestRtl)
#include "test_rtl.moc"
