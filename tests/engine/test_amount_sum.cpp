// Exact decimal sums of amounts: the digits as a statement writes them are
// added, never their binary values, at any size.
#include "rtl/numbers.h"
#include "rules/amount_sum.h"

#include <QRandomGenerator>
#include <QtTest>
#include <cmath>
#include <limits>

namespace {
// The amounts as a statement writes them; a "-" in front of a row's text
// entry subtracts it ("-:12.5" subtracts 12.5).
TAmountSum SumOf(const QStringList &amounts)
{
    TAmountSum sum;
    for (const QString &a : amounts) {
        // Only the "-:" prefix subtracts; a plain leading "-" is the amount's own sign, so
        // "-:-0.25" subtracts minus a quarter, which adds 0.25.
        const bool subtract = a.startsWith(u"-:");
        double v = 0;
        // Texts ending in "inf" skip the parser: one containing "-inf" gives minus infinity, any
        // other plus infinity; a text that fails to parse stops the whole run through qFatal.
        if (a.endsWith(u"inf")) v = a.contains(u"-inf") ? -INFINITY : INFINITY;
        else if (!rtl::TryStrToFloat(subtract ? a.mid(2) : a, v, u'.')) qFatal("bad amount %s", qPrintable(a));
        if (subtract) sum.Subtract(v);
        else sum.Add(v);
    }
    return sum;
}

QString Zeros(int n) { return QString(n, u'0'); }

// Reads a sum's text back into a double with '.' as the mark, giving NaN when the text does not
// parse.
double ReadBack(const std::string &text)
{
    double v = 0;
    if (!rtl::TryStrToFloat(QString::fromStdString(text), v, u'.')) return NAN;
    return v;
}
} // namespace

