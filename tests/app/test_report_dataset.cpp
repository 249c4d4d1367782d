// The report dataset and how the transaction report fills it.
#include "report/dataset.h"
#include "report/error.h"
#include "report_fixture.h"

#include <QtTest>

// Checks TReportDataset both through the dataset that TTransactionPrinter owns and on its own: its
// field layout, how rows are filled and limited, text truncation, error messages, and the controls
// counter.
class TestReportDataset : public QObject {
    Q_OBJECT
private slots:
    void fieldsInOrder()
    {
        TTransactionPrinter printer;
        TReportDataset *ds = printer.GetDataset();
        // Repeated calls return the same dataset, and it is already open and empty as soon as the
        // printer is built.
        QCOMPARE(printer.GetDataset(), ds);
        QVERIFY(ds->Active());
        QCOMPARE(ds->RecordCount(), 0);
        QStringList fields;
        for (int i = 0; i < ds->FieldCount(); ++i) {
            const TReportField &f = ds->Field(i);
            // Every field type other than date and currency is printed here as "text".
            const char *type = f.DataType == TReportFieldType::Date       ? "date"
                             : f.DataType == TReportFieldType::Currency ? "currency"
                                                                         : "text";
            // The first arg fills %1 to %3; the second arg fills %4 with the size.
            fields << QStringLiteral("%1|%2|%3|%4").arg(f.FieldName, f.DisplayLabel, QLatin1String(type)).arg(f.Size);
        }
        // Date and currency fields have size 0, and each text field is limited to 255 characters.
        QCOMPARE(fields, QStringList({"tdate|Date|date|0", "amount|Amount|currency|0", "inflow|In|currency|0",
                                      "outflow|Out|currency|0", "balance|Balance|currency|0",
                                      "payee|Payee|text|255", "memo|Memo|text|255",
                                      "category|Category|text|255", "checknum|Check #|text|255",
                                      "filename|File Name|text|255"}));
    }

    void rowFromTransaction()
    {
        TransactionSet set;
        TxSpec s;
        s.file = QStringLiteral("checking.ofx");
        s.in = 5;
        s.out = 2.25;
        s.balance = -10.5;
        s.payee = QStringLiteral("ACME");
        s.memo = QStringLiteral("REF 12");
        s.checknum = QStringLiteral("1001");
        s.category = QStringLiteral("Food:Dining");
        TParsedTransaction *t = set.Add(s);
        // Adds half a day to the date; the date read back below is still the whole day, 15 March
        // 2024.
        t->SetDate(t->Date() + 0.5); // time of day is not kept

        TTransactionPrinter printer;
        TReportDataset *ds = printer.GetDataset();
        printer.AddTransactions(ds, set.List, 0);
        QCOMPARE(ds->RecordCount(), 1);
        // The upper-case "TDATE" still finds "tdate", so the field lookup ignores case.
        QCOMPARE(ds->AsFloat(0, ds->FieldIndex("TDATE")), rtl::FromQDate(QDate(2024, 3, 15)));
        // The amount is inflow minus outflow: 5 - 2.25 = 2.75.
        QCOMPARE(ds->AsFloat(0, ds->FieldIndex("amount")), 2.75);
        QCOMPARE(ds->AsFloat(0, ds->FieldIndex("inflow")), 5.0);
        QCOMPARE(ds->AsFloat(0, ds->FieldIndex("outflow")), 2.25);
        QCOMPARE(ds->AsFloat(0, ds->FieldIndex("balance")), -10.5);
        QCOMPARE(ds->AsString(0, ds->FieldIndex("payee")), QString("ACME"));
        QCOMPARE(ds->AsString(0, ds->FieldIndex("memo")), QString("REF 12"));
        QCOMPARE(ds->AsString(0, ds->FieldIndex("category")), QString("Food:Dining"));
        QCOMPARE(ds->AsString(0, ds->FieldIndex("checknum")), QString("1001"));
        QCOMPARE(ds->AsString(0, ds->FieldIndex("filename")), QString("checking.ofx"));
    }

    void limit_data()
    {
        QTest::addColumn<int>("transactions");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("rows");
        // A limit of zero or below means no limit, and a limit above the list size appends the
        // whole list.
        QTest::newRow("limit 0 appends all") << 5 << 0 << 5;
        QTest::newRow("negative limit appends all") << 5 << -3 << 5;
        QTest::newRow("limit 2 of five appends the first two") << 5 << 2 << 2;
        QTest::newRow("limit 5 of two appends both") << 2 << 5 << 2;
        QTest::newRow("empty list") << 0 << 0 << 0;
    }
    void limit()
    {
        QFETCH(int, transactions);
        QFETCH(int, limit);
        QFETCH(int, rows);
        TransactionSet set;
        set.AddMany(transactions);
        TTransactionPrinter printer;
        TReportDataset *ds = printer.GetDataset();
        printer.AddTransactions(ds, set.List, limit);
        QCOMPARE(ds->RecordCount(), rows);
        for (int r = 0; r < rows; ++r)
            QCOMPARE(ds->AsString(r, ds->FieldIndex("payee")), QStringLiteral("Payee %1").arg(r + 1));
        // Filling leaves the controls enabled again, so any DisableControls during the fill is
        // matched by an EnableControls.
        QVERIFY(!ds->ControlsDisabled());
    }

