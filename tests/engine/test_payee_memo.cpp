/*
 * Data-driven Qt Test cases for the payee and memo rules of a parsed transaction. Each test slot
 * reads, through QFETCH, the rows that its matching _data slot adds. The rules covered are
 * EnhanceMemo's rewrite of generic payees and memos, a cache that must give the same results,
 * NeedReverse's sign vote, CleanupMemoForPayee's stripping of phrases and dates, and
 * RemapTransaction's moving of fields between slots. The locale and engine scopes are members, so
 * they are built with the test object and hold for every slot.
 */
#include "engine_scope.h"
#include "model/enhance_memo_cache.h"
#include "model/transaction.h"
#include "rules/payee_memo.h"

#include <QtTest>

class TestPayeeMemo : public QObject {
    Q_OBJECT
    // Dates in the memo tables are read month first.
    LocaleScope FLocale{LocaleScope::Settings(QLatin1Char('.'))};
    EngineScope FEngine;

private slots:
    void enhanceMemo_data()
    {
        QTest::addColumn<QString>("payee");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("newPayee");
        QTest::addColumn<QString>("newMemo");
        QTest::newRow("generic payee takes the memo")
            << "POS PURCHASE" << "ACME STORE 1234" << "ACME STORE 1234" << "ACME STORE 1234";
        // The payee has detail beyond the generic phrase, so it cannot simply be dropped. The memo
        // becomes the payee, and the old payee is appended to the memo after a space.
        QTest::newRow("generic payee with detail trades places with the memo")
            << "POS PURCHASE 0412" << "ACME STORE" << "ACME STORE" << "ACME STORE POS PURCHASE 0412";
        QTest::newRow("generic memo gets the payee in front")
            << "ACME" << "BILL PAYMENT 77" << "ACME" << "ACME BILL PAYMENT 77";
        // Unlike the next detail row, a bare generic phrase is replaced even when there is no
        // memo, so the payee ends up empty.
        QTest::newRow("generic payee in lower case, no memo") << "pos purchase" << "" << "" << "";
        // The joined memo is payee, space, memo. With an empty payee the result keeps the leading
        // space.
        QTest::newRow("no payee, generic memo keeps the joining space")
            << "" << "BILL PAYMENT 77" << "" << " BILL PAYMENT 77";
        QTest::newRow("punctuation and spacing of the phrase ignored")
            << "Debit Card  Purchase." << "ACME" << "ACME" << "ACME";
        // Compare the lower-case row above: once the payee has detail and there is no memo to take
        // its place, nothing changes.
        QTest::newRow("generic payee with detail and no memo stays")
            << "POS PURCHASE 0412" << "" << "POS PURCHASE 0412" << "";
        // The generic phrase must start the payee. A word before it makes the payee ordinary.
        QTest::newRow("phrase not at the start is no generic payee")
            << "THE POS PURCHASE" << "ACME" << "THE POS PURCHASE" << "ACME";
        QTest::newRow("payee equal to memo stays") << "BILL PAYMENT 1" << "BILL PAYMENT 1" << "BILL PAYMENT 1"
                                                   << "BILL PAYMENT 1";
        QTest::newRow("runs of spaces collapse in both")
            << "ACME  STORE" << "GAS   STATION    12" << "ACME STORE" << "GAS STATION 12";
        QTest::newRow("spaces collapse after the move")
            << "POS PURCHASE  0412" << "ACME   STORE" << "ACME STORE" << "ACME STORE POS PURCHASE 0412";
    }
    // Every row starts untouched and must stay untouched, so EnhanceMemo's rewrites never mark the
    // transaction as changed.
    void enhanceMemo()
    {
        QFETCH(QString, payee);
        QFETCH(QString, memo);
        QFETCH(QString, newPayee);
        QFETCH(QString, newMemo);
        TParsedTransaction t;
        t.SetPayee(payee);
        // SetMemo is called only for a non-empty memo, so HasMemo reflects whether a memo was set.
        // The last check shows EnhanceMemo leaves that mark as it was.
        if (!memo.isEmpty()) t.SetMemo(memo);
        t.SetNotTouched();
        t.EnhanceMemo();
        QCOMPARE(t.Payee(), newPayee);
        QCOMPARE(t.Memo(), newMemo);
        QVERIFY(!t.isTouched());
        QCOMPARE(t.HasMemo(), !memo.isEmpty());
    }

