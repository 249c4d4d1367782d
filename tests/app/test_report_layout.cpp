// Page breaking, bands and cell texts of the transaction report, checked on
// the prepared pages (positions in millimetres), not on pixels.
#include "report/error.h"
#include "report/formats.h"
#include "report/report.h"
#include "report/resource.h"
#include "report_fixture.h"

#include <QRandomGenerator>
#include <QtTest>
#include <algorithm>

namespace {
// The payee/memo cell of the data row whose payee is `payee`.
const TPreparedText *PayeeCell(const TPreparedReport &r, int page, const QString &payee)
{
    // Scans the page's items in print order and returns the first whose text is the payee alone,
    // or the payee followed by a line break and memo lines. Returns nullptr when no item matches.
    for (const TPreparedText &t : r.Pages.at(size_t(page)).Items)
        if (t.Text == payee || t.Text.startsWith(payee + u'\n')) return &t;
    return nullptr;
}

// The data rows of a page: payee cells in the payee column, in print order.
QStringList RowPayees(const TPreparedReport &r, int page)
{
    QStringList rows;
    // Row cells are told apart by a left edge at 31.0 mm and a text starting with "Payee ". Only
    // the first line is kept, so wrapped memo lines are not counted as rows.
    for (const TPreparedText &t : r.Pages.at(size_t(page)).Items)
        if (qFuzzyCompare(t.Rect.left(), 31.0) && t.Text.startsWith("Payee ")) rows << t.Text.section(u'\n', 0, 0);
    return rows;
}

// JSON written with single quotes, for readable documents in the test.
QByteArray Json(const char *text)
{
    // Every single quote becomes a double quote, so these test documents cannot hold a literal
    // apostrophe.
    return QByteArray(text).replace('\'', '"');
}

int CountOf(const TPreparedReport &r, const QString &text)
{
    int n = 0;
    // Counts exact matches over every page; each comparison adds 1 when it matches and 0 when it
    // does not.
    for (int p = 0; p < r.PageCount(); ++p)
        for (const TPreparedText &t : r.Pages[size_t(p)].Items) n += t.Text == text;
    return n;
}
} // namespace

class TestReportLayout : public QObject {
    Q_OBJECT
private slots:
    void threePages()
    {
        TransactionSet set;
        // 100 one-line rows split 44 + 48 + 8: rows 45 to 92 fill page 2 and the last 8 go on page
        // 3.
        set.AddMany(100);
        const TPreparedReport r = PrintedReport(set);
        QCOMPARE(r.PageCount(), 3);
        // One-line rows are 5 mm: 44 fit under the title and column header, 48 on later pages.
        QCOMPARE(RowPayees(r, 0).size(), 44);
        QCOMPARE(RowPayees(r, 1).size(), 48);
        QCOMPARE(RowPayees(r, 2).size(), 8);
        QCOMPARE(RowPayees(r, 1).first(), QString("Payee 45"));
        // The title and the "Page n of 3" footer repeat on every page, unlike the column header
        // counted below.
        for (int p = 0; p < 3; ++p) {
            QVERIFY(FindText(r, p, QStringLiteral("Page %1 of 3").arg(p + 1)));
            QVERIFY(FindText(r, p, "Transactions"));
        }
        QCOMPARE(CountOf(r, "Balance"), 1); // column header on the first page only
        QVERIFY(FindText(r, 0, "Balance"));
        QCOMPARE(CountOf(r, "100 transaction(s)"), 1);
        const TPreparedText *totals = FindText(r, 2, "100 transaction(s)");
        QVERIFY(totals);
        const TPreparedText *last = PayeeCell(r, 2, "Payee 100");
        QVERIFY(last);
        // The totals band must lie below the last data row and above the footer, all on page 3.
        QVERIFY(totals->Rect.top() >= last->Rect.bottom());
        const TPreparedText *footer = FindText(r, 2, "Page 3 of 3");
        QVERIFY(totals->Rect.bottom() <= footer->Rect.top());
        // The expected top is the fixed sum 279.4 - 10 - 5.6 + 0.3, that is 264.1 mm; QCOMPARE on
        // doubles allows a fuzzy tolerance.
        QCOMPARE(footer->Rect.top(), 279.4 - 10 - 5.6 + 0.3);
    }

    void totalsMoveToTheirOwnPage()
    {
        TransactionSet set;
        // 92 = 44 + 48 rows fill the first two pages exactly, leaving no room for the totals band
        // on page 2.
        set.AddMany(44 + 48, "first.qfx");
        const TPreparedReport r = PrintedReport(set);
        QCOMPARE(r.PageCount(), 3);
        // Page 3 holds no data row, only the totals and the parts printed on every page.
        QCOMPARE(RowPayees(r, 2).size(), 0);
        QVERIFY(FindText(r, 2, "92 transaction(s)"));
        QVERIFY(FindText(r, 2, "first.qfx")); // the last row's file name
        QVERIFY(FindText(r, 2, "Page 3 of 3"));
    }

