#include "engine_scope.h"
#include "model/account.h"
#include "model/transaction.h"

#include <QtTest>
#include <algorithm>
#include <random>
#include <vector>

class TestAccount : public QObject {
    Q_OBJECT
    std::unique_ptr<EngineTestScope> FScope;
private slots:
    void init()
    {
        FScope = std::make_unique<EngineTestScope>(u'.');
    }
    void cleanup()
    {
        FScope.reset();
    }

    void accountType_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        QTest::newRow("checking") << "Checking" << 1;
        QTest::newRow("debit card") << "debit card" << 1;
        QTest::newRow("credit card") << "Credit Card" << 2;
        QTest::newRow("credit line") << "CreditLine" << 7;
        QTest::newRow("savings") << "SAVINGS" << 8;
        QTest::newRow("investments") << "investments" << 4;
        QTest::newRow("cash management") << "Cash Management" << 3;
        QTest::newRow("money market") << "Money Market" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("bank before card") << "Bank Credit Card" << 1;
        QTest::newRow("saving before card") << "American Express Savings" << 8;
    }
    void accountType()
    {
        QFETCH(QString, text);
        QFETCH(int, code);
        QCOMPARE(int(TParsedAccount::GetAccountType(text)), code);
    }

    void accountLabel_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("label");
        QTest::newRow("name and id") << "Checking" << "123" << "BANK" << "Checking:123";
        QTest::newRow("id only") << "" << "123" << "BANK" << "123";
        QTest::newRow("name only") << "Checking" << "" << "BANK" << "Checking";
        QTest::newRow("type only") << "" << "" << "BANK" << "BANK";
        QTest::newRow("nothing") << "" << "" << "" << "Default";
    }
    void accountLabel()
    {
        QFETCH(QString, name);
        QFETCH(QString, id);
        QFETCH(QString, type);
        QFETCH(QString, label);
        QCOMPARE(TParsedAccount::GetAccountLabel(name, id, type), label);
    }

    void accountId_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("sub");
        QTest::addColumn<QString>("joined");
        QTest::newRow("no sub-account") << "123" << "" << "123";
        QTest::newRow("sub-account only") << "" << "9" << "9";
        QTest::newRow("same") << "123" << "123" << "123";
        QTest::newRow("different") << "123" << "9" << "123-9";
        QTest::newRow("case counts") << "abc" << "ABC" << "abc-ABC";
    }
    void accountId()
    {
        QFETCH(QString, id);
        QFETCH(QString, sub);
        QFETCH(QString, joined);
        auto *a = new TParsedAccount("f.ofx");
        a->SetAccountID(id);
        a->SetSubAccountID(sub);
        QCOMPARE(a->GetAccountID(), joined);
    }

    void labelUsesStoredId()
    {
        auto *a = new TParsedAccount("f.ofx");
        a->SetAccountName("Checking");
        a->SetAccountID("123");
        a->SetSubAccountID("9");
        QCOMPARE(a->AccountLabel(), QString("Checking:123"));
    }

    void qbjName()
    {
        auto *a = new TParsedAccount("f.ofx");
        a->SetAccountName("Savings");
        a->SetAccountID("42a");
        QCOMPARE(a->QBJAccountName(), QString("SAVINGS#42A"));
        a->SetAccountID("");
        QCOMPARE(a->QBJAccountName(), QString("SAVINGS"));
        a->SetAccountName("");
        QCOMPARE(a->QBJAccountName(), QString());
    }

    void listIdsCountRegisteredAccounts()
    {
        auto *a = new TParsedAccount("a");
        auto *b = new TParsedAccount("b");
        QVERIFY(a->ListID().startsWith("A1-"));
        QVERIFY(b->ListID().startsWith("A2-"));
        delete b;
        auto *c = new TParsedAccount("c");
        QVERIFY(c->ListID().startsWith("A2-"));
    }

    void applyBalance_data()
    {
        QTest::addColumn<bool>("fromBeginning");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("second");
        QTest::newRow("last to first, subtract") << false << false << 130.0 << 100.0;
        QTest::newRow("first to last, subtract") << true << true << 100.0 << 90.0;
        QTest::newRow("first to last, add") << true << false << 100.0 << 110.0;
        QTest::newRow("last to first, add") << false << true << 70.0 << 100.0;
    }
    void applyBalance()
    {
        QFETCH(bool, fromBeginning);
        QFETCH(bool, backwards);
        QFETCH(double, first);
        QFETCH(double, second);
        for (QChar sep : {QChar(u'.'), QChar(u',')}) {
            LocaleScope locale(LocaleScope::Settings(sep));
            auto *a = new TParsedAccount("f.ofx");
            auto *t1 = new TParsedTransaction(a);
            t1->SetAmountIn(10);
            auto *t2 = new TParsedTransaction(a);
            t2->SetAmountOut(30);
            a->SetRawBalance(sep == u'.' ? "100.00" : "100,00");
            a->ApplyBalance(fromBeginning, backwards);
            QCOMPARE(a->Balance(), 100.0);
            QCOMPARE(t1->Balance(), first);
            QCOMPARE(t2->Balance(), second);
        }
    }

    void applyBalanceWithoutRawBalance()
    {
        auto *a = new TParsedAccount("f.ofx");
        a->SetBalance(50);
        auto *t = new TParsedTransaction(a);
        t->SetAmountOut(5);
        a->ApplyBalance(true, true);
        QCOMPARE(a->Balance(), 50.0);
        QCOMPARE(t->Balance(), 50.0);
    }

    void dateRange()
    {
        auto *a = new TParsedAccount("f.ofx");
        auto make = [&](double d) {
            auto *t = new TParsedTransaction(a);
            if (d != 0) t->SetDate(d);
            return t;
        };
        auto *t2 = make(200);
        auto *t1 = make(100);
        auto *t3 = make(300);
        make(0);
        QCOMPARE(a->MinDate(), 100.0);
        QCOMPARE(a->MaxDate(), 300.0);
        delete t1;
        QCOMPARE(a->MinDate(), 200.0);
        // the undated one is last; releasing the others leaves the dates of the last one released
        delete t3;
        QCOMPARE(a->MaxDate(), 200.0);
        delete a->Transactions().Item(1); // the undated transaction
        QCOMPARE(a->MinDate(), 200.0);
        delete t2;
        QCOMPARE(a->MinDate(), 200.0);
        QCOMPARE(a->MaxDate(), 200.0);
    }

    void dateRangeAfterEachRelease_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<bool>("moveDates");
        QTest::newRow("released first to last") << 0 << false;
        QTest::newRow("released last to first") << 1 << false;
        QTest::newRow("released in random order") << 2 << false;
        QTest::newRow("random order, dates moved on the way") << 2 << true;
    }
    void dateRangeAfterEachRelease()
    {
        // Runs of equal dates (as statements list them), an undated one and a
        // negative one among them; the range is checked against the remaining
        // transactions after every release.
        QFETCH(int, order);
        QFETCH(bool, moveDates);
        auto *a = new TParsedAccount("f.ofx");
        std::mt19937 rng(42u);
        std::vector<TParsedTransaction *> items;
        for (int day = 0; day < 60; ++day)
            for (int k = 0; k < 1 + day % 4; ++k) {
                auto *t = new TParsedTransaction(a);
                const double date = day == 7 ? 0 : day == 13 ? -5 : 40000 + (day * 37) % 60;
                if (date != 0) t->SetDate(date);
                items.push_back(t);
            }
        if (order == 1) std::reverse(items.begin(), items.end());
        if (order == 2) std::shuffle(items.begin(), items.end(), rng);

        auto expectRange = [&](size_t from) {
            double lo = 0, hi = 0;
            for (size_t i = from; i < items.size(); ++i) {
                const double d = items[i]->Date();
                if (d != 0 && (d < lo || lo == 0)) lo = d;
                if (d > hi) hi = d;
            }
            QCOMPARE(a->MinDate(), lo);
            QCOMPARE(a->MaxDate(), hi);
        };
        for (size_t i = 0; i + 1 < items.size(); ++i) {
            // Only transactions still listed are moved.
            if (const size_t j = i + 1 + i % 7; moveDates && i % 5 == 0 && j < items.size()) {
                items[j]->SetDate(39990 + double(i % 11));
                a->RefreshMinMaxDate();
            }
            delete items[i];
            expectRange(i + 1);
        }
    }

    void dateChangeOnlyWidensUntilRefresh()
    {
        auto *a = new TParsedAccount("f.qif");
        auto *t = new TParsedTransaction(a); // listed before its date is set, as the QIF reader does
        t->SetDate(300);
        auto *u = new TParsedTransaction(a);
        u->SetDate(200);
        QCOMPARE(a->MinDate(), 200.0);
        QCOMPARE(a->MaxDate(), 300.0);
        t->SetDate(100);
        QCOMPARE(a->MinDate(), 100.0);
        QCOMPARE(a->MaxDate(), 300.0);
        a->RefreshMinMaxDate();
        QCOMPARE(a->MaxDate(), 200.0);
    }

    void addTwiceListsOnce()
    {
        auto *a = new TParsedAccount("f");
        auto *t = new TParsedTransaction(a);
        a->AddTransaction(t);
        QCOMPARE(a->Transactions().Count(), 1);
    }

    void addingToAnotherAccountMovesIt()
    {
        // Listed twice, the transaction would be released by both accounts.
        auto *a = new TParsedAccount("a");
        auto *b = new TParsedAccount("b");
        auto *t = new TParsedTransaction(a);
        t->SetDate(100);
        b->AddTransaction(t);
        QCOMPARE(a->Transactions().Count(), 0);
        QCOMPARE(b->Transactions().Count(), 1);
        QCOMPARE(t->Account(), b);
        QCOMPARE(b->MinDate(), 100.0);
    }

    void destroyReleasesLastFirstAndNotifies()
    {
        auto *a = new TParsedAccount("f");
        auto *t1 = new TParsedTransaction(a);
        auto *t2 = new TParsedTransaction(a);
        auto *t3 = new TParsedTransaction(a);
        t1->SetRow(1);
        t2->SetRow(2);
        t3->SetRow(3);
        const QString listId = a->ListID();
        QStringList told;
        QList<int> registeredWhenTold;
        a->AddViewNotify([&](TParsedAccount *sender) {
            told.append(sender->ListID());
            registeredWhenTold.append(int(AccountRegistry()->size()));
        });
        const int before = int(AccountRegistry()->size());
        delete a;
        QCOMPARE(int(AccountRegistry()->size()), before - 1);
        QCOMPARE(told, QStringList{listId});
        QCOMPARE(registeredWhenTold, QList<int>{before - 1});
    }

    void parentAccount()
    {
        auto *a = new TParsedAccount("f");
        a->SetAccountName("Main");
        QCOMPARE(a->AssignParentAccount("Main", "f"), a);
        QCOMPARE(a->ParentAccount(), a);
        auto *p = a->AssignParentAccount("Other", "g");
        QVERIFY(p != a);
        QCOMPARE(a->ParentAccount(), p);
        QCOMPARE(p->FileName(), QString("g"));
    }
};

QTEST_GUILESS_MAIN(TestAccount)
#include "test_account.moc"
