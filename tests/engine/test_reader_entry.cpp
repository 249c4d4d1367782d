/*
 * Tests how TParserHelper picks a statement reader from a file name and what GetImportTransactions
 * does with its callbacks. The name tests check ReaderFor alone. The import tests feed in-memory
 * OFX or QIF lines and record which callbacks run and what they receive. Every test runs inside
 * its own EngineScope, made in init and destroyed in cleanup. The last test also reads the
 * accounts that the read appended to AccountRegistry, to see which records stayed with them.
 */
#include "engine_scope.h"
#include "model/account.h"
#include "model/category.h"
#include "model/transaction.h"
#include "reader/parser_helper.h"
#include "transaction_text.h"

#include <QtTest>

using Kind = TParserHelper::TReaderKind;
// Registers the reader kind as a Qt metatype, which the test columns and QFETCH need before they
// can carry it.
Q_DECLARE_METATYPE(TParserHelper::TReaderKind)

class TestReaderEntry : public QObject {
    Q_OBJECT
    std::unique_ptr<EngineScope> FEngine;
private slots:
    // A new EngineScope per test, dropped again in cleanup, so the engine state of one test does
    // not reach the next.
    void init() { FEngine = std::make_unique<EngineScope>(); }
    void cleanup() { FEngine.reset(); }

