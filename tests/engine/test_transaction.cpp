/*
 * Tests TParsedTransaction on several fronts. It covers how a signed amount splits into in and out
 * sides, how the first date is tracked and how a price is computed or stored. It checks that
 * fields and marks sharing storage stay independent, and covers the notes and description
 * fallbacks, split parents and parts, the touched mark and the link between a transaction and its
 * account. Each test runs inside a fresh EngineScope made in init and dropped in cleanup.
 * Transactions made with new are deleted by the tests, while accounts made with new are never
 * deleted here.
 */
#include "engine_scope.h"
#include "model/account.h"
#include "model/transaction.h"

#include <QtTest>

class TestTransaction : public QObject {
    Q_OBJECT
    std::unique_ptr<EngineScope> FEngine;
private slots:
    // A new EngineScope before each test, destroyed after it, keeps accounts and transactions
    // built by one test out of the next.
    void init() { FEngine = std::make_unique<EngineScope>(); }
    void cleanup() { FEngine.reset(); }

    // A signed amount fills only one side: -12.5 gives AmountIn 0 and AmountOut 12.5, while Amount
    // keeps -12.5. A zero amount still sets HasAmount, and the signbit check requires AmountOut to
    // be +0.0 rather than -0.0.
    void signedAmount()
    {
        TParsedTransaction t;
        t.SetAmount(-12.5);
        QCOMPARE(t.AmountIn(), 0.0);
        QCOMPARE(t.AmountOut(), 12.5);
        QCOMPARE(t.Amount(), -12.5);
        QVERIFY(t.HasAmount());
        t.SetAmount(40);
        QCOMPARE(t.AmountIn(), 40.0);
        QCOMPARE(t.AmountOut(), 0.0);
        t.SetAmount(0);
        QCOMPARE(t.AmountIn(), 0.0);
        QCOMPARE(t.AmountOut(), 0.0);
        QVERIFY(t.HasAmount());
        QVERIFY(!std::signbit(t.AmountOut()));
    }

    // When both sides are set, Amount is AmountIn minus AmountOut: 5 in and 2 out give 3.
    void inAndOutKeptApart()
    {
        TParsedTransaction t;
        t.SetAmountIn(5);
        t.SetAmountOut(2);
        QCOMPARE(t.Amount(), 3.0);
    }

    // The first SetDate also fills InitiatedDate, and later dates leave it alone. Clearing
    // InitiatedDate to zero lets the next SetDate (300) fill it again.
    void initiatedDateIsFirstDateSet()
    {
        TParsedTransaction t;
        t.SetDate(100);
        QCOMPARE(t.InitiatedDate(), 100.0);
        t.SetDate(200);
        QCOMPARE(t.Date(), 200.0);
        QCOMPARE(t.InitiatedDate(), 100.0);
        t.SetInitiatedDate(0);
        t.SetDate(300);
        QCOMPARE(t.InitiatedDate(), 300.0);
    }

