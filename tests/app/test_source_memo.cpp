// The Source tab's memo: its rows when lines wrap (by the font's own advances,
// between words), finding a row and a line's first row, and what it shows,
// selects and copies.
#include "engine_scope.h"
#include "mixed_text.h"
#include "rtl/owned_text.h"
#include "rtl/statement_lines.h"
#include "source/source_memo.h"
#include "source/source_rows.h"
#include "window_wait.h"

#include <QApplication>
#include <QClipboard>
#include <QDirIterator>
#include <QImage>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTextOption>

namespace {
// Lines of the given lengths, made of "x".
QStringList LinesOf(const QList<int> &lengths)
{
    QStringList lines;
    for (int n : lengths) lines << QString(n, u'x');
    return lines;
}

QString Place(const TSourceRows::TPlace &p) { return QStringLiteral("%1.%2").arg(p.Line).arg(p.Part); }

// The font the main window gives the memo ("Courier New" resolves to
// Liberation Mono here, about 7.2 pixels a character).
QFont SourceFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

// The body line of an OFX file written on one line (after its header lines).
QString OneLineOfx()
{
    const QStringList lines = ReadStatementLines(FixturePath(QStringLiteral("ofx/bank_sgml_oneline.ofx")));
    return lines.isEmpty() ? QString() : lines.last();
}

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

// The line of a fixture file that holds a text.
QString LineWith(const QString &fixture, const QString &text)
{
    const QStringList lines = ReadStatementLines(FixturePath(fixture));
    for (const QString &line : lines)
        if (line.contains(text)) return line;
    return QString();
}

// Whether a position of a line starts a cluster of characters (a character
// with the marks on it, an emoji with its modifiers) as Qt's own text
// boundaries have it.
bool StartsCluster(const QString &line, qsizetype pos)
{
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, line);
    clusters.setPosition(pos);
    return clusters.isAtBoundary();
}

// A row's characters up to the blanks (and the marks on them) that hang at
// its end.
QString Shown(const QString &row)
{
    qsizetype shown = 0;
    for (qsizetype pos = 0; pos < row.size();) {
        const qsizetype end = TTextAdvances::ClusterEnd(row, pos);
        if (!IsBlank(row[pos])) shown = end;
        pos = end;
    }
    return row.first(shown);
}

// The text read a character at a time here, where the sanitizer build checks
// every read (it does not check reads inside Qt's own library).
QString CharByChar(const QString &text)
{
    QString out;
    for (const QChar c : text) out += c;
    return out;
}

// Where a line's indentation ends.
qsizetype IndentEnd(const QString &line)
{
    qsizetype pos = 0;
    while (pos < line.size() && IsBlank(line[pos])) pos = TTextAdvances::ClusterEnd(line, pos);
    return pos;
}


// What breaks the rules of the rows of a wrapped line (empty: nothing).
// Blanks at a break hang at the end of the row they follow, with the marks
// they carry: no row holds only blanks (but the indentation of a line's
// first row when it leaves no room for a character), no row after the first
// starts with one or with a mark torn from it, every row starts where Qt's
// boundaries over the whole line start a cluster, the rest of a row fits,
// and the rows together still hold every character.
QString FaultOfRows(const QString &line, const TTextAdvances &advances, qreal width, qsizetype &rowCount)
{
    TSourceRows rows;
    rows.Build(QStringList{QStringLiteral("first"), line}, advances, width);
    rowCount = rows.RowCount() - rows.FirstRowOf(1);
    if (line.isEmpty()) return rowCount == 1 ? QString() : QStringLiteral("an empty line takes %1 rows").arg(rowCount);
    QString joined;
    for (qsizetype r = rows.FirstRowOf(1); r < rows.RowCount(); ++r) {
        const TSourceRows::TPlace place = rows.Locate(r);
        const QString row = line.mid(place.Start, place.End - place.Start);
        const QString where = QStringLiteral("row %1 \"%2\": ").arg(place.Part).arg(row);
        joined += row;
        // Where the row's characters end before its hanging blanks, and how
        // wide they are, by the clusters of the whole line.
        qsizetype shownEnd = place.Start;
        qreal x = 0, shownWidth = 0;
        for (qsizetype pos = place.Start; pos < place.End;) {
            const TTextAdvances::TCluster cluster = advances.Cluster(line, pos, x);
            x += cluster.Advance;
            if (!IsBlank(line[pos])) {
                shownEnd = cluster.End;
                shownWidth = x;
            }
            pos = cluster.End;
        }
        if (shownEnd == place.Start && !(place.Part == 0 && IndentEnd(line) >= place.End))
            return where + QStringLiteral("shows nothing");
        if (place.Part > 0 && IsBlank(row.front())) return where + QStringLiteral("starts with a blank");
        if (!StartsCluster(line, place.Start)) return where + QStringLiteral("starts inside a cluster");
        // What the row shows before its hanging blanks fits, unless it is a
        // single cluster (a row takes one at least).
        const bool alone = TTextAdvances::ClusterEnd(line, place.Start) >= shownEnd;
        if (shownWidth > width && !alone) return where + QStringLiteral("is too wide");
    }
    return joined == line ? QString() : QStringLiteral("the rows hold \"%1\"").arg(joined);
}

} // namespace

