// Texts made to fit their report cells: wrapped lines keep every character,
// values too wide are drawn smaller or marked, never shown as a part of
// themselves, and other texts are drawn smaller and then cut with "…".
#include "report/measure.h"
#include "report_fixture.h"

#include <QRandomGenerator>
#include <QTextBoundaryFinder>
#include <QtTest>

namespace {
const QChar kEllipsis(u'\u2026');

// Widths of the report's cells within their padding, in millimetres.
constexpr double kPayeeCell = 67.4 - 1.0;        // payee and memo
constexpr double kQifPayeeCell = 52.0 - 1.0;     // payee and memo, category report
constexpr double kQifCategoryCell = 30.0 - 1.0;  // category, category report
constexpr double kMoneyCell = 25.5 - 1.0;        // in, out, balance

TReportFont Arial(double size, bool bold = false)
{
    TReportFont f;
    f.Size = size;
    f.Bold = bold;
    return f;
}

// The lines read in order give back the text: each is the text's next
// characters, and only the blanks at a break lie between two lines.
bool Rejoins(const QString &text, const QStringList &lines)
{
    qsizetype pos = 0;
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            while (pos < text.size() && text.at(pos) == u' ') ++pos;
        if (!QStringView(text).sliced(pos).startsWith(lines[i])) return false;
        pos += lines[i].size();
    }
    while (pos < text.size() && text.at(pos) == u' ') ++pos;
    return pos == text.size();
}

bool OneCharacter(const QString &line)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, line);
    return graphemes.toNextBoundary() == line.size();
}

// Texts as banks write payees and memos: upper-case words, store numbers,
// card and reference numbers, punctuation glued to words, now and then two
// blanks or a very long token.
QString BankStyleText(QRandomGenerator &rng)
{
    static const QStringList words = {
        "CHECK", "RIDE", "STARBUCKS", "CARD", "POS", "TX", "DEBIT", "NY", "PURCHASE", "AUTHORIZED", "ON", "WAL-MART",
        "SUPERCENTER", "AMAZON.COM*MK3T72", "AMZN", "MKTP", "US", "PAYPAL", "*UBER", "TRIP", "HELP.UBER.COM", "CA",
        "SQ", "*BLUE", "BOTTLE", "COFFEE", "ACH", "WITHDRAWAL", "DEPOSIT", "PAYROLL", "DIRECT", "DEP", "VENMO",
        "TRANSFER", "ZELLE", "FROM", "TO", "SHELL", "OIL", "57442109", "TARGET", "T-1234", "COSTCO", "WHSE", "#0482",
        "NETFLIX.COM", "LOS", "GATOS", "CVS/PHARMACY", "#01234", "INTEREST", "PAID", "FEE", "ATM", "W/D", "ReF",
        "Tst*", "Café", "Ä", "Jüri", "Wöhrle", "VAT", "LLC", "INC.", "&", "-", "/", "(", ")", "1/2", "TT", "AV", "WAY",
        "LTD", "Ty", "Yo", "To", "T.", "V.", "W", "P", "F", "L'", "Y", "7", "4111XXXXXXXX1111", "12/31"};
    QString text;
    const int count = int(rng.bounded(1, 24));
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += rng.bounded(12) == 0 ? QStringLiteral("  ") : QStringLiteral(" ");
        if (rng.bounded(30) == 0) text += QString::number(rng.generate64()) + QString::number(rng.generate64());
        else text += words.at(int(rng.bounded(words.size())));
    }
    return text.left(255);
}

// Long runs with no blank to break at: reference codes and glued words.
QString RunWithoutBlanks(QRandomGenerator &rng)
{
    static const QString letters = QStringLiteral(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefgijklmnopqrstuvwxyzéÅ-");
    QString text;
    const int length = int(rng.bounded(100, 400));
    for (int i = 0; i < length; ++i) text += letters.at(int(rng.bounded(letters.size())));
    return text;
}

// Categories written in Arabic, as a QIF file may carry them.
QString ArabicCategory(QRandomGenerator &rng)
{
    static const QStringList words = {
        u"مطعم"_qs, u"البنك"_qs, u"الأهلي"_qs, u"تحويل"_qs, u"رواتب"_qs, u"مشتريات"_qs, u"بقالة"_qs, u"كهرباء"_qs,
        u"مياه"_qs, u"إيجار"_qs, u"شركة"_qs, u"الاتصالات"_qs, u"السعودية"_qs, u"مصروفات"_qs, u"نقل"_qs, u"وقود"_qs,
        u"محطة"_qs, u"صيانة"_qs, u"طعام:بقالة"_qs, u"سيارة:وقود"_qs, u"فواتير"_qs, u"التأمين"_qs, u"2024"_qs};
    QString text;
    const int count = int(rng.bounded(1, 10));
    for (int i = 0; i < count; ++i) {
        // Words glued together now and then: wider than the cell, they are
        // broken inside a word, where the letters change their forms.
        if (i > 0 && rng.bounded(3) != 0) text += u' ';
        text += words.at(int(rng.bounded(words.size())));
    }
    return text;
}
} // namespace

