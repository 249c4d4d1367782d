// Texts made to fit their report cells: wrapped lines keep every character,
// values too wide are drawn smaller or marked, never shown as a part of
// themselves, and other texts are drawn smaller and then cut with "…".
#include "report/measure.h"
#include "mixed_text.h"
#include "read_capture.h"
#include "report_fixture.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTextBoundaryFinder>
#include <QtTest>
#include <algorithm>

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

// What a line may start or end with and show nothing: blanks, tabs, and
// the other spaces (no-break, ideographic).
bool IsBlank(QChar c) { return c == u' ' || c == u'\t' || c.category() == QChar::Separator_Space; }

// Where each line starts in the text when the lines read in order give back
// the text: each is the text's next characters, and only blanks lie between
// two lines (the blanks at a break) or before the first (an indentation
// too wide for the cell); empty when they do not.
QList<qsizetype> LineStarts(const QString &text, const QStringList &lines)
{
    QList<qsizetype> starts;
    qsizetype pos = 0;
    for (int i = 0; i < lines.size(); ++i) {
        // An indentation that leaves no room for a character goes too.
        if (i > 0 || !text.startsWith(lines[i]))
            while (pos < text.size() && IsBlank(text.at(pos)) && !QStringView(text).sliced(pos).startsWith(lines[i])) ++pos;
        if (!QStringView(text).sliced(pos).startsWith(lines[i])) return {};
        starts << pos;
        pos += lines[i].size();
    }
    while (pos < text.size() && IsBlank(text.at(pos))) ++pos;
    return pos == text.size() ? starts : QList<qsizetype>{};
}

bool Rejoins(const QString &text, const QStringList &lines) { return !LineStarts(text, lines).isEmpty(); }

bool OneCharacter(const QString &line)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, line);
    return graphemes.toNextBoundary() == line.size();
}