    void readerByExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Kind>("kind");
        // Extensions match in any letter case, and any folder part of the path is ignored.
        QTest::newRow(".ofx") << "a.ofx" << Kind::OFX;
        QTest::newRow(".QFX") << "b.QFX" << Kind::OFX;
        QTest::newRow(".Qbo") << "c.Qbo" << Kind::OFX;
        QTest::newRow(".ofc") << "d.ofc" << Kind::OFX;
        QTest::newRow(".aso") << "/x/e.aso" << Kind::OFX;
        QTest::newRow(".qif") << "f.qif" << Kind::QIF;
        QTest::newRow(".QMTF") << "g.QMTF" << Kind::QIF;
        // No extension, an empty one after a final dot, or a dot only in a folder name all fall
        // back to the OFX reader rather than to none.
        QTest::newRow("no dot") << "statement" << Kind::OFX;
        QTest::newRow("ending in a dot") << "statement." << Kind::OFX;
        QTest::newRow("dot only in the folder") << "/home/u/reports.2024/statement" << Kind::OFX;
        // These rows pin the outcomes for short tails: fx, x, c and bo, each an ending of ofx, ofc
        // or qbo, select OFX, while f, qb and qifx below select no reader.
        QTest::newRow("tail .fx") << "a.fx" << Kind::OFX;
        QTest::newRow("tail .x") << "a.x" << Kind::OFX;
        QTest::newRow("tail .c") << "a.c" << Kind::OFX;
        QTest::newRow("tail .bo") << "a.bo" << Kind::OFX;
        // Only the text after the last dot counts, so the earlier .qif is ignored.
        QTest::newRow("only the last extension") << "a.qif.ofx" << Kind::OFX;
        QTest::newRow(".qifx") << "a.qifx" << Kind::None;
        QTest::newRow(".f") << "a.f" << Kind::None;
        QTest::newRow(".csv") << "a.csv" << Kind::None;
        QTest::newRow(".txt") << "a.txt" << Kind::None;
        QTest::newRow(".qb") << "a.qb" << Kind::None;
    }
    void readerByExtension()
    {
        QFETCH(QString, name);
        QFETCH(Kind, kind);
        QCOMPARE(TParserHelper::ReaderFor(name), kind);
    }

    // A .csv name has no reader, so the valid QIF lines are never parsed: the count is 0 and none
    // of the three supplied callbacks is called.
    void noReaderCallsNothing()
    {
        int calls = 0;
        const int n = TParserHelper::GetImportTransactions(
            {"!Type:Bank", "D1/1/2024", "T1", "^"}, "a.csv", "m/d/y",
            [&](int, int) { ++calls; return true; }, [&](TParsedTransaction *) { ++calls; }, {}, {},
            [&] { ++calls; }, "USD");
        QCOMPARE(n, 0);
        QCOMPARE(calls, 0);
    }

    // Even with no lines, an OFX read reports progress three times, with modes 0, 1 and 2 and
    // progress 0 each time, in that order.
    void emptyOfxListReportsThreeSteps()
    {
        QList<QPair<int, int>> steps;
        const int n = TParserHelper::GetImportTransactions(
            {}, "empty.ofx", "m/d/y", [&](int mode, int progress) { steps.append({mode, progress}); return true; },
            [](TParsedTransaction *t) { delete t; }, {}, {}, {}, "");
        QCOMPARE(n, 0);
        const QList<QPair<int, int>> expected{{0, 0}, {1, 0}, {2, 0}};
        QCOMPARE(steps, expected);
    }

    void unassignedCallbacksKeepRecordsWithTheirAccount_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("itemReceiver");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("delivered");
        // Each kept entry is one account's transactions as text, joined by newlines.
        QTest::addColumn<QStringList>("kept"); // per account of the read, after the receiver let go
        const QStringList ofx{"<OFX>", "<BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKTRANLIST>",
                              "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240105<TRNAMT>-5.00<NAME>X",
                              "</STMTTRN></BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>"};
        // One bank transaction, one category and one memorized transaction; the expected count of
        // 2 counts the two transactions but not the category.
        const QStringList qif{"!Type:Bank", "D01/05/2024", "T-5.00", "PX", "^", "!Type:Cat", "NFood",
                              "E", "^", "!Type:Memorized", "KC", "T-1", "PY", "^"};
        const QString bank = "row=1 date=2024-01-05 in=0.00 out=5.00 bal=-5.00 payee=X";
        // The balance of -6.00 runs on from the bank transaction's -5.00.
        const QString memorized = "row=2 in=0.00 out=1.00 bal=-6.00 payee=Y type=Check transaction";
        QTest::newRow("ofx, no receivers") << "a.ofx" << ofx << false << 1 << ""
                                           << QStringList{"row=1 date=2024-01-05 in=0.00 out=5.00 bal=0.00 payee=X type=DEBIT"};
        QTest::newRow("qif, no receivers") << "a.qif" << qif << false << 2 << "" << QStringList{bank + "\n" + memorized};
        // With only the item receiver set, the bank transaction is delivered to it, but the
        // memorized one is not, so that one stays with its account.
        QTest::newRow("qif, only the item receiver") << "a.qif" << qif << true << 2 << bank << QStringList{memorized};
    }
    void unassignedCallbacksKeepRecordsWithTheirAccount()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, lines);
        QFETCH(bool, itemReceiver);
        QFETCH(int, result);
        QFETCH(QString, delivered);
        QFETCH(QStringList, kept);
        // Transactions nobody takes stay with their account, and categories
        // nobody takes are dropped; the account releases what it keeps at
        // shut-down (the sanitizer build checks that nothing leaks).
        const size_t before = AccountRegistry()->size();
        // Delivered transactions are owned here and freed by the clear below, before the accounts
        // are read.
        std::vector<std::unique_ptr<TParsedTransaction>> received;
        TImportItemCallback items;
        // Without the flag, items stays an empty callback, just like the three passed as {} in the
        // call below.
        if (itemReceiver) items = [&](TParsedTransaction *t) { received.emplace_back(t); };
        const int n = TParserHelper::GetImportTransactions(lines, name, "m/d/y", [](int, int) { return true; },
                                                           items, {}, {}, {}, "USD");
        QCOMPARE(n, result);
        QCOMPARE(TransactionTexts(received), delivered);
        received.clear();
        QStringList accounts;
        // One entry per account appended during this read, in registry order.
        for (size_t i = before; i < AccountRegistry()->size(); ++i) {
            QStringList texts;
            for (TParsedTransaction *t : (*AccountRegistry())[i]->Transactions()) texts << TransactionText(t);
            accounts << texts.join(u'\n');
        }
        QCOMPARE(accounts, kept);
    }
};

// Builds main without a GUI application object; the .moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestReaderEntry)
#include "test_reader_entry.moc"
