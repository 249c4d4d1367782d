// Whole QIF files through the reader entry, one per kind of file.
#include "delivery_log.h"
#include "engine_scope.h"
#include "model/account.h"
#include "reader/parser_helper.h"
#include "transaction_text.h"

#include <QtTest>

namespace {
// "name/raw type/type code/file name" of each account, in the order the
// delivered transactions first show it.
QString DescribeAccounts(const std::vector<std::unique_ptr<TParsedTransaction>> &list)
{
    // Accounts are told apart by pointer, not by name, so each account object is listed once, in
    // the order its first transaction was delivered.
    QStringList seen;
    QList<const TParsedAccount *> accounts;
    for (const auto &t : list) {
        const TParsedAccount *a = t->Account();
        if (accounts.contains(a)) continue;
        accounts << a;
        // Chained arg calls fill the lowest markers first: the two names take %1 and %2, the type
        // code %3, file name and currency %4 and %5, giving for example "Bank/Bank/1/bank.qif
        // USD".
        seen << QStringLiteral("%1/%2/%3/%4 %5")
                    .arg(a->AccountName(), a->AccountRawType())
                    .arg(a->AccountType())
                    .arg(a->FileName(), a->Currency());
    }
    return seen.join(u'\n');
}
} // namespace

class TestQifFixtures : public QObject {
    Q_OBJECT
    std::unique_ptr<EngineTestScope> FScope;
    std::unique_ptr<DeliveryLog> FLog;

    int ReadFixture(const QString &name)
    {
        bool ok = false;
        const QStringList lines = ReadStatementLines(FixturePath("qif/" + name), &ok);
        // A missing fixture aborts the whole test run through qFatal, not just the current row.
        if (!ok) qFatal("missing fixture %s", qPrintable(name));
        // Every fixture is read month first with "USD" handed to the entry as currency, which is
        // why every expected account line ends in " USD".
        return TParserHelper::GetImportTransactions(lines, name, "m/d/y", FLog->Load(), FLog->Items(),
                                                    FLog->Categories(), FLog->Memorized(), {}, "USD");
    }

private slots:
    void init()
    {
        FScope = std::make_unique<EngineTestScope>(u'.', 2024);
        FLog = std::make_unique<DeliveryLog>();
    }
    void cleanup()
    {
        // The log goes before the scope, the reverse of init, so the transactions it holds are
        // released while the engine scope is still in place.
        FLog.reset();
        FScope.reset();
    }

    void files_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("transactions");
        QTest::addColumn<QString>("accounts");