    void refillReplacesRows()
    {
        TransactionSet set;
        set.AddMany(3);
        TTransactionPrinter printer;
        printer.AddTransactions(printer.GetDataset(), set.List, 0);
        // The second fill, limited to one row, gives 1 and not 4, because each fill replaces the
        // rows already there.
        printer.AddTransactions(printer.GetDataset(), set.List, 1);
        QCOMPARE(printer.GetDataset()->RecordCount(), 1);
    }

    void textKeptInFull_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        const QString a300(300, u'a');
        QTest::newRow("300 characters keep the first 255") << a300 << a300.left(255);
        QTest::newRow("exactly 255 stay") << a300.left(255) << a300.left(255);
        QTest::newRow("Polish") << QStringLiteral(u"Zakład Usług Łódź – żółć") << QStringLiteral(u"Zakład Usług Łódź – żółć");
        QTest::newRow("Greek") << QStringLiteral(u"Ταβέρνα Ωμέγα") << QStringLiteral(u"Ταβέρνα Ωμέγα");
        QTest::newRow("Hebrew") << QStringLiteral(u"מכולת השכונה") << QStringLiteral(u"מכולת השכונה");
        QTest::newRow("Japanese") << QStringLiteral(u"東京電力 払込") << QStringLiteral(u"東京電力 払込");
        // 254 letters and an emoji: the cut at 255 would split the pair.
        const QString emoji = QStringLiteral(u"\U0001F600");
        // The 254 letters plus the two code units of the emoji make 256; a cut at 255 would leave
        // half of the pair, so the whole emoji is dropped and 254 units remain.
        QTest::newRow("cut never splits a surrogate pair") << a300.left(254) + emoji << a300.left(254);
        // Here 253 letters plus the pair make exactly 255, so the emoji stays and only the "b" is
        // cut.
        QTest::newRow("pair before the cut stays") << a300.left(253) + emoji + "b" << a300.left(253) + emoji;
    }
    void textKeptInFull()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        TransactionSet set;
        TxSpec s;
        s.payee = text;
        s.memo = text;
        set.Add(s);
        TTransactionPrinter printer;
        TReportDataset *ds = printer.GetDataset();
        printer.AddTransactions(ds, set.List, 0);
        QCOMPARE(ds->AsString(0, ds->FieldIndex("payee")), stored);
        QCOMPARE(ds->AsString(0, ds->FieldIndex("memo")), stored);
    }

    void errors()
    {
        // A new dataset starts closed, so Append must throw until CreateDataSet has been called.
        TReportDataset ds;
        ds.AddField("name", "Name", TReportFieldType::String, 10);
        try {
            ds.Append();
            QFAIL("append on a closed dataset");
        } catch (const EReportError &e) {
            QCOMPARE(e.Message(), QString("Cannot perform this operation on a closed dataset"));
        }
        ds.CreateDataSet();
        // Even once the dataset is open, SetField is refused until Append puts it in edit mode.
        try {
            ds.SetField("name", QString("x"));
            QFAIL("set without append");
        } catch (const EReportError &e) {
            QCOMPARE(e.Message(), QString("Dataset not in edit or insert mode"));
        }
        ds.Append();
        try {
            ds.SetField("nosuch", QString("x"));
            QFAIL("unknown field");
        } catch (const EReportError &e) {
            QCOMPARE(e.Message(), QString("Field 'nosuch' not found"));
        }
        // The value is 28 characters long and the field size is 10, so only "found with" is
        // stored.
        ds.SetField("NAME", QString("found without regard to case"));
        ds.Post();
        QCOMPARE(ds.AsString(0, 0), QString("found with"));
        // Reading a row past the end returns an empty string and does not throw.
        QCOMPARE(ds.AsString(5, 0), QString()); // out of range reads empty
    }

    void closeDropsRowsAndOpenKeepsFields()
    {
        TReportDataset ds;
        ds.AddField("v", "V", TReportFieldType::Currency);
        ds.CreateDataSet();
        ds.Append();
        ds.SetField("v", 3.5);
        // Cancel then discards only the second, unposted row, which leaves one row.
        ds.Append(); // posts the pending row first
        ds.SetField("v", 4.0);
        ds.Cancel();
        QCOMPARE(ds.RecordCount(), 1);
        // Close drops the rows; Open then starts an empty dataset with the same fields.
        ds.Close();
        ds.Open();
        QCOMPARE(ds.RecordCount(), 0);
        QCOMPARE(ds.FieldCount(), 1);
    }

    void controlsCounterNeverBelowZero()
    {
        TReportDataset ds;
        // Enabling when nothing is disabled keeps the counter at zero, so a single DisableControls
        // is then enough to disable.
        ds.EnableControls();
        ds.EnableControls();
        QVERIFY(!ds.ControlsDisabled());
        ds.DisableControls();
        QVERIFY(ds.ControlsDisabled());
        ds.EnableControls();
        QVERIFY(!ds.ControlsDisabled());
        ds.DisableControls();
        ds.DisableControls();
        ds.EnableControls();
        // Two disables need two enables; after only one, the counter is still 1.
        QVERIFY(ds.ControlsDisabled());
    }
};

QTEST_MAIN(TestReportDataset)
#include "test_report_dataset.moc"