    // The remembered results equal EnhanceMemo's for every pair, whether a
    // repeat shares the texts or only has equal ones, and pairs that meet in
    // one set (the smallest cache) never take each other's results.
    void enhanceMemoCache_data()
    {
        QTest::addColumn<int>("size");
        // With a single set, every pair lands in the same set, so a wrong hit would hand one pair
        // another pair's result.
        QTest::newRow("one set") << 1;
        QTest::newRow("many sets") << 512;
    }
    void enhanceMemoCache()
    {
        QFETCH(int, size);
        // The list repeats ("ACME", "BILL PAYMENT 77") to force a cache hit. "POS PURCHASE"
        // appears with a null memo and with an empty one, which must stay apart.
        const QString pairs[][2] = {
            {"POS PURCHASE", "ACME STORE 1234"}, {"POS PURCHASE 0412", "ACME STORE"},
            {"ACME", "BILL PAYMENT 77"},         {"pos purchase", ""},
            {"", "BILL PAYMENT 77"},             {"ACME  STORE", "GAS   STATION    12"},
            {"BILL PAYMENT 1", "BILL PAYMENT 1"}, {"ACME", "BILL PAYMENT 77"},
            {"POS PURCHASE", QString()},         {"POS PURCHASE", ""},
        };
        TEnhanceMemoCache cache{size_t(size)};
        // Round 0 fills the cache, and round 1 repeats the very same string objects. Round 2
        // repeats them as fresh copies with equal content.
        for (int round = 0; round < 3; ++round) {
            for (const auto &pair : pairs) {
                // Rounds 0 and 1 hand out the very same texts; round 2 equal copies.
                const QString payee = round < 2 ? pair[0] : QString(pair[0].constData(), pair[0].size());
                // A null memo is passed on as it is, so the null pair keeps a null memo in every
                // round.
                const QString memo = round < 2 || pair[1].isNull() ? pair[1]
                                                                   : QString(pair[1].constData(), pair[1].size());
                TParsedTransaction direct, cached;
                // Both transactions are set up identically, so any difference after the calls
                // comes from the cache alone.
                for (TParsedTransaction *t : {&direct, &cached}) {
                    t->SetPayee(payee);
                    // An empty but non-null memo still calls SetMemo. This is how the null pair
                    // and the empty pair differ in HasMemo.
                    if (!memo.isNull()) t->SetMemo(memo);
                    t->SetNotTouched();
                }
                direct.EnhanceMemo();
                cache.Apply(cached);
                const QString context = QStringLiteral("round %1: \"%2\" / \"%3\"").arg(round).arg(pair[0], pair[1]);
                QVERIFY2(cached.Payee() == direct.Payee(), qPrintable(context));
                QVERIFY2(cached.Memo() == direct.Memo(), qPrintable(context));
                // QString's == treats a null string and an empty one as equal, so nullness is
                // compared on its own.
                QVERIFY2(cached.Memo().isNull() == direct.Memo().isNull(), qPrintable(context));
                QVERIFY(!cached.isTouched());
            }
        }
    }