// What is wrong with the lines of a wrapped paragraph (empty: nothing). Read
// in order they give back the text but for blanks at the breaks; each starts
// where Qt's boundaries over the whole text start a character (so never with
// a mark torn from its blank), shows something (unless the text is blanks
// only), and fits unless it is a single character.
QString FaultOfLines(const QString &text, const QStringList &lines, TTextMeasurer &measurer, int font, double width)
{
    if (text.isEmpty()) return lines == QStringList{QString()} ? QString() : QStringLiteral("an empty text has lines");
    const QList<qsizetype> starts = LineStarts(text, lines);
    if (starts.isEmpty()) return QStringLiteral("the lines do not give back the text");
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    for (int i = 0; i < lines.size(); ++i) {
        const QString where = QStringLiteral("line %1 \"%2\": ").arg(i).arg(lines[i]);
        graphemes.setPosition(starts[i]);
        if (!graphemes.isAtBoundary()) return where + QStringLiteral("starts inside a character");
        if (std::all_of(lines[i].begin(), lines[i].end(), IsBlank) && !std::all_of(text.begin(), text.end(), IsBlank))
            return where + QStringLiteral("shows nothing");
        const qsizetype next = graphemes.toNextBoundary();
        if (measurer.Width(lines[i], font) > width && next < starts[i] + lines[i].size())
            return where + QStringLiteral("is too wide");
    }
    return QString();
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

    // Lines of one text in a cell as wide as a piece of it (plus a little):
    // an indentation stays with the first piece of its word, and a blank
    // that carries a mark ends its line with the mark.
    void wrappedLinesOfOneText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("widthOf"); // the text the cell is as wide as
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("blanks before a word wider than the cell")
            << "  ABCDEFGH" << "  ABCD" << QStringList{"  ABCD", "EFGH"};
        QTest::newRow("a tab before a word wider than the cell") << "\tABCDEFGH" << "\tABCD" << QStringList{"\tABCD", "EFGH"};
        QTest::newRow("no-break spaces before a word wider than the cell")
            << u"\u00A0\u00A0ABCDEFGH"_qs << u"\u00A0\u00A0ABCD"_qs << QStringList{u"\u00A0\u00A0ABCD"_qs, "EFGH"};
        QTest::newRow("ideographic spaces before a word wider than the cell")
            << u"\u3000\u3000ABCDEFGH"_qs << u"\u3000\u3000ABCD"_qs << QStringList{u"\u3000\u3000ABCD"_qs, "EFGH"};
        QTest::newRow("a blank and a no-break space before a word wider than the cell")
            << u" \u00A0ABCDEFGH"_qs << u" \u00A0ABCD"_qs << QStringList{u" \u00A0ABCD"_qs, "EFGH"};
        QTest::newRow("an indentation ending in an ideographic space with a mark")
            << u"\u3000\u0363ABCDEFGH"_qs << u"\u3000\u0363ABCD"_qs << QStringList{u"\u3000\u0363ABCD"_qs, "EFGH"};
        QTest::newRow("an indentation that leaves no room for a character goes")
            << "      ABCD" << "    " << QStringList{"A", "B", "C", "D"};
        QTest::newRow("a word after a no-break space at a break")
            << u"ABCD \u00A0EFGH"_qs << "ABCD E" << QStringList{"ABCD", "EFGH"};
        QTest::newRow("a mark on the blank at the break")
            << u"PAYMENT \u0301PAID"_qs << u"PAYMENT \u0301"_qs << QStringList{u"PAYMENT \u0301"_qs, "PAID"};
        QTest::newRow("blanks before the one with a mark at the break")
            << u"PAYMENT  \u0301PAID"_qs << u"PAYMENT  \u0301"_qs << QStringList{u"PAYMENT  \u0301"_qs, "PAID"};
        QTest::newRow("a mark on the blank before a word wider than the cell")
            << u"PAYMENT \u0301RECEIVEDRECEIVED"_qs << u"PAYMENT \u0301R"_qs
            << QStringList{u"PAYMENT \u0301"_qs, "RECEIVED", "RECEIVED"};
        QTest::newRow("a virama on the blank at the break")
            << u"PAYMENT \u094DPAID"_qs << u"PAYMENT \u094D"_qs << QStringList{u"PAYMENT \u094D"_qs, "PAID"};
        QTest::newRow("a Thai vowel sign on the blank at the break")
            << u"PAYMENT \u0E31PAID"_qs << u"PAYMENT \u0E31"_qs << QStringList{u"PAYMENT \u0E31"_qs, "PAID"};
        // What a run of controls in a QIF payee becomes: no line of blanks.
        QTest::newRow("a run of blanks wider than the cell between words")
            << "News" + QString(200, u' ') + "stand" << "News stand" << QStringList{"News", "stand"};
        QTest::newRow("a run of blanks wider than the cell after a word")
            << "News" + QString(200, u' ') << "News stand" << QStringList{"News"};
    }
    void wrappedLinesOfOneText()
    {
        QFETCH(QString, text);
        QFETCH(QString, widthOf);
        QFETCH(QStringList, lines);
        TTextMeasurer measurer;
        const int font = measurer.FontIndex(Arial(8.25));
        const double width = measurer.Width(widthOf, font) + 0.05;
        const TFittedText fitted = measurer.Fit(text, font, width, TFitMode::Wrap);
        QCOMPARE(fitted.Lines.split(u'\n'), lines);
        QCOMPARE(fitted.LineCount, int(lines.size()));
    }

    // The payee from a QIF file whose "P" line indents it: in the payee
    // cell its first line is the indentation and the word's first piece.
    void indentedPayeeWiderThanTheCell_data()
    {
        QTest::addColumn<QString>("payee");
        const QString word = QStringLiteral("AMAZONMKTPLACEPMTSWA1234567890REFERENCE0001");
        QTest::newRow("blanks") << QStringLiteral("  ") + word;
        QTest::newRow("a tab") << QStringLiteral("\t") + word;
        QTest::newRow("no-break spaces") << u"\u00A0\u00A0"_qs + word;
        QTest::newRow("ideographic spaces") << u"\u3000\u3000"_qs + word;
    }
    void indentedPayeeWiderThanTheCell()
    {
        QFETCH(QString, payee);
        TTextMeasurer measurer;
        const int font = measurer.FontIndex(Arial(8.25));
        const QString text = payee + QStringLiteral("\nCARD 1234");
        const TFittedText fitted = measurer.Fit(text, font, kPayeeCell, TFitMode::Wrap);
        const QStringList lines = fitted.Lines.split(u'\n');
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines[0].startsWith(payee.left(3)) && lines[0].size() > 20, qPrintable(lines[0]));
        QCOMPARE(lines[0] + lines[1], payee);
        QCOMPARE(lines[2], QStringLiteral("CARD 1234"));
    }

    // Seeded random text mixing blanks of every kind, marks on letters,
    // blanks and signs, scripts with clusters of their own, and words far
    // longer than a line, at several widths.
    void randomTextWrapsBetweenCharacters_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<double>("width");
        QTest::newRow("a cell narrower than a word") << 3u << 6.0;
        QTest::newRow("the category cell") << 5u << kQifCategoryCell;
        QTest::newRow("the payee cell") << 11u << kPayeeCell;
    }
    void randomTextWrapsBetweenCharacters()
    {
        QFETCH(quint32, seed);
        QFETCH(double, width);
        TTextMeasurer measurer;
        const int font = measurer.FontIndex(Arial(8.25));
        QRandomGenerator rng(seed);
        for (int i = 0; i < 600; ++i) {
            const QString text = i % 3 ? mixed_text::Words(rng) : mixed_text::Characters(rng, int(rng.bounded(1, 80)));
            const TFittedText fitted = measurer.Fit(text, font, width, TFitMode::Wrap);
            const QStringList lines = fitted.Lines.split(u'\n');
            QCOMPARE(lines.size(), fitted.LineCount);
            const QString fault = FaultOfLines(text, lines, measurer, font, width);
            QVERIFY2(fault.isEmpty(), qPrintable(fault + QStringLiteral("\n  in the text ") + mixed_text::Codes(text) +
                                                 QStringLiteral("\n  wrapped as\n") + fitted.Lines));
        }
    }

    // The payee and memo of every transaction of every statement in the
    // corpus, in the payee cell and in one narrower than most words.
    void corpusPayeesWrapBetweenCharacters()
    {
        TTextMeasurer measurer;
        const int font = measurer.FontIndex(Arial(8.25));
        QDirIterator files(CorpusPath(QString()), {"*.ofx", "*.qfx", "*.qif", "*.OFX", "*.QIF"}, QDir::Files,
                           QDirIterator::Subdirectories);
        int texts = 0;
        while (files.hasNext()) {
            const QString file = files.next();
            EngineScope engine;
            const ReadCapture read = ReadCapture::RunFile(file, QFileInfo(file).fileName());
            for (const auto &t : read.Delivered)
                for (const QString &text : {t->Payee(), t->Memo()})
                    for (const double width : {kPayeeCell, 6.0}) {
                        const TFittedText fitted = measurer.Fit(text, font, width, TFitMode::Wrap);
                        const QString fault = FaultOfLines(text, fitted.Lines.split(u'\n'), measurer, font, width);
                        QVERIFY2(fault.isEmpty(), qPrintable(fault + QStringLiteral("\n  in ") + file + QStringLiteral(": ") + mixed_text::Codes(text)));
                        ++texts;
                    }
        }
        QVERIFY(texts > 1000);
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