        // The balances run from 0 through the account's records: -58.20, then +2450.00 gives
        // 2391.80, then -1200.00 gives 1191.80. The two address lines are joined without a
        // separator.
        QTest::newRow("bank account") << "bank.qif" << 3
            << "row=1 date=2024-03-01 in=0.00 out=58.20 bal=-58.20 payee=City Water num=1042 cat=Utilities:Water clr=X type=Check transaction\n"
               "row=2 date=2024-03-04 in=2450.00 out=0.00 bal=2391.80 payee=Employer Inc memo=March salary cat=Salary clr=* type=Deposit transaction\n"
               "row=3 date=2024-03-09 in=0.00 out=1200.00 bal=1191.80 payee=Landlord memo=Rent: March cat=Rent addr=12 Main StSpringfield type=Electronic payee transaction"
            << "Bank/Bank/1/bank.qif USD";
        QTest::newRow("credit card") << "card.qif" << 2
            << "row=1 date=2024-03-12 in=0.00 out=4.75 bal=-4.75 payee=Coffee House cat=Dining\n"
               "row=2 date=2024-03-15 in=300.00 out=0.00 bal=295.25 payee=Payment - Thank You cat=[Checking] type=Payment transaction"
            << "CCard/CCard/2/card.qif USD";
        // Traced: the buy costs 10 × 25.50 + 4.95 = 259.95 and the sale brings 4 × 27.00 - 4.95 =
        // 103.05; with the 3.20 dividend the balance goes -259.95, -256.75, -153.70.
        QTest::newRow("investments after a security list; last record unclosed") << "investment.qif" << 3
            << "row=1 date=2024-01-10 in=0.00 out=259.95 bal=-259.95 action=Buy sec=Acme Corp price=25.5000 qty=10.0000 comm=4.9500\n"
               "row=2 date=2024-02-10 in=3.20 out=0.00 bal=-256.75 action=Div sec=Acme Corp\n"
               "row=3 date=2024-03-10 in=103.05 out=0.00 bal=-153.70 action=Sell sec=Acme Corp secid=1 ticker=ACME price=27.0000 qty=4.0000 comm=4.9500"
            << "Invst/Invst/4/investment.qif USD";
        // The count of 3 includes the two memorized records, which are not delivered as rows but
        // still take rows 1 and 2 and the balance: -1200.00 and -80.00 bring it to -1280.00, so
        // the bank record is row 3 at -2480.00.
        QTest::newRow("category list and memorized transactions") << "categories-memorized.qif" << 3
            << "row=3 date=2024-04-01 in=0.00 out=1200.00 bal=-2480.00 payee=Landlord cat=Rent"
            // The memorized section opened the account; the type header then names it.
            << "Bank/Bank/1/Memorized(Internal) USD";
        // The Visa balance starts again from 0 (-19.99) instead of going on from Checking's
        // 454.90.
        QTest::newRow("account list with auto-switch") << "multi-account.qif" << 3
            << "row=1 date=2024-05-01 in=500.00 out=0.00 bal=500.00 payee=Opening\n"
               "row=2 date=2024-05-02 in=0.00 out=45.10 bal=454.90 payee=Market\n"
               "row=3 date=2024-05-03 in=0.00 out=19.99 bal=-19.99 payee=Bookshop"
            << "Checking/Bank/1/multi-account.qif USD\nVisa/CCard/2/multi-account.qif USD";
        QTest::newRow("splits") << "splits.qif" << 2
            << "row=1 date=2024-06-01 in=0.00 out=1000.00 bal=-1000.00 payee=Bank Of Mortgage splits=2\n"
               "row=2 date=2024-06-02 in=0.00 out=60.00 bal=-1060.00 payee=Superstore splits=2"
            << "Bank/Bank/1/splits.qif USD";
        QTest::newRow("lines ended by CR alone") << "cr-line-ends.qif" << 2
            << "row=1 date=2024-07-01 in=0.00 out=12.00 bal=-12.00 payee=Old Exporter\n"
               "row=2 date=2024-07-02 in=30.00 out=0.00 bal=18.00 payee=Another"
            << "Bank/Bank/1/cr-line-ends.qif USD";
        // With no header the account has an empty name and raw type and type code 0.
        QTest::newRow("no header at all") << "no-header.qif" << 2
            << "row=1 date=2024-08-01 in=0.00 out=9.99 bal=-9.99 payee=No Header Shop\n"
               "row=2 date=2024-08-02 in=9.99 out=0.00 bal=0.00 payee=Refund"
            << "//0/no-header.qif USD";
        // The payee list adds no transaction, so the result counts only the one bank record.
        QTest::newRow("payee list is no transaction") << "payee-list.qif" << 1
            << "row=1 date=2024-04-02 in=0.00 out=25.40 bal=-25.40 payee=Safeway cat=Groceries"
            << "Bank/Bank/1/payee-list.qif USD";
        QTest::newRow("three-digit years counted from 1900") << "three-digit-years.qif" << 3
            << "row=1 date=1999-03-25 in=0.00 out=99.99 bal=-99.99 payee=Share Withdrawal\n"
               "row=2 date=2000-01-02 in=0.00 out=10.00 bal=-109.99 payee=New Year\n"
               "row=3 date=1999-03-24 in=0.00 out=5.00 bal=-114.99 payee=Point of Sale Transaction"
            << "Bank/Bank/1/three-digit-years.qif USD";
        // Amounts above twelve integer digits keep their cents: 98765432109876.50 plus
        // 3000000000000.00 gives exactly 101765432109876.50, and the brokerage account starts its
        // own balance from 0.
        QTest::newRow("amounts past twelve integer digits") << "large-amounts.qif" << 5
            << "row=1 date=2024-01-02 in=1000000000000.00 out=0.00 bal=1000000000000.00 payee=Thirteen digits in\n"
               "row=2 date=2024-01-03 in=0.00 out=1000000000000.00 bal=0.00 payee=Thirteen digits out\n"
               "row=3 date=2024-01-04 in=98765432109876.50 out=0.00 bal=98765432109876.50 payee=Brought forward\n"
               "row=4 date=2024-01-05 in=3000000000000.00 out=0.00 bal=101765432109876.50 payee=Split in two splits=2\n"
               "row=5 date=2024-01-06 in=0.00 out=3000000000000000.00 bal=-3000000000000000.00 action=Buy sec=Acme Corp "
               "price=1500000000000.5000 qty=2000000000000.0000 comm=3000000000000.7500"
            << "Bank/Bank/1/large-amounts.qif USD\nBrokerage/Invst/4/large-amounts.qif USD";
        QTest::newRow("apostrophes as every date separator") << "apostrophe-dates.qif" << 2
            << "row=1 date=2024-01-02 in=10.00 out=0.00 bal=10.00 payee=Date format test\n"
               "row=2 date=2024-02-15 in=0.00 out=4.00 bal=6.00 payee=Second record"
            << "Bank/Bank/1/apostrophe-dates.qif USD";
        QTest::newRow("a year-first date among month-first short dates") << "year-first-among-short-dates.qif" << 2
            << "row=1 date=2024-01-05 in=0.00 out=1.00 bal=-1.00 payee=First\n"
               "row=2 date=2024-01-15 in=0.00 out=2.00 bal=-3.00 payee=Second"
            << "Bank/Bank/1/year-first-among-short-dates.qif USD";
        // Each unreadable date leaves its transaction without one.
        QTest::newRow("dates no order reads") << "unreadable-dates.qif" << 4
            << "row=1 in=0.00 out=1.00 bal=-1.00 payee=Month thirteen\n"
               "row=2 in=0.00 out=2.00 bal=-3.00 payee=Refused two-digit year\n"
               "row=3 in=0.00 out=3.00 bal=-6.00 payee=Year nought\n"
               "row=4 date=2024-03-04 in=0.00 out=4.00 bal=-10.00 payee=Readable"
            << "Bank/Bank/1/unreadable-dates.qif USD";
    }
    void files()
    {
        QFETCH(QString, file);
        QFETCH(int, result);
        QFETCH(QString, transactions);
        QFETCH(QString, accounts);
        QCOMPARE(ReadFixture(file), result);
        QCOMPARE(TransactionTexts(FLog->transactions), transactions);
        QCOMPARE(DescribeAccounts(FLog->transactions), accounts);
    }

    void splitPartsOfTheSplitsFile()
    {
        QCOMPARE(ReadFixture("splits.qif"), 2);
        // Parts are written "category|memo|amount" and joined by ";"; -253.64 and -746.36 add up
        // to the parent's 1000.00 out, as -45.00 and -15.00 add up to the second parent's 60.00.
        QCOMPARE(SplitPartsText(FLog->transactions[0].get()),
                 QString("Mortgage:Interest|June interest|-253.64;Mortgage:Principal||-746.36"));
        // The memo after the groceries amount belongs to a part of its own.
        QCOMPARE(SplitPartsText(FLog->transactions[1].get()),
                 QString("Groceries||-45.00;|Returned bottles|-15.00"));
    }

    void listsOfTheCategoryFile()
    {
        QCOMPARE(ReadFixture("categories-memorized.qif"), 3);
        // The file's list gives three categories; the first carries a 400 budget and the second
        // the type "I".
        QCOMPARE(FLog->categories.size(), size_t(3));
        QCOMPARE(FLog->categories[0]->Name(), QString("Groceries"));
        QCOMPARE(FLog->categories[0]->Budget(), 400.0);
        QCOMPARE(FLog->categories[1]->CategoryType(), QString("I"));
        QCOMPARE(TransactionTexts(FLog->memorized),
                 QString("row=1 in=0.00 out=1200.00 bal=-1200.00 payee=Landlord cat=Rent type=Check transaction\n"
                         "row=2 in=0.00 out=80.00 bal=-1280.00 payee=Power Co type=Electronic payee transaction"));
        // Memorized records get "Memorized(Internal)" as their file name, not the fixture's,
        // matching the account line expected in files().
        QCOMPARE(FLog->memorized[0]->FileName(), QString("Memorized(Internal)"));
    }
};

QTEST_GUILESS_MAIN(TestQifFixtures)
#include "test_qif_fixtures.moc"