    // Price is the amount less the commission, divided by the quantity, rounded to four decimals
    // with ties going to the even digit. So 1/32 = 0.03125 gives 0.0312 and 3/32 = 0.09375 gives
    // 0.0938. With signs ignored, (100 - 1) / 3 gives 33, and (5 - 10) / 1 gives -5. A zero
    // quantity or a zero amount gives 0.
    void computedPrice_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("commission");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("price");
        QTest::newRow("half rounds to even (down)") << -1.0 << 0.0 << 32.0 << 0.0312;
        QTest::newRow("half rounds to even (up)") << 3.0 << 0.0 << 32.0 << 0.0938;
        QTest::newRow("four decimals") << 10.0 << 0.0 << 3.0 << 3.3333;
        QTest::newRow("commission taken off, signs ignored") << -100.0 << 1.0 << -3.0 << 33.0;
        QTest::newRow("commission above amount") << 5.0 << 10.0 << 1.0 << -5.0;
        QTest::newRow("no quantity") << 5.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("no amount") << 0.0 << 0.0 << 4.0 << 0.0;
    }
    void computedPrice()
    {
        QFETCH(double, amount);
        QFETCH(double, commission);
        QFETCH(double, quantity);
        QFETCH(double, price);
        TParsedTransaction t;
        t.SetAmount(amount);
        t.SetCommission(commission);
        t.SetQuantity(quantity);
        QCOMPARE(t.Price(), price);
    }

    // An explicitly set price is returned unrounded as 12.345678, and the amount of 10 and
    // quantity of 3 are not used once it is stored.
    void storedPriceWins()
    {
        TParsedTransaction t;
        t.SetPrice(12.345678);
        t.SetAmount(10);
        t.SetQuantity(3);
        QCOMPARE(t.Price(), 12.345678);
    }

    // Every investment field starts empty, and setting one leaves the others
    // (and the bank fields) alone.
    void investmentFieldsKeptApart_data()
    {
        // One row per investment field. Each row name must equal a name in the texts or numbers
        // table of the test; otherwise the row sets nothing and only checks that every field stays
        // empty.
        QTest::addColumn<QString>("field");
        for (const char *f : {"InvestmentAction", "RawInvestmentAction", "SecurityName", "SecurityID", "Ticker",
                              "SecurityType", "OptionSellType", "OptionBuyType", "Price", "Quantity", "Commission",
                              "AmountTransferred", "Fees", "Markup"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    void investmentFieldsKeptApart()
    {
        QFETCH(QString, field);
        using T = TParsedTransaction;
        // Text and Number pair a row name with a getter and a setter held as member-function
        // pointers. One loop can then set the field the row names and check every other field.
        struct Text {
            const char *name;
            const QString &(T::*get)() const;
            void (T::*set)(const QString &);
        };
        struct Number {
            const char *name;
            double (T::*get)() const;
            void (T::*set)(double);
        };
        const Text texts[] = {
            {"InvestmentAction", &T::InvestmentAction, &T::SetInvestmentAction},
            {"RawInvestmentAction", &T::RawInvestmentAction, &T::SetRawInvestmentAction},
            {"SecurityName", &T::SecurityName, &T::SetSecurityName},
            {"SecurityID", &T::SecurityID, &T::SetSecurityID},
            {"Ticker", &T::Ticker, &T::SetTicker},
            {"SecurityType", &T::SecurityType, &T::SetSecurityType},
            {"OptionSellType", &T::OptionSellType, &T::SetOptionSellType},
            {"OptionBuyType", &T::OptionBuyType, &T::SetOptionBuyType},
        };
        const Number numbers[] = {
            {"Price", &T::StoredPrice, &T::SetPrice},
            {"Quantity", &T::Quantity, &T::SetQuantity},
            {"Commission", &T::Commission, &T::SetCommission},
            {"AmountTransferred", &T::AmountTransferred, &T::SetAmountTransferred},
            {"Fees", &T::Fees, &T::SetFees},
            {"Markup", &T::Markup, &T::SetMarkup},
        };

        // A payee and a negative amount are set first to show that the investment setters leave
        // bank fields alone. With amount -7 and no quantity, Price still reads 0.
        TParsedTransaction t;
        t.SetPayee("ACME");
        t.SetAmount(-7);
        for (const Text &f : texts) QCOMPARE((t.*f.get)(), QString());
        for (const Number &f : numbers) QCOMPARE((t.*f.get)(), 0.0);
        QCOMPARE(t.Price(), 0.0);

        for (const Text &f : texts)
            if (field == f.name) (t.*f.set)("value");
        for (const Number &f : numbers)
            if (field == f.name) (t.*f.set)(2.5);

        // After the set, only the named field holds "value" or 2.5; every other field must still
        // read empty or zero.
        for (const Text &f : texts) QCOMPARE((t.*f.get)(), field == f.name ? QString("value") : QString());
        for (const Number &f : numbers) QCOMPARE((t.*f.get)(), field == f.name ? 2.5 : 0.0);
        QCOMPARE(t.Payee(), QString("ACME"));
        QCOMPARE(t.Amount(), -7.0);
    }

    // The marks share storage; each must move on its own.
    void marksKeptApart_data()
    {
        // Each row names one mark. The chain below sets only that mark, and every comparison
        // checks a mark against the row name.
        QTest::addColumn<QString>("mark");
        for (const char *m : {"SplitPart", "SplitParent", "IsAdjustment", "Billable", "HasCategory", "HasMemo",
                              "HasAmount"})
            QTest::newRow(m) << QString::fromLatin1(m);
    }
    void marksKeptApart()
    {
        QFETCH(QString, mark);
        TParsedTransaction t;
        // HasCategory, HasMemo and HasAmount have no setters here: they follow from setting a raw
        // category, a memo or an incoming amount.
        if (mark == "SplitPart") t.SetSplitPart(true);
        else if (mark == "SplitParent") t.SetSplitParent(true);
        else if (mark == "IsAdjustment") t.SetIsAdjustment(true);
        else if (mark == "Billable") t.SetBillable(true);
        else if (mark == "HasCategory") t.SetRawCategory("Food");
        else if (mark == "HasMemo") t.SetMemo("m");
        else if (mark == "HasAmount") t.SetAmountIn(1);
        QCOMPARE(t.SplitPart(), mark == "SplitPart");
        QCOMPARE(t.SplitParent(), mark == "SplitParent");
        QCOMPARE(t.IsAdjustment(), mark == "IsAdjustment");
        QCOMPARE(t.Billable(), mark == "Billable");
        QCOMPARE(t.HasCategory(), mark == "HasCategory");
        QCOMPARE(t.HasMemo(), mark == "HasMemo");
        QCOMPARE(t.HasAmount(), mark == "HasAmount");
        // Setting any one mark also sets the touched mark. SetNotTouched clears it without
        // disturbing the mark itself, shown for SplitPart and HasAmount.
        QVERIFY(t.isTouched());
        t.SetNotTouched();
        QVERIFY(!t.isTouched());
        QCOMPARE(t.SplitPart(), mark == "SplitPart");
        QCOMPARE(t.HasAmount(), mark == "HasAmount");
    }

    // NotesWithoutCategory puts ": " between payee and memo only when both are non-empty.
    // Otherwise it returns whichever one is present, or an empty string when neither is.
    void notesWithoutCategory_data()
    {
        QTest::addColumn<QString>("payee");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("notes");
        QTest::newRow("payee only") << "ACME" << "" << "ACME";
        QTest::newRow("memo only") << "" << "REF 12" << "REF 12";
        QTest::newRow("both") << "ACME" << "REF 12" << "ACME: REF 12";
        QTest::newRow("neither") << "" << "" << "";
    }
    void notesWithoutCategory()
    {
        QFETCH(QString, payee);
        QFETCH(QString, memo);
        QFETCH(QString, notes);
        TParsedTransaction t;
        t.SetPayee(payee);
        t.SetMemo(memo);
        QCOMPARE(t.NotesWithoutCategory(), notes);
    }

    // Description falls back to the memo only while the payee is empty. A payee of one space
    // counts as non-empty and is returned untrimmed.
    void descriptionFallsBackToMemoOnlyWhenPayeeEmpty()
    {
        TParsedTransaction t;
        t.SetMemo("memo");
        QCOMPARE(t.Description(), QString("memo"));
        t.SetPayee(" ");
        QCOMPARE(t.Description(), QString(" "));
    }

    // AddSplitTransaction returns the new part's index (0, then 1) and returns -1 for null without
    // marking the parent. Adding marks the parent SplitParent and the part SplitPart. The parent's
    // own SplitAmount is 0. GetSplitAmounts and GetSplitCategory return 0 and an empty string for
    // out-of-range indices such as -1, 2 or 4. A transaction marked both parent and part also
    // reports 0, while a plain one reports its Amount.
    void splits()
    {
        TParsedTransaction parent, a, b, both;
        QCOMPARE(parent.AddSplitTransaction(nullptr), -1);
        QVERIFY(!parent.SplitParent());
        a.SetAmount(-3);
        b.SetSplitAmount(7);
        b.SetRawCategory("Food");
        QCOMPARE(parent.AddSplitTransaction(&a), 0);
        QCOMPARE(parent.AddSplitTransaction(&b), 1);
        QVERIFY(parent.SplitParent());
        QVERIFY(a.SplitPart());
        QCOMPARE(parent.SplitAmount(), 0.0);
        QCOMPARE(parent.GetSplitAmounts(1), 7.0);
        QCOMPARE(parent.GetSplitAmounts(-1), 0.0);
        QCOMPARE(parent.GetSplitAmounts(2), 0.0);
        QCOMPARE(parent.GetSplitCategory(1), QString("Food"));
        QCOMPARE(parent.GetSplitCategory(4), QString());
        both.SetSplitParent(true);
        both.SetSplitPart(true);
        both.SetSplitAmount(9);
        QCOMPARE(both.SplitAmount(), 0.0);
        TParsedTransaction plain;
        plain.SetAmount(-4);
        QCOMPARE(plain.SplitAmount(), -4.0);
    }

    // A split part counts only its own split amount, never its whole amount.
    void splitPartWithoutSplitAmountCountsZero()
    {
        // A part with Amount -3 but no split amount counts 0, both on its own and in the parent's
        // entry for it. After SetSplitAmount(-2.5) the entry reads -2.5, and Amount stays -3
        // throughout.
        TParsedTransaction parent, part;
        part.SetAmount(-3);
        parent.AddSplitTransaction(&part);
        QCOMPARE(part.SplitAmount(), 0.0);
        QCOMPARE(parent.GetSplitAmounts(0), 0.0);
        part.SetSplitAmount(-2.5);
        QCOMPARE(parent.GetSplitAmounts(0), -2.5);
        QCOMPARE(part.Amount(), -3.0);
    }

    // Setting a raw investment action or a raw tag does not set the touched mark, and neither does
    // reading Split; setting a payee does. A raw category comes back from RawJustCategory and sets
    // HasCategory and HasCategoryOrMemo but not HasMemo.
    void touchedMarks()
    {
        TParsedTransaction t;
        t.SetRawInvestmentAction("BUY");
        t.SetRawTag("tag");
        QVERIFY(!t.isTouched());
        QVERIFY(t.Split().empty());
        QVERIFY(!t.isTouched());
        t.SetPayee("x");
        QVERIFY(t.isTouched());
        t.SetNotTouched();
        QVERIFY(!t.isTouched());
        t.SetRawCategory("Cat");
        QCOMPARE(t.RawJustCategory(), QString("Cat"));
        QVERIFY(t.HasCategory());
        QVERIFY(t.HasCategoryOrMemo());
        QVERIFY(!t.HasMemo());
    }

    // A transaction built without an account answers every account getter with an empty string or
    // zero.
    void accountPropertiesWithoutAccount()
    {
        TParsedTransaction t;
        QCOMPARE(t.AccountName(), QString());
        QCOMPARE(t.AccountType(), uint8_t(0));
        QCOMPARE(t.AccountBalance(), 0.0);
        QCOMPARE(t.ParentAccountID(), QString());
    }

    // The child is tied to its parent through the parent's AccountLabel and file name.
    // ParentAccountID then gives the parent's stored ID "123", whereas the parent's GetAccountID
    // joins account and sub-account as "123-9".
    void parentAccountIdIsStoredId()
    {
        auto *parent = new TParsedAccount("f.ofx");
        parent->SetAccountID("123");
        parent->SetSubAccountID("9");
        auto *child = new TParsedAccount("f.ofx");
        child->AssignParentAccount(parent->AccountLabel(), "f.ofx");
        auto *t = new TParsedTransaction(child);
        QCOMPARE(t->ParentAccountID(), QString("123"));
        QCOMPARE(parent->GetAccountID(), QString("123-9"));
        delete t;
    }

    // SwitchAccount(nullptr) returns null and leaves the touched mark clear. Switching to the
    // current account returns it and sets touched. Switching to b moves the transaction from a's
    // list to b's, and deleting it empties b's list.
    void switchAccount()
    {
        auto *a = new TParsedAccount("a.qif");
        auto *b = new TParsedAccount("b.qif");
        auto *t = new TParsedTransaction(a);
        t->SetNotTouched();
        QCOMPARE(t->SwitchAccount(nullptr), nullptr);
        QVERIFY(!t->isTouched());
        QCOMPARE(t->SwitchAccount(a), a);
        QVERIFY(t->isTouched());
        QCOMPARE(a->Transactions().Count(), 1);
        QCOMPARE(t->SwitchAccount(b), b);
        QCOMPARE(a->Transactions().Count(), 0);
        QCOMPARE(b->Transactions().Count(), 1);
        QCOMPARE(t->Account(), b);
        delete t;
        QCOMPARE(b->Transactions().Count(), 0);
    }

    // Building a transaction from a name and a file name links it to an existing account whose
    // name matches, here "Checking". An unknown name such as "Savings" gets another account with
    // the given file name and the label "Default".
    void assignAccountByLabel()
    {
        auto *a = new TParsedAccount("a.qif");
        a->SetAccountName("Checking");
        auto *t = new TParsedTransaction(QString("Checking"), QString("x.qif"));
        QCOMPARE(t->Account(), a);
        QVERIFY(t->isTouched());
        auto *u = new TParsedTransaction(QString("Savings"), QString("y.qif"));
        QVERIFY(u->Account() != a);
        QCOMPARE(u->Account()->FileName(), QString("y.qif"));
        QCOMPARE(u->Account()->AccountLabel(), QString("Default"));
        delete t;
        delete u;
    }

    // Deleting a split parent leaves its part as the account's only transaction, so the parent
    // does not delete its parts.
    void releasingSplitParentKeepsParts()
    {
        auto *a = new TParsedAccount("a.qif");
        auto *parent = new TParsedTransaction(a);
        auto *part = new TParsedTransaction(a);
        parent->AddSplitTransaction(part);
        delete parent;
        QCOMPARE(a->Transactions().Count(), 1);
        QCOMPARE(a->Transactions().Item(0), part);
        // the account releases the part at shut-down
    }
};

QTEST_GUILESS_MAIN(TestTransaction)
#include "test_transaction.moc"
