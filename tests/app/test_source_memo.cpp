// The Source tab's memo: its rows when lines wrap, finding a row and a line's
// first row, and what it shows, selects and copies.
#include "source/source_memo.h"
#include "source/source_rows.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace {
// Lines of the given lengths, made of "x".
QStringList LinesOf(const QList<int> &lengths)
{
    QStringList lines;
    for (int n : lengths) lines << QString(n, u'x');
    return lines;
}

QString Place(const TSourceRows::TPlace &p) { return QStringLiteral("%1.%2").arg(p.Line).arg(p.Part); }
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
    void rows()
    {
        QFETCH(QList<int>, lengths);
        QFETCH(int, columns);
        QFETCH(int, rowCount);
        QFETCH(QStringList, places);
        TSourceRows rows;
        rows.Build(LinesOf(lengths), columns);
        QCOMPARE(rows.RowCount(), qsizetype(rowCount));
        QStringList got;
        for (qsizetype r = 0; r < rows.RowCount(); ++r) got << Place(rows.Locate(r));
        QCOMPARE(got, places);
        // Each line's first row is the first row that shows it.
        for (qsizetype line = 0; line < lengths.size(); ++line)
            QCOMPARE(rows.FirstRowOf(line), qsizetype(places.indexOf(QStringLiteral("%1.0").arg(line))));
    }

    void rowsOutsideAreClamped()
    {
        TSourceRows rows;
        rows.Build(LinesOf({3, 12}), 5);
        QCOMPARE(Place(rows.Locate(-4)), QStringLiteral("0.0"));
        QCOMPARE(Place(rows.Locate(99)), QStringLiteral("1.2"));
        QCOMPARE(rows.FirstRowOf(99), qsizetype(1));
    }

    // One line of a file without line breaks (a one-line OFX file) may hold
    // the whole file; its rows are counted, not listed.
    void hugeSingleLineIsCheap()
    {
        TSourceRows rows;
        rows.Build(QStringList{QString(20'000'000, u'x')}, 80);
        QCOMPARE(rows.RowCount(), qsizetype(250'000));
        QCOMPARE(Place(rows.Locate(249'999)), QStringLiteral("0.249999"));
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

    void mouseSelectsWhatItCovers()
    {
        TSourceMemo memo;
        memo.setLineWrapMode(QPlainTextEdit::NoWrap);
        memo.resize(400, 200);
        memo.SetLines({QStringLiteral("abcdef"), QStringLiteral("ghijkl")});
        memo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&memo));
        const QFontMetrics fm(memo.font());
        const int cw = fm.horizontalAdvance(QLatin1Char('M'));
        const int lh = fm.lineSpacing();
        QWidget *view = memo.viewport();
        // From between "b" and "c" on the first line to between "j" and "k".
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(4 + 2 * cw, lh / 2));
        QTest::mouseMove(view, QPoint(4 + 4 * cw, lh + lh / 2));
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(4 + 4 * cw, lh + lh / 2));
        QCOMPARE(memo.selectedText(), QStringLiteral("cdef\nghij"));

        QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(4 + cw, lh + lh / 2));
        QCOMPARE(memo.selectedText(), QStringLiteral("ghijkl"));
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
        QVERIFY(QTest::qWaitForWindowExposed(&memo));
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