class TestSourceMemo : public QObject {
    Q_OBJECT
private slots:
    void rows_data()
    {
        QTest::addColumn<QList<int>>("lengths");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rowCount");
        // Where every row lies, as line.part.
        QTest::addColumn<QStringList>("places");
        QTest::newRow("lines that fit") << QList<int>{3, 0, 5} << 5 << 3 << QStringList{"0.0", "1.0", "2.0"};
        QTest::newRow("one line wraps") << QList<int>{3, 11, 2} << 5 << 5
                                        << QStringList{"0.0", "1.0", "1.1", "1.2", "2.0"};
        QTest::newRow("first and last wrap") << QList<int>{6, 1, 10} << 5 << 5
                                             << QStringList{"0.0", "0.1", "1.0", "2.0", "2.1"};
        QTest::newRow("exact multiple takes no extra row") << QList<int>{10} << 5 << 2 << QStringList{"0.0", "0.1"};
        QTest::newRow("no wrapping") << QList<int>{30, 1} << 0 << 2 << QStringList{"0.0", "1.0"};
        QTest::newRow("one column") << QList<int>{3, 0} << 1 << 4 << QStringList{"0.0", "0.1", "0.2", "1.0"};
        QTest::newRow("no lines") << QList<int>{} << 5 << 0 << QStringList{};
    }
    // A row of a monospaced font holds as many characters as the width has
    // room for; a word alone longer than a row fills every row it takes.
    void rows()
    {
        QFETCH(QList<int>, lengths);
        QFETCH(int, columns);
        QFETCH(int, rowCount);
        QFETCH(QStringList, places);
        const QStringList lines = LinesOf(lengths);
        const TTextAdvances advances(SourceFont());
        TSourceRows rows;
        if (columns > 0) rows.Build(lines, advances, columns * advances.BlankAdvance());
        else rows.Build(lines);
        QCOMPARE(rows.RowCount(), qsizetype(rowCount));
        QStringList got;
        for (qsizetype r = 0; r < rows.RowCount(); ++r) {
            const TSourceRows::TPlace place = rows.Locate(r);
            got << Place(place);
            const qsizetype rest = lengths[place.Line] - place.Start;
            QCOMPARE(place.End - place.Start, columns > 0 ? qMin<qsizetype>(rest, columns) : rest);
        }
        QCOMPARE(got, places);
        // Each line's first row is the first row that shows it.
        for (qsizetype line = 0; line < lengths.size(); ++line)
            QCOMPARE(rows.FirstRowOf(line), qsizetype(places.indexOf(QStringLiteral("%1.0").arg(line))));
    }

    void rowsOutsideAreClamped()
    {
        const TTextAdvances advances(SourceFont());
        TSourceRows rows;
        rows.Build(LinesOf({3, 12}), advances, 5 * advances.BlankAdvance());
        QCOMPARE(Place(rows.Locate(-4)), QStringLiteral("0.0"));
        QCOMPARE(Place(rows.Locate(99)), QStringLiteral("1.2"));
        QCOMPARE(rows.FirstRowOf(99), qsizetype(1));
    }

