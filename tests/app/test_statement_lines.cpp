// Lines held as views into one shared text: the line rules, that no line is
// copied, and that the text lives as long as any copy that shows it.
#include "rtl/statement_lines.h"
#include "rtl/lines.h"
#include "source/source_memo.h"

#include <QTest>
#include <optional>

class TestStatementLines : public QObject {
    Q_OBJECT
private slots:
    void sameLinesAsSplitLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty text") << QString();
        QTest::newRow("one line without a break") << u"abc"_qs;
        QTest::newRow("CRLF") << u"a\r\nb\r\n"_qs;
        QTest::newRow("old Mac CR only") << u"a\rb\rc"_qs;
        QTest::newRow("LF CR is two breaks") << u"a\n\rb"_qs;
        QTest::newRow("empty lines kept, last break gives none") << u"\n\na\r\n\r\n"_qs;
        QTest::newRow("only a break") << u"\r\n"_qs;
        QTest::newRow("non-ASCII and NUL") << QString::fromUtf16(u"Z\u00FCrich\n\u0000x", 9);
    }
    void sameLinesAsSplitLines()
    {
        QFETCH(QString, text);
        const TStatementLines lines = TStatementLines::Split(text);
        QCOMPARE(lines.Lines(), rtl::SplitLines(text));
        QCOMPARE(lines.size(), rtl::SplitLines(text).size());
    }

    // Every line points into the one text: no line has characters of its own.
    void linesShareOneText()
    {
        const TStatementLines lines = TStatementLines::Split(u"ab\r\ncd\nef"_qs);
        const QStringList &l = lines.Lines();
        QCOMPARE(l.size(), qsizetype(3));
        QCOMPARE(l[1].constData(), l[0].constData() + 4);
        QCOMPARE(l[2].constData(), l[1].constData() + 3);
    }

    // A copy keeps the text alive after the value it came from is gone (the
    // sanitizer build reports any read of freed text).
    void copyOutlivesOriginal()
    {
        std::optional<TStatementLines> first(TStatementLines::Split(QString(u"one\ntwo"_qs)));
        const TStatementLines copy = *first;
        first.reset();
        QCOMPARE(copy.Lines(), (QStringList{"one", "two"}));
    }

    void memoKeepsTextAfterLoaderIsGone()
    {
        TSourceMemo memo;
        {
            const TStatementLines lines = TStatementLines::Split(QStringLiteral("<OFX>\n<NAME>Shop"));
            memo.SetLines(lines);
        }
        QCOMPARE(memo.toPlainText(), QStringLiteral("<OFX>\n<NAME>Shop"));
        memo.SetLines(TStatementLines::Split(QStringLiteral("next")));
        QCOMPARE(memo.Lines(), QStringList{"next"});
    }

    // Text built from a line by a change owns its characters and may be kept.
    void changedLineOwnsItsText()
    {
        QString kept;
        {
            const TStatementLines lines = TStatementLines::Split(QStringLiteral("PShop\n"));
            kept = lines.Lines().first().mid(1);
        }
        QCOMPARE(kept, QStringLiteral("Shop"));
    }
};

QTEST_MAIN(TestStatementLines)
#include "test_statement_lines.moc"
