// Transaction records of the QIF reader: fields, splits, balances, progress,
// stopping and errors.
#include "delivery_log.h"
#include "engine_scope.h"
#include "model/account.h"
#include "qif/qif_parser.h"
#include "reader/parser_helper.h"
#include "rtl/numbers.h"
#include "transaction_text.h"

#include <QTemporaryDir>
#include <QtTest>
#include <stdexcept>

class TestQifReader : public QObject {
    Q_OBJECT
    std::unique_ptr<EngineTestScope> FScope;
    std::unique_ptr<DeliveryLog> FLog;

    // Every read names its source "test.qif" and passes an empty last argument; the order defaults
    // to month first, which dates() overrides.
    int Read(const QStringList &lines, const QString &order = QStringLiteral("m/d/y"))
    {
        return TQIFParser::ParseStrings(lines, QStringLiteral("test.qif"), FLog->Load(), FLog->Items(),
                                        FLog->Categories(), FLog->Memorized(), {}, order, QString());
    }
    // The registry size is compared before and after a read to show the reader leaves no account
    // behind.
    size_t Accounts() const { return AccountRegistry()->size(); }
    // The lines read afresh under a locale whose decimal separator is the one given.
    QString ReadUnder(QChar decimal, const QStringList &lines)
    {
        // The log is released before the scope it was created under; a fresh scope and log are
        // then made so the read below sees only the given separator and no earlier rows.
        FLog.reset();
        FScope.reset(); // restores the locale before the next one is set
        FScope = std::make_unique<EngineTestScope>(decimal, 2024);
        FLog = std::make_unique<DeliveryLog>();
        Read(lines);
        return TransactionTexts(FLog->transactions);
    }

private slots:
    void init()
    {
        FScope = std::make_unique<EngineTestScope>(u'.', 2024);
        FLog = std::make_unique<DeliveryLog>();
    }
    void cleanup()
    {
        FLog.reset();
        FScope.reset();
    }

    void records_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("delivered");
        QTest::addColumn<int>("result");

