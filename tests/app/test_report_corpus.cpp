// Real statement files from the corpus (tests/corpus), read by the reader entry and
// printed: every delivered transaction becomes a row, the page headers carry
// the statement's file name, accented text survives, and every text stays in
// its cell.
#include "engine_scope.h"
#include "read_capture.h"
#include "report/report.h"
#include "report/transaction_printer.h"
#include "report_fixture.h"

#include <QFileInfo>
#include <QtTest>

class TestReportCorpus : public QObject {
    Q_OBJECT
private slots:
    void printsEveryDeliveredTransaction_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("count");
        QTest::newRow("two statements in one file") << "asgrim-ofxparser/tests/fixtures/ofxdata-bb-two-stmtrs.ofx" << 36;
        QTest::newRow("French bank") << "asgrim-ofxparser/tests/fixtures/ofxdata-cmfr.ofx" << 42;
        QTest::newRow("QIF with categories") << "actual/data-with-categories.qif" << 3;
        QTest::newRow("Windows-1252 text") << "actual/1252.qfx" << 1;
        // Its totals are plain numbers with fifteen digits, wider than their
        // cells in the cells' own size: they are drawn smaller.
        QTest::newRow("investment buys, sells and income")
            << "beancount-import/testdata/source/ofx/investment_buy_sell_income.ofx" << 20;
    }
    void printsEveryDeliveredTransaction()
    {
        QFETCH(QString, file);
        QFETCH(int, count);
        LocaleScope locale(LocaleScope::Settings(u'.'));
        EngineScope engine;
        const QString name = QFileInfo(file).fileName();
        const ReadCapture read = ReadCapture::RunFile(CorpusPath(file), name);
        QCOMPARE(read.Result, count);

        TTransactionPrinter printer;
        TPreparedReport shown;
        printer.Ui.ShowPreview = [&](TReport &report) { shown = report.PreparedPages(); };
        printer.AddTransactions(printer.GetDataset(), read.Delivered, 0);
        QCOMPARE(printer.GetDataset()->RecordCount(), count);
        printer.Print("REP_PARSED_TRANSACTIONS", QString(), printer.GetDataset());
        QVERIFY(shown.PageCount() >= 1);

        QStringList all;
        for (const TPreparedPage &p : shown.Pages)
            for (const TPreparedText &t : p.Items) all << t.Text;
        QCOMPARE(all.count(QStringLiteral("%1 transaction(s)").arg(count)), 1);
        QCOMPARE(all.count(name), shown.PageCount()); // one page header per page
        const QStringList outside = TextsOutsideTheirCells(shown);
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u'\n')));
        // Every payee reaches the page in full (the cell may wrap it).
        const QString joined = all.join(u' ').replace(u'\n', u' ');
        for (const auto &t : read.Delivered)
            for (const QString &word : t->Payee().split(u' ', Qt::SkipEmptyParts))
                QVERIFY2(joined.contains(word), qPrintable(word));
    }
};

QTEST_MAIN(TestReportCorpus)
#include "test_report_corpus.moc"
