/*
 * Checks the QIF writer's list of export targets and the static TQIFWriter helpers that write
 * account headers. A fresh EngineScope is made before each test and destroyed after it. The target
 * list and its named row indexes exist only while a scope does. Most tests pick a target by its
 * text through QIFTargets()->indexOf, so they depend on the order of that list.
 */
#include "engine_scope.h"
#include "qif/writer/qif_writer.h"
#include "qif/writer/qif_writer_options.h"
#include "writer_support.h"

#include <QtTest>
#include <memory>

class TestQifWriterTargets : public QObject {
    Q_OBJECT
    std::unique_ptr<EngineScope> FEngine;
private slots:
    void init() { FEngine = std::make_unique<EngineScope>(); }
    void cleanup() { FEngine.reset(); }

    void targetList()
    {
        QVERIFY(QIFTargets());
        // The list has 13 rows, and "YNAB" appears twice, at 4 and 9. QIFRowYNAB names the later
        // row, while indexOf("YNAB") finds row 4.
        QCOMPARE(*QIFTargets(),
                 (QStringList{"Quicken 2017 for PC", "Quicken 2015-16 for PC", "Quicken 2014 or earlier",
                              "Quicken 2007 for Mac", "YNAB", "MS Money or other", "NetSuite", "MYOB", "AccountEdge",
                              "YNAB", "old MS Money non US", "Quicken French 2015-16",
                              "Quicken French before 2015-16"}));
        const TQIFTargetRows &r = QIFTargetRows();
        QCOMPARE(r.QIFRowQuicken2017PC, 0);
        QCOMPARE(r.QIFRowNetSuite, 6);
        QCOMPARE(r.QIFRowYNAB, 9);
        QCOMPARE(r.QIFRowOldMSMoneyNonUS, 10);
        QCOMPARE(r.QIFRowQuickenFrenchBefore2015, 12);
    }

    void addTargetsAgainKeepsTheList()
    {
        const QStringList *before = QIFTargets();
        QStringList given{QStringLiteral("old row"), QStringLiteral("another")};
        // Called while the list exists, it keeps the same list object and overwrites the given
        // list with the list's rows. The two strings passed in are replaced, not appended to.
        AddQIFTargets(&given);
        QCOMPARE(QIFTargets(), before);
        QCOMPARE(given, *QIFTargets());
    }

    void shutdownFreesTheList()
    {
        FEngine.reset();
        QVERIFY(!QIFTargets());
        // Without an engine the named rows read -1, and a new scope rebuilds them.
        QCOMPARE(QIFTargetRows().QIFRowNetSuite, -1);
        FEngine = std::make_unique<EngineScope>();
        QCOMPARE(QIFTargetRows().QIFRowNetSuite, 6);
    }

    void options()
    {
        // o is a reference to the shared options, so each setter below shows through it without
        // fetching again. The date format is stored as given, leading blank included.
        const TQIFWriterOptions &o = QIFWriterOptions();
        QCOMPARE(o.QIFDateFormat, QStringLiteral("MM/DD'YYYY"));
        QCOMPARE(o.QIFLimitMemo, false);
        TQIFWriter::SetDateFormat(QStringLiteral(" yyyy-mm-dd"));
        TQIFWriter::SetLimitMemo(true);
        TQIFWriter::SetLimitCategory(true);
        TQIFWriter::SetPassTransactionID(true);
        TQIFWriter::SetBuyChangeToReinvDiv(true);
        TQIFWriter::SetDuplicatePayeeMemo(true);
        TQIFWriter::SetUseMemoForPayee(true);
        QCOMPARE(o.QIFDateFormat, QStringLiteral(" yyyy-mm-dd"));
        QVERIFY(o.QIFLimitMemo && o.QIFLimitCategory && o.QIFPassTransactionID);
        QVERIFY(o.QIFBuyChangeToReinvDiv && o.QIFDuplicatePayeeMemo && o.QIFUseMemoForPayee);
    }

