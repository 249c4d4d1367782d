// Clusters of characters as the Source tab measures, wraps and draws them:
// the same as Qt's own text boundaries (extended grapheme clusters), so a
// row never starts inside what Qt draws as one.
#include "source/text_advances.h"
#include "source/text_clusters.h"
#include "mixed_text.h"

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

// Qt's boundaries over the whole text, but for those between the halves of
// a surrogate pair (Qt puts some there in the runs of some scripts): a
// character is never split.
QList<qsizetype> QtEnds(const QString &text)
{
    QList<qsizetype> ends;
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype pos = clusters.toNextBoundary(); pos > 0; pos = clusters.toNextBoundary())
        if (pos == text.size() || !text.at(pos).isLowSurrogate() || !text.at(pos - 1).isHighSurrogate()) ends << pos;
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
        // Blanks and signs take the script of the letters before them, and
        // in some scripts a mark on one is a character of its own.
        QTest::newRow("a virama on a blank after a Latin letter") << u"D \u094D"_qs;
        QTest::newRow("a virama on a blank after a Devanagari letter") << u"\u0915 \u094D"_qs;
        QTest::newRow("a virama on an ideographic space after a Latin letter") << u"D\u3000\u094D"_qs;
        QTest::newRow("a Thai vowel sign on a blank after a Han letter") << u"\u4E00 \u0E31"_qs;
        QTest::newRow("a Thai vowel sign on a blank after a Thai letter") << u"\u0E01 \u0E31x"_qs;
        QTest::newRow("a Thai vowel sign on a full stop after a Hebrew letter") << u"\u05D0.\u0E31"_qs;
        QTest::newRow("an accent on a plus sign after a virama") << u"\u094D+\u0301\u3000"_qs;
        QTest::newRow("an accent on a full stop after a Thai letter") << u"\u0E01.\u0301x"_qs;
        QTest::newRow("an accent on an ideographic space after a Devanagari sign") << u"\u093F\u3000\u0301\u3000"_qs;
        QTest::newRow("an accent on a blank after a Tamil virama") << u"\u0301\u0BCD \u0301"_qs;
        QTest::newRow("blanks with accents opening a Devanagari line") << u" \u0301 \u0301\u0915"_qs;
        QTest::newRow("a virama on a blank far into a long line")
            << QStringLiteral("CARD PURCHASE ").repeated(5000) + u"D \u094D \u0301x"_qs;
        QTest::newRow("a conjunct: a consonant after a virama") << u"\u0915\u094D\u0937 \u0915\u094D\u200D\u0937"_qs;
        QTest::newRow("a Myanmar virama opening the text") << u"\u1039\u1000\u1000"_qs;
        QTest::newRow("a Khmer coeng after an accent") << u"\u0301\u17D2\u1780\u1780"_qs;
        QTest::newRow("an emoji after a Devanagari letter") << u"\u0915\U0001F600\u0301x"_qs;
    }
    // Every cluster ends where Qt's next boundary is, and each is at least
    // one character.
    void clustersAreQtClusters()
    {
        QFETCH(QString, text);
        QCOMPARE(OurEnds(text), QtEnds(text));
    }

    // Seeded random text: every cluster end is the one Qt finds over the
    // whole text.
    void clustersOfMixedTextAreQtClusters()
    {
        QRandomGenerator rng(20241);
        for (int i = 0; i < 3000; ++i) {
            const QString text = i % 2 ? mixed_text::Words(rng) : mixed_text::Characters(rng, int(rng.bounded(1, 40)));
            QCOMPARE(OurEnds(text), QtEnds(text));
        }
    }
};

QTEST_APPLESS_MAIN(TestTextClusters)
#include "test_text_clusters.moc"
