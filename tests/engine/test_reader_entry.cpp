#include "engine_scope.h"
#include "model/account.h"
#include "model/category.h"
#include "model/transaction.h"
#include "reader/parser_helper.h"

#include <QtTest>

using Kind = TParserHelper::TReaderKind;
Q_DECLARE_METATYPE(TParserHelper::TReaderKind)

class TestReaderEntry : public QObject {
    Q_OBJECT
    std::unique_ptr<EngineScope> FEngine;
private slots:
    void init() { FEngine = std::make_unique<EngineScope>(); }
    void cleanup() { FEngine.reset(); }

    void readerByExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Kind>("kind");
        QTest::newRow(".ofx") << "a.ofx" << Kind::OFX;
        QTest::newRow(".QFX") << "b.QFX" << Kind::OFX;
        QTest::newRow(".Qbo") << "c.Qbo" << Kind::OFX;
        QTest::newRow(".ofc") << "d.ofc" << Kind::OFX;
        QTest::newRow(".aso") << "/x/e.aso" << Kind::OFX;
        QTest::newRow(".qif") << "f.qif" << Kind::QIF;
        QTest::newRow(".QMTF") << "g.QMTF" << Kind::QIF;
        QTest::newRow("no dot") << "statement" << Kind::OFX;
        QTest::newRow("ending in a dot") << "statement." << Kind::OFX;
        QTest::newRow("dot only in the folder") << "/home/u/reports.2024/statement" << Kind::OFX;
        QTest::newRow("tail .fx") << "a.fx" << Kind::OFX;
        QTest::newRow("tail .x") << "a.x" << Kind::OFX;
        QTest::newRow("tail .c") << "a.c" << Kind::OFX;
        QTest::newRow("tail .bo") << "a.bo" << Kind::OFX;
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

    void unassignedCallbacksDoNotCrash_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("ofx") << "a.ofx"
                             << QStringList{"<OFX>", "<BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKTRANLIST>",
                                            "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240105<TRNAMT>-5.00<NAME>X",
                                            "</STMTTRN></BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>"};
        QTest::newRow("qif") << "a.qif"
                             << QStringList{"!Type:Bank", "D01/05/2024", "T-5.00", "PX", "^", "!Type:Cat", "NFood",
                                            "E", "^", "!Type:Memorized", "KC", "T-1", "PY", "^"};
    }
    void unassignedCallbacksDoNotCrash()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, lines);
        // Without receivers everything read stays with its account and is
        // released at shut-down (the sanitizer build checks for leaks).
        TParserHelper::GetImportTransactions(lines, name, "m/d/y", {}, {}, {}, {}, {}, "USD");
    }
};

QTEST_GUILESS_MAIN(TestReaderEntry)
#include "test_reader_entry.moc"