    // One line of a file without line breaks (a one-line OFX file) may hold
    // the whole file: one pass over it, and only where its rows start is kept.
    void hugeSingleLineIsCheap()
    {
        const TTextAdvances advances(SourceFont());
        TSourceRows rows;
        rows.Build(QStringList{QString(20'000'000, u'x')}, advances, 80 * advances.BlankAdvance());
        QCOMPARE(rows.RowCount(), qsizetype(250'000));
        const TSourceRows::TPlace last = rows.Locate(249'999);
        QCOMPARE(Place(last), QStringLiteral("0.249999"));
        QCOMPARE(last.Start, qsizetype(19'999'920));
        QCOMPARE(last.End, qsizetype(20'000'000));
    }

    void wrappedRowsShowTheWholeLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("viewWidth");
        const QString words = QStringLiteral("POS PURCHASE CORNER BAKERY #1234 CARD 5678 REF 20240105 ").repeated(6);
        const QList<std::pair<const char *, QString>> lines{
            {"OFX on one line", OneLineOfx()},
            {"words between blanks", words},
            {"accented text", u"Caf\u00E9 cr\u00E8me br\u00FBl\u00E9e \u00E0 la Stra\u00DFe "_qs.repeated(8)},
            {"combining accents", u"Cafe\u0301 cre\u0300me bru\u0302le\u0301e "_qs.repeated(10)},
            {"CJK without blanks", u"\u9280\u884C\u632F\u8FBC\u30AB\u30FC\u30C9\u652F\u6255"_qs.repeated(12)},
            {"tabs", u"<NAME>\tCITY WATER\t\t<MEMO>\tmonthly bill\t"_qs.repeated(6)},
            {"characters from a fallback font", u"\u2713 paid \u2192 \u20B9 120 \U0001F600 "_qs.repeated(10)},
            {"a word longer than the row", QStringLiteral("REF ") + QString(200, u'7') + QStringLiteral(" end")},
            {"an indented word longer than the row",
             QString(6, u' ') + QStringLiteral("<MEMO>") + QStringLiteral("POS-PURCHASE-REF-0000123456789-CAFE-").repeated(3)},
            {"combining marks on blanks", u"abcdefghijkl \u0301xyz  \u0301"_qs.repeated(12)},
            {"marks, emoji and flags in a word longer than the row",
             u"e\u0301\U0001F44D\U0001F3FD\U0001F1E9\U0001F1EA"_qs.repeated(40)},
        };
        for (const auto &[name, line] : lines)
            for (int width : {320, 533})
                QTest::addRow("%s, %d px", name, width) << line << width;
    }
    // Every character of a line is on exactly one of its rows, no row is
    // wider than the view as the font measures it, and rows break between
    // words unless a word alone is wider than a row (after an indentation
    // too), and never inside a cluster of characters.
    void wrappedRowsShowTheWholeLine()
    {
        QFETCH(QString, line);
        QFETCH(int, viewWidth);
        QVERIFY(!line.isEmpty());
        TSourceMemo memo;
        memo.setFont(SourceFont());
        memo.resize(viewWidth, 200);
        memo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&memo, kWindowWaitMs));
        memo.SetLines({QStringLiteral("first"), line, QStringLiteral("last")});

        const QFontMetricsF metrics(memo.font(), memo.viewport());
        QTextOption tabs;
        tabs.setTabStopDistance(8 * metrics.horizontalAdvance(u' '));
        const auto width = [&](const QString &text) { return metrics.horizontalAdvance(text, tabs); };
        const qreal room = memo.WrapWidth();
        QVERIFY(room <= memo.viewport()->width());

        const TSourceRows &rows = memo.Rows();
        const qsizetype first = rows.FirstRowOf(1);
        QString joined;
        for (qsizetype r = first; r < rows.FirstRowOf(2); ++r) {
            const TSourceRows::TPlace place = rows.Locate(r);
            QCOMPARE(place.Line, qsizetype(1));
            QCOMPARE(place.Start, joined.size());
            const QString row = line.mid(place.Start, place.End - place.Start);
            joined += row;
            QVERIFY2(StartsCluster(line, place.Start), qPrintable(row));
            // Blanks at the row's end hang past the edge; the rest is in view.
            const QString seen = Shown(row);
            QVERIFY2(width(seen) <= room, qPrintable(QStringLiteral("row %1 \"%2\" is %3 px, the view %4 px")
                                                         .arg(r - first).arg(seen).arg(width(seen)).arg(room)));
            if (place.End == line.size()) continue;
            // The break: after a blank and before a word, or in a word that
            // fills the row; the first row's indentation is no place to break.
            const qsizetype words = place.Part == 0 ? IndentEnd(line) : place.Start;
            const qsizetype next = TTextAdvances::ClusterEnd(line, place.End);
            if (std::any_of(line.begin() + words, line.begin() + place.End, IsBlank)) {
                QVERIFY2(!IsBlank(line[place.End]) && Shown(row).size() < row.size(), qPrintable(row));
            } else {
                QVERIFY2(width(line.mid(place.Start, next - place.Start)) > room, qPrintable(row));
            }
        }
        QCOMPARE(joined, line);
        QVERIFY(rows.FirstRowOf(2) - first > 1);
    }

