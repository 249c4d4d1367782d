// Keyword matching: the keyword list builder, the normalised text and the
// search over a list with an exclusion list.
#include "rules/comma_text.h"
#include "rules/match.h"

#include <QtTest>

namespace {
// Two quoted keywords in one comma-separated list, shared by several rows.
const QString kPurchase = QStringLiteral("\"DEBIT PURCHASE\",\"POS PURCHASE\"");
}

class TestMatch : public QObject {
    Q_OBJECT
private slots:
    // exact asks that the whole normalised text equal a keyword, start that a keyword begin it;
    // with neither, it may appear anywhere. extra is an additional value that stands as the list
    // when the list is empty.
    void match_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keywords");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<bool>("start");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<bool>("matched");

        QTest::newRow("phrase at the start") << "POS PURCHASE 0412" << kPurchase << false << true << "" << true;
        // The trailing 0412 makes the normalised text longer than the keyword, so an exact match
        // fails.
        QTest::newRow("phrase is not the whole text") << "POS PURCHASE 0412" << kPurchase << true << true << "" << false;
        QTest::newRow("phrase not at the start") << "THE POS PURCHASE" << kPurchase << false << true << "" << false;
        QTest::newRow("phrase anywhere") << "THE POS PURCHASE" << kPurchase << false << false << "" << true;
        QTest::newRow("case and spaces ignored") << "pos  purchase" << kPurchase << true << false << "" << true;
        // Exact mode matches even though start is set, so exactness takes precedence.
        QTest::newRow("exact ignores start") << "pos purchase" << kPurchase << true << true << "" << true;
        QTest::newRow("punctuation dropped from the text")
            << "ACME Store (US)*12" << "\"STOREUS\"" << false << false << "" << true;
        // Only the text loses its point; the keyword keeps it, so "AB" never contains "A.B".
        QTest::newRow("keyword keeps a dropped character") << "A.B" << "\"A.B\"" << false << false << "" << false;
        QTest::newRow("keyword keeps a dropped character, exact") << "A.B" << "\"A.B\"" << true << false << "" << false;
        QTest::newRow("currency signs dropped")
            << QStringLiteral(u"\u20AC5 \u00A33 \u00A51 \u2122\u00AE $2") << "\"5312\"" << true << false << "" << true;
        QTest::newRow("payment s kept apart") << "Payment s 42" << "\"PAYMENT_S\"" << false << true << "" << true;
        QTest::newRow("payments is another word") << "Payments 42" << "\"PAYMENT_S\"" << false << true << "" << false;
        QTest::newRow("payment s is not payments") << "Payment s" << "\"PAYMENTS\"" << true << false << "" << false;
        QTest::newRow("payment with a point") << "PAYMENT. S" << "\"PAYMENT_S\"" << true << false << "" << true;
        // The empty item between the commas never counts in substring mode, but in exact mode it
        // equals a text emptied by normalising, as the next row shows.
        QTest::newRow("empty keyword never in substring mode") << "ANY" << "\"X\",,\"Z\"" << false << false << ""
                                                                << false;
        QTest::newRow("empty keyword matches an emptied text exactly") << " ()./ " << "\"X\",,\"Y\"" << true << false
                                                                        << "" << true;
        QTest::newRow("empty keyword list") << "ANY" << "" << false << false << "" << false;
        // With an empty list, "xyz" is used as the keyword and matches the normalised text.
        QTest::newRow("extra value alone is the list") << "XYZ CORP" << "" << false << false << "xyz" << true;
        QTest::newRow("extra value with a space never passes") << "XYZ CORP" << "" << false << false << "xyz corp"
                                                                << false;
        // ß expands to SS and é is raised to É, so the text becomes CAFÉSTRASSE.
        QTest::newRow("full case mapping on both sides")
            << QStringLiteral(u"caf\u00e9 stra\u00dfe") << QStringLiteral(u"\"CAF\u00c9STRASSE\"") << true << false << ""
            << true;
        QTest::newRow("small a with circumflex survives as capital")
            << QStringLiteral(u"\u00e2") << QStringLiteral(u"\"\u00c2\"") << true << false << "" << true;
        // The quoted comma stays inside the keyword, and the text keeps its comma because commas
        // are not dropped.
        QTest::newRow("comma inside quotes belongs to the keyword")
            << "SMITH, JOHN" << "\"SMITH,JOHN\"" << true << false << "" << true;
        // The lower-case keyword atm still matches the upper-case text.
        QTest::newRow("unquoted keywords work too") << "ATM WITHDRAWAL" << "atm,cash" << false << true << "" << true;
    }
    void match()
    {
        QFETCH(QString, text);
        QFETCH(QString, keywords);
        QFETCH(bool, exact);
        QFETCH(bool, start);
        QFETCH(QString, extra);
        QFETCH(bool, matched);
        QCOMPARE(TMatchHelper::Match(text, keywords, exact, start, extra), matched);
    }

    // Quotes group an item and a doubled quote inside stands for one; an unterminated quote runs
    // to the end. Each comma separates items, so commas at the ends or side by side give empty
    // items, while an empty text gives none.
    void commaText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("quoted items") << "\"A B\",\"C\"" << QStringList{"A B", "C"};
        QTest::newRow("doubled quote stands for one") << "\"SAY \"\"HI\"\"\",X" << QStringList{"SAY \"HI\"", "X"};
        QTest::newRow("unterminated quote runs to the end") << "\"AB,CD" << QStringList{"AB,CD"};
        QTest::newRow("two commas give an empty item") << "A,,B" << QStringList{"A", "", "B"};
        QTest::newRow("comma at the end gives an empty last item") << "A," << QStringList{"A", ""};
        QTest::newRow("comma at the start gives an empty first item") << ",A" << QStringList{"", "A"};
        QTest::newRow("empty text gives nothing") << "" << QStringList{};
        QTest::newRow("tab ends an item") << "A\tB" << QStringList{"A", "B"};
        // The tabs and the comma together form one separator, so no empty item appears.
        QTest::newRow("control run next to a comma is one separator") << "A\t,\tB" << QStringList{"A", "B"};
        // The closing quote ends the first item, and the text up to the comma becomes a second
        // one.
        QTest::newRow("text after a closing quote is its own item") << "\"A\"B,C" << QStringList{"A", "B", "C"};
    }
    void commaText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        QCOMPARE(SplitCommaText(text), items);
    }

    // MatchList returns the index of the first entry a keyword finds, or -1. With an exclusion
    // list, each found entry is recorded and skipped by later calls unless dry is set. Keywords
    // are tried in list order, so "POS" first finds entry 2 before "BILL" finds 1.
    void matchList_data()
    {
        QTest::addColumn<QString>("keywords");
        QTest::addColumn<bool>("useExclusions");
        QTest::addColumn<bool>("dry");
        QTest::addColumn<QList<int>>("results");
        QTest::addColumn<QStringList>("excluded");

        QTest::newRow("repeated calls hand out different entries")
            << "\"BILL\",\"POS\"" << true << false << QList<int>{1, 2, -1}
            << QStringList{"BILL PAYMENT", "POS PURCHASE"};
        QTest::newRow("keyword order decides first") << "\"POS\",\"BILL\"" << true << false << QList<int>{2, 1, -1}
                                                     << QStringList{"POS PURCHASE", "BILL PAYMENT"};
        QTest::newRow("dry run records nothing") << "\"BILL\",\"POS\"" << true << true << QList<int>{1, 1, 1}
                                                 << QStringList{};
        QTest::newRow("without exclusion list nothing is skipped")
            << "\"BILL\",\"POS\"" << false << false << QList<int>{1, 1} << QStringList{};
        QTest::newRow("no keyword matches") << "\"RENT\"" << true << false << QList<int>{-1} << QStringList{};
        QTest::newRow("empty keyword list") << "" << true << false << QList<int>{-1} << QStringList{};
    }
    void matchList()
    {
        QFETCH(QString, keywords);
        QFETCH(bool, useExclusions);
        QFETCH(bool, dry);
        QFETCH(QList<int>, results);
        QFETCH(QStringList, excluded);

        // The exclusion list lives across the calls of one row, which is what lets repeated calls
        // return different entries.
        const QStringList entries{"Acme Store", "Bill Payment", "POS Purchase"};
        QStringList exclusions;
        // Each call uses substring mode with start set and no extra value.
        for (int expected : results)
            QCOMPARE(TMatchHelper::MatchList(entries, keywords, false, true, QString(),
                                             useExclusions ? &exclusions : nullptr, dry),
                     expected);
        QCOMPARE(exclusions, excluded);
    }

    void matchListEntryRules()
    {
        // Entries lose only their spaces: the punctuation Match drops stays.
        const QStringList entries{"A.B Co", "ab co"};
        // "ABCO" is found in "ab co" at index 1 but not in "A.B Co", whose point stays.
        QCOMPARE(TMatchHelper::MatchList(entries, "\"ABCO\"", true, false, QString(), nullptr, false), 1);
        // The keyword that keeps the point finds the first entry.
        QCOMPARE(TMatchHelper::MatchList(entries, "\"A.BCO\"", true, false, QString(), nullptr, false), 0);
        // An exclusion is compared without regard to case.
        QStringList exclusions{"ab co"};
        // The excluded "ab co" is skipped and "A.B Co" does not match, so nothing is found.
        QCOMPARE(TMatchHelper::MatchList(entries, "\"ABCO\"", true, false, QString(), &exclusions, false), -1);
        // An empty entry list gives -1.
        QCOMPARE(TMatchHelper::MatchList({}, "\"X\"", false, false, QString(), nullptr, false), -1);
        // An empty entry found by an empty exact keyword is not recorded.
        QStringList none;
        // "," splits into two empty keywords, and exact mode finds the empty first entry.
        QCOMPARE(TMatchHelper::MatchList({"", "x"}, ",", true, false, QString(), &none, false), 0);
        QCOMPARE(none, QStringList());
    }
};

// No application object is needed for these checks.
QTEST_APPLESS_MAIN(TestMatch)
#include "test_match.moc"
