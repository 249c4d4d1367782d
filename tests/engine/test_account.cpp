#include "engine_scope.h"
#include "model/account.h"
#include "model/transaction.h"
#include "rtl/numbers.h"

#include <QtTest>
#include <algorithm>
#include <cstdlib>
#include <new>
#include <random>
#include <type_traits>
#include <utility>
#include <vector>

namespace {
// Which of a few watched blocks are freed, in which order. An account
// releases its transactions without telling anyone, so the release order is
// read from the global deallocation below. Fixed arrays: this is written from
// inside operator delete, which must not allocate.
struct FreeWatch {
    static constexpr int Max = 8;
    const void *watched[Max] = {};
    int count = 0;
    int freed[Max] = {};
    int freedCount = 0;

    void Watch(std::initializer_list<const void *> blocks)
    {
        count = 0;
        freedCount = 0;
        for (const void *b : blocks)
            if (count < Max) watched[count++] = b;
    }
    void Note(const void *p)
    {
        for (int i = 0; i < count; ++i)
            if (p && watched[i] == p) {
                watched[i] = nullptr; // a later block at the same address is another object
                if (freedCount < Max) freed[freedCount++] = i;
                return;
            }
    }
    // Positions (in the Watch list) of the blocks freed so far, in order.
    QList<int> FreedOrder() const { return QList<int>(freed, freed + freedCount); }
};
FreeWatch gFreeWatch;

template <typename List>
concept ChangeableByCaller = requires(List &list, TParsedTransaction *t) { list.Append(t); }
                             || requires(List &list, TParsedTransaction *t) { list.Remove(t); };
} // namespace

