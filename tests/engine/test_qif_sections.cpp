// Sections of a QIF text: accounts from headers and account lists,
// categories, memorized transactions and securities.
#include "delivery_log.h"
#include "engine_scope.h"
#include "model/account.h"
#include "qif/qif_parser.h"
#include "transaction_text.h"

#include <QtTest>

// Every test slot feeds QIF lines through Read and then inspects what the DeliveryLog collected
// and what the account registry holds. QtTest calls init before each test function and cleanup
// after it, so every test starts with a new scope and an empty log.
class TestQifSections : public QObject {
    Q_OBJECT
    std::unique_ptr<EngineTestScope> FScope;
    // Receives the parser's deliveries through its callbacks. The tests read its transactions,
    // categories and memorized lists, and these lists keep growing across several Read calls in
    // one test.
    std::unique_ptr<DeliveryLog> FLog;

    // Parses with the "m/d/y" date format. When a flag is false, the matching receiver is passed
    // as a default-constructed callback instead. The tests expect the returned count to include
    // memorized records but not categories: the memorized text returns 3 with one transaction, and
    // the category list returns 0.
    int Read(const QStringList &lines, bool withCategories = true, bool withMemorized = true,
             const QString &name = QStringLiteral("test.qif"), const QString &currency = QString())
    {
        return TQIFParser::ParseStrings(lines, name, FLog->Load(), FLog->Items(),
                                        withCategories ? FLog->Categories() : TImportCategoryItemCallback(),
                                        withMemorized ? FLog->Memorized() : TImportMemorizedItemCallback(), {},
                                        QStringLiteral("m/d/y"), currency);
    }
    // Tests take this registry size before and after a parse, so the difference shows which
    // accounts outlived the parse.
    size_t Accounts() const { return AccountRegistry()->size(); }
    // Gives the account of the i-th delivered transaction. at() throws if fewer transactions were
    // delivered, so the tests check the count first.
    TParsedAccount *AccountOf(size_t i) const { return FLog->transactions.at(i)->Account(); }

private slots:
    void init()
    {
        // Recreated for each test function, so registry counts taken inside a test are not
        // affected by earlier tests.
        FScope = std::make_unique<EngineTestScope>(u'.', 2024);
        FLog = std::make_unique<DeliveryLog>();
    }
    void cleanup()
    {
        // Released before the scope, which is the reverse of the order in init.
        FLog.reset();
        FScope.reset();
    }

    void textWithoutHeaderIsOneAccount()
    {
        // Two records with no header both land in one untyped account. The path is cut down to its
        // file name, and the currency argument is stored on the account as given.
        QCOMPARE(Read({"T1", "^", "T2", "^"}, true, true, "/home/u/Downloads/old.qif", "EUR"), 2);
        TParsedAccount *a = AccountOf(0);
        QCOMPARE(AccountOf(1), a);
        QCOMPARE(a->AccountRawType(), QString());
        QCOMPARE(int(a->AccountType()), 0);
        QCOMPARE(a->FileName(), QString("old.qif"));
        QCOMPARE(a->Currency(), QString("EUR"));
    }