class TestReportFit : public QObject {
    Q_OBJECT
private slots:
    void wrappedLinesKeepEveryCharacter_data()
    {
        QTest::addColumn<QString>("generator");
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("width");
        QTest::newRow("bank-style payees in the payee cell") << "bank" << 19u << 10000 << kPayeeCell;
        QTest::newRow("bank-style payees in the category report's payee cell") << "bank" << 23u << 5000 << kQifPayeeCell;
        QTest::newRow("bank-style payees in the category cell") << "bank" << 29u << 3000 << kQifCategoryCell;
        QTest::newRow("Arabic categories in the category cell") << "arabic" << 31u << 3000 << kQifCategoryCell;
        QTest::newRow("words broken anywhere in a cell narrower than a word") << "bank" << 37u << 1000 << 6.0;
        QTest::newRow("runs without a blank in a wide cell") << "run" << 41u << 300 << 166.7 - 1.0;
        QTest::newRow("runs without a blank in the category cell") << "run" << 43u << 300 << kQifCategoryCell;
    }
    void wrappedLinesKeepEveryCharacter()
    {
        QFETCH(QString, generator);
        QFETCH(quint32, seed);
        QFETCH(int, count);
        QFETCH(double, width);
        TTextMeasurer measurer;
        const int font = measurer.FontIndex(Arial(8.25));
        QRandomGenerator rng(seed);
        int wrapped = 0;
        for (int i = 0; i < count; ++i) {
            const QString text = generator == u"arabic" ? ArabicCategory(rng)
                               : generator == u"run"  ? RunWithoutBlanks(rng)
                                                      : BankStyleText(rng);
            const TFittedText fitted = measurer.Fit(text, font, width, TFitMode::Wrap);
            QCOMPARE(fitted.FontIndex, font); // wrapped text keeps its size
            const QStringList lines = fitted.Lines.split(u'\n');
            QCOMPARE(lines.size(), fitted.LineCount);
            QVERIFY2(Rejoins(text, lines), qPrintable(text + "\n  wrapped as\n" + fitted.Lines));
            for (const QString &line : lines)
                QVERIFY2(measurer.Width(line, font) <= width || OneCharacter(line),
                         qPrintable(QStringLiteral("%1 (%2 mm)").arg(line).arg(measurer.Width(line, font))));
            wrapped += lines.size() > 1;
        }
        QVERIFY(wrapped > count / 10); // the texts do put the wrapping to work
    }

