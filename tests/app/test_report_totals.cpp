// Statements with awkward amounts, read by the reader entry and printed: the
// In and Out totals are the decimal sums of the amounts as the file writes
// them, and the balance cells round the running balance's decimal digits.
#include "engine_scope.h"
#include "read_capture.h"
#include "report_fixture.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {
struct PrintedTotals {
    QString In, Out;
    QStringList Balances; // the balance cells, first row first
};

PrintedTotals TotalsOf(const TPreparedReport &r)
{
    PrintedTotals p;
    const TPreparedPage &last = r.Pages.back();
    for (const TPreparedPage &page : r.Pages)
        for (const TPreparedText &t : page.Items)
            if (qAbs(t.Rect.left() - 180.0) < 1e-9 && t.Text != u"Balance") p.Balances << t.Text;
    for (const TPreparedText &t : last.Items) {
        if (qAbs(t.Rect.left() - 128.4) < 1e-9) p.In = t.Text;
        if (qAbs(t.Rect.left() - 155.0) < 1e-9 && t.Text != u"Out" && !t.Text.startsWith(u"Page ")) p.Out = t.Text;
    }
    return p;
}

QStringList QifRecords(const QStringList &amounts)
{
    QStringList lines{"!Type:Bank"};
    for (const QString &a : amounts) lines << "D01/02/2024" << "PShop" << "T" + a << "^";
    return lines;
}
} // namespace

class TestReportTotals : public QObject {
    Q_OBJECT
private slots:
    void statementTotals_data()
    {
        QTest::addColumn<QStringList>("lines"); // empty: the fixture file
        QTest::addColumn<QChar>("decimal");
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QStringList>("balances"); // empty: not compared
        QTest::newRow("three-decimal amounts that cancel")
            << QStringList() << QChar('.') << "3.003" << "3.003" << QStringList{"1.00", "3.00", "2.00", "0.00"};
        QTest::newRow("three-decimal amounts, decimal comma")
            << QStringList() << QChar(',') << "3,003" << "3,003" << QStringList{"1,00", "3,00", "2,00", "0,00"};
        QTest::newRow("a three-decimal tie in the balance")
            << QifRecords({"0.018", "0.007"}) << QChar('.') << "0.025" << "" << QStringList{"0.02", "0.03"};
        QTest::newRow("outs past 2^63 cents")
            << QifRecords(QStringList(9300, "-9999999999999.99") << "-0.01") << QChar('.') << ""
            << "92999999999999907.01" << QStringList();
        // Written with twenty digits, more than a double holds: the total is
        // the double nearest the sum, every digit of which is the file's sum
        // rounded (4656.76170885794129).
        QTest::newRow("amounts past what a double holds")
            << QifRecords({"4120.22691658293784", "536.53479227500345"}) << QChar('.') << "4656.761708857941"
            << "" << QStringList();
        QTest::newRow("fifteen digits")
            << QifRecords({"-9876543210987.65", "9876543210987.64"}) << QChar('.') << "9876543210987.64"
            << "9876543210987.65" << QStringList{"-9,876,543,210,987.65", "-0.01"};
    }
    void statementTotals()
    {
        QFETCH(QStringList, lines);
        QFETCH(QChar, decimal);
        QFETCH(QString, in);
        QFETCH(QString, out);
        QFETCH(QStringList, balances);
        LocaleScope locale(Separators(decimal, decimal == u'.' ? u',' : u'.'));
        EngineScope engine;
        const ReadCapture read = lines.isEmpty() ? ReadCapture::RunFile(FixturePath("qif/three-decimal-amounts.qif"))
                                                 : ReadCapture::Run(lines, "statement.qif");
        const PrintedTotals printed = TotalsOf(PrintedReportOf(read.Delivered));
        QCOMPARE(printed.In, in);
        QCOMPARE(printed.Out, out);
        if (!balances.isEmpty()) QCOMPARE(printed.Balances, balances);
    }

    // Random statements of 2 to 40 amounts with three decimals: plain adding
    // of their doubles leaves noise in about one total of sixteen
    // ("7428.4220000000005"); every total printed is the decimal sum.
    void threeDecimalTotals_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {1u, 16u, 2024u}) QTest::addRow("seed %u", seed) << seed;
    }
    void threeDecimalTotals()
    {
        QFETCH(quint32, seed);
        LocaleScope locale(Separators(u'.', u','));
        QRandomGenerator rng(seed);
        for (int statement = 0; statement < 32; ++statement) {
            TransactionSet set;
            qint64 thousandths = 0;
            const int n = rng.bounded(2, 41);
            for (int i = 0; i < n; ++i) {
                const qint64 amount = rng.bounded(1, 1000000); // 0.001 to 999.999
                thousandths += amount;
                TxSpec s;
                s.payee = "P";
                s.in = double(amount) / 1000;
                set.Add(s);
            }
            QString total = QString::number(thousandths / 1000) + u'.'
                            + QStringLiteral("%1").arg(thousandths % 1000, 3, 10, QChar(u'0'));
            while (total.endsWith(u'0')) total.chop(1);
            if (total.endsWith(u'.')) total.chop(1);
            QCOMPARE(TotalsOf(PrintedReport(set)).In, total);
        }
    }
};

QTEST_MAIN(TestReportTotals)
#include "test_report_totals.moc"