class TestAmountSum : public QObject {
    Q_OBJECT
private slots:
    void sums_data()
    {
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("text");
        // An empty sum writes "0", so IsZero must hold for it.
        QTest::newRow("no amounts") << QStringList() << "0";
        // Three-decimal amounts add digit by digit: 1.001 + 2.002 gives exactly 3.003, with no
        // binary rounding.
        QTest::newRow("three decimals, as a Kuwaiti statement writes them")
            << QStringList{"1.001", "2.002"} << "3.003";
        QTest::newRow("three-decimal amounts that cancel")
            << QStringList{"1.001", "2.002", "-1.001", "-2.002"} << "0";
        // Ten 0.10 amounts give "1": trailing fraction zeros and a bare point are left out of
        // Text.
        QTest::newRow("ten times ten cents") << QStringList(10, "0.10") << "1";
        // Adding the doubles would give 0.30000000000000004; the decimal sum gives 0.3.
        QTest::newRow("0.1 and 0.2") << QStringList{"0.1", "0.2"} << "0.3";
        QTest::newRow("cents, then three decimals") << (QStringList(10, "0.1") << "0.001") << "1.001";
        QTest::newRow("four decimals") << QStringList{"1234.5678", "0.0001", "99.9999", "0.1234"} << "1334.6912";
        QTest::newRow("more decimals than cents")
            << QStringList{"6186.03616781269", "16706.1960799255"} << "22892.23224773819";
        QTest::newRow("16 significant digits in cents") << QStringList{"12345678901234.57"} << "12345678901234.57";
        // Three times 40000000000000.01 is 120000000000000.03, 17 significant digits, and Text
        // keeps every one of them.
        QTest::newRow("more cents than a double holds")
            << QStringList(3, "40000000000000.01") << "120000000000000.03";
        // The 0.01, 0.02 and -0.03 cancel exactly, so the large amount comes back unchanged.
        QTest::newRow("large and small amounts")
            << QStringList{"1000000000000000", "0.01", "0.02", "-0.03"} << "1000000000000000";
        // 100 - 10.5 - (-0.25) = 89.75.
        QTest::newRow("subtracted amounts") << QStringList{"100", "-:10.5", "-:-0.25"} << "89.75";
        // Negative zero is written without a sign.
        QTest::newRow("negative zero") << QStringList{"-0"} << "0";
        // 9300 × -9999999999999.99 = -92999999999999907, and -0.01 more gives
        // -92999999999999907.01; counted in cents this is past the 64-bit integer range.
        QTest::newRow("past 2^63 cents")
            << (QStringList(9300, "-9999999999999.99") << "-0.01") << "-92999999999999907.01";
        // 2E308 + 5 is beyond any double, yet Text writes all 309 digits: 2, then 307 zeros, then
        // 5; sums then expects an infinite Value.
        QTest::newRow("past 2^127 units") << QStringList{"1E308", "1E308", "5"} << "2" + Zeros(307) + "5";
        // One plus the smallest double writes "1.", 323 zeros and a 5, so the tiny amount lands at
        // the 324th decimal place.
        QTest::newRow("smallest double and one")
            << QStringList{"4.9406564584124654E-324", "1"} << "1." + Zeros(323) + "5";
        // The 1.5 survives next to 1E300 and is left alone once 1E300 is taken away again; adding
        // the doubles would lose it.
        QTest::newRow("back from a huge sum") << QStringList{"1E300", "1.5", "-1E300"} << "1.5";
        // 1E300 - 2E300 + 0.5 = -(1E300 - 0.5), which writes as a minus sign, 300 nines and ".5".
        QTest::newRow("a huge sum changes sign") << QStringList{"1E300", "-2E300", "0.5"} << "-9" + QString(299, u'9') + ".5";
        // The running total goes past the largest double and comes back, and the exact digits
        // still give 0.07.
        QTest::newRow("beyond any double, then back") << QStringList{"1.7E308", "1.7E308", "-1.7E308", "-1.7E308", "0.07"}
                                                     << "0.07";
        // One infinite amount makes the whole sum "INF".
        QTest::newRow("an infinite amount") << QStringList{"1", "inf"} << "INF";
        // Plus and minus infinity give "NAN", and Value is then NaN.
        QTest::newRow("infinities that cancel") << QStringList{"inf", "-inf"} << "NAN";
    }
    void sums()
    {
        QFETCH(QStringList, amounts);
        QFETCH(QString, text);
        const TAmountSum sum = SumOf(amounts);
        // Text gives the exact decimal digits in positional form, with no exponent, as every
        // expected text here shows.
        QCOMPARE(QString::fromStdString(sum.Text()), text);
        // IsZero holds exactly when the written sum is "0", which is why "-0" and cancelling rows
        // expect "0".
        QCOMPARE(sum.IsZero(), text == u"0");
        // The double is the one nearest the exact digits.
        if (text == u"NAN") QVERIFY(std::isnan(sum.Value()));
        else if (text.endsWith(u"INF")) QCOMPARE(sum.Value(), text.startsWith(u'-') ? -INFINITY : INFINITY);
        else if (text.size() > 300 && !text.contains(u'.')) QCOMPARE(sum.Value(), INFINITY);
        else QCOMPARE(sum.Value(), ReadBack(sum.Text()));
    }