    // The payee that lost its "T": the layout fitted the line counting the
    // kerning of "T" with the blank after it, and the blank was dropped.
    void kernedLetterBeforeTheBreakStays_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::newRow("payee cell") << "REP_PARSED_TRANSACTIONS";
        QTest::newRow("category report's payee cell") << "rep_parsed_transactions_qif";
    }
    void kernedLetterBeforeTheBreakStays()
    {
        QFETCH(QString, resource);
        TransactionSet set;
        TxSpec s;
        s.payee = "CHECK RIDE STARBUCKS CARD POS TX DEBIT NY";
        s.memo = "TTTT TTTT TTTT TTTT TTTT TTTT TTTT TTTT TTTT TTTT TTTT TTTT TTTT";
        s.out = 4.5;
        set.Add(s);
        const TPreparedReport r = PrintedReport(set, resource);
        const TPreparedText *cell = nullptr;
        for (const TPreparedText &t : r.Pages.at(0).Items)
            if (t.Text.startsWith("CHECK")) cell = &t;
        QVERIFY(cell);
        const QStringList lines = cell->Text.split(u'\n');
        QVERIFY2(Rejoins(s.payee + u'\n' + s.memo, lines) || Rejoins(s.payee + u' ' + s.memo, lines), qPrintable(cell->Text));
        QVERIFY(lines.size() >= 3);
        const QStringList outside = TextsOutsideTheirCells(r);
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u'\n')));
    }

    void floorSize_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("floor");
        QTest::newRow("cell text, 8.25 pt: not below 5 pt") << 8.25 << 5.0;
        QTest::newRow("file name, 9 pt: three fifths, on a quarter point") << 9.0 << 5.5;
        QTest::newRow("title, 14.25 pt") << 14.25 << 8.75;
        QTest::newRow("a font already smaller than 5 pt keeps its size") << 4.0 << 4.0;
    }
    void floorSize()
    {
        QFETCH(double, size);
        QFETCH(double, floor);
        QCOMPARE(TTextMeasurer::FloorSize(size), floor);
    }

    // Every width from far too narrow to wide enough: the value is shown
    // whole (smaller when needed, never below the floor) or as the fill mark.
    void valuesAreWholeOrMarked_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("bold");
        QTest::newRow("out of 123,456,789,012.34") << "123,456,789,012.34" << false;
        QTest::newRow("balance of -12,456,790,012,244.66") << "-12,456,790,012,244.66" << false;
        QTest::newRow("out of 1,234,567,890,123,456,789.00") << "1,234,567,890,123,456,789.00" << false;
        QTest::newRow("total in the general form") << "1.23456789012346E18" << true;
        QTest::newRow("total with fifteen digits") << "16706.1960799255" << true;
        QTest::newRow("decimal comma and blank groups") << QStringLiteral(u"-12\u00A0456\u00A0790,66") << false;
    }
    void valuesAreWholeOrMarked()
    {
        QFETCH(QString, value);
        QFETCH(bool, bold);
        TTextMeasurer measurer;
        const int font = measurer.FontIndex(Arial(8.25, bold));
        bool smaller = false, marked = false;
        for (double width = 2.0; width <= 45.0; width += 0.25) {
            const TFittedText fitted = measurer.Fit(value, font, width, TFitMode::Value);
            QCOMPARE(fitted.LineCount, 1);
            const double size = measurer.Fonts().at(size_t(fitted.FontIndex)).Font.Size;
            if (fitted.Lines == value) {
                QVERIFY2(measurer.Width(value, fitted.FontIndex) <= width, qPrintable(QString::number(width)));
                QVERIFY(size >= 5.0 && size <= 8.25);
                QCOMPARE(measurer.Fonts().at(size_t(fitted.FontIndex)).Font.Bold, bold);
                smaller = smaller || size < 8.25;
            } else {
                QVERIFY2(QStringLiteral("###").startsWith(fitted.Lines) && !fitted.Lines.isEmpty(), qPrintable(fitted.Lines));
                QCOMPARE(size, 8.25); // the mark stands in the cell's own size
                QVERIFY(fitted.Lines == "#" || measurer.Width(fitted.Lines, font) <= width);
                // Only where even the floor size is too wide.
                TTextMeasurer floor;
                const int floorFont = floor.FontIndex(Arial(5.0, bold));
                QVERIFY2(floor.Width(value, floorFont) > width, qPrintable(QString::number(width)));
                marked = true;
            }
        }
        QVERIFY(smaller);
        QVERIFY(marked);
    }

    void fittingValueKeepsItsSize()
    {
        TTextMeasurer measurer;
        const int font = measurer.FontIndex(Arial(8.25));
        const TFittedText fitted = measurer.Fit("1,234.50", font, kMoneyCell, TFitMode::Value);
        QCOMPARE(fitted.Lines, QString("1,234.50"));
        QCOMPARE(fitted.FontIndex, font);
    }

    void textsBeyondTheFloorAreCutInTheMiddle_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("width");
        QTest::addColumn<QString>("shown"); // "smaller" or "cut"
        const QString file = QStringLiteral("Statement_Export_Checking_Account_Ending_0042_From_2023-01-01_To_2023-12-31_"
                                            "Downloaded_2024-01-15_Final_Copy_Rev2_v2.qfx");
        QTest::newRow("120-character file name in the page header") << file << 9.0 << 166.7 - 1.0 << "smaller";
        QTest::newRow("120-character file name in a narrow box") << file << 9.0 << 60.0 << "cut";
        QTest::newRow("25-digit check number") << "1234567890123456789012345" << 8.25 << 28.5 - 1.0 << "smaller";
        QTest::newRow("25-digit check number in the category report") << "1234567890123456789012345" << 8.25 << 13.0 << "cut";
        QTest::newRow("reference with accents") << QStringLiteral(u"Überweisung Müller Café Straße 12") << 8.25 << 20.0 << "cut";
    }
    void textsBeyondTheFloorAreCutInTheMiddle()
    {
        QFETCH(QString, text);
        QFETCH(double, size);
        QFETCH(double, width);
        QFETCH(QString, shown);
        TTextMeasurer measurer;
        const int font = measurer.FontIndex(Arial(size));
        QVERIFY(measurer.Width(text, font) > width); // too wide in its own size
        const TFittedText fitted = measurer.Fit(text, font, width, TFitMode::Text);
        const double drawn = measurer.Fonts().at(size_t(fitted.FontIndex)).Font.Size;
        QVERIFY2(measurer.Width(fitted.Lines, fitted.FontIndex) <= width, qPrintable(fitted.Lines));
        if (shown == u"smaller") {
            QCOMPARE(fitted.Lines, text);
            QVERIFY(drawn < size && drawn >= TTextMeasurer::FloorSize(size));
        } else {
            QCOMPARE(drawn, TTextMeasurer::FloorSize(size));
            const qsizetype mark = fitted.Lines.indexOf(kEllipsis);
            QVERIFY2(mark >= 0, qPrintable(fitted.Lines));
            const QString head = fitted.Lines.left(mark), tail = fitted.Lines.mid(mark + 1);
            QVERIFY2(text.startsWith(head) && text.endsWith(tail), qPrintable(fitted.Lines));
            QVERIFY(head.size() + tail.size() < text.size());
            QVERIFY2(tail.size() >= head.size() && head.size() >= tail.size() / 2 - 1, qPrintable(fitted.Lines));
        }
    }
};

QTEST_MAIN(TestReportFit)
#include "test_report_fit.moc"