    void pageHeaderShowsFirstRowsFile()
    {
        TransactionSet set;
        set.AddMany(50, "a.qfx");  // rows 1..50
        set.AddMany(60, "b.ofx");  // rows 51..110
        const TPreparedReport r = PrintedReport(set);
        // 110 rows split 44 + 48 + 18. Page 2 shows a.qfx even though rows 51 to 92 come from
        // b.ofx, so the header's file name follows the page's first row only.
        QCOMPARE(r.PageCount(), 3);
        QVERIFY(FindText(r, 0, "a.qfx"));
        QVERIFY(FindText(r, 1, "a.qfx")); // page 2 starts with row 45, still from a.qfx
        QVERIFY(!FindText(r, 1, "b.ofx"));
        QVERIFY(FindText(r, 2, "b.ofx")); // page 3 starts with row 93
        QVERIFY(!FindText(r, 2, "a.qfx"));
    }

    void longMemoGrowsItsRow()
    {
        TransactionSet set;
        TxSpec s;
        s.payee = "Payee long";
        // Forty words joined by single blanks make 199 characters, far too long for one line of
        // the payee cell.
        s.memo = QString("word ").repeated(40).trimmed();
        s.in = 10;
        s.balance = 10;
        s.checknum = "77";
        set.Add(s);
        TxSpec next;
        next.payee = "Payee next";
        next.out = 3;
        set.Add(next);
        const TPreparedReport r = PrintedReport(set);
        const TPreparedText *cell = PayeeCell(r, 0, "Payee long");
        QVERIFY(cell);
        const QStringList lines = cell->Text.split(u'\n');
        // The first line is the payee, so at least three memo lines must follow; on failure the
        // message shows the whole cell.
        QVERIFY2(lines.size() >= 4, qPrintable(cell->Text));
        QCOMPARE(lines.mid(1).join(u' '), s.memo); // wrapped at the blanks, nothing lost
        QVERIFY(cell->Rect.height() > 5.0);
        // The check number, the In amount and the date of the grown row keep the one-line height
        // of 5 mm and share the payee cell's top.
        for (const QString &text : {QString("77"), QString("10.00"), QString("2024-03-15")}) {
            const TPreparedText *other = FindText(r, 0, text);
            QVERIFY2(other, qPrintable(text));
            QCOMPARE(other->Rect.top(), cell->Rect.top());
            QCOMPARE(other->Rect.height(), 5.0);
        }
        const TPreparedText *below = PayeeCell(r, 0, "Payee next");
        QVERIFY(below);
        // The next row starts exactly where the grown cell ends, so the row's height follows its
        // tallest cell.
        QCOMPARE(below->Rect.top(), cell->Rect.bottom());
    }

    // A control character or a line or paragraph separator in a payee or
    // memo is drawn as a blank: no box, no tab stop, and no line of the cell
    // that shows nothing. The line break between payee and memo stays.
    void unprintableCharactersDrawnAsBlanks_data()
    {
        QTest::addColumn<QString>("payee");
        QTest::addColumn<QStringList>("lines"); // of the payee cell, the memo "m" last
        QTest::newRow("tab") << "Corner\tBakery" << QStringList{"Corner Bakery", "m"};
        QTest::newRow("line separator") << u"Ref\u2028123 Main St"_qs << QStringList{"Ref 123 Main St", "m"};
        QTest::newRow("paragraph separator") << u"Para\u2029graph"_qs << QStringList{"Para graph", "m"};
        QTest::newRow("escape") << u"Escape\u001BHere"_qs << QStringList{"Escape Here", "m"};
        // 200 U+0085 characters become a run of blanks wider than the cell. The wrap breaks there,
        // and the expected lines hold only Run and end, with nothing between them.
        QTest::newRow("run of C1 next lines wider than the cell")
            << u"Run"_qs + QString(200, u'\u0085') + u"end"_qs << QStringList{"Run", "end", "m"};
        // A payee made only of U+0085 keeps its line as three blanks, one per character, so the
        // payee line still comes before the memo.
        QTest::newRow("C1 next lines alone") << QString(3, u'\u0085') << QStringList{"   ", "m"};
    }
    void unprintableCharactersDrawnAsBlanks()
    {
        QFETCH(QString, payee);
        QFETCH(QStringList, lines);
        TransactionSet set;
        TxSpec s;
        s.payee = payee;
        s.memo = "m";
        s.out = 1;
        set.Add(s);
        const TPreparedReport r = PrintedReport(set);
        const TPreparedText *cell = nullptr;
        // The payee cell is the item whose text ends with the memo line; a later match replaces an
        // earlier one.
        for (const TPreparedText &t : r.Pages[0].Items)
            if (t.Text.endsWith(u"\nm"_qs)) cell = &t;
        QVERIFY(cell);
        QCOMPARE(cell->Text.split(u'\n'), lines);
    }