    void needReverse_data()
    {
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("payee");
        QTest::addColumn<double>("amount");
        QTest::addColumn<int>("vote");
        // Vote 1 means the sign should be flipped. A known merchant with a positive amount under
        // 200 gets 1, the same amount negative gets -1, and 0 means no opinion.
        QTest::newRow("small merchant purchase shown as money in") << "STARBUCKS STORE 12" << "" << 4.5 << 1;
        QTest::newRow("small merchant purchase as money out") << "STARBUCKS STORE 12" << "" << -4.5 << -1;
        QTest::newRow("merchant amount of 200 or more") << "STARBUCKS STORE 12" << "" << 250.0 << 0;
        // The limit is exclusive: 200.0 already gets no vote, as 250.0 does.
        QTest::newRow("merchant amount of exactly 200") << "" << "SHELL OIL" << 200.0 << 0;
        QTest::newRow("merchant in lower case, in the payee") << "" << "mc donalds #12" << 9.99 << 1;
        QTest::newRow("merchant amount of 0") << "EXXONMOBIL" << "" << 0.0 << 0;
        // The memo and payee are matched as one text with nothing between them, so "STAR" and
        // "BUCKS" together form the merchant name.
        QTest::newRow("memo and payee run together") << "STAR" << "BUCKS" << 3.0 << 1;
        // Card payments vote the other way round from merchants: a negative amount gets 1 and a
        // positive one gets -1.
        QTest::newRow("card payment shown as money out") << "" << "PAYMENT THANK YOU" << -100.0 << 1;
        QTest::newRow("card payment as money in") << "" << "PAYMENT THANK YOU" << 100.0 << -1;
        QTest::newRow("card payment of 0") << "" << "PAYMENT THANK YOU" << 0.0 << 0;
        // SHELL alone would vote -1 for a negative amount. The card payment text in the payee wins
        // and gives 1.
        QTest::newRow("card payment overrides the merchant vote") << "SHELL" << "PAYMENT THANK YOU" << -50.0 << 1;
        QTest::newRow("dash keeps the card payment text apart") << "" << "PAYMENT - THANK YOU" << -50.0 << 0;
        QTest::newRow("no known name") << "ACME" << "GROCERY" << 5.0 << 0;
    }
    void needReverse()
    {
        QFETCH(QString, memo);
        QFETCH(QString, payee);
        QFETCH(double, amount);
        QFETCH(int, vote);
        TParsedTransaction t;
        t.SetMemo(memo);
        t.SetPayee(payee);
        t.SetAmount(amount);
        QCOMPARE(t.NeedReverse(), vote);
    }

    void cleanupMemoForPayee_data()
    {
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("payee");
        // The phrase and the space after it go, and only the rest is kept as the payee.
        QTest::newRow("payment phrase removed") << "Direct Debit to ACME LTD" << "ACME LTD";
        QTest::newRow("phrase in any case") << "direct debit to ACME" << "ACME";
        // Each "Online Bill Payment," is cut with its comma. The inner spaces are not collapsed,
        // which leaves the double space in "ACME  REF".
        QTest::newRow("phrase anywhere, every occurrence")
            << "ACME Online Bill Payment, REF Online bill payment," << "ACME  REF";
        QTest::newRow("several phrases") << "Credit Payment to Debit Card Purchase, ACME" << "ACME";
        QTest::newRow("leading date") << "01/15/2020 ACME STORE" << "ACME STORE";
        // A leading date is cut only when the first word is at least eight characters long.
        // "1/5/2020" has exactly eight.
        QTest::newRow("leading date of 8 characters") << "1/5/2020 ACME" << "ACME";
        QTest::newRow("first word under 8 characters never cut") << "1/5/20 ACME" << "1/5/20 ACME";
        QTest::newRow("long first word that is no date") << "ACMESTORES INC" << "ACMESTORES INC";
        QTest::newRow("trailing date") << "ACME STORE 01/15/2020" << "ACME STORE";
        // Here only the leading blank is trimmed. A memo that is nothing but a date keeps it.
        QTest::newRow("11 characters keep their trailing date") << " 01/15/2020" << "01/15/2020";
        QTest::newRow("trailing text that is no date") << "ACME STORE 1234567890" << "ACME STORE 1234567890";
        // The date only comes to the front after the phrase is gone, and it stays. The leading
        // date is therefore not looked for again once phrases are removed.
        QTest::newRow("date behind a removed phrase stays")
            << "Debit Card Purchase at 01/15/2020 ACME" << "01/15/2020 ACME";
        // Tabs and carriage returns are trimmed along with spaces.
        QTest::newRow("blanks and control characters trimmed") << "\t ACME \r" << "ACME";
        QTest::newRow("empty memo") << "" << "";
    }
    void cleanupMemoForPayee()
    {
        QFETCH(QString, memo);
        QFETCH(QString, payee);
        QCOMPARE(CleanupMemoForPayee(memo), payee);
    }