    // The type code ignores letter case, but the raw type keeps the header's spelling. Bank,
    // CCard, Cash, Invst, Oth A and Oth L map to codes 1 to 6, and any other type stays at 0.
    void typeHeaderNamesTheAccount_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("rawType");
        QTest::addColumn<int>("code");
        QTest::newRow("bank") << "!Type:Bank" << "Bank" << 1;
        QTest::newRow("letter case of the header ignored") << "!type:bank" << "bank" << 1;
        QTest::newRow("credit card") << "!Type:CCard" << "CCard" << 2;
        QTest::newRow("cash") << "!Type:Cash" << "Cash" << 3;
        QTest::newRow("investment") << "!Type:Invst" << "Invst" << 4;
        QTest::newRow("other asset") << "!Type:Oth A" << "Oth A" << 5;
        QTest::newRow("other liability") << "!TYPE:OTH L" << "OTH L" << 6;
        QTest::newRow("unknown type keeps code 0") << "!Type:Property" << "Property" << 0;
    }
    void typeHeaderNamesTheAccount()
    {
        QFETCH(QString, header);
        QFETCH(QString, rawType);
        QFETCH(int, code);
        QCOMPARE(Read({header, "T1", "^"}), 1);
        TParsedAccount *a = AccountOf(0);
        QCOMPARE(a->AccountRawType(), rawType);
        // With only a header, the account is named after its raw type.
        QCOMPARE(a->AccountName(), rawType);
        QCOMPARE(int(a->AccountType()), code);
    }

    // Each row checks the account that the first transaction got, and also checks that the last
    // transaction shares it. When an account list precedes a type header, its first record
    // supplies the name and, if it has one, the type. A second type header does not move the
    // following records to a new account.
    void accountListAndTypeHeader_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rawType");
        QTest::addColumn<int>("code");
        QTest::newRow("untyped account takes the header's type as its name")
            << QStringList{"!Account", "NMy Account", "^", "!Type:Bank", "T1", "^"} << "Bank" << "Bank" << 1;
        QTest::newRow("typed account keeps its name")
            << QStringList{"!Account", "NMy Account", "TBank", "^", "!Type:Bank", "T1", "^"} << "My Account" << "Bank" << 1;
        QTest::newRow("account list type decides over the header")
            << QStringList{"!Account", "NCard", "TCCard", "^", "!Type:Bank", "T1", "^"} << "Card" << "CCard" << 2;
        QTest::newRow("only the first record of an account list counts")
            << QStringList{"!Account", "NFirst", "TBank", "^", "NSecond", "TCCard", "^", "!Type:Bank", "T1", "^"}
            << "First" << "Bank" << 1;
        QTest::newRow("second type header keeps the first type")
            << QStringList{"!Type:Bank", "T1", "^", "!Type:CCard", "T2", "^"} << "Bank" << "Bank" << 1;
    }
    void accountListAndTypeHeader()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, name);
        QFETCH(QString, rawType);
        QFETCH(int, code);
        // The return value is not checked here; the non-empty check keeps AccountOf(0) from
        // throwing.
        Read(lines);
        QVERIFY(!FLog->transactions.empty());
        TParsedAccount *a = AccountOf(0);
        QCOMPARE(AccountOf(FLog->transactions.size() - 1), a);
        QCOMPARE(a->AccountName(), name);
        QCOMPARE(a->AccountRawType(), rawType);
        QCOMPARE(int(a->AccountType()), code);
    }

    // The account list between the AutoSwitch option and its clear line does not make the later
    // records belong to Checking or Savings. Only Checking and Visa remain in the registry, which
    // is why the count grows by 2.
    void autoSwitchAccountListsAreReadOver()
    {
        const size_t before = Accounts();
        QCOMPARE(Read({"!Option:AutoSwitch", "!Account", "NChecking", "TBank", "^", "NSavings", "TBank", "^",
                       "!Clear:AutoSwitch", "!Account", "NChecking", "TBank", "^", "!Type:Bank", "T100", "^", "T-40",
                       "^", "!Account", "NVisa", "TCCard", "^", "!Type:CCard", "T-7", "^"}),
                  3);
        TParsedAccount *checking = AccountOf(0);
        TParsedAccount *card = AccountOf(2);
        QCOMPARE(AccountOf(1), checking);
        QCOMPARE(checking->AccountName(), QString("Checking"));
        QCOMPARE(card->AccountName(), QString("Visa"));
        QCOMPARE(int(card->AccountType()), 2);
        // Balances run per account; the account of the auto-switch list, which
        // got no transaction, is released.
        QCOMPARE(TransactionTexts(FLog->transactions),
                 QString("row=1 in=100.00 out=0.00 bal=100.00\nrow=2 in=0.00 out=40.00 bal=60.00\n"
                         "row=3 in=0.00 out=7.00 bal=-7.00"));
        // Trace: Checking gets 100 and then -40, giving 60; Visa starts over at -7.
        QCOMPARE(Accounts(), before + 2);
    }

    // An empty line and an unknown option between the record end and the account list must not
    // keep the old account current. The Savings record therefore has a balance of 2, not 1 + 2 =
    // 3.
    void strayLineDoesNotTieTheNextRecordToTheOldAccount()
    {
        QCOMPARE(Read({"!Type:Bank", "T1", "^", "", "!Option:Other", "!Account", "NSavings", "TBank", "^", "!Type:Bank",
                       "T2", "^"}),
                 2);
        QCOMPARE(AccountOf(0)->AccountName(), QString("Bank"));
        QCOMPARE(AccountOf(1)->AccountName(), QString("Savings"));
        QCOMPARE(FLog->transactions[1]->Balance(), 2.0);
    }

    void recordOpenAcrossAnAccountHeaderStaysWithItsAccount()
    {
        // Fields after the header still go to the open record, and its running
        // balance is that of the account it was created in.
        QCOMPARE(Read({"!Type:Bank", "T100", "^", "PLate", "!Account", "NOther", "TBank", "^", "!Type:Bank", "T7", "^"}),
                 2);
        TParsedAccount *first = AccountOf(0);
        QCOMPARE(AccountOf(1), first);
        // The first record ends before the header, and "PLate" opens the second record. The second
        // record's amount of 7 is added to the first account's 100, giving 107. The Other account
        // gets nothing.
        QCOMPARE(FLog->transactions[1]->Balance(), 107.0);
        QCOMPARE(first->Balance(), 107.0);
    }

    // Each row either delivers no transaction or has records without fields that count. In every
    // case Read returns 0 and the registry size is unchanged.
    void emptyAccountsAreReleased_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("record end alone") << QStringList{"^"};
        QTest::newRow("type header only") << QStringList{"!Type:Bank"};
        QTest::newRow("account list only") << QStringList{"!Account", "NA", "TBank", "^", "!Account", "NB", "^"};
        QTest::newRow("records that set nothing") << QStringList{"!Type:Bank", "X1", "^", "d2", "^"};
    }
    void emptyAccountsAreReleased()
    {
        QFETCH(QStringList, lines);
        const size_t before = Accounts();
        QCOMPARE(Read(lines), 0);
        QCOMPARE(Accounts(), before);
    }

    void categoryListDeliversARowOnlyCategoryLast()
    {
        QCOMPARE(Read({"!Type:Cat", "NFood", "DMeals", "E", "B250.50", "^", "NSalary", "I", "T", "RW-2", "^"}), 0);
        QCOMPARE(FLog->categories.size(), size_t(3));
        const TParsedCategory *food = FLog->categories[0].get();
        const TParsedCategory *salary = FLog->categories[1].get();
        const TParsedCategory *rest = FLog->categories[2].get();
        QCOMPARE(food->Row(), 1);
        QCOMPARE(food->Name(), QString("Food"));
        QCOMPARE(food->Description(), QString("Meals"));
        QCOMPARE(food->CategoryType(), QString("E"));
        QCOMPARE(food->Budget(), 250.5);
        QCOMPARE(food->Tax(), false);
        QCOMPARE(salary->Row(), 2);
        QCOMPARE(salary->CategoryType(), QString("I"));
        QCOMPARE(salary->Tax(), true);
        QCOMPARE(salary->TaxSchedule(), QString("W-2"));
        QCOMPARE(rest->Row(), 3);
        QCOMPARE(rest->Name(), QString());
    }

    void pendingCategoryGoesOutWhenTheSectionIsLeft()
    {
        QStringList events;
        // The receivers take ownership of each item and delete it. The load callback and the
        // memorized receiver are left empty.
        TQIFParser::ParseStrings(
            {"!Type:Cat", "NFood", "^", "!Type:Bank", "D01/02/2020", "T1", "^"}, "test.qif", {},
            [&](TParsedTransaction *t) { events << "transaction"; delete t; },
            [&](TParsedCategory *c) { events << QStringLiteral("category %1").arg(c->Row()); delete c; }, {}, {},
            "m/d/y", "");
        // The header line only switches; the next line hands out the pending category.
        QCOMPARE(events.join(", "), QString("category 1, category 2, transaction"));
    }

    // With no category receiver, the parser must release the two categories itself while still
    // delivering the bank transaction.
    void categoriesWithoutReceiverAreDiscarded()
    {
        // Nothing to see but the sanitizer build: the categories must not leak.
        QCOMPARE(Read({"!Type:Cat", "NFood", "^", "NRent", "^", "!Type:Bank", "T1", "^"}, false), 1);
        QCOMPARE(FLog->transactions.size(), size_t(1));
    }

    // Both rows parse the same lines and differ only in whether a memorized receiver is passed.
    void memorizedTransactions_data()
    {
        QTest::addColumn<bool>("withReceiver");
        QTest::newRow("with a memorized receiver") << true;
        QTest::newRow("without one they stay in the account") << false;
    }
    void memorizedTransactions()
    {
        QFETCH(bool, withReceiver);
        const QStringList lines{"!Type:Memorized", "KC", "T-50", "PJoe", "^", "KP", "T-25", "^",
                                "!Type:Bank",      "T10", "^"};
        // The row numbers of memorized records count toward the bank record's row, so that record
        // has row 3. KP maps to the type text "Payment transaction", as checked below.
        QCOMPARE(Read(lines, true, withReceiver), 3);
        QCOMPARE(FLog->transactions.size(), size_t(1));
        QCOMPARE(FLog->transactions[0]->Row(), 3);
        QCOMPARE(FLog->memorized.size(), size_t(withReceiver ? 2 : 0));
        if (withReceiver) QCOMPARE(FLog->memorized[1]->TransType(), QString("Payment transaction"));
        TParsedAccount *a = AccountOf(0);
        // The bank transaction lands in the account created for the memorized section, not in a
        // fresh account for the text.
        QCOMPARE(a->FileName(), QString("Memorized(Internal)"));
        // Released by their receiver, memorized transactions leave the account;
        // without a receiver they stay listed there.
        FLog->memorized.clear();
        // After the receiver's items are released, only the bank transaction is left in the
        // account; without a receiver, all 3 stay in it.
        QCOMPARE(a->Transactions().Count(), withReceiver ? 1 : 3);
    }

    // A memorized section that follows an account reuses that account, so its record takes the
    // real file name instead of the internal one.
    void memorizedAfterAnAccountUsesThatAccount()
    {
        Read({"!Type:Bank", "T1", "^", "!Type:Memorized", "T-5", "^"});
        QCOMPARE(FLog->memorized.size(), size_t(1));
        QCOMPARE(FLog->memorized[0]->Account(), AccountOf(0));
        QCOMPARE(FLog->memorized[0]->FileName(), QString("test.qif"));
    }

    void securitiesNeedNameAndSymbol()
    {
        // Security definitions outlive this Read, because the later texts find Apple by name. Bond
        // fund has no S line, so it has no symbol.
        Read({"!Type:Security", "NApple", "SAAPL", "TStock", "^", "NBond fund", "TMutual Fund", "^"});
        // Only the last record of a text has its security looked up by name.
        Read({"!Type:Invst", "NBuy", "YBond fund", "T-1"});
        // In this text, the closed Buy record is not the last one, so it stays without a ticker;
        // only the last record, Sell, gets AAPL.
        Read({"!Type:Invst", "NBuy", "YApple", "T-1", "^", "NSell", "YApple", "T1"});
        QCOMPARE(FLog->transactions.size(), size_t(3));
        QCOMPARE(FLog->transactions[0]->Ticker(), QString());
        QCOMPARE(FLog->transactions[1]->Ticker(), QString());
        QCOMPARE(FLog->transactions[2]->Ticker(), QString("AAPL"));
        QCOMPARE(FLog->transactions[2]->SecurityType(), QString("Stock"));
        QVERIFY(!FLog->transactions[2]->SecurityID().isEmpty());
    }
};

// Runs the tests without a GUI application. The moc include below is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestQifSections)
#include "test_qif_sections.moc"