    void longPayeeCut()
    {
        TransactionSet set;
        TxSpec s;
        // 300 characters with no blank, so any wrap has to break inside the word.
        s.payee = QString(300, u'x');
        set.Add(s);
        const TPreparedReport r = PrintedReport(set);
        const TPreparedText *cell = nullptr;
        for (const TPreparedText &t : r.Pages[0].Items)
            if (t.Text.startsWith("xxx")) cell = &t;
        QVERIFY(cell);
        // Joining the cell's lines with nothing between them must give exactly 255 characters. So
        // the payee is cut to 255, and line breaks are the only thing the wrap adds.
        QCOMPARE(cell->Text.split(u'\n').join(QString()), QString(255, u'x'));
    }

    // A text too wide for its cell is drawn smaller; beyond the floor size a
    // value shows "###" and any other text is cut in the middle with "…".
    // What a cell shows is never a part of a number.
    void textsStayInTheirCells_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("checknum");
        QTest::addColumn<double>("in");
        QTest::addColumn<double>("out");
        QTest::addColumn<double>("balance");
        QTest::addColumn<double>("cellLeft"); // mm from the paper's edge
        QTest::addColumn<double>("size");     // the cell's own font size
        QTest::addColumn<QString>("full");    // the text too wide for its cell
        QTest::addColumn<QString>("shown");   // "smaller", "fill mark" or "cut in the middle"
        // report names the transaction template; qif names the category template used in the last
        // two rows.
        const QString report = QStringLiteral("REP_PARSED_TRANSACTIONS");
        const QString qif = QStringLiteral("rep_parsed_transactions_qif");
        const QString ofx = QStringLiteral("statement.qfx");
        const QString checknum = QStringLiteral("1234567890123456789012345");
        const QString file = QStringLiteral("Statement_Export_Checking_Account_Ending_0042_From_2023-01-01_To_2023-12-31_"
                                            "Downloaded_2024-01-15_Final_Copy_Rev2_v2.qfx");
        // This 25-digit check number fits in the transaction report once drawn smaller. The same
        // text in the category report's cell at 114.0 mm is cut in the middle instead.
        QTest::newRow("25-digit check number")
            << report << ofx << checknum << 0.0 << 12.5 << 0.0 << 98.9 << 8.25 << checknum << "smaller";
        QTest::newRow("120-character file name")
            << report << file << QString() << 0.0 << 12.5 << 0.0 << 11.1 << 9.0 << file << "smaller";
        // The cell at 155.0 mm holds the Out total as a plain number with all its digits, so it
        // must shrink rather than lose any.
        QTest::newRow("plain-number total of an investment file")
            << report << ofx << QString() << 6186.03616781269 << 16706.1960799255 << 0.0 << 155.0 << 8.25
            << "16706.1960799255" << "smaller";
        QTest::newRow("out of 123,456,789,012.34")
            << report << ofx << QString() << 0.0 << 123456789012.34 << 0.0 << 154.4 << 8.25
            << "123,456,789,012.34" << "smaller";
        QTest::newRow("balance of -12,456,790,012,244.66")
            << report << ofx << QString() << 0.0 << 1.0 << -12456790012244.66 << 180.0 << 8.25
            << "-12,456,790,012,244.66" << "smaller";
        // A double keeps 17 digits of 1,234,567,890,123,456,789: the shortest
        // digits that read back as it, never its binary expansion's "...768".
        QTest::newRow("out of 1,234,567,890,123,456,789.00")
            << report << ofx << QString() << 0.0 << 1234567890123456789.0 << 0.0 << 154.4 << 8.25
            << "1,234,567,890,123,456,800.00" << "smaller";
        // The same magnitude, negative, in the balance column is too wide even at the floor size,
        // so it becomes ### at the cell's own size.
        QTest::newRow("balance of -1,234,567,890,123,456,789.00")
            << report << ofx << QString() << 0.0 << 1.0 << -1234567890123456789.0 << 180.0 << 8.25
            << "-1,234,567,890,123,456,800.00" << "fill mark";
        // 1e21 grouped with two decimals is too wide at any allowed size and shows ###.
        QTest::newRow("out of a sextillion")
            << report << ofx << QString() << 0.0 << 1e21 << 0.0 << 154.4 << 8.25
            << "1,000,000,000,000,000,000,000.00" << "fill mark";
        // As a plain-number total, the same value loses its grouping and decimals, leaving 19
        // characters, and it fits once drawn smaller.
        QTest::newRow("total of 19 digits written out")
            << report << ofx << QString() << 0.0 << 1234567890123456789.0 << 0.0 << 155.0 << 8.25
            << "1234567890123456800" << "smaller";
        QTest::newRow("check number in the narrow column of the category report")
            << qif << QStringLiteral("statement.qif") << QStringLiteral("000123456789") << 0.0 << 12.5 << 0.0
            << 114.0 << 8.25 << "000123456789" << "smaller";
        // A check number is not a value, so instead of ### it is cut in the middle at the floor
        // size.
        QTest::newRow("25-digit check number in the category report")
            << qif << QStringLiteral("statement.qif") << checknum << 0.0 << 12.5 << 0.0
            << 114.0 << 8.25 << checknum << "cut in the middle";
    }
    void textsStayInTheirCells()
    {
        QFETCH(QString, resource);
        QFETCH(QString, file);
        QFETCH(QString, checknum);
        QFETCH(double, in);
        QFETCH(double, out);
        QFETCH(double, balance);
        QFETCH(double, cellLeft);
        QFETCH(double, size);
        QFETCH(QString, full);
        QFETCH(QString, shown);
        // Pins '.' and ',' so that the grouped expected texts do not depend on the machine's
        // locale.
        LocaleScope locale(Separators(u'.', u','));
        TransactionSet set;
        TxSpec s;
        s.file = file;
        s.checknum = checknum;
        s.payee = "Payee long: Northern Regional Utilities Cooperative Electricity and Gas Services Division";
        s.memo = "Payment for the account ending 0042";
        s.in = in;
        s.out = out;
        s.balance = balance;
        set.Add(s);
        const TPreparedReport r = PrintedReport(set, resource);
        // Every prepared text must fit inside its cell before the row's one cell is examined.
        const QStringList outside = TextsOutsideTheirCells(r);
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u'\n')));

        const QStringList captions = {"Check #", "In", "Out", "Balance"};
        const TPreparedText *cell = nullptr;
        // Picks the last item on page 0 whose left edge is cellLeft, skipping empty texts, column
        // captions and the page footer. On failure the message lists every text on the page.
        for (const TPreparedText &t : r.Pages[0].Items)
            if (qAbs(t.Rect.left() - cellLeft) < 1e-9 && !t.Text.isEmpty() && !captions.contains(t.Text)
                && !t.Text.startsWith("Page ")) cell = &t;
        QVERIFY2(cell, qPrintable(PageTexts(r, 0).join(" | ")));
        const TPreparedFont &drawn = r.Fonts.at(size_t(cell->FontIndex));
        // A fill mark keeps the cell's own font size instead of shrinking.
        if (shown == u"fill mark") {
            QCOMPARE(cell->Text, QString("###"));
            QCOMPARE(drawn.Font.Size, size);
        } else if (shown == u"smaller") {
            QCOMPARE(cell->Text, full);
            QVERIFY(drawn.Font.Size < size);
            // A shrunk text is shown whole, at a size between the floor and its own size.
            QVERIFY(drawn.Font.Size >= TTextMeasurer::FloorSize(size));
        } else {
            // A cut text is drawn at exactly the floor size.
            QCOMPARE(drawn.Font.Size, TTextMeasurer::FloorSize(size));
            const qsizetype mark = cell->Text.indexOf(QChar(u'\u2026'));
            // mark > 0 requires at least one character before the ellipsis. The parts before and
            // after it must be the start and the end of the full text.
            QVERIFY2(mark > 0, qPrintable(cell->Text));
            QVERIFY(full.startsWith(cell->Text.left(mark)));
            QVERIFY(full.endsWith(cell->Text.mid(mark + 1)));
        }
        if (drawn.Font.Size < size) {
            // Drawn smaller on the baseline of its own size, in line with its row.
            const auto own = std::find_if(r.Fonts.begin(), r.Fonts.end(), [&](const TPreparedFont &f) {
                return f.Font.Size == size && f.Font.Bold == drawn.Font.Bold;
            });
            QVERIFY(own != r.Fonts.end());
            // LineShift moves the shrunk text so that its baseline matches that of the unshrunk
            // font of the same boldness: LineShift + drawn ascent = own ascent, within 1e-6.
            QVERIFY(qAbs(cell->LineShift + drawn.Ascent - own->Ascent) < 1e-6);
        }
        // Payee and memo still wrap in full and grow their row.
        const TPreparedText *payee = nullptr;
        for (const TPreparedText &t : r.Pages[0].Items)
            if (t.Text.startsWith("Payee long:")) payee = &t;
        QVERIFY(payee);
        // The payee cell holds the payee line, then the memo lines. Joining with blanks must
        // therefore give the payee, a blank and the memo, with nothing cut.
        QCOMPARE(payee->Text.split(u'\n').join(u' '), s.payee + u' ' + s.memo);
        QVERIFY(payee->Rect.height() > 5.0);
    }

    // Everyday deposits with two decimals: the In total is their decimal sum
    // and agrees with the last balance, where plain adding of the doubles
    // shows digits of rounding noise ("4882340.96000001").
    void totalsAreDecimalSums_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<QChar>("decimal");
        for (quint32 seed : {3u, 7u, 11u, 2024u}) {
            QTest::addRow("2,000 deposits, seed %u", seed) << seed << QChar('.');
            QTest::addRow("2,000 deposits, seed %u, decimal comma", seed) << seed << QChar(',');
        }
    }
    void totalsAreDecimalSums()
    {
        QFETCH(quint32, seed);
        QFETCH(QChar, decimal);
        const QChar thousands = decimal == u'.' ? QChar(u',') : QChar(u'.');
        LocaleScope locale(Separators(decimal, thousands));
        // A fixed seed gives the same 2,000 amounts on every run.
        QRandomGenerator rng(seed);
        TransactionSet set;
        qint64 cents = 0;
        double plain = 0;
        for (int i = 0; i < 2000; ++i) {
            // bounded's upper limit is exclusive, so amounts run from 1 to 500,000 cents.
            const qint64 amount = rng.bounded(1, 500001); // 0.01 to 5,000.00
            cents += amount;
            TxSpec s;
            s.payee = QStringLiteral("Deposit %1").arg(i + 1);
            s.in = double(amount) / 100;
            // The balance is computed from the integer cent count, so it is the double nearest the
            // exact running sum.
            s.balance = double(cents) / 100;
            // plain adds the doubles one by one and collects the rounding errors that the printed
            // total must not show.
            plain += s.in;
            set.Add(s);
        }
        // Worked example: cents = 123450 gives whole 1234 and fraction 50, so the balance is
        // 1234.50 and, after trailing zeros are chopped, the total is 1234.5. A fraction of 00
        // leaves the whole part alone.
        const QString whole = QString::number(cents / 100);
        QString fraction = QStringLiteral("%1").arg(cents % 100, 2, 10, QChar(u'0'));
        const QString balance = whole + decimal + fraction;
        while (fraction.endsWith(u'0')) fraction.chop(1);
        const QString total = fraction.isEmpty() ? whole : whole + decimal + fraction;
        // Only seed 3 is asserted to make plain adding differ from the exact total; the other
        // seeds check the report alone.
        if (seed == 3u) // this generator shows the fault plain adding has
            QVERIFY(report::FormatPlainNumber(plain, rtl::FormatSettings()) != total);

        const TPreparedReport r = PrintedReport(set);
        const TPreparedPage &last = r.Pages.back();
        QVERIFY2(FindText(r, r.PageCount() - 1, "2000 transaction(s)"), "totals on the last page");
        // The In total, and the balance cell of the last row.
        const TPreparedText *inTotal = nullptr, *lastBalance = nullptr;
        for (const TPreparedText &t : last.Items) {
            // The last match wins. Totals print after the rows, so the last item at 128.4 mm is
            // the In total, and the last non-caption item at 180.0 mm is the last row's balance.
            if (qAbs(t.Rect.left() - 128.4) < 1e-9) inTotal = &t;
            if (qAbs(t.Rect.left() - 180.0) < 1e-9 && t.Text != u"Balance") lastBalance = &t;
        }
        QVERIFY(inTotal && lastBalance);
        QCOMPARE(inTotal->Text, total);
        // Balance cells are grouped money texts, so the thousands character is removed before the
        // comparison with the ungrouped expectation.
        QCOMPARE(QString(lastBalance->Text).remove(thousands), balance);
    }

    // The In total of these amounts, as printed: every digit of its value, no
    // exponent, no grouping; drawn smaller or "###" where it is too wide.
    void totalsOfAwkwardAmounts_data()
    {
        QTest::addColumn<QList<double>>("amounts");
        QTest::addColumn<QChar>("decimal");
        QTest::addColumn<QString>("total");
        // Ten doubles of 0.1 add plainly to 0.9999999999999999, but their decimal sum is exactly
        // 1.
        QTest::newRow("ten times 0.10") << QList<double>(10, 0.1) << QChar('.') << "1";
        // 1e15 + 0.01 + 0.02 - 0.03 is exactly 10^15 as a decimal sum, so it is printed with no
        // decimals.
        QTest::newRow("large and small amounts") << QList<double>{1e15, 0.01, 0.02, -0.03} << QChar('.') << "1000000000000000";
        // 1e308 + 1e308 lies beyond the largest double. Written out in full, the total's digits
        // are too wide for the cell, which shows ###.
        QTest::newRow("a sum beyond the largest double, every digit too wide to draw")
            << QList<double>{1e308, 1e308, 5} << QChar('.') << "###";
        // 0.1 + 0.2 - 0.3 sums to exactly zero, and a zero total prints as an empty cell.
        QTest::newRow("amounts that cancel out print nothing") << QList<double>{0.1, 0.2, -0.3} << QChar('.') << "";
        // The two amounts' shortest digits add up digit by digit: 6186.03616781269 +
        // 16706.1960799255 = 22892.23224773819.
        QTest::newRow("amounts with more decimals than cents")
            << QList<double>{6186.03616781269, 16706.1960799255} << QChar('.') << "22892.23224773819";
        QTest::newRow("four-decimal amounts")
            << QList<double>{1234.5678, 0.0001, 99.9999, 0.1234} << QChar(',') << "1334,6912";
        QTest::newRow("ten times 0.0001") << QList<double>(10, 0.0001) << QChar('.') << "0.001";
        // Ten 0.1 make 1, and 0.001 adds a third decimal: 1.001.
        QTest::newRow("cents, then an amount with three decimals")
            << (QList<double>(10, 0.1) << 0.001) << QChar('.') << "1.001";
        // 1e14 plus 0.03 needs 17 significant digits, and all of them are kept.
        QTest::newRow("an amount beyond whole cents") << QList<double>{1e14, 0.01, 0.02} << QChar('.') << "100000000000000.03";
        QTest::newRow("10^13 in cents") << QList<double>{5e12, 5e12} << QChar('.') << "10000000000000";
        QTest::newRow("17 digits in cents") << QList<double>{12345678901234.57} << QChar('.') << "12345678901234.57";
        QTest::newRow("17 digits in cents, decimal comma") << QList<double>{12345678901234.57} << QChar(',') << "12345678901234,57";
        QTest::newRow("negative, 17 digits in cents") << QList<double>{-12345678901234.57} << QChar('.') << "-12345678901234.57";
        QTest::newRow("10^15 in cents") << QList<double>(20, 5e13) << QChar('.') << "1000000000000000";
        // Three times 40000000000000.01 is exactly 120000000000000.03 as a decimal sum, beyond
        // what the double of each amount holds.
        QTest::newRow("more cents than a double holds")
            << QList<double>(3, 40000000000000.01) << QChar('.') << "120000000000000.03";
        QTest::newRow("1E20 as a total") << QList<double>{1e20} << QChar('.') << "100000000000000000000";
        QTest::newRow("too wide to draw") << QList<double>{1e300} << QChar('.') << "###";
    }
    void totalsOfAwkwardAmounts()
    {
        QFETCH(QList<double>, amounts);
        QFETCH(QChar, decimal);
        QFETCH(QString, total);
        LocaleScope locale(Separators(decimal, decimal == u'.' ? u',' : u'.'));
        TransactionSet set;
        for (double amount : amounts) {
            TxSpec s;
            s.payee = "P";
            s.in = amount;
            set.Add(s);
        }
        const TPreparedReport r = PrintedReport(set);
        const TPreparedText *inTotal = nullptr;
        for (const TPreparedText &t : r.Pages.back().Items)
            if (qAbs(t.Rect.left() - 128.4) < 1e-9) inTotal = &t;
        QVERIFY(inTotal);
        QCOMPARE(inTotal->Text, total);
        // No total, not even ###, may spill out of its cell.
        QCOMPARE(TextsOutsideTheirCells(r), QStringList());
    }

    void linesBelowTheBoxAreLeftOut()
    {
        // Only the lines the box has room for are prepared, so the pages hold
        // exactly what is drawn; a box too low for one line keeps its first.
        const QByteArray doc = Json("{'format': 'corvanet-report', 'version': 1, "
            "'bands': [{'type': 'PageHeader', 'height': 20, 'objects': [ "
            "{'left': 0, 'top': 0, 'width': 100, 'height': 9, 'text': 'one\\ntwo\\nthree'}, "
            "{'left': 0, 'top': 10, 'width': 100, 'height': 2, 'text': 'first\\nsecond'}]}]}");
        TReport report;
        report.LoadFromStream(doc, "inline");
        report.PrepareReport();
        // The 9 mm box keeps two of its three lines. The 2 mm box, too low for any line, still
        // keeps its first.
        QCOMPARE(PageTexts(report.PreparedPages(), 0), QStringList({"one\ntwo", "first"}));
    }

    void moneyCells_data()
    {
        QTest::addColumn<QChar>("decimal");
        QTest::addColumn<QChar>("thousands");
        QTest::addColumn<double>("in");
        QTest::addColumn<double>("out");
        QTest::addColumn<double>("balance");
        QTest::addColumn<QStringList>("row");    // date, payee, check, in, out, balance
        QTest::addColumn<QStringList>("totals"); // count, label, in total, out total
        QTest::newRow("inflow with thousands")
            << QChar('.') << QChar(',') << 1234.5 << 0.0 << 0.0
            << QStringList{"2024-03-15", "P", "", "1,234.50", "", "0.00"}
            << QStringList{"1 transaction(s)", "Total:", "1234.5", ""};
        QTest::newRow("decimal comma")
            << QChar(',') << QChar('.') << 0.0 << 1234.5 << -99.99
            << QStringList{"2024-03-15", "P", "", "", "1.234,50", "-99,99"}
            << QStringList{"1 transaction(s)", "Total:", "", "1234,5"};
        QTest::newRow("zero in and out are empty")
            << QChar('.') << QChar(',') << 0.0 << 0.0 << 5.0
            << QStringList{"2024-03-15", "P", "", "", "", "5.00"}
            << QStringList{"1 transaction(s)", "Total:", "", ""};
    }
    void moneyCells()
    {
        QFETCH(QChar, decimal);
        QFETCH(QChar, thousands);
        QFETCH(double, in);
        QFETCH(double, out);
        QFETCH(double, balance);
        QFETCH(QStringList, row);
        QFETCH(QStringList, totals);
        LocaleScope locale(Separators(decimal, thousands));
        TransactionSet set;
        TxSpec s;
        s.payee = "P";
        s.in = in;
        s.out = out;
        s.balance = balance;
        set.Add(s);
        const TPreparedReport r = PrintedReport(set);
        // Items are in template order: page header (3), column header (7), row (6), totals (4), page footer.
        const QStringList texts = PageTexts(r, 0);
        // 3 + 7 + 6 + 4 + 1 = 21 texts, so the row takes indices 10 to 15 and the totals 16 to 19.
        QCOMPARE(texts.size(), 3 + 7 + 6 + 4 + 1);
        QCOMPARE(texts.mid(10, 6), row);
        QCOMPARE(texts.mid(16, 4), totals);
    }

    void emptyReport()
    {
        TransactionSet set;
        // Even with no transactions there is one page, with the column header, totals and footer.
        const TPreparedReport r = PrintedReport(set);
        QCOMPARE(r.PageCount(), 1);
        QVERIFY(FindText(r, 0, "0 transaction(s)"));
        QVERIFY(FindText(r, 0, "Page 1 of 1"));
        QVERIFY(FindText(r, 0, "Date"));
    }

    void templateFoundWithoutRegardToCase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("as the program asks") << "REP_PARSED_TRANSACTIONS";
        QTest::newRow("as stored") << "rep_parsed_transactions";
        QTest::newRow("mixed") << "Rep_Parsed_Transactions";
    }
    void templateFoundWithoutRegardToCase()
    {
        QFETCH(QString, name);
        TransactionSet set;
        set.AddMany(3);
        // The template name is passed exactly as spelled in the row, and every spelling must find
        // the same template.
        const TPreparedReport r = PrintedReport(set, name);
        QCOMPARE(r.PageCount(), 1);
        QVERIFY(FindText(r, 0, "3 transaction(s)"));
    }

    void missingTemplate()
    {
        TransactionSet set;
        set.AddMany(3);
        TTransactionPrinter printer;
        bool shown = false;
        // The preview hook only records that it was called, so the test can tell whether a preview
        // was shown.
        printer.Ui.ShowPreview = [&](TReport &) { shown = true; };
        // Loads the 3 rows into the printer's own dataset before printing.
        printer.AddTransactions(printer.GetDataset(), set.List, 0);
        try {
            printer.Print("REP_NOPE", QString(), printer.GetDataset());
            QFAIL("a missing template must raise");
        } catch (const EReportError &e) {
            // The message names the requested resource.
            QCOMPARE(e.Message(), QString("Resource REP_NOPE not found"));
        }
        // After the failed print, no preview appeared, the dataset's controls are enabled again
        // and its three rows are still there.
        QVERIFY(!shown);
        QVERIFY(!printer.GetDataset()->ControlsDisabled());
        QCOMPARE(printer.GetDataset()->RecordCount(), 3);
    }

    void printWithoutDatasetDoesNothing()
    {
        TTransactionPrinter printer;
        bool shown = false;
        printer.Ui.ShowPreview = [&](TReport &) { shown = true; };
        // A null dataset returns without showing a preview; any exception would fail the slot.
        printer.Print("REP_PARSED_TRANSACTIONS", QString(), nullptr);
        QVERIFY(!shown);
    }

    void secondTemplateShowsCategory()
    {
        TransactionSet set;
        TxSpec s;
        s.payee = "Grocer";
        s.category = "Food:Groceries";
        set.Add(s);
        const TPreparedReport r = PrintedReport(set, "rep_parsed_transactions_qif");
        QVERIFY(FindText(r, 0, "Category"));
        QVERIFY(FindText(r, 0, "Food:Groceries"));
    }

    void unknownNamesGoToTheValueCallback()
    {
        const QByteArray doc = Json("{'format': 'corvanet-report', 'version': 1, "
            "'bands': [{'type': 'PageHeader', 'height': 10, 'objects': [ "
            "{'left': 0, 'top': 0, 'width': 100, 'height': 5, 'text': '[Answered] [Unanswered] [broken'}]}]}");
        TReport report;
        report.LoadFromStream(doc, "inline");
        QStringList asked;
        // The callback receives each bracketed name the report cannot resolve, in text order, and
        // may set its value.
        report.OnGetValue = [&](const QString &name, QVariant &value) {
            asked << name;
            if (name == "Answered") value = QStringLiteral("yes");
        };
        report.PrepareReport();
        QCOMPARE(asked, QStringList({"Answered", "Unanswered"}));
        // [Answered] becomes yes and [Unanswered] becomes empty text, leaving two blanks. The
        // unclosed [broken is printed as written and never asked for.
        QCOMPARE(PageTexts(report.PreparedPages(), 0), QStringList({"yes  [broken"}));

        TTransactionPrinter printer;
        QVariant untouched(42);
        // The printer's callback leaves the value of a name it does not recognise untouched.
        printer.frReport1GetValue("Anything", untouched);
        QCOMPARE(untouched, QVariant(42));
    }

    void badTemplates_data()
    {
        QTest::addColumn<QByteArray>("doc");
        QTest::newRow("not JSON") << QByteArray("<report/>");
        QTest::newRow("other format") << Json("{'format': 'x', 'version': 1}");
        QTest::newRow("unknown band") << Json("{'format': 'corvanet-report', 'version': 1, 'bands': [{'type': 'Nope'}]}");
        // Margins of 5 on each side of a 10 by 10 page leave no area to print in.
        QTest::newRow("no room inside margins")
            << Json("{'format': 'corvanet-report', 'version': 1, 'page': {'width': 10, 'height': 10, 'margins': [5, 5, 5, 5]}}");
        QTest::newRow("data band without dataset")
            << Json("{'format': 'corvanet-report', 'version': 1, 'bands': [{'type': 'MasterData', 'height': 5, 'dataset': 'nope'}]}");
    }
    void badTemplates()
    {
        QFETCH(QByteArray, doc);
        TReport report;
        // The exception may come from loading or from preparing; each row must raise EReportError
        // in one of the two.
        QVERIFY_THROWS_EXCEPTION(EReportError, {
            report.LoadFromStream(doc, "bad");
            report.PrepareReport();
        });
    }

    void rowTallerThanAPageEnds()
    {
        // A data band taller than a page still gives a finite report.
        const QByteArray doc = Json("{'format': 'corvanet-report', 'version': 1, "
            "'page': {'width': 100, 'height': 40, 'margins': [5, 5, 5, 5]}, "
            "'bands': [{'type': 'MasterData', 'height': 50, 'dataset': 'frDB', 'objects': []}, "
            "{'type': 'PageFooter', 'height': 5, 'objects': []}]}");
        // The page height of 40 minus 5 mm margins leaves 30 mm, less than the 50 mm band. The 3
        // rows must give 3 pages, one per row, and the report must finish.
        TTransactionPrinter printer;
        TransactionSet set;
        set.AddMany(3);
        printer.AddTransactions(printer.GetDataset(), set.List, 0);
        // The alias exposes the printer's dataset under the name frDB, which the band refers to.
        // It is declared before report, so it outlives the pointer pushed into report.DataSets.
        TReportDBDataset alias;
        alias.UserName = "frDB";
        alias.DataSet = printer.GetDataset();
        TReport report;
        report.LoadFromStream(doc, "tall");
        report.DataSets.push_back(&alias);
        report.PrepareReport();
        QCOMPARE(report.PreparedPages().PageCount(), 3);
    }
};

QTEST_MAIN(TestReportLayout)
#include "test_report_layout.moc"
