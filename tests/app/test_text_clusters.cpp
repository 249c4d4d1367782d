// Clusters of characters as the Source tab measures, wraps and draws them:
// the same as Qt's own text boundaries (extended grapheme clusters), so a
// row never starts inside what Qt draws as one.
#include "source/text_advances.h"
#include "source/text_clusters.h"

#include <QTest>
#include <QTextBoundaryFinder>

namespace {
// Where each cluster ends, found one cluster at a time from the start.
QList<qsizetype> OurEnds(const QString &text)
{
    QList<qsizetype> ends;
    for (qsizetype pos = 0; pos < text.size() && ends.size() <= text.size();) {
        pos = TTextAdvances::ClusterEnd(text, pos);
        ends << pos;
    }
    return ends;
}

QList<qsizetype> QtEnds(const QString &text)
{
    QList<qsizetype> ends;
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype pos = clusters.toNextBoundary(); pos > 0; pos = clusters.toNextBoundary()) ends << pos;
    return ends;
}
} // namespace

class TestTextClusters : public QObject {
    Q_OBJECT
private slots:
    void clustersAreQtClusters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain ASCII") << QStringLiteral("<NAME>CITY WATER");
        QTest::newRow("a letter with two accents") << u"e\u0301\u0323x"_qs;
        QTest::newRow("a blank carrying a mark") << u"a \u0301b"_qs;
        QTest::newRow("a mark after a tab") << u"\t\u0301x"_qs;
        QTest::newRow("a mark opening the text") << u"\u0301ab"_qs;
        QTest::newRow("a long run of marks") << u"a"_qs + u"\u0301"_qs.repeated(40) + u"b"_qs;
        QTest::newRow("halfwidth katakana with sound marks") << u"\uFF76\uFF9E\uFF77\uFF9F"_qs;
        QTest::newRow("Hangul jamo of one syllable") << u"\u1100\u1161\u11A8\u1100\u1161"_qs;
        QTest::newRow("a Hangul syllable with a final jamo") << u"\uAC00\u11A8x"_qs;
        QTest::newRow("Thai vowel sara am") << u"\u0E01\u0E33\u0E01"_qs;
        QTest::newRow("an Arabic number sign before its digits") << u"\u0600\u0661\u0662"_qs;
        QTest::newRow("a family joined by joiners") << u"\U0001F468\u200D\U0001F469\u200D\U0001F467x"_qs;
        QTest::newRow("a joiner before a pair of flags") << u"a\u200D\U0001F1E9\U0001F1EAx"_qs;
        QTest::newRow("three regional indicators") << u"x\U0001F1E9\U0001F1EA\U0001F1EB"_qs;
        QTest::newRow("an emoji with a skin tone") << u"\U0001F44D\U0001F3FDx"_qs;
        QTest::newRow("a flag of tags")
            << u"\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007Fx"_qs;
        QTest::newRow("a lone surrogate") << u"a"_qs + QChar(0xD800) + u"b"_qs + QChar(0xDC00);
    }
    // Every cluster ends where Qt's next boundary is, and each is at least
    // one character.
    void clustersAreQtClusters()
    {
        QFETCH(QString, text);
        QCOMPARE(OurEnds(text), QtEnds(text));
    }
};

QTEST_APPLESS_MAIN(TestTextClusters)
#include "test_text_clusters.moc"