    void noRowOfAWrappedLineIsOnlyBlanks_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("line");
        QTest::addColumn<qreal>("cells");
        const QList<std::pair<const char *, QString>> lines{
            {"a full row, a blank, then a word longer than a row",
             QString(20, u'A') + u' ' + QString(30, u'B') + QStringLiteral(" OIL")},
            {"blanks longer than a row between words", QStringLiteral("ABC") + QString(50, u' ') + "DEF GHI JKL"},
            {"blanks and tabs at breaks", QStringLiteral("CITY \t WATER  \t\tBILL   ").repeated(8)},
            {"double blanks between words", QStringLiteral("POS  PURCHASE  CORNER  BAKERY  #1234  ").repeated(6)},
            {"OFX on one line", OneLineOfx()},
            {"blanks at the line's end", QStringLiteral("PAYMENT THANK YOU ").repeated(3) + QString(40, u' ')},
            {"an indented word longer than a row",
             QString(6, u' ') + QStringLiteral("<MEMO>POS-PURCHASE-REF-000012345678901234-CAFE")},
            {"a combining mark on the last blank of an indentation",
             u"   \u0301<MEMO>POS-PURCHASE-REF-000012345678901234-CAFE"_qs},
            {"combining marks on blanks", u"abcdefghijkl \u0301xyz  \u0301"_qs.repeated(8)},
            {"a virama on a blank after a word", u"CARD PAYMENT D \u094D"_qs.repeated(6)},
            {"a Thai vowel sign on a blank after a word", u"POS PURCHASE REF \u0E31"_qs.repeated(6)},
            {"marks on signs and ideographic spaces", u"ATM+\u094D WITHDRAWAL.\u0E31 CASH\u3000\u0301 "_qs.repeated(6)},
        };
        for (const char *family : {"Courier New", "DejaVu Sans"})
            for (const auto &[name, line] : lines)
                for (qreal cells : {10.0, 17.5, 20.0, 33.0})
                    QTest::addRow("%s, %s, %g blanks wide", family, name, cells)
                        << QString::fromLatin1(family) << line << cells;
    }
    // Blanks at a break hang at the end of the row they follow, with the
    // marks they carry: no row holds only blanks, no row after the first
    // starts with one or with a mark torn from it, the rest of a row fits,
    // and the rows together still hold every character.
    void noRowOfAWrappedLineIsOnlyBlanks()
    {
        QFETCH(QString, family);
        QFETCH(QString, line);
        QFETCH(qreal, cells);
        QFont font(family);
        if (family.startsWith(u"Courier")) font.setStyleHint(QFont::TypeWriter);
        const TTextAdvances advances(font);
        qsizetype rowCount = 0;
        const QString fault = FaultOfRows(line, advances, cells * advances.BlankAdvance(), rowCount);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QVERIFY(rowCount > 1);
    }

    // Seeded random lines at several widths: the rows keep to the same rules.
    void randomLinesWrapBetweenClusters_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<qreal>("cells");
        for (const qreal cells : {1.0, 6.0, 12.5, 40.0})
            QTest::addRow("%g blanks wide", cells) << quint32(7 + cells * 4) << cells;
    }
    void randomLinesWrapBetweenClusters()
    {
        QFETCH(quint32, seed);
        QFETCH(qreal, cells);
        const TTextAdvances advances(SourceFont());
        QRandomGenerator rng(seed);
        for (int i = 0; i < 400; ++i) {
            const QString line = i % 3 ? mixed_text::Words(rng) : mixed_text::Characters(rng, int(rng.bounded(1, 80)));
            qsizetype rowCount = 0;
            const QString fault = FaultOfRows(line, advances, cells * advances.BlankAdvance(), rowCount);
            QVERIFY2(fault.isEmpty(), qPrintable(fault + QStringLiteral("\n  in the line ") + mixed_text::Codes(line)));
        }
    }

    // Every line of every statement in the corpus, at several widths.
    void corpusLinesWrapBetweenClusters()
    {
        const TTextAdvances advances(SourceFont());
        QDirIterator files(CorpusPath(QString()), {"*.ofx", "*.qfx", "*.qif", "*.OFX", "*.QIF"}, QDir::Files,
                           QDirIterator::Subdirectories);
        int read = 0;
        while (files.hasNext()) {
            const QString file = files.next();
            ++read;
            for (const QString &line : ReadStatementLines(file))
                for (const qreal cells : {7.0, 33.0}) {
                    qsizetype rowCount = 0;
                    const QString fault = FaultOfRows(line, advances, cells * advances.BlankAdvance(), rowCount);
                    QVERIFY2(fault.isEmpty(), qPrintable(fault + QStringLiteral("\n  in ") + file));
                }
        }
        QVERIFY(read > 50);
    }

    void rowsOfOneLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("cells");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("an indented word longer than a row fills the first row (CRLF file)")
            << LineWith(QStringLiteral("ofx/indented_unbroken_memo.ofx"), QStringLiteral("<MEMO>")) << 40
            << QStringList{"      <MEMO>POS-PURCHASE-REF-00001234567", "8901234-CAFE"};
        QTest::newRow("a tab before a word longer than a row")
            << QStringLiteral("\t<MEMO>POS-PURCHASE-REF-0000123456") << 12
            << QStringList{"\t<MEM", "O>POS-PURCHA", "SE-REF-00001", "23456"};
        QTest::newRow("an indented word that would fit a row of its own")
            << QStringLiteral("    <MEMO>CAFE") << 12 << QStringList{"    <MEMO>CA", "FE"};
        QTest::newRow("an indented line breaks after its first word")
            << QStringLiteral("  <NAME>CITY WATERWORKS") << 16 << QStringList{"  <NAME>CITY ", "WATERWORKS"};
        QTest::newRow("a combining mark on the last blank of an indentation")
            << u"   \u0301ABCDEFGHIJKLMNOP"_qs << 10 << QStringList{u"   \u0301ABCDEFG"_qs, "HIJKLMNOP"};
        QTest::newRow("a blank carrying a combining mark at the break")
            << u"abcdefghijkl \u0301xyz"_qs << 12 << QStringList{u"abcdefghijkl \u0301"_qs, "xyz"};
        QTest::newRow("blanks before one carrying a combining mark at the break")
            << u"abcdefghijkl   \u0301xyz"_qs << 12 << QStringList{u"abcdefghijkl   \u0301"_qs, "xyz"};
        QTest::newRow("a virama on the blank after a word hangs with it") << u"D \u094D"_qs << 1 << QStringList{u"D \u094D"_qs};
        QTest::newRow("a Thai vowel sign on the blank at the break")
            << u"ABCDEFGHIJKL \u0E31xyz"_qs << 12 << QStringList{u"ABCDEFGHIJKL \u0E31"_qs, "xyz"};
        QTest::newRow("a word of accented letters longer than a row")
            << u"e\u0301"_qs.repeated(14) << 10 << QStringList{u"e\u0301"_qs.repeated(10), u"e\u0301"_qs.repeated(4)};
    }
    // The rows of one line in a monospaced font, a whole number of
    // characters wide.
    void rowsOfOneLine()
    {
        QFETCH(QString, line);
        QFETCH(int, cells);
        QFETCH(QStringList, rows);
        const TTextAdvances advances(SourceFont());
        TSourceRows built;
        built.Build({line}, advances, cells * advances.BlankAdvance());
        QStringList got;
        for (qsizetype r = 0; r < built.RowCount(); ++r) {
            const TSourceRows::TPlace place = built.Locate(r);
            got << line.mid(place.Start, place.End - place.Start);
            QVERIFY2(StartsCluster(line, place.Start), qPrintable(got.last()));
        }
        QCOMPARE(got, rows);
    }

    void resizeAfterEndKeepsTheVisibleText_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("onTop");
        // Narrower, the row with the first character shown can be the top
        // row; wider, the line takes fewer rows and the view stays at its end.
        QTest::newRow("narrower") << 330 << true;
        QTest::newRow("a little narrower") << 470 << true;
        QTest::newRow("wider") << 760 << false;
    }
    // Ctrl+End on a one-line statement, then a resize: the text that was on
    // top stays in view (on top where the scroll range allows), the view
    // does not jump back to the line's first row.
    void resizeAfterEndKeepsTheVisibleText()
    {
        QFETCH(int, width);
        QFETCH(bool, onTop);
        TSourceMemo memo;
        memo.setFont(SourceFont());
        memo.resize(500, 150);
        const QString body = OneLineOfx().repeated(6);
        memo.SetLines({QStringLiteral("OFXHEADER:100"), QStringLiteral("DATA:OFXSGML"), QString(), body});
        memo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&memo, kWindowWaitMs));
        QTest::keyClick(&memo, Qt::Key_End, Qt::ControlModifier);
        QScrollBar *bar = memo.verticalScrollBar();
        QCOMPARE(bar->value(), bar->maximum());
        const TSourceRows::TPlace top = memo.TopPlace();
        QCOMPARE(top.Line, qsizetype(3));
        QVERIFY(top.Part > 10);

        memo.resize(width, 150);
        const int visible = memo.viewport()->height() / qCeil(QFontMetricsF(memo.font(), memo.viewport()).lineSpacing());
        const qsizetype row = memo.Rows().RowOf(3, top.Start);
        QVERIFY2(row >= bar->value() && row < bar->value() + visible,
                 qPrintable(QStringLiteral("row %1, view %2..%3").arg(row).arg(bar->value()).arg(bar->value() + visible)));
        if (onTop) {
            const TSourceRows::TPlace now = memo.TopPlace();
            QCOMPARE(now.Line, qsizetype(3));
            QVERIFY(now.Start <= top.Start && top.Start < now.End);
        } else {
            QCOMPARE(bar->value(), bar->maximum());
        }
        QVERIFY(memo.TopPlace().Part > 0);
    }

    // Rows are redone only when the width changes them; where the memo keeps
    // its rows, doing them again would give the same.
    void keptRowsAreTheRowsOfTheWidth()
    {
        const TTextAdvances advances(SourceFont());
        const QStringList lines{OneLineOfx(), QStringLiteral("short"),
                                QStringLiteral("Caf\u00E9 \u2713\tpaid ").repeated(20)};
        const auto placesAt = [&](const TSourceRows &rows) {
            QList<qsizetype> starts;
            for (qsizetype r = 0; r < rows.RowCount(); ++r) starts << rows.Locate(r).Start;
            return starts;
        };
        TSourceRows built;
        built.Build(lines, advances, 400);
        int kept = 0;
        for (qreal width = 380; width <= 420; width += 0.5) {
            TSourceRows fresh;
            fresh.Build(lines, advances, width);
            if (built.SameRowsAt(width)) {
                ++kept;
                QCOMPARE(placesAt(fresh), placesAt(built));
            }
        }
        QVERIFY(built.SameRowsAt(400));
        QVERIFY(kept < 81);
    }

    void textAndSelection()
    {
        TSourceMemo memo;
        memo.resize(400, 200);
        memo.setPlainText(QStringLiteral("<OFX>\r\n<NAME>Caf\u00E9\r\n</OFX>"));
        QCOMPARE(memo.Lines(), (QStringList{"<OFX>", u"<NAME>Caf\u00E9"_qs, "</OFX>"}));
        QCOMPARE(memo.toPlainText(), QStringLiteral("<OFX>\n<NAME>Caf\u00E9\n</OFX>"));
        QVERIFY(memo.isReadOnly());
        QCOMPARE(memo.lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(memo.selectedText(), QString());

        memo.selectAll();
        QCOMPARE(memo.selectedText(), memo.toPlainText());
        memo.copy();
        QCOMPARE(QApplication::clipboard()->text(), memo.toPlainText());

        memo.SetLines({QStringLiteral("new")});
        QCOMPARE(memo.selectedText(), QString());
    }

    void copiedTextOutlivesTheLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("copied");
        const QString lines = QStringLiteral("<OFX>\n<NAME>CORNER BAKERY\n</OFX>");
        QTest::newRow("a whole line, by a double click") << lines << "double click" << "<NAME>CORNER BAKERY";
        QTest::newRow("the whole of a one-line text") << QStringLiteral("<OFX><NAME>CORNER BAKERY</OFX>")
                                                      << "select all" << "<OFX><NAME>CORNER BAKERY</OFX>";
        QTest::newRow("part of a line") << lines << "drag" << "NAME>";
        QTest::newRow("every line") << lines << "select all" << lines;
    }
    // What is copied is text of its own: the clipboard still reads it after
    // other lines replace the ones it came from (whose text is then freed).
    void copiedTextOutlivesTheLines()
    {
        QFETCH(QString, text);
        QFETCH(QString, how);
        QFETCH(QString, copied);
        TSourceMemo memo;
        memo.setFont(SourceFont());
        memo.resize(500, 200);
        // A text of its own, so the memo is all that keeps it.
        memo.SetLines(TStatementLines::Split(QString(text.constData(), text.size())));
        memo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&memo, kWindowWaitMs));
        const QFontMetricsF fm(memo.font(), memo.viewport());
        const qreal cw = fm.horizontalAdvance(u'M');
        const int lh = qCeil(fm.lineSpacing());
        QWidget *view = memo.viewport();
        const auto at = [&](qreal column, int row) { return QPoint(qRound(4 + column * cw), row * lh + lh / 2); };
        if (how == u"double click") {
            QTest::mouseDClick(view, Qt::LeftButton, {}, at(3, 1));
        } else if (how == u"drag") {
            QTest::mousePress(view, Qt::LeftButton, {}, at(1, 1));
            QTest::mouseMove(view, at(6, 1));
            QTest::mouseRelease(view, Qt::LeftButton, {}, at(6, 1));
        } else {
            QTest::keyClick(&memo, Qt::Key_A, Qt::ControlModifier);
        }
        QCOMPARE(memo.selectedText(), copied);
        QTest::keyClick(&memo, Qt::Key_C, Qt::ControlModifier);
        const QString whole = memo.toPlainText();
        memo.SetLines(TStatementLines::Split(QString(text.size(), u'#')));
        const QString pasted = QApplication::clipboard()->text();
        QCOMPARE(CharByChar(pasted), copied);
        QVERIFY(rtl::OwnsItsText(pasted));
        QCOMPARE(CharByChar(whole), text);
        QVERIFY(rtl::OwnsItsText(whole));
        QCOMPARE(QApplication::clipboard()->mimeData()->text().toUtf8(), copied.toUtf8());
    }

    void mouseSelectsWhatItCovers_data()
    {
        QTest::addColumn<int>("wrapMode");
        QTest::newRow("unwrapped") << int(QPlainTextEdit::NoWrap);
        QTest::newRow("wrapped") << int(QPlainTextEdit::WidgetWidth);
    }
    void mouseSelectsWhatItCovers()
    {
        QFETCH(int, wrapMode);
        TSourceMemo memo;
        memo.setFont(SourceFont());
        memo.setLineWrapMode(QPlainTextEdit::LineWrapMode(wrapMode));
        memo.resize(400, 200);
        memo.SetLines({QStringLiteral("abcdef"), QStringLiteral("ghijkl")});
        memo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&memo, kWindowWaitMs));
        const QFontMetricsF fm(memo.font(), memo.viewport());
        const qreal cw = fm.horizontalAdvance(u'M');
        const int lh = qCeil(fm.lineSpacing());
        QWidget *view = memo.viewport();
        const auto at = [&](qreal column, int row) { return QPoint(qRound(4 + column * cw), row * lh + lh / 2); };
        // From between "b" and "c" on the first line to between "j" and "k".
        QTest::mousePress(view, Qt::LeftButton, {}, at(2, 0));
        QTest::mouseMove(view, at(4, 1));
        QTest::mouseRelease(view, Qt::LeftButton, {}, at(4, 1));
        QCOMPARE(memo.selectedText(), QStringLiteral("cdef\nghij"));

        QTest::mouseDClick(view, Qt::LeftButton, {}, at(1, 1));
        QCOMPARE(memo.selectedText(), QStringLiteral("ghijkl"));
    }

    // A selection that ends inside a row: the selected letters are drawn over
    // the selection's colour and the row goes on in the text colour.
    // A drag from the line's start to any point selects whole characters:
    // the caret never stops between a blank or a sign and the mark on it.
    void caretStopsBetweenCharacters()
    {
        const QString line = u"D \u094D \u0E31+\u0301.\u0301\u3000\u0301x"_qs;
        TSourceMemo memo;
        memo.setFont(SourceFont());
        memo.resize(400, 200);
        memo.SetLines({line});
        memo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&memo, kWindowWaitMs));
        QWidget *view = memo.viewport();
        const int y = QFontMetrics(memo.font()).height() / 2;
        QStringList selected;
        for (int x = 4; x < 160; x += 2) {
            QTest::mousePress(view, Qt::LeftButton, {}, QPoint(2, y));
            QTest::mouseMove(view, QPoint(x, y));
            QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(x, y));
            const QString text = memo.selectedText();
            if (!selected.contains(text)) selected << text;
            QVERIFY2(line.startsWith(text) && StartsCluster(line, text.size()), qPrintable(mixed_text::Codes(text)));
        }
        QVERIFY(selected.size() > 5);
    }

    void selectedLettersStayVisible()
    {
        TSourceMemo memo;
        memo.setFont(SourceFont());
        QPalette palette = memo.palette();
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Text, Qt::black);
        palette.setColor(QPalette::Highlight, QColor(0, 0, 160));
        palette.setColor(QPalette::HighlightedText, Qt::white);
        memo.setPalette(palette);
        memo.resize(420, 120);
        memo.SetLines({OneLineOfx()});
        memo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&memo, kWindowWaitMs));
        const QFontMetricsF fm(memo.font(), memo.viewport());
        const qreal cw = fm.horizontalAdvance(u'M');
        const int lh = qCeil(fm.lineSpacing());
        // Select the first twelve characters of the second row by mouse.
        const TSourceRows::TPlace row = memo.Rows().Locate(1);
        QWidget *view = memo.viewport();
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(4, lh + lh / 2));
        QTest::mouseMove(view, QPoint(qRound(4 + 12 * cw), lh + lh / 2));
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(qRound(4 + 12 * cw), lh + lh / 2));
        QCOMPARE(memo.selectedText(), OneLineOfx().mid(row.Start, 12));

        const QImage picture = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal scale = picture.devicePixelRatio();
        // Pixels of the second row, from one cell to another, that have (or
        // have not) a colour.
        const auto count = [&](qreal fromCell, qreal toCell, QRgb colour, bool same) {
            int n = 0;
            for (int y = int(lh * scale); y < int(2 * lh * scale); ++y)
                for (int x = int((4 + fromCell * cw + 1) * scale); x < int((4 + toCell * cw - 1) * scale); ++x)
                    n += (picture.pixel(x, y) == colour) == same;
            return n;
        };
        const int cellPixels = int(cw * lh * scale * scale);
        const QRgb highlight = qRgb(0, 0, 160);
        const QRgb base = qRgb(255, 255, 255);
        QVERIFY2(count(0, 12, highlight, true) > 12 * cellPixels / 2, "the selection is painted");
        QVERIFY2(count(0, 12, highlight, false) > 12 * 4, "the selected letters show on it");
        QCOMPARE(count(12, 24, highlight, true), 0);
        QVERIFY2(count(12, 24, base, false) > 12 * 4, "the row goes on after the selection");
    }

    // Wrapping follows the width; the line on top stays on top.
    void resizeKeepsTheTopLine()
    {
        TSourceMemo memo;
        memo.resize(300, 100);
        QStringList lines;
        for (int i = 0; i < 200; ++i) lines << QStringLiteral("line %1 ").arg(i).repeated(6);
        memo.SetLines(lines);
        memo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&memo, kWindowWaitMs));
        memo.ScrollToLine(120);
        QCOMPARE(memo.TopPlace().Line, qsizetype(120));
        memo.resize(900, 100);
        QCOMPARE(memo.TopPlace().Line, qsizetype(120));
        memo.setLineWrapMode(QPlainTextEdit::NoWrap);
        QCOMPARE(memo.TopPlace().Line, qsizetype(120));
    }
};

QTEST_MAIN(TestSourceMemo)
#include "test_source_memo.moc"
