// Who releases what: delivered transactions belong to the receiver, the rest
// to their accounts, and the shut-down releases every account still
// registered. The sanitizer build turns any double release or leak here into
// a failure.
#include "engine_scope.h"
#include "model/account.h"
#include "model/transaction.h"
#include "modules.h"
#include "reader/parser_helper.h"

#include <QtTest>
#include <memory>
#include <vector>

namespace {
// Takes every other transaction it is handed (memorized ones included) and
// deletes the rest on the spot, inside the callback, as a receiver may.
struct KeepEveryOther {
    std::vector<std::unique_ptr<TParsedTransaction>> kept;
    int handed = 0;
    void Take(TParsedTransaction *t)
    {
        if (handed++ % 2 == 0) kept.emplace_back(t);
        else delete t;
    }
};

QStringList OfxTwoAccounts()
{
    QStringList lines{"<OFX>", "<BANKMSGSRSV1>"};
    const auto statement = [&lines](const QString &id, int count) {
        lines << "<STMTTRNRS><STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>1<ACCTID>" + id +
                     "<ACCTTYPE>CHECKING</BANKACCTFROM>"
              << "<BANKTRANLIST>";
        for (int i = 1; i <= count; ++i)
            lines << QStringLiteral("<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>2024010%1<TRNAMT>-%1.00<NAME>Shop %1</STMTTRN>")
                         .arg(i);
        lines << "</BANKTRANLIST><LEDGERBAL><BALAMT>100.00<DTASOF>20240131</LEDGERBAL></STMTRS></STMTTRNRS>";
    };
    statement("111", 4);
    statement("222", 3);
    lines << "</BANKMSGSRSV1></OFX>";
    return lines;
}

// A split record, memorized records, and a second account whose only record
// the receiver deletes, so the reader releases that account at the end.
const QStringList QifSplitsAndMemorized{
    "!Account", "NChecking", "TBank", "^", "!Type:Bank",
    "D01/02/2024", "T-30", "PShop", "SFood", "$-10", "SFuel", "$-20", "^",
    "D01/03/2024", "T100", "PPay", "^",
    "D01/04/2024", "T-5", "PCafe", "^",
    "!Type:Memorized", "KC", "T-9", "PRent", "^", "KD", "T50", "PSalary", "^",
    "!Account", "NCash", "TCash", "^", "!Type:Cash", "D01/05/2024", "T-2", "PBus", "^"};
} // namespace

class TestOwnership : public QObject {
    Q_OBJECT
private slots:
    void receiverReleasesFirstThenShutdown_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("stopAfterFirstHandOut");
        QTest::addColumn<bool>("receiverReleasesInReverse");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("handed");
        QTest::addColumn<QList<int>>("listedAfterRead"); // per account the read left registered
        QTest::addColumn<QList<int>>("listedAfterRelease");
        QTest::newRow("ofx, receiver releases in delivery order")
            << "two.ofx" << OfxTwoAccounts() << false << false << 7 << 7 << QList<int>{2, 2} << QList<int>{0, 0};
        QTest::newRow("ofx, receiver releases last first")
            << "two.ofx" << OfxTwoAccounts() << false << true << 7 << 7 << QList<int>{2, 2} << QList<int>{0, 0};
        // Each account stops after its first hand-out: the rest stays with it.
        QTest::newRow("ofx, stopped after each first hand-out")
            << "two.ofx" << OfxTwoAccounts() << true << false << 7 << 2 << QList<int>{4, 2} << QList<int>{3, 2};
        // Checking keeps the two split parts and whatever the receiver took;
        // Cash, emptied by the receiver, is gone after the read.
        QTest::newRow("qif, receiver releases in delivery order")
            << "list.qif" << QifSplitsAndMemorized << false << false << 6 << 6 << QList<int>{5} << QList<int>{2};
        QTest::newRow("qif, receiver releases last first")
            << "list.qif" << QifSplitsAndMemorized << false << true << 6 << 6 << QList<int>{5} << QList<int>{2};
    }
    void receiverReleasesFirstThenShutdown()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, lines);
        QFETCH(bool, stopAfterFirstHandOut);
        QFETCH(bool, receiverReleasesInReverse);
        QFETCH(int, result);
        QFETCH(int, handed);
        QFETCH(QList<int>, listedAfterRead);
        QFETCH(QList<int>, listedAfterRelease);
        LocaleScope locale(LocaleScope::Settings(u'.'));
        EngineStartup();
        // A failed comparison leaves early: the next row still starts afresh.
        const auto shutDownOnFailure = qScopeGuard([] {
            if (AccountRegistry()) EngineShutdown();
        });
        {
            KeepEveryOther receiver;
            const auto take = [&receiver](TParsedTransaction *t) { receiver.Take(t); };
            const int n = TParserHelper::GetImportTransactions(
                lines, name, "m/d/y",
                [&](int mode, int) { return !(stopAfterFirstHandOut && mode == 1 && receiver.handed > 0); }, take, {},
                take, {}, "USD");
            QCOMPARE(n, result);
            QCOMPARE(receiver.handed, handed);
            const auto listed = [] {
                QList<int> counts;
                for (const TParsedAccount *a : *AccountRegistry()) counts << a->Transactions().Count();
                return counts;
            };
            QCOMPARE(listed(), listedAfterRead);
            if (receiverReleasesInReverse)
                while (!receiver.kept.empty()) receiver.kept.pop_back();
            else
                receiver.kept.clear();
            QCOMPARE(listed(), listedAfterRelease);
        }
        // The accounts release what is left: never-delivered records and split parts.
        EngineShutdown();
        QCOMPARE(AccountRegistry(), nullptr);
    }

    void destroyButKeepAccountForUnlistedTransaction()
    {
        EngineStartup();
        auto *a = new TParsedAccount("f");
        auto *t = new TParsedTransaction(a);
        a->RemoveTransaction(t);
        QCOMPARE(t->Account(), a);
        t->DestroyButKeepAccount();
        QCOMPARE(a->Transactions().Count(), 0);
        EngineShutdown();
    }

    void restartAfterShutdown()
    {
        EngineStartup();
        new TParsedAccount("a");
        EngineShutdown();
        EngineStartup();
        auto *b = new TParsedAccount("b");
        QVERIFY(b->ListID().startsWith("A1-"));
        EngineShutdown();
    }
};

QTEST_GUILESS_MAIN(TestOwnership)
#include "test_ownership.moc"