    void accountTypeWords_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("defaultType");
        QTest::addColumn<QString>("word");
        QTest::newRow("savings is a bank") << "Savings" << "Bank" << "Bank";
        // The default type is used only when the raw text is empty, so unknown text becomes Bank
        // even with an Investment default.
        QTest::newRow("unknown text is a bank") << "Widget" << "Investment" << "Bank";
        QTest::newRow("card") << "Visa" << "Bank" << "CCard";
        QTest::newRow("cash") << "Cash" << "Bank" << "Cash";
        QTest::newRow("empty takes the default") << "" << "Investment" << "Invst";
        QTest::newRow("Oth A is not recognised") << "Oth A" << "Bank" << "Bank";
    }
    void accountTypeWords()
    {
        QFETCH(QString, raw);
        QFETCH(QString, defaultType);
        QFETCH(QString, word);
        QCOMPARE(TQIFWriter::QIFAccountType(raw, defaultType), word);
    }

    void cleanupAndActions()
    {
        // Cleanup turns an apostrophe into a blank, an asterisk into a hyphen and an exclamation
        // mark into a point. GetInvestmentAction trims and ignores case. It shortens BuyShares and
        // SellStock to BUY and SELL, while BuyX, SellX and ReinvDiv are only upper-cased.
        QCOMPARE(TQIFWriter::Cleanup(QStringLiteral("Bob's *Shop!")), QStringLiteral("Bob s -Shop."));
        QCOMPARE(TQIFWriter::GetInvestmentAction(QStringLiteral(" BuyShares")), QStringLiteral("BUY"));
        QCOMPARE(TQIFWriter::GetInvestmentAction(QStringLiteral("SellStock")), QStringLiteral("SELL"));
        QCOMPARE(TQIFWriter::GetInvestmentAction(QStringLiteral("BuyX")), QStringLiteral("BUYX"));
        QCOMPARE(TQIFWriter::GetInvestmentAction(QStringLiteral("sellx")), QStringLiteral("SELLX"));
        QCOMPARE(TQIFWriter::GetInvestmentAction(QStringLiteral("ReinvDiv")), QStringLiteral("REINVDIV"));
    }

    void accountHeader_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("rawType");
        QTest::addColumn<QStringList>("lines");
        // Quicken 2017, 2014 and Mac get a full account block. Quicken 2015-16, French included,
        // writes one only for investment accounts. YNAB and NetSuite get just the type line, and
        // the older French target opens its block with !COMPTE.
        const QStringList bankBlock{"!ACCOUNT", "NChecking", "TBank", "^", "!Type:Bank"};
        const QStringList invstBlock{"!ACCOUNT", "NChecking", "TInvst", "^", "!Type:Invst"};
        QTest::newRow("Quicken 2017") << "Quicken 2017 for PC" << "Bank" << bankBlock;
        QTest::newRow("Quicken 2014") << "Quicken 2014 or earlier" << "Bank" << bankBlock;
        QTest::newRow("Quicken Mac") << "Quicken 2007 for Mac" << "Bank" << bankBlock;
        QTest::newRow("YNAB") << "YNAB" << "Bank" << QStringList{"!Type:Bank"};
        QTest::newRow("NetSuite") << "NetSuite" << "Bank" << QStringList{"!Type:Bank"};
        QTest::newRow("Quicken 2015 bank") << "Quicken 2015-16 for PC" << "Bank" << QStringList{"!Type:Bank"};
        QTest::newRow("Quicken 2015 investment") << "Quicken 2015-16 for PC" << "Investment" << invstBlock;
        QTest::newRow("Quicken French 2015 investment") << "Quicken French 2015-16" << "Investment" << invstBlock;
        QTest::newRow("Quicken French before 2015")
            << "Quicken French before 2015-16" << "Bank" << QStringList{"!COMPTE", "NChecking", "TBank", "^", "!Type:Bank"};
    }
    void accountHeader()
    {
        QFETCH(QString, target);
        QFETCH(QString, rawType);
        QFETCH(QStringList, lines);
        TParsedAccount *A = NewAccount(QStringLiteral("Checking"), QStringLiteral("1"), rawType);
        // The stale line shows that QIFAccountInfo replaces what out held rather than adding to
        // it.
        QStringList out{QStringLiteral("stale")};
        TQIFWriter::QIFAccountInfo(A, out, QStringLiteral("Bank"), QStringLiteral("Default"),
                                   uint8_t(QIFTargets()->indexOf(target)));
        QCOMPARE(out, lines);
    }

    void accountLabels()
    {
        // With neither a name nor a raw type, the third argument supplies the T line and the
        // fourth the N line. An empty fourth argument leaves a bare "N".
        TParsedAccount *A = NewAccount(QString(), QStringLiteral("1"), QString());
        QStringList out;
        const uint8_t quicken = uint8_t(QIFTargetRows().QIFRowQuicken2017PC);
        TQIFWriter::QIFAccountInfo(A, out, QStringLiteral("CCard"), QString(), quicken);
        QCOMPARE(out, (QStringList{"!ACCOUNT", "N", "TCCard", "^", "!Type:CCard"}));
        TQIFWriter::QIFAccountInfo(A, out, QStringLiteral("Bank"), QStringLiteral("Default"), quicken);
        QCOMPARE(out.value(1), QStringLiteral("NDefault"));
        A->SetAccountName(QStringLiteral("Own\r\nname"));
        TQIFWriter::QIFAccountInfo(A, out, QStringLiteral("Bank"), QStringLiteral("Default"), quicken);
        // CR and LF each become one blank, so the two-character break gives two spaces.
        QCOMPARE(out.value(1), QStringLiteral("NOwn  name"));
        A->SetTargetAccountName(QStringLiteral("Target"));
        A->SetTargetAccountRawType(QStringLiteral("Visa"));
        TQIFWriter::QIFAccountInfo(A, out, QStringLiteral("Bank"), QStringLiteral("Default"), quicken);
        // Once set, the target name and target raw type win over the account's own, and Visa maps
        // to CCard as in QIFAccountType.
        QCOMPARE(out, (QStringList{"!ACCOUNT", "NTarget", "TCCard", "^", "!Type:CCard"}));
    }

    void accountList()
    {
        TParsedAccount *a = NewAccount(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("Bank"));
        TParsedAccount *b = NewAccount(QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("Visa"));
        QStringList lines{QStringLiteral("X")};
        // The null entry is skipped, and each account gives N, T and ^ with no !ACCOUNT line. The
        // block opens with !OPTION:AUTOSWITCH and closes with !CLEAR:AUTOSWITCH and a second
        // !OPTION:AUTOSWITCH. The lines already held ("X") follow unchanged.
        TQIFWriter::QIFAccountListInfo({a, nullptr, b}, lines, QStringLiteral("Bank"), QStringLiteral("Default"));
        QCOMPARE(lines, (QStringList{"!OPTION:AUTOSWITCH", "NA", "TBank", "^", "NB", "TCCard", "^",
                                     "!CLEAR:AUTOSWITCH", "!OPTION:AUTOSWITCH", "X"}));
    }
};

QTEST_GUILESS_MAIN(TestQifWriterTargets)
#include "test_qif_writer_targets.moc"