    // Start: payee "Payee", memo "Memo", check number "1001", no category.
    void remap_data()
    {
        // Selectors as the rows show them: 0 unchanged, 1 check number, 2 memo, 3 payee, 4
        // category, 5 empty. Any value above 5 changes nothing.
        QTest::addColumn<int>("payeeAs");
        QTest::addColumn<int>("memoAs");
        QTest::addColumn<int>("checkAs");
        QTest::addColumn<int>("categoryAs");
        QTest::addColumn<QStringList>("fields"); // payee, memo, check number, category
        QTest::addColumn<bool>("touched");
        QTest::newRow("all unchanged") << 0 << 0 << 0 << 0 << QStringList{"Payee", "Memo", "1001", ""} << false;
        QTest::newRow("selectors above 5 change nothing")
            << 6 << 7 << 200 << 255 << QStringList{"Payee", "Memo", "1001", ""} << false;
        QTest::newRow("payee emptied") << 5 << 0 << 0 << 0 << QStringList{"", "Memo", "1001", ""} << true;
        QTest::newRow("payee and memo swap") << 2 << 3 << 0 << 0 << QStringList{"Memo", "Payee", "1001", ""} << true;
        // All four sources are read from the values at entry, not from fields already overwritten
        // in the same call. The payee gets "1001" while the check number gets "Memo".
        QTest::newRow("every field read as on entry")
            << 1 << 3 << 2 << 0 << QStringList{"1001", "Payee", "Memo", ""} << true;
        QTest::newRow("payee from the empty category") << 4 << 0 << 0 << 0 << QStringList{"", "Memo", "1001", ""}
                                                       << true;
        // Of the start values only the payee changes the category, and that is enough to mark the
        // transaction touched.
        QTest::newRow("category from the payee") << 0 << 0 << 0 << 3 << QStringList{"Payee", "Memo", "1001", "Payee"}
                                                 << true;
        // The category selector 4 writes back its own empty value. The touched mark comes from
        // emptying the check number.
        QTest::newRow("category kept in its own place") << 0 << 0 << 5 << 4 << QStringList{"Payee", "Memo", "", ""}
                                                        << true;
    }
    void remap()
    {
        QFETCH(int, payeeAs);
        QFETCH(int, memoAs);
        QFETCH(int, checkAs);
        QFETCH(int, categoryAs);
        QFETCH(QStringList, fields);
        QFETCH(bool, touched);
        TParsedTransaction t;
        t.SetPayee("Payee");
        t.SetMemo("Memo");
        t.SetCheckNum("1001");
        t.SetNotTouched();
        // The raw selector ints are cast to TRemapSource, so values outside the named ones reach
        // RemapTransaction too.
        RemapTransaction(&t, TRemapSource(payeeAs), TRemapSource(memoAs), TRemapSource(checkAs),
                         TRemapSource(categoryAs));
        QCOMPARE(QStringList({t.Payee(), t.Memo(), t.CheckNum(), t.RawCategory()}), fields);
        QCOMPARE(t.isTouched(), touched);
        // The category setter's side effects: the plain category and its mark.
        const bool categorySet = categoryAs >= 1 && categoryAs <= 5;
        // Any selector from 1 to 5 counts as setting the category, even 4 with an empty value.
        // Selectors 0 and above 5 leave HasCategory false.
        QCOMPARE(t.HasCategory(), categorySet);
        QCOMPARE(t.RawJustCategory(), fields[3]);
    }

    void remapMemoMarksHasMemo()
    {
        TParsedTransaction t;
        t.SetPayee("Payee");
        QVERIFY(!t.HasMemo());
        // Only the memo is remapped, taking the payee. The memo was never set before, so HasMemo
        // turning true shows the remap uses the memo setter.
        RemapTransaction(&t, rsUnchanged, rsPayee, rsUnchanged, rsUnchanged);
        QCOMPARE(t.Memo(), QString("Payee"));
        QVERIFY(t.HasMemo());
        RemapTransaction(nullptr, rsEmpty, rsEmpty, rsEmpty, rsEmpty); // no transaction: nothing to do
    }
};

// QTEST_GUILESS_MAIN supplies a main that runs every private slot under a QCoreApplication, with
// no GUI.
QTEST_GUILESS_MAIN(TestPayeeMemo)
#include "test_payee_memo.moc"