    // Amounts written with more digits than a double holds (or computed)
    // come back with 17 significant digits, which are the double's: a sum
    // of them no longer keeps the written digits.
    void writtenDigits_data()
    {
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<bool>("kept");
        // Cents keep their written digits through the sum.
        QTest::newRow("cents") << QStringList{"12.34", "-0.01"} << true;
        QTest::newRow("fifteen digits") << QStringList{"9999999999999.99", "0.123456789012345"} << true;
        // Sixteen significant digits in cents still count as written.
        QTest::newRow("sixteen digits in cents") << QStringList{"12345678901234.57", "40000000000000.01"} << true;
        // 4120.22691658293784 has more digits than the double's 17, so the sum can no longer claim
        // the written digits.
        QTest::newRow("twenty digits") << QStringList{"62.6518", "4120.22691658293784"} << false;
        // These 17 significant digits are the double's own, so they count as computed rather than
        // written.
        QTest::newRow("0.1 + 0.2 as a double") << QStringList{"0.30000000000000004"} << false;
        // 1234567890123456789 is above 2^53, where a double no longer holds every integer.
        QTest::newRow("past 2^53") << QStringList{"1234567890123456789"} << false;
        // A subtracted amount counts too: one long amount is enough to lose the written digits.
        QTest::newRow("a long amount subtracted") << QStringList{"1", "-:3382.59665742044688"} << false;
    }
    void writtenDigits()
    {
        QFETCH(QStringList, amounts);
        QFETCH(bool, kept);
        QCOMPARE(SumOf(amounts).KeepsWrittenDigits(), kept);
    }

    // Random statements of 2 to 40 amounts with three decimals, and of cents
    // up to a trillion: the sum is the decimal sum of the texts, and its
    // double writes back as those digits.
    void randomStatements_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<qint64>("largest");
        // Thousandths up to ±10000000, that is amounts up to ±10000.000.
        QTest::newRow("three-decimal currency") << 3 << qint64(10000000);
        // Cents up to ±100000000000000, that is amounts up to a trillion.
        QTest::newRow("cents up to a trillion") << 2 << qint64(100000000000000);
    }
    void randomStatements()
    {
        QFETCH(int, decimals);
        QFETCH(qint64, largest);
        // A fixed seed keeps the 2000 statements the same on every run.
        QRandomGenerator rng(2024);
        const qint64 scale = decimals == 3 ? 1000 : 100;
        for (int statement = 0; statement < 2000; ++statement) {
            TAmountSum sum;
            qint64 exact = 0;
            // bounded(2, 41) excludes 41, so each statement has 2 to 40 amounts.
            const int n = rng.bounded(2, 41);
            for (int i = 0; i < n; ++i) {
                // Draws uniformly over the 2·largest+1 values and shifts down by largest, giving
                // units in [-largest, largest].
                const qint64 units = qint64(rng.bounded(quint64(2 * largest + 1))) - largest;
                // Integer part, point and zero-padded fraction of the absolute remainder; units
                // -1234 at scale 1000 give "-1" and "234", that is "-1.234", because / and %
                // truncate toward zero.
                const QString text = QString::number(units / scale) + u'.'
                                     + QStringLiteral("%1").arg(qAbs(units % scale), decimals, 10, QChar(u'0'));
                double v = 0;
                // For -scale < units < 0 the integer part is 0 and loses the sign, so '-' goes in
                // front: -5 thousandths write "0.005" and become "-0.005".
                QVERIFY(rtl::TryStrToFloat(units < 0 && units > -scale ? u'-' + text : text, v, u'.'));
                sum.Add(v);
                // exact is the integer total in units, the reference the written sum is checked
                // against.
                exact += units;
            }
            // Rebuilds the expected text from exact: exact -1500 at scale 1000 gives integer part
            // "1", fraction "500" cut to "5", then "-1.5".
            QString digits = QString::number(qAbs(exact) / scale);
            QString fraction = QStringLiteral("%1").arg(qAbs(exact) % scale, decimals, 10, QChar(u'0'));
            while (fraction.endsWith(u'0')) fraction.chop(1);
            if (!fraction.isEmpty()) digits += u'.' + fraction;
            if (exact < 0) digits.prepend(u'-');
            QCOMPARE(QString::fromStdString(sum.Text()), digits);
            // The sum's double, written shortest and without its sign, must give the same digits,
            // so Value rounds back to the exact sum.
            QCOMPARE(QString::fromStdString(rtl::ShortestPositional(std::fabs(sum.Value()))),
                     exact < 0 ? digits.mid(1) : digits);
        }
    }
};

QTEST_MAIN(TestAmountSum)
#include "test_amount_sum.moc"