        QTest::newRow("bank record")
            << QStringList{"!Type:Bank", "D01/02/2020", "T-12.50", "PShop", "^"}
            << "row=1 date=2020-01-02 in=0.00 out=12.50 bal=-12.50 payee=Shop" << 1;
        QTest::newRow("payee between double quotes")
            << QStringList{"\"PShop\"", "T1", "^"} << "row=1 in=1.00 out=0.00 bal=1.00 payee=Shop" << 1;
        QTest::newRow("memo keeps its colon")
            << QStringList{"MRef: 12", "T1", "^"} << "row=1 in=1.00 out=0.00 bal=1.00 memo=Ref: 12" << 1;
        // Field codes are upper case: "d01/02/2020" is no date line, the record sets nothing and
        // the count is 0.
        QTest::newRow("lower-case code sets nothing") << QStringList{"d01/02/2020", "^"} << "" << 0;
        QTest::newRow("unknown codes alone are no record") << QStringList{"Xabc", "", "Z", "^"} << "" << 0;
        // With both lines the "T" total is the amount and "U" adds nothing; "U" gives the amount
        // only when no "T" line is there, as the next row shows.
        QTest::newRow("U does not replace T")
            << QStringList{"T100", "U200", "^"} << "row=1 in=100.00 out=0.00 bal=100.00" << 1;
        QTest::newRow("U alone gives the amount") << QStringList{"U200", "^"} << "row=1 in=200.00 out=0.00 bal=200.00" << 1;
        // "-0" reads as zero and shows 0.00 in every column, with no minus on the balance.
        QTest::newRow("zero total is no negative zero")
            << QStringList{"D01/02/2020", "T-0", "PX", "^"} << "row=1 date=2020-01-02 in=0.00 out=0.00 bal=0.00 payee=X" << 1;
        QTest::newRow("address lines joined without separator")
            << QStringList{"A12 Main St", "ASpringfield", "T-1", "^"}
            << "row=1 in=0.00 out=1.00 bal=-1.00 addr=12 Main StSpringfield" << 1;
        // A "$" line after a total is kept apart as the transfer amount (xfer) and leaves the
        // total of 1500 as the amount.
        QTest::newRow("dollar line after a total is the transfer")
            << QStringList{"T1500", "$1505", "^"} << "row=1 in=1500.00 out=0.00 bal=1500.00 xfer=1505.00" << 1;
        QTest::newRow("dollar line alone is the amount")
            << QStringList{"$-10", "^"} << "row=1 in=0.00 out=10.00 bal=-10.00" << 1;
        QTest::newRow("check number outside investments")
            << QStringList{"!Type:Bank", "N1005", "T-5", "^"} << "row=1 in=0.00 out=5.00 bal=-5.00 num=1005" << 1;
        // The total matches the action: 10 × 12.50 + 9.95 commission = 134.95 out.
        QTest::newRow("investment action")
            << QStringList{"!Type:Invst", "NBuy", "YAcme", "I12.5", "Q10", "O9.95", "T-134.95", "^"}
            << "row=1 in=0.00 out=134.95 bal=-134.95 action=Buy sec=Acme price=12.5000 qty=10.0000 comm=9.9500" << 1;
        QTest::newRow("category, cleared and reimbursed")
            << QStringList{"LFood:Lunch", "CX", "F", "T-3", "^"}
            << "row=1 in=0.00 out=3.00 bal=-3.00 cat=Food:Lunch clr=X" << 1;
        // The reimbursed flag is usually a bare "F": it is no field of its
        // own, and the record stays.
        QTest::newRow("bare reimbursed flag in a record") << QStringList{"F", "T-3", "^"} << "row=1 in=0.00 out=3.00 bal=-3.00" << 1;
        QTest::newRow("reimbursed text kept as written")
            << QStringList{"FR", "T-3", "^"} << "row=1 in=0.00 out=3.00 bal=-3.00 reimb=R" << 1;
        // 100.00 and then -30.00 leave a balance of 70.00.
        QTest::newRow("running balance from 0")
            << QStringList{"!Type:Bank", "T100", "^", "T-30", "^"}
            << "row=1 in=100.00 out=0.00 bal=100.00\nrow=2 in=0.00 out=30.00 bal=70.00" << 2;
        // The end of the lines closes the open record, so "T2" with its payee is still delivered
        // and the balance reaches 3.00.
        QTest::newRow("last record without a closing line")
            << QStringList{"!Type:Bank", "T1", "^", "T2", "PLast"}
            << "row=1 in=1.00 out=0.00 bal=1.00\nrow=2 in=2.00 out=0.00 bal=3.00 payee=Last" << 2;
        // The header does not close the open record: the price line under it is not read as
        // fields, and the "^" that follows closes the record holding "T5".
        QTest::newRow("a list header does not close the record")
            << QStringList{"!Type:Bank", "T5", "!Type:Prices", "\"ABC\",1.05,\"01/06/18\"", "^"}
            << "row=1 in=5.00 out=0.00 bal=5.00" << 1;
        // Quotes around a line are removed before its code is read, so a quoted "^" ends a record
        // like a bare one.
        QTest::newRow("record code between quotes ends the record")
            << QStringList{"T1", "\"^\"", "T2", "^"}
            << "row=1 in=1.00 out=0.00 bal=1.00\nrow=2 in=2.00 out=0.00 bal=3.00" << 2;
    }
    void records()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, delivered);
        QFETCH(int, result);
        QCOMPARE(Read(lines), result);
        QCOMPARE(TransactionTexts(FLog->transactions), delivered);
    }

    // Junk that reaches the reader as lines (a tail of random bytes, a
    // picture or archive around a statement) never becomes a transaction,
    // while the records of the statement stay as they are.
    void junkIsNoRecord_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("delivered");
        // Every row adds lines around this one clean record and expects it delivered alone and
        // unchanged.
        const QStringList bank{"!Type:Bank", "D01/02/2024", "T1.00", "Pfoo", "^"};
        const QString one = "row=1 date=2024-01-02 in=1.00 out=0.00 bal=1.00 payee=foo";

        // The bytes 00 00 0D 49 AE 0A after the last record: the NULs are
        // dropped, and the rest is an empty line and a price of "®".
        QTest::newRow("unreadable price after the last record") << bank + QStringList{"", u"I\u00AE"_qs} << one;
        QTest::newRow("field codes on lines of control bytes")
            << bank + QStringList{u"P\u0093\u0001k\u00F2"_qs, "M\x05x\x02y", "N\x1F", "^"} << one;
        // After a line of control bytes a record needs both a date and an amount from clean lines;
        // "Tz5y" gives no date, so nothing more is delivered.
        QTest::newRow("amount found only by dropping noise")
            << bank + QStringList{"\x01\x02", "Tz5y", "^"} << one;
        QTest::newRow("date and amount on lines of control bytes")
            << bank + QStringList{"D01/03/2024\x01", "T5\x02", "^"} << one;
        // The control bytes around the "^" are trimmed, so that line closes the record begun by
        // the first payee; "PShop" after it has neither date nor amount and is dropped.
        QTest::newRow("a line of control bytes trims to a record end")
            << bank + QStringList{"Px\x03", "\x01^\x02", "PShop", "^"} << one;
        QTest::newRow("replacement characters of undecodable bytes")
            << bank + QStringList{u"P\uFFFDx\uFFFD"_qs, "LFood", "^"} << one;
        QTest::newRow("undefined Windows-1252 bytes as C1 controls")
            << bank + QStringList{u"Pa\u0081b\u008D"_qs, "^"} << one;
        QTest::newRow("text-only record right after junk")
            << bank + QStringList{"\x01\x02\x03", "PShop", "^"} << one;
        // The other side.
        QTest::newRow("junk before the header") << QStringList{"\x01\x02junk", "PK\x03\x04"} + bank << one;
        QTest::newRow("junk after the last record") << bank + QStringList{"\x1A\x1A\x1A", "\x1B"} << one;
        // A bare "^" after the junk ends it, so the next record is judged as usual and its amount
        // alone is enough.
        QTest::newRow("record after a clean record end that follows junk")
            << QStringList{"\x01junk", "^", "PShop", "T5", "^"} << "row=1 in=5.00 out=0.00 bal=5.00 payee=Shop";
        // The escape byte shows as a blank in the payee, as controls do in text fields; the record
        // is kept because its date and amount lines are clean.
        QTest::newRow("escape in a payee of a dated record")
            << QStringList{"D03/04/2024", "T-12.50", "P\x1B" "Corner Bakery\x01", "^"}
            << "row=1 date=2024-03-04 in=0.00 out=12.50 bal=-12.50 payee= Corner Bakery";
        QTest::newRow("undated record whose amount and payee read")
            << QStringList{"Dsoon", "T5", "PShop", "^"} << "row=1 in=5.00 out=0.00 bal=5.00 payee=Shop";
        QTest::newRow("last record cut before its end, then junk")
            << QStringList{"D01/02/2024", "T1.00", "Pfoo", "\x01\x02\x03"} << one;
        // The control byte on the date line counts as junk, so the record then needs a clean date
        // as well as its clean amount and is dropped.
        QTest::newRow("amount and a date on a line of control bytes")
            << QStringList{"D01/02/2024\x01", "T1.00", "^"} << "";
        // The payee of control bytes is junk too, but the clean date and amount after it are
        // enough; the payee shows empty.
        QTest::newRow("date and amount after a payee of control bytes")
            << QStringList{"P\x01\x02", "D01/02/2024", "T1.00", "^"} << "row=1 date=2024-01-02 in=1.00 out=0.00 bal=1.00";
        QTest::newRow("undated record cut before its end")
            << QStringList{"Dsoon", "T5", "PShop"} << "row=1 in=5.00 out=0.00 bal=5.00 payee=Shop";
        // The cut record holds only a payee, which is neither a date nor an amount, so only the
        // first record is delivered.
        QTest::newRow("payee-only record cut before its end") << QStringList{"T1", "^", "PShop"}
                                                              << "row=1 in=1.00 out=0.00 bal=1.00";
        // After the junk byte the record's clean date and amount both read: "$12.50-" gives 12.50
        // out, with its currency sign dropped and its minus taken from behind.
        QTest::newRow("amount with a currency sign and a minus behind")
            << QStringList{"\x01", "D01/02/2024", "T$12.50-", "^"} << "row=1 date=2024-01-02 in=0.00 out=12.50 bal=-12.50";
        // The character U+0096 in the amount reads as a minus sign, giving 12.50 out.
        QTest::newRow("en dash read as U+0096 is a minus")
            << QStringList{"\x01", "D01/02/2024", u"T\u009612.50"_qs, "^"}
            << "row=1 date=2024-01-02 in=0.00 out=12.50 bal=-12.50";
    }
    void junkIsNoRecord()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, delivered);
        Read(lines);
        QCOMPARE(TransactionTexts(FLog->transactions), delivered);
    }

    // A record is a transaction when its lines give it a date or an amount
    // other than 0; after junk it needs both, from clean lines. The amount is read as the record's
    // amount is (the file's decimal mark, noise around the number dropped),
    // so every row holds under a "." and a "," decimal separator alike.
    void recordNeedsADateOrAnAmount_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("delivered");
        // The statement that rows of the first group extend; its one record is expected unchanged.
        const QStringList shop{"!Type:Bank", "D2024-03-15", "T-1.00", "Pshop", "^"};
        const QString one = "row=1 date=2024-03-15 in=0.00 out=1.00 bal=-1.00 payee=shop";

        // Neither a date nor an amount: no row.
        QTest::newRow("cleared flag of a stray byte after the last record")
            << shop + QStringList{u"C\u00FC"_qs, "^"} << one;
        QTest::newRow("cleared star alone") << shop + QStringList{"C*", "^"} << one;
        QTest::newRow("payee alone") << QStringList{"PShop", "^"} << "";
        QTest::newRow("memo alone") << QStringList{"MNote", "^"} << "";
        QTest::newRow("bare reimbursed flag alone") << QStringList{"F", "^"} << "";
        QTest::newRow("address lines alone") << QStringList{"A12 Main St", "ASpringfield", "^"} << "";
        QTest::newRow("check number, category and type") << QStringList{"N1005", "LFood", "KC", "^"} << "";
        QTest::newRow("split category without an amount") << QStringList{"SFood", "^"} << "";
        QTest::newRow("investment fields without a total")
            << QStringList{"!Type:Invst", "NBuy", "YAcme", "I12.5", "Q10", "^"} << "";
        QTest::newRow("date and amount that do not read") << QStringList{"Dsoon", "Tabc", "PShop", "^"} << "";
        // A total of 0 counts as no amount, so without a date the record is dropped, unlike the
        // dated zero total further down.
        QTest::newRow("undated zero total") << QStringList{"T0.00", "PX", "^"} << "";
        // The "U" line reads as 0 once its noise is dropped, which again counts as no amount.
        QTest::newRow("text that reads as a zero amount") << QStringList{"U0d/oU", "^"} << "";
        // The payee-only record between them is dropped and takes no row number: the second total
        // is row 2 with balance 3.00.
        QTest::newRow("payee alone between two records")
            << QStringList{"T1", "^", "PStray", "^", "T2", "^"}
            << "row=1 in=1.00 out=0.00 bal=1.00\nrow=2 in=2.00 out=0.00 bal=3.00";
        QTest::newRow("payee alone cut by the end of the text") << shop + QStringList{"PShop"} << one;
        // The other side: one of them is enough.
        QTest::newRow("undated record with an amount")
            << QStringList{"Dsoon", "T-5", "PShop", "^"} << "row=1 in=0.00 out=5.00 bal=-5.00 payee=Shop";
        // A date alone is enough, so the 0.00 total is delivered.
        QTest::newRow("dated zero total") << QStringList{"D01/02/2024", "T0.00", "^"} << "row=1 date=2024-01-02 in=0.00 out=0.00 bal=0.00";
        QTest::newRow("dated record without an amount")
            << QStringList{"D01/02/2024", "PShop", "^"} << "row=1 date=2024-01-02 in=0.00 out=0.00 bal=0.00 payee=Shop";
        QTest::newRow("dated investment record without a total")
            << QStringList{"!Type:Invst", "D01/02/2024", "NStkSplit", "YAcme", "Q2", "^"}
            << "row=1 date=2024-01-02 in=0.00 out=0.00 bal=0.00 action=StkSplit sec=Acme qty=2.0000";
        // The parts carry -10 and -20, which keep the record though its own amount stays 0 and no
        // date is set.
        QTest::newRow("split record whose amount is its parts'")
            << QStringList{"PShop", "SFood", "$-10", "SFuel", "$-20", "^"} << "row=1 in=0.00 out=0.00 bal=0.00 payee=Shop splits=2";
        QTest::newRow("other total alone") << QStringList{"U-7", "^"} << "row=1 in=0.00 out=7.00 bal=-7.00";
        QTest::newRow("amount with a currency code") << QStringList{"T12.50 CHF", "^"} << "row=1 in=12.50 out=0.00 bal=12.50";
        // The lone "12,50" tells a comma file, so under a "." locale too it reads 12.50 out.
        QTest::newRow("decimal comma") << QStringList{"T-12,50", "PShop", "^"} << "row=1 in=0.00 out=12.50 bal=-12.50 payee=Shop";
        // The cut record holds an amount, so it is delivered: 1.00 - 2.00 gives a balance of
        // -1.00.
        QTest::newRow("payee and amount cut by the end of the text")
            << QStringList{"T1", "^", "PShop", "T-2"} << "row=1 in=1.00 out=0.00 bal=1.00\nrow=2 in=0.00 out=2.00 bal=-1.00 payee=Shop";
    }
    void recordNeedsADateOrAnAmount()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, delivered);
        // Each read gets its own scope and log through ReadUnder, so the second comparison does
        // not see the first read's rows.
        QCOMPARE(ReadUnder(u'.', lines), delivered);
        QCOMPARE(ReadUnder(u',', lines), delivered);
    }

    // A record after junk is kept by the same reading that gives its
    // amount: the file's own decimal mark, whatever the locale's.
    void recordsAfterJunkAreTheSameUnderEveryLocale_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("delivered");
        // A line of control bytes between two records, which makes the second record subject to
        // the after-junk rule.
        const QString junk("\x01\x02junk\x03");
        const QString first = "row=1 date=2024-01-15 in=0.00 out=12.50 bal=-12.50 payee=first\n";
        // 1234567.00 after -12.50 gives the 1234554.50 balance.
        const QString after = "row=2 date=2024-01-16 in=1234567.00 out=0.00 bal=1234554.50 payee=after junk";

        // The file's decimal point makes "1,234,567" a grouped 1234567 under either locale.
        QTest::newRow("thousands commas in a file of decimal points")
            << QStringList{"!Type:Bank", "D01/15/2024", "T-12.50", "Pfirst", "^", junk, "D01/16/2024", "T1,234,567",
                           "Pafter junk", "^"}
            << first + after;
        // The decimal comma of "-12,50" makes the points of "1.234.567" group, giving the same
        // 1234567.
        QTest::newRow("thousands points in a file of decimal commas")
            << QStringList{"!Type:Bank", "D01/15/2024", "T-12,50", "Pfirst", "^", junk, "D01/16/2024", "T1.234.567",
                           "Pafter junk", "^"}
            << first + after;
        QTest::newRow("the same without the junk")
            << QStringList{"!Type:Bank", "D01/15/2024", "T-12,50", "Pfirst", "^", "D01/16/2024", "T1.234.567",
                           "Pafter junk", "^"}
            << first + after;
        QTest::newRow("currency code after the amount")
            << QStringList{"!Type:Bank", "D01/15/2024", "T-12.50", "Pfirst", "^", junk, "D01/16/2024", "T12.50 CHF",
                           "Pafter junk", "^"}
            << first + "row=2 date=2024-01-16 in=12.50 out=0.00 bal=0.00 payee=after junk";
        // In a point file the single comma groups: 1234.00, and -12.50 + 1234.00 gives 1221.50.
        QTest::newRow("a single comma grouping thousands")
            << QStringList{"!Type:Bank", "D01/15/2024", "T-12.50", "Pfirst", "^", junk, "D01/16/2024", "T1,234",
                           "Pafter junk", "^"}
            << first + "row=2 date=2024-01-16 in=1234.00 out=0.00 bal=1221.50 payee=after junk";
        // The part's amount does not become the parent's, so the parent shows 0.00 and the balance
        // stays at -12.50, while the record is kept with its date and part.
        QTest::newRow("split amounts after junk")
            << QStringList{"!Type:Bank", "D01/15/2024", "T-12.50", "Pfirst", "^", junk, "D01/16/2024", "SFood",
                           "$-1,234.50", "Pafter junk", "^"}
            << first + "row=2 date=2024-01-16 in=0.00 out=0.00 bal=-12.50 payee=after junk splits=1";
        // The other side: after junk a record needs both, each from a clean line.
        QTest::newRow("amount that does not read after junk")
            << QStringList{"!Type:Bank", "D01/15/2024", "T-12.50", "Pfirst", "^", junk, "D01/16/2024", "Tabc",
                           "Pafter junk", "^"}
            << first.chopped(1);
        // Without a date the amount is not enough after junk.
        QTest::newRow("undated amount after junk")
            << QStringList{"!Type:Bank", "D01/15/2024", "T-12.50", "Pfirst", "^", junk, "T1,234,567", "Pafter junk", "^"}
            << first.chopped(1);
        // The later date line of junk replaces the clean one, so the record has no clean date left
        // and is dropped.
        QTest::newRow("date replaced by a line of junk")
            << QStringList{"!Type:Bank", "D01/15/2024", "T-12.50", "Pfirst", "^", junk, "D01/16/2024", "T5",
                           "Dz\x02", "^"}
            << first.chopped(1);
        // "^" followed by text is not a record end, so the junk goes on and the undated "T5" after
        // it is dropped too.
        QTest::newRow("record end followed by text ends no junk")
            << QStringList{"!Type:Bank", "D01/15/2024", "T-12.50", "Pfirst", "^", junk, "^,4gY3W", "T5", "^"}
            << first.chopped(1);
        // A bare "^" ends the junk, so "T5" stands alone as an ordinary record: -12.50 + 5.00
        // gives -7.50.
        QTest::newRow("bare record end ends the junk")
            << QStringList{"!Type:Bank", "D01/15/2024", "T-12.50", "Pfirst", "^", junk, "^", "T5", "^"}
            << first + "row=2 in=5.00 out=0.00 bal=-7.50";
        // The control byte on the amount line leaves no clean amount, so the dated record is
        // dropped.
        QTest::newRow("amount on a line of junk")
            << QStringList{"!Type:Bank", "D01/15/2024", "T-12.50", "Pfirst", "^", junk, "D01/16/2024",
                           "T1,234,567\x01", "Pafter junk", "^"}
            << first.chopped(1);
    }
    // The two tables share their column names, so the check of recordNeedsADateOrAnAmount runs
    // here on this table's rows, under both separators.
    void recordsAfterJunkAreTheSameUnderEveryLocale() { recordNeedsADateOrAnAmount(); } // the same check on its own table

    // Memorized records are no rows; a memorized payee may hold neither a
    // date nor an amount, and is still handed to its receiver.
    void memorizedPayeeWithoutAmountIsKept()
    {
        // The count is 1 for the memorized record, which goes to its own receiver and is not
        // delivered as a row; the payee-only bank record adds nothing.
        QCOMPARE(Read({"!Type:Memorized", "KE", "PCorner Bakery", "LFood", "^", "!Type:Bank", "PStray", "^"}), 1);
        QCOMPARE(FLog->memorized.size(), size_t(1));
        QCOMPARE(FLog->memorized[0]->Payee(), QString("Corner Bakery"));
        QCOMPARE(FLog->transactions.size(), size_t(0));
    }

    // Every control character (C0 with tab, DEL, C1) and the line and
    // paragraph separators show as blanks in text fields, so a value stays
    // on one line and never shows a box; amounts read the line as written.
    void controlsInTextShowAsBlanks_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("field");
        QTest::newRow("tab in a payee") << "PCorner\tBakery" << "payee=Corner Bakery";
        QTest::newRow("line separator in a payee") << u"PRef\u2028No 5"_qs << "payee=Ref No 5";
        QTest::newRow("paragraph separator in a payee") << u"PRef\u2029No 5"_qs << "payee=Ref No 5";
        // Each control becomes its own blank; a run of three is not merged, giving three spaces.
        QTest::newRow("run of next-line controls") << u"PA\u0085\u0085\u0085B"_qs << "payee=A   B";
        QTest::newRow("escape and DEL in a memo") << "MRef\x1B:\x7F" "5" << "memo=Ref : 5";
        QTest::newRow("C1 control in a category") << u"LFood\u0090Lunch"_qs << "cat=Food Lunch";
        QTest::newRow("form feed in an address") << "AMain\x0CSt" << "addr=Main St";
        QTest::newRow("vertical tab in a check number") << "N10\x0B" "5" << "num=10 5";
        // The no-break space is no control character, so it stays as written.
        QTest::newRow("no-break space stays") << u"PA\u00A0B"_qs << u"payee=A\u00A0B"_qs;
    }
    void controlsInTextShowAsBlanks()
    {
        QFETCH(QString, line);
        QFETCH(QString, field);
        // Each line is placed inside a dated record with an amount, so the record is delivered and
        // only the text field varies.
        QCOMPARE(Read({"D01/02/2024", "T-1", line, "^"}), 1);
        QCOMPARE(TransactionTexts(FLog->transactions),
                 "row=1 date=2024-01-02 in=0.00 out=1.00 bal=-1.00 " + field);
    }

    // Securities are matched by their names as shown (the last record is
    // looked up by the end pass).
    void securityNamesWithControlsStillMatch()
    {
        // The investment record has no closing "^"; it is looked up when the end of the lines
        // closes it, and the tab in its security name still matches the listed name, bringing
        // ticker "ACM".
        QCOMPARE(Read({"!Type:Security", "NAcme\tInc", "SACM", "^", "!Type:Invst", "D01/02/2024", "NBuy",
                       "YAcme\tInc", "T-5"}),
                 1);
        QCOMPARE(FLog->transactions[0]->SecurityName(), QStringLiteral("Acme Inc"));
        QCOMPARE(FLog->transactions[0]->Ticker(), QStringLiteral("ACM"));
    }

    // The running balance is the decimal sum of the amounts as written: its
    // double writes back as those digits, and its money text rounds them.
    void runningBalanceIsTheDecimalSum_data()
    {
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QStringList>("balances"); // shortest digits of each record's balance
        QTest::addColumn<QStringList>("money");    // and as money text
        QTest::newRow("three-decimal amounts that cancel")
            << QStringList{"1.001", "2.002", "-1.001", "-2.002"} << QStringList{"1.001", "3.003", "2.002", "0"}
            << QStringList{"1.00", "3.00", "2.00", "0.00"};
        // 0.018 + 0.007 = 0.025 exactly, a tie that the money text rounds away from zero to 0.03.
        QTest::newRow("a three-decimal tie rounds away from zero")
            << QStringList{"0.018", "0.007"} << QStringList{"0.018", "0.025"} << QStringList{"0.02", "0.03"};
        // The balances column holds absolute values, so -0.013 and -2.015 show without a minus;
        // the money text keeps it, and -2.015 rounds to -2.02.
        QTest::newRow("negative three-decimal tie")
            << QStringList{"-0.013", "-2.002"} << QStringList{"0.013", "2.015"} << QStringList{"-0.01", "-2.02"};
        // 0.1 + 0.2 gives 0.3 in shortest digits, and -0.3 brings the balance back to exactly 0.
        QTest::newRow("tenths add up without noise")
            << QStringList{"0.1", "0.2", "-0.3"} << QStringList{"0.1", "0.3", "0"} << QStringList{"0.10", "0.30", "0.00"};
        QTest::newRow("fifteen digits")
            << QStringList{"-9876543210987.65", "-0.01"} << QStringList{"9876543210987.65", "9876543210987.66"}
            << QStringList{"-9876543210987.65", "-9876543210987.66"};
        // 19999999999999.98 has sixteen significant digits, yet the balance still writes back as
        // those digits, and 0.01 less gives 19999999999999.97.
        QTest::newRow("balance past fifteen digits stays exact")
            << QStringList{"9999999999999.99", "9999999999999.99", "-0.01"}
            << QStringList{"9999999999999.99", "19999999999999.98", "19999999999999.97"}
            << QStringList{"9999999999999.99", "19999999999999.98", "19999999999999.97"};
    }
    void runningBalanceIsTheDecimalSum()
    {
        QFETCH(QStringList, amounts);
        QFETCH(QStringList, balances);
        QFETCH(QStringList, money);
        QStringList lines{"!Type:Bank"};
        // Each amount gets its own dated record, so every one is delivered and its balance
        // recorded in order.
        for (const QString &a : amounts) lines << "D01/02/2024" << "T" + a << "^";
        QCOMPARE(Read(lines), int(amounts.size()));
        QStringList digits, texts;
        for (const auto &t : FLog->transactions) {
            // The absolute value is taken, so the balances column is compared without sign; the
            // sign is checked by the money text.
            digits << QString::fromStdString(rtl::ShortestPositional(std::fabs(t->Balance())));
            texts << rtl::FormatFixed(t->Balance(), 2);
        }
        QCOMPARE(digits, balances);
        QCOMPARE(texts, money);
    }

    // Each account's running balance counts from 0 with its own records.
    void runningBalancesOfTwoAccounts()
    {
        // Traced: One has 0.013 then 0.015, money 0.01 and 0.02; Two starts again at 0 with 2.002
        // then 2.015, money 2.00 and 2.02. Carried over from One, Two's balances would be 2.017
        // and 2.030, giving 2.02 and 2.03.
        const QStringList lines{"!Account", "NOne", "TBank", "^", "!Type:Bank", "T0.013", "^", "T0.002", "^",
                                "!Account", "NTwo", "TBank", "^", "!Type:Bank", "T2.002", "^", "T0.013", "^"};
        QCOMPARE(Read(lines), 4);
        QStringList texts;
        for (const auto &t : FLog->transactions) texts << rtl::FormatFixed(t->Balance(), 2);
        QCOMPARE(texts, QStringList({"0.01", "0.02", "2.00", "2.02"}));
    }

    void transactionTypes_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("type");
        QTest::newRow("check") << "KC" << "Check transaction";
        QTest::newRow("deposit") << "KD" << "Deposit transaction";
        QTest::newRow("payment") << "KP" << "Payment transaction";
        QTest::newRow("investment") << "KI" << "Investment transaction";
        QTest::newRow("electronic payee") << "KE" << "Electronic payee transaction";
        // An unknown code or a lone "K" leaves the type empty; the "T1" line still makes each
        // record a transaction.
        QTest::newRow("unknown K code") << "KX" << "";
        QTest::newRow("lone K") << "K" << "";
    }
    void transactionTypes()
    {
        QFETCH(QString, line);
        QFETCH(QString, type);
        Read({"T1", line, "^"});
        QCOMPARE(FLog->transactions.size(), size_t(1));
        QCOMPARE(FLog->transactions[0]->TransType(), type);
    }

    void dates_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QDate>("date");
        // Spaces are removed and the apostrophe read as a separator, so " 1/ 5'20" gives 5 January
        // 2020 under month-first order.
        QTest::newRow("spaces removed before converting") << "D 1/ 5'20" << "m/d/y" << QDate(2020, 1, 5);
        // The same day and month written day first under a day-first order give the same date.
        QTest::newRow("day first order") << "D05/01/2020" << "d/m/y" << QDate(2020, 1, 5);
        // Still a transaction (its amount reads), handed out without a date
        // rather than with one the file does not hold.
        QTest::newRow("unreadable date is no date") << "Dsoon" << "m/d/y" << QDate();
        QTest::newRow("empty date is no date") << "D" << "m/d/y" << QDate();
    }
    void dates()
    {
        QFETCH(QString, line);
        QFETCH(QString, order);
        QFETCH(QDate, date);
        Read({line, "T1", "^"}, order);
        QCOMPARE(FLog->transactions.size(), size_t(1));
        const rtl::TDateTime got = FLog->transactions[0]->Date();
        // A date of 0 stands for no date and maps to an invalid QDate, matching the last two rows.
        QCOMPARE(got == 0 ? QDate() : rtl::ToQDate(got), date);
    }

    void textIsReadOnceWithoutReset()
    {
        // Dates that only another order would read do not make the reader
        // ask for a reset: the text is read once.
        int resets = 0;
        // The seventh argument is the reset callback, counted here; both records are delivered
        // from their amounts.
        const int n = TQIFParser::ParseStrings({"D31/12/2020", "T1", "^", "D13/13/2020", "T2", "^"}, "test.qif",
                                               FLog->Load(), FLog->Items(), {}, {}, [&] { ++resets; }, "m/d/y", "");
        QCOMPARE(n, 2);
        QCOMPARE(resets, 0);
        // The start report {0, 0} comes once, so the lines are not gone through a second time.
        QCOMPARE(FLog->progress.count(QPair<int, int>{0, 0}), qsizetype(1));
    }

    void splits_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("parts");
        // Parts are written "category|memo|amount" and joined by ";"; a part with no "$" line
        // shows 0.00.
        QTest::newRow("category and amount pairs")
            << QStringList{"SFood", "$-10", "SFuel", "$-20"} << "Food||-10.00;Fuel||-20.00";
        QTest::newRow("memo then category make one part") << QStringList{"EDinner", "SFood"} << "Food|Dinner|0.00";
        QTest::newRow("two categories make two parts") << QStringList{"SFood", "SFuel"} << "Food||0.00;Fuel||0.00";
        QTest::newRow("category, memo and amount per part")
            << QStringList{"SFood", "ELunch", "$-10", "SFuel", "EGas", "$-20"} << "Food|Lunch|-10.00;Fuel|Gas|-20.00";
        QTest::newRow("two memos make two parts") << QStringList{"EA", "EB"} << "|A|0.00;|B|0.00";
        // A memo after the part's amount starts a new part with no category instead of joining the
        // "Food" part.
        QTest::newRow("memo without category after an amount starts a part")
            << QStringList{"SFood", "$-10", "EDinner", "$-5"} << "Food||-10.00;|Dinner|-5.00";
        QTest::newRow("memo-only part between two parts")
            << QStringList{"SFood", "EA", "$-10", "EB", "$-5", "SFuel", "$-20"}
            << "Food|A|-10.00;|B|-5.00;Fuel||-20.00";
    }
    void splits()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, parts);
        // Every row wraps its lines in a dated record with a -30 total, checked below to stay the
        // parent's amount.
        Read(QStringList{"!Type:Bank", "D01/02/2020", "PShop", "T-30"} + lines + QStringList{"^"});
        QCOMPARE(FLog->transactions.size(), size_t(1));
        TParsedTransaction *t = FLog->transactions[0].get();
        QCOMPARE(SplitPartsText(t), parts);
        // Part amounts never change the parent's.
        QCOMPARE(t->AmountOut(), 30.0);
        QVERIFY(t->SplitParent());
    }

    void splitPartsStayWithTheAccount()
    {
        // The "PLater" line between the parts changes the parent's payee, so the second part
        // starts with "Later".
        QCOMPARE(Read({"!Type:Bank", "D01/02/2020", "PShop", "T-30", "SFood", "$-10", "PLater", "SFuel", "$-20", "^"}), 1);
        TParsedTransaction *t = FLog->transactions[0].get();
        QCOMPARE(t->SplitCount(), 2);
        TParsedTransaction *first = t->Split()[0];
        TParsedTransaction *second = t->Split()[1];
        QVERIFY(first->SplitPart());
        // Each part copies the parent's date and payee as they are when it starts.
        QCOMPARE(rtl::ToQDate(first->Date()), QDate(2020, 1, 2));
        QCOMPARE(first->Payee(), QString("Shop"));
        QCOMPARE(second->Payee(), QString("Later"));
        // Parts are listed in the account beside the parent and stay there
        // after the receiver has released the parent.
        TParsedAccount *account = t->Account();
        // The account lists the parent and its two parts.
        QCOMPARE(account->Transactions().Count(), 3);
        // Clearing the log releases the parent; the two parts stay in the account, as the counts 3
        // then 2 show.
        FLog->transactions.clear();
        QCOMPARE(account->Transactions().Count(), 2);
        QVERIFY(account->Transactions().Contains(first));
    }

    void splitOnlyRecordIsKept()
    {
        // An "S" line touches the record even when nothing else is set.
        QCOMPARE(Read({"D01/02/2020", "SFood", "^"}), 1);
        // The part has the category and no amount, so it shows 0.00.
        QCOMPARE(SplitPartsText(FLog->transactions[0].get()), QString("Food||0.00"));
    }

    void progressOfAnEmptyList()
    {
        const size_t before = Accounts();
        QCOMPARE(Read({}), 0);
        // Empty input gives only the start report {0, 0} and the end report {2, 0}, and leaves the
        // account count as it was.
        const QList<QPair<int, int>> expected{{0, 0}, {2, 0}};
        QCOMPARE(FLog->progress, expected);
        QCOMPARE(Accounts(), before);
    }

    void progressCountsTransactionsBeforeEachLine()
    {
        QCOMPARE(Read({"T1", "^", "T2", "^"}), 2);
        // The first number is the step kind (0 at the start, 1 before each line, 2 at the end) and
        // the second the transactions delivered so far: the "T2" line is reported as {1, 1}
        // because the first record was handed out at its "^".
        const QList<QPair<int, int>> expected{{0, 0}, {1, 0}, {1, 0}, {1, 1}, {1, 1}, {2, 0}};
        QCOMPARE(FLog->progress, expected);
    }

    void stopBeforeTheFirstLine()
    {
        // The log stops the read at the first line's report, before that line is read; the end {2,
        // 0} is still reported and no record is delivered.
        FLog->stopAtStep = 1;
        QCOMPARE(Read({"!Type:Bank", "T1", "^"}), 0);
        const QList<QPair<int, int>> expected{{0, 0}, {1, 0}, {2, 0}};
        QCOMPARE(FLog->progress, expected);
        QCOMPARE(FLog->transactions.size(), size_t(0));
    }

    void stopStillHandsOutTheOpenRecord()
    {
        FLog->stopAtStep = 5; // before the second "^"
        // The open record with "T2" is handed out although the read stopped before its "^"; the
        // third record is never read, so the count is 2 and the last report is the end.
        QCOMPARE(Read({"T1", "^", "PSecond", "T2", "^", "T3", "^"}), 2);
        QCOMPARE(TransactionTexts(FLog->transactions),
                 QString("row=1 in=1.00 out=0.00 bal=1.00\nrow=2 in=2.00 out=0.00 bal=3.00 payee=Second"));
        QCOMPARE(FLog->progress.last(), (QPair<int, int>{2, 0}));
    }

    void errorInACallbackPassesOnAfterTheClosingSteps()
    {
        const size_t before = Accounts();
        QList<int> modes;
        bool thrown = false;
        try {
            TQIFParser::ParseStrings(
                {"!Type:Cat", "NFood", "!Type:Bank", "T1", "^", "T2", "^"}, "test.qif",
                [&](int mode, int) { modes << mode; return true; },
                [](TParsedTransaction *t) {
                    delete t; // the receiver owns it, even when it then fails
                    throw std::runtime_error("receiver failed");
                },
                {}, {}, {}, "m/d/y", "");
        } catch (const std::runtime_error &) {
            thrown = true;
        }
        QVERIFY(thrown);
        // The end report (2) still comes before the exception leaves ParseStrings.
        QCOMPARE(modes.last(), 2);
        // The account's only transaction went to the receiver: the emptied
        // current account is released by the closing steps.
        QCOMPARE(Accounts(), before);
    }

    void remapOptionsApplyToEveryRecord_data()
    {
        QTest::addColumn<int>("payeeAs");
        QTest::addColumn<int>("memoAs");
        QTest::addColumn<int>("checkAs");
        QTest::addColumn<int>("categoryAs");
        QTest::addColumn<QString>("delivered");
        const QString first = "row=1 in=0.00 out=5.00 bal=-5.00 ";
        const QString second = "\nrow=2 in=0.00 out=2.00 bal=-7.00 ";
        QTest::newRow("all unchanged") << 0 << 0 << 0 << 0
            << first + "payee=Shop memo=Weekly num=1005 cat=Food" + second + "payee=Cafe memo=Daily num=7 cat=Fuel";
        // Each option picks the field one text is taken from; every row checks two records, so an
        // option applied only to the first would fail on the second.
        QTest::newRow("payee from memo") << int(rsMemo) << 0 << 0 << 0
            << first + "payee=Weekly memo=Weekly num=1005 cat=Food" + second + "payee=Daily memo=Daily num=7 cat=Fuel";
        QTest::newRow("memo from check number") << 0 << int(rsCheckNum) << 0 << 0
            << first + "payee=Shop memo=1005 num=1005 cat=Food" + second + "payee=Cafe memo=7 num=7 cat=Fuel";
        QTest::newRow("check number from category") << 0 << 0 << int(rsCategory) << 0
            << first + "payee=Shop memo=Weekly num=Food cat=Food" + second + "payee=Cafe memo=Daily num=Fuel cat=Fuel";
        // rsEmpty clears the category, so no cat field is shown.
        QTest::newRow("category emptied") << 0 << 0 << 0 << int(rsEmpty)
            << first + "payee=Shop memo=Weekly num=1005" + second + "payee=Cafe memo=Daily num=7";
        QTest::newRow("payee and memo swapped") << int(rsMemo) << int(rsPayee) << 0 << 0
            << first + "payee=Weekly memo=Shop num=1005 cat=Food" + second + "payee=Daily memo=Cafe num=7 cat=Fuel";
        QTest::newRow("each option sets its own field") << int(rsCheckNum) << int(rsPayee) << int(rsCategory) << int(rsMemo)
            << first + "payee=1005 memo=Shop num=Food cat=Weekly" + second + "payee=7 memo=Cafe num=Fuel cat=Daily";
    }
    void remapOptionsApplyToEveryRecord()
    {
        QFETCH(int, payeeAs);
        QFETCH(int, memoAs);
        QFETCH(int, checkAs);
        QFETCH(int, categoryAs);
        QFETCH(QString, delivered);
        // The options are process-wide: put them back whatever happens here.
        const auto restore = qScopeGuard([] { TQIFParser::SetRemap(rsUnchanged, rsUnchanged, rsUnchanged, rsUnchanged); });
        // SetRemap stores the options in the process-wide QIFPayeeAs, QIFMemoAs, QIFCheckAs and
        // QIFCategoryAs, which are checked right after.
        TQIFParser::SetRemap(TRemapSource(payeeAs), TRemapSource(memoAs), TRemapSource(checkAs), TRemapSource(categoryAs));
        QCOMPARE(int(QIFPayeeAs), payeeAs);
        QCOMPARE(int(QIFMemoAs), memoAs);
        QCOMPARE(int(QIFCheckAs), checkAs);
        QCOMPARE(int(QIFCategoryAs), categoryAs);
        QCOMPARE(Read({"!Type:Bank", "PShop", "MWeekly", "N1005", "LFood", "T-5", "^",
                       "PCafe", "MDaily", "N7", "LFuel", "T-2", "^"}),
                 2);
        QCOMPARE(TransactionTexts(FLog->transactions), delivered);
    }

    void entryChoosesThisReader_data()
    {
        QTest::addColumn<QString>("name");
        // The entry picks this reader by the file's extension, here a ".qif" under a directory and
        // an upper-case ".QMTF".
        QTest::newRow("qif") << "/tmp/x/statement.qif";
        QTest::newRow("upper-case QMTF") << "LIST.QMTF";
    }
    void entryChoosesThisReader()
    {
        QFETCH(QString, name);
        const int n = TParserHelper::GetImportTransactions({"!Type:Bank", "D01/02/2020", "T-1", "^"}, name, "m/d/y",
                                                           FLog->Load(), FLog->Items(), {}, {}, {}, "USD");
        // The entry's last argument, "USD", becomes the delivered transaction's currency.
        QCOMPARE(n, 1);
        QCOMPARE(FLog->transactions[0]->Currency(), QString("USD"));
    }

    void parseFileReadsUtf8And8BitText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // UTF-8 with CRLF endings, then with a byte-order mark and LF endings, then the same payee
        // in Windows-1252: each must give "Café".
        QTest::newRow("utf-8") << QByteArray("!Type:Bank\r\nPCaf\xc3\xa9\r\nT-1\r\n^\r\n");
        QTest::newRow("utf-8 with byte-order mark") << QByteArray("\xef\xbb\xbfPCaf\xc3\xa9\nT-1\n^\n");
        QTest::newRow("windows-1252") << QByteArray("!Type:Bank\r\nPCaf\xe9\r\nT-1\r\n^\r\n");
    }
    void parseFileReadsUtf8And8BitText()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("cafe.qif");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        // ParseFile reads the file and its text itself; the delivered file name is the file's name
        // without its directory.
        const int n = TQIFParser::ParseFile(path, FLog->Load(), FLog->Items(), {}, {}, {}, "m/d/y", "");
        QCOMPARE(n, 1);
        QCOMPARE(FLog->transactions[0]->Payee(), QStringLiteral(u"Caf\u00e9"));
        QCOMPARE(FLog->transactions[0]->FileName(), QString("cafe.qif"));
    }

    void parseFileDropsErrors()
    {
        // A missing file gives 0 with no progress reported at all.
        QCOMPARE(TQIFParser::ParseFile(FixturePath("qif/missing.qif"), FLog->Load(), FLog->Items(), {}, {}, {},
                                       "m/d/y", ""),
                 0);
        QVERIFY(FLog->progress.isEmpty());
        // Unlike ParseStrings in errorInACallbackPassesOnAfterTheClosingSteps, the receiver's
        // exception does not leave ParseFile: the call returns 0.
        const int n = TQIFParser::ParseFile(
            FixturePath("qif/bank.qif"), FLog->Load(),
            [](TParsedTransaction *t) {
                delete t;
                throw std::runtime_error("receiver failed");
            },
            {}, {}, {}, "m/d/y", "");
        QCOMPARE(n, 0);
    }
};

QTEST_GUILESS_MAIN(TestQifReader)
#include "test_qif_reader.moc"