// The account releases through the language's delete. Every form of operator
// new and delete that can meet these goes to malloc and free, so the
// sanitizer build still sees matching pairs.
void *operator new(std::size_t n)
{
    if (void *p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void *operator new(std::size_t n, const std::nothrow_t &) noexcept { return std::malloc(n ? n : 1); }
void operator delete(void *p) noexcept
{
    gFreeWatch.Note(p);
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept { operator delete(p); }
void operator delete(void *p, const std::nothrow_t &) noexcept { operator delete(p); }

// What the account hands out can be read but not changed: adding and removing
// go through the account, which keeps its count of listed dates.
using HandedOutList = std::remove_reference_t<decltype(std::declval<TParsedAccount &>().Transactions())>;
static_assert(std::is_const_v<HandedOutList>);
static_assert(!ChangeableByCaller<std::remove_const_t<HandedOutList>>);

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
        // The raw balance reads alike in either notation under either locale.
        for (QChar sep : {QChar(u'.'), QChar(u',')})
            for (const char *raw : {"100.00", "100,00"}) {
                LocaleScope locale(LocaleScope::Settings(sep));
                auto *a = new TParsedAccount("f.ofx");
                auto *t1 = new TParsedTransaction(a);
                t1->SetAmountIn(10);
                auto *t2 = new TParsedTransaction(a);
                t2->SetAmountOut(30);
                a->SetRawBalance(raw);
                a->ApplyBalance(fromBeginning, backwards);
                QCOMPARE(a->Balance(), 100.0);
                QCOMPARE(t1->Balance(), first);
                QCOMPARE(t2->Balance(), second);
            }
    }

    // The walk adds and subtracts the amounts' digits exactly, from the
    // ledger balance's digits: no balance drifts into binary noise or across
    // a rounding tie.
    void applyBalanceIsTheDecimalSum_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QList<double>>("amounts"); // in when positive, out when negative
        QTest::addColumn<QStringList>("balances");  // first to last, walked forward from raw
        QTest::newRow("three-decimal tie") << "2.002" << QList<double>{0.013, 1} << QStringList{"2.00", "2.02", "3.02"};
        QTest::newRow("tenths") << "0.1" << QList<double>{0.2, -0.3, 0.1} << QStringList{"0.10", "0.30", "0.00", "0.10"};
        QTest::newRow("thirteen integer digits and cents")
            << "9999999999999.99" << QList<double>{9999999999999.99, -0.01}
            << QStringList{"9999999999999.99", "19999999999999.98", "19999999999999.97"};
    }
    void applyBalanceIsTheDecimalSum()
    {
        QFETCH(QString, raw);
        QFETCH(QList<double>, amounts);
        QFETCH(QStringList, balances);
        LocaleScope locale(LocaleScope::Settings(u'.'));
        auto *a = new TParsedAccount("f.ofx");
        for (double amount : amounts) {
            auto *t = new TParsedTransaction(a);
            if (amount > 0) t->SetAmountIn(amount);
            else t->SetAmountOut(-amount);
        }
        new TParsedTransaction(a); // receives the balance after every amount
        a->SetRawBalance(raw);
        a->ApplyBalance(true, false);
        QStringList texts;
        for (int i = 0; i < a->Transactions().Count(); ++i)
            texts << rtl::FormatFixed(a->Transactions().Item(i)->Balance(), 2);
        QCOMPARE(texts, balances);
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
        auto *other = new TParsedAccount("g");
        auto *t1 = new TParsedTransaction(a);
        auto *t2 = new TParsedTransaction(a);
        auto *t3 = new TParsedTransaction(a);
        // Moved out and back, t1 is listed last: the order that counts is the
        // list's, not the order of creation.
        other->AddTransaction(t1);
        a->AddTransaction(t1);
        QCOMPARE(a->Transactions().Snapshot(), (std::vector<TParsedTransaction *>{t2, t3, t1}));
        // Taken out of the list, t4 is not the account's to release.
        auto *t4 = new TParsedTransaction(a);
        a->RemoveTransaction(t4);

        const QString listId = a->ListID();
        QStringList told;
        QList<int> registeredWhenTold;
        QList<int> releasedWhenTold;
        a->AddViewNotify([&](TParsedAccount *sender) {
            told.append(sender->ListID());
            registeredWhenTold.append(int(AccountRegistry()->size()));
            releasedWhenTold.append(gFreeWatch.freedCount);
        });
        const int before = int(AccountRegistry()->size());
        gFreeWatch.Watch({t1, t2, t3, t4});
        delete a;
        const QList<int> freed = gFreeWatch.FreedOrder();
        gFreeWatch.Watch({});
        QCOMPARE(freed, (QList<int>{0, 2, 1})); // t1, t3, t2: last listed first
        QCOMPARE(int(AccountRegistry()->size()), before - 1);
        QCOMPARE(told, QStringList{listId});
        QCOMPARE(registeredWhenTold, QList<int>{before - 1});
        QCOMPARE(releasedWhenTold, QList<int>{3});
        t4->DestroyButKeepAccount(); // its account is gone
    }

    void handedOutListReadsInListOrder()
    {
        auto *a = new TParsedAccount("a");
        auto *b = new TParsedAccount("b");
        std::vector<TParsedTransaction *> t;
        for (int i = 0; i < 5; ++i) t.push_back(new TParsedTransaction(a));
        auto *elsewhere = new TParsedTransaction(b);
        delete t[1];
        a->RemoveTransaction(t[3]);
        const TTransactionList &list = a->Transactions();
        QCOMPARE(list.Count(), 3);
        QCOMPARE(list.Snapshot(), (std::vector<TParsedTransaction *>{t[0], t[2], t[4]}));
        QCOMPARE(list.IndexOf(t[4]), 2);
        QCOMPARE(list.Item(2), t[4]);
        QCOMPARE(list.IndexOf(t[3]), -1); // taken out
        QCOMPARE(list.IndexOf(elsewhere), -1);
        QCOMPARE(list.IndexOf(nullptr), -1);
        QVERIFY(list.Contains(t[2]));
        QVERIFY(!list.Contains(t[3]));
        QCOMPARE(list.Item(3), nullptr);
        QCOMPARE(list.Last(), t[4]);
        delete t[3];
    }

    // Releasing transactions read back by position, one after another:
    // after every release the count, every position and the position of
    // every transaction left follow the list order, whether the list was
    // read between releases or not, and with transactions added meanwhile.
    void readsByPositionAfterEachRelease_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("where");     // front, middle, back or random
        QTest::addColumn<int>("fullReadEvery"); // read the whole list every n releases
        QTest::addColumn<int>("addEvery");      // append a transaction every n releases; 0 never
        QTest::newRow("front, small list") << 10 << "front" << 1 << 0;
        QTest::newRow("front, long enough to close holes on release") << 300 << "front" << 1 << 0;
        QTest::newRow("front, read whole now and then") << 300 << "front" << 37 << 0;
        QTest::newRow("middle, small list") << 10 << "middle" << 1 << 0;
        QTest::newRow("middle") << 300 << "middle" << 1 << 0;
        QTest::newRow("middle, read whole now and then") << 300 << "middle" << 53 << 0;
        QTest::newRow("back") << 300 << "back" << 11 << 0;
        QTest::newRow("random positions, seeded") << 300 << "random" << 7 << 0;
        QTest::newRow("front, adding between releases") << 300 << "front" << 5 << 3;
        QTest::newRow("middle, adding between releases") << 300 << "middle" << 1 << 4;
        QTest::newRow("random positions, adding between releases") << 300 << "random" << 13 << 2;
    }
    void readsByPositionAfterEachRelease()
    {
        QFETCH(int, size);
        QFETCH(QString, where);
        QFETCH(int, fullReadEvery);
        QFETCH(int, addEvery);
        auto *a = new TParsedAccount("f");
        std::vector<TParsedTransaction *> expected;
        for (int i = 0; i < size; ++i) expected.push_back(new TParsedTransaction(a));
        const TTransactionList &list = a->Transactions();
        std::mt19937 random(19);
        for (int step = 1; !expected.empty(); ++step) {
            const int count = int(expected.size());
            int at = 0;
            if (where == u"middle") at = count / 2;
            else if (where == u"back") at = count - 1;
            else if (where == u"random") at = std::uniform_int_distribution<int>(0, count - 1)(random);
            TParsedTransaction *t = list.Item(at);
            QCOMPARE(t, expected[size_t(at)]);
            QCOMPARE(list.IndexOf(t), at);
            delete t;
            expected.erase(expected.begin() + at);
            if (addEvery > 0 && step % addEvery == 0) expected.push_back(new TParsedTransaction(a));

            QCOMPARE(list.Count(), int(expected.size()));
            QCOMPARE(list.Item(int(expected.size())), nullptr);
            if (expected.empty()) break;
            QCOMPARE(list.Item(0), expected.front());
            QCOMPARE(list.Last(), expected.back());
            QCOMPARE(list.IndexOf(expected.back()), int(expected.size()) - 1);
            if (step % fullReadEvery == 0) {
                for (int j = 0; j < int(expected.size()); ++j) {
                    QCOMPARE(list.Item(j), expected[size_t(j)]);
                    QCOMPARE(list.IndexOf(expected[size_t(j)]), j);
                }
                QCOMPARE(list.Snapshot(), expected);
            }
        }
        QVERIFY(!a->HasTransactions());
        QCOMPARE(list.Item(0), nullptr);
    }

    void forgettingTheAccountOfAListedTransactionUnlistsIt()
    {
        // Deleted without calling its account, a still-listed transaction
        // must neither stay in the list nor keep its date in the range.
        auto *a = new TParsedAccount("f");
        auto *early = new TParsedTransaction(a);
        early->SetDate(100);
        auto *late = new TParsedTransaction(a);
        late->SetDate(300);
        late->DestroyButKeepAccount();
        QCOMPARE(a->Transactions().Count(), 1);
        QVERIFY(a->Transactions().Contains(early));
        a->RefreshMinMaxDate();
        QCOMPARE(a->MinDate(), 100.0);
        QCOMPARE(a->MaxDate(), 100.0);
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
