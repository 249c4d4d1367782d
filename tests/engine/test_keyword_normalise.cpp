// Texts brought to the form keywords are matched in: the quick way taken for
// ASCII texts gives what the general way gives.
#include "rules/keyword_list.h"

#include <QtTest>
#include <random>

namespace {

// A kept non-ASCII letter at the end sends the text down the general way
// without changing what comes before it.
QString ThroughGeneralWay(const QString &ascii)
{
    // The appended é must come back as É at the very end; chopping it then leaves the general-way
    // result for the ASCII part. If the marker is lost, a text no row expects is returned, so the
    // comparison fails visibly.
    QString s = NormaliseForMatch(ascii + QChar(0x00E9));
    if (!s.endsWith(QChar(0x00C9))) return QStringLiteral("<general way lost the marker>");
    s.chop(1);
    return s;
}

} // namespace

class TestKeywordNormalise : public QObject {
    Q_OBJECT
private slots:
    void asciiWay_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("punctuation and currency dropped") << "A(B)C:D/E$F*G&H\\I|J.K" << "ABCDEFGHIJK";
        QTest::newRow("spaces removed, lower case raised") << " pos  purchase 12 " << "POSPURCHASE12";
        QTest::newRow("payment s kept apart") << "Payment s" << "PAYMENT_S";
        QTest::newRow("payment s through a dropped point") << "PAYMENT. S X" << "PAYMENT_SX";
        QTest::newRow("payments untouched") << "payments" << "PAYMENTS";
        QTest::newRow("two occurrences") << "payment spayment s" << "PAYMENT_SPAYMENT_S";
        QTest::newRow("double space is not one") << "payment  s" << "PAYMENTS";
        QTest::newRow("cut short at the end") << "payment " << "PAYMENT";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("only dropped characters") << "(.) $" << "";
        QTest::newRow("control characters kept") << "a\tb" << "A\tB";
    }
    void asciiWay()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(NormaliseForMatch(text), expected);
        // The stored normalised form must read back the same text through its view.
        QCOMPARE(NormalisedForMatch(text).View().toString(), expected);
        // The general way must agree with the quick way on every row.
        QCOMPARE(ThroughGeneralWay(text), expected);
    }

    void asciiWayAgreesOnGeneratedTexts_data()
    {
        QTest::addColumn<QString>("alphabet");
        QTest::newRow("payment pieces") << "paymentPAYMENTsS .";
        QTest::newRow("every dropped character") << "()/:$*&\\|. aA";
        QTest::newRow("all printable ASCII") << QString();
    }
    // The seed is fixed, so the same 20000 texts of 0 to 40 characters are generated on every run
    // and a failure can be repeated.
    void asciiWayAgreesOnGeneratedTexts()
    {
        QFETCH(QString, alphabet);
        if (alphabet.isEmpty())
            for (char16_t u = 0x20; u < 0x7F; ++u) alphabet += QChar(u);
        std::mt19937 rng(1234u);
        std::uniform_int_distribution<int> length(0, 40);
        std::uniform_int_distribution<qsizetype> pick(0, alphabet.size() - 1);
        for (int k = 0; k < 20000; ++k) {
            QString text;
            for (int n = length(rng); n > 0; --n) text += alphabet[pick(rng)];
            QCOMPARE(NormaliseForMatch(text), ThroughGeneralWay(text));
        }
    }

    void matchesAtTheStart_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<bool>("expected");
        QTest::newRow("leading punctuation and spaces skipped") << " ($) pos purchase 0412" << false << true;
        QTest::newRow("lower-case first letter") << "bill payment" << true << true;
        QTest::newRow("no keyword starts with the letter") << "coffee corner" << false << false;
        QTest::newRow("right letter, wrong keyword") << "pos refund" << false << false;
        QTest::newRow("dotless i raised to I") << QString(QChar(0x0131)) + "ncoming wire transfer" << false << true;
        QTest::newRow("euro sign dropped before the letter") << QString(QChar(0x20AC)) + " bill payment" << true << true;
        QTest::newRow("only dropped characters") << " .$ " << false << false;
        QTest::newRow("payment s rewrite at the start") << "payment s" << false << true;
    }
    void matchesAtTheStart()
    {
        QFETCH(QString, text);
        QFETCH(bool, exact);
        QFETCH(bool, expected);
        // The list is parsed from quoted, comma-separated keywords; PAYMENT_S is the form the
        // "payment s" rewrite produces.
        const KeywordList list(QStringLiteral(R"("POS PURCHASE","BILL PAYMENT","INCOMING WIRE TRANSFER","PAYMENT_S")"));
        QCOMPARE(list.Matches(text, exact, true), expected);
        // Matching an already normalised text must give the same answer as passing the raw text.
        QCOMPARE(list.MatchesNormalised(NormaliseForMatch(text), exact, true), expected);
    }

    void longTextNeedsNoInlineRoom()
    {
        // 5000 letters followed by the rewrite case check that the rewrite is still applied at the
        // end of a long text.
        const QString text = QString(5000, u'a') + QStringLiteral(" payment s");
        QCOMPARE(NormaliseForMatch(text), QString(5000, u'A') + QStringLiteral("PAYMENT_S"));
    }
};

QTEST_APPLESS_MAIN(TestKeywordNormalise)
#include "test_keyword_normalise.moc"
