// Who releases what: delivered transactions belong to the receiver, the rest
// to their accounts, and the shut-down releases every account still
// registered. The sanitizer build turns any double release or leak here into
// a failure.
#include "engine_scope.h"
#include "model/account.h"
#include "model/transaction.h"
#include "modules.h"

#include <QtTest>
#include <memory>
#include <vector>

class TestOwnership : public QObject {
    Q_OBJECT
private slots:
    void receiverReleasesFirstThenShutdown_data()
    {
        QTest::addColumn<bool>("receiverReleasesInReverse");
        QTest::newRow("receiver releases in delivery order") << false;
        QTest::newRow("receiver releases last first") << true;
    }
    void receiverReleasesFirstThenShutdown()
    {
        QFETCH(bool, receiverReleasesInReverse);
        EngineStartup();
        std::vector<std::unique_ptr<TParsedTransaction>> received;
        for (int k = 0; k < 3; ++k) {
            auto *account = new TParsedAccount(QString("file%1.ofx").arg(k));
            for (int i = 0; i < 10; ++i) {
                auto *t = new TParsedTransaction(account);
                t->SetDate(45000 + i);
                t->SetAmount(i - 5);
                // every other one is delivered; the rest stays with the account
                if (i % 2 == 0) received.emplace_back(t);
            }
            auto *parent = account->Transactions().Item(1);
            auto *part = new TParsedTransaction(account);
            parent->AddSplitTransaction(part);
        }
        QCOMPARE(AccountRegistry()->size(), size_t(3));
        if (receiverReleasesInReverse)
            while (!received.empty()) received.pop_back();
        else
            received.clear();
        for (TParsedAccount *a : *AccountRegistry()) QCOMPARE(a->Transactions().Count(), 6);
        EngineShutdown();
        QCOMPARE(AccountRegistry(), nullptr);
    }

    void destroyButKeepAccountForUnlistedTransaction()
    {
        EngineStartup();
        auto *a = new TParsedAccount("f");
        auto *t = new TParsedTransaction(a);
        a->RemoveTransaction(t);
        QCOMPARE(t->Account(), a);
        t->DestroyButKeepAccount();
        QCOMPARE(a->Transactions().Count(), 0);
        EngineShutdown();
    }

    void restartAfterShutdown()
    {
        EngineStartup();
        new TParsedAccount("a");
        EngineShutdown();
        EngineStartup();
        auto *b = new TParsedAccount("b");
        QVERIFY(b->ListID().startsWith("A1-"));
        EngineShutdown();
    }
};

QTEST_GUILESS_MAIN(TestOwnership)
#include "test_ownership.moc"
