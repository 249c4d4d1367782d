/*
 * Checks the shared security list that RegisterSecurityLookup fills, either by type and identifier
 * or by trimmed name, and the transaction methods that register in it or copy fields from it. init
 * builds a fresh EngineScope before every test function and every data row, and cleanup drops it,
 * so the numbering that the rows expect, from 0 or from 1, starts on an empty list each time. The
 * helpers apply table steps, build untouched holdings, and flatten an entry or a transaction into
 * a string list, so that one QCOMPARE checks all four fields.
 */
#include "engine_scope.h"
#include "model/account.h"
#include "model/securities.h"
#include "model/transaction.h"

#include <QtTest>
#include <memory>
#include <optional>

namespace {

// A registration step of a table row: "I|id|type|name|ticker" registers by
// identifier, "N|name|ticker|type" by name, "T|securityName|ticker" through a
// transaction's RegisterSecurityByName. Answers the ID the step ended with.
QString IdUnder(const QString &key)
{
    // A failed lookup gives a marker string instead of a null dereference, so a missing entry
    // shows up as a plain mismatch in the ID comparison.
    const TSecurity *s = Securities().Find(key);
    return s ? s->ID : QStringLiteral("(missing)");
}

QString ApplyStep(const QString &step)
{
    const QStringList f = step.split(QLatin1Char('|'));
    // Fields past the end come back empty, so "I|X1|CUSIP" registers with an empty name and an
    // empty ticker.
    const auto at = [&f](int i) { return i < f.size() ? f[i] : QString(); };
    if (at(0) == QLatin1String("I")) {
        RegisterSecurityLookup(at(1), at(2), at(3), at(4));
        // Builds the key the way the list stores it, as type, colon and identifier. For example,
        // "I|X1|CUSIP" looks up "CUSIP:X1", and an empty type looks up "INTERNAL:X1". For
        // "I|x1|cusip" the key is "cusip:x1", and the row still expects ID 0, so Find must ignore
        // case.
        return IdUnder(at(2).isEmpty() ? "INTERNAL:" + at(1) : at(2) + ':' + at(1));
    }
    if (at(0) == QLatin1String("N")) {
        RegisterSecurityLookup(at(1), at(2), at(3));
        // Name entries are keyed by the trimmed name, so " ACME " looks up "ACME".
        return IdUnder(at(1).trimmed());
    }
    TParsedTransaction t;
    t.SetSecurityName(at(1));
    t.SetTicker(at(2));
    t.RegisterSecurityByName();
    return t.SecurityID();
}

std::unique_ptr<TParsedTransaction> Holding(const QString &name, const QString &id, const QString &type,
                                            const QString &ticker)
{
    // Fills the four security fields and then clears the touched flag, so a test can tell
    // afterwards whether the method under test marked the transaction. The transaction is made
    // without an account.
    auto t = std::make_unique<TParsedTransaction>();
    t->SetSecurityName(name);
    t->SetSecurityID(id);
    t->SetSecurityType(type);
    t->SetTicker(ticker);
    t->SetNotTouched();
    return t;
}

// Entry order is ID, type, name, ticker. The transaction overload below uses a different order
// (name, ID, type, ticker), and each table states which one it compares.
QStringList Fields(const TSecurity *s)
{
    if (!s) return {QStringLiteral("(missing)")};
    return {s->ID, s->TypeID, s->Name, s->Ticker};
}
QStringList Fields(const TParsedTransaction &t)
{
    return {t.SecurityName(), t.SecurityID(), t.SecurityType(), t.Ticker()};
}

} // namespace

class TestSecurities : public QObject {
    Q_OBJECT
    std::optional<EngineScope> FEngine;

private slots:
    // Qt calls init and cleanup around each data row as well as each function, so no entry
    // survives from one row into the next.
    void init() { FEngine.emplace(); }
    void cleanup() { FEngine.reset(); }

    void newSecurityIsEmpty()
    {
        // A default-constructed entry has all four fields empty.
        const TSecurity s;
        QCOMPARE(Fields(&s), QStringList({"", "", "", ""}));
    }

    // Every registration kind numbers its new entry by its position in the one
    // shared list: from 0 by identifier, from 1 by name.
    void numbering_data()
    {
        // steps lists the registrations in order, ids gives the ID that each step should answer,
        // and count gives the list size after all of them.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<int>("count");
        QTest::newRow("first identifier entry is 0") << QStringList{"I|X1|CUSIP|A|AT"} << QStringList{"0"} << 1;
        QTest::newRow("first name entry is 1") << QStringList{"N|Acme|AC|Stock"} << QStringList{"1"} << 1;
        // The identifier steps take positions 0 and 1 and answer 0 and 1. The name step is the
        // third entry, at position 2, and numbers from 1, so it answers 3.
        QTest::newRow("name after two entries is 3")
            << QStringList{"I|X1|CUSIP", "I|X2|CUSIP", "N|Acme|AC|"} << QStringList{"0", "1", "3"} << 3;
        // The name steps at positions 0 and 1 answer 1 and 2. The identifier step lands at
        // position 2 and numbers from 0, so it also answers 2.
        QTest::newRow("identifier after two entries is 2")
            << QStringList{"N|A|TA|", "N|B|TB|", "I|X1|CUSIP"} << QStringList{"1", "2", "2"} << 3;
        // "x1" with "cusip" matches the "CUSIP:X1" entry without regard to case, so it answers
        // that entry's 0 and the count stays at 2.
        QTest::newRow("repeated identifier keeps its number")
            << QStringList{"I|X1|CUSIP", "I|X2|CUSIP", "I|x1|cusip"} << QStringList{"0", "1", "0"} << 2;
        // The transaction adds an entry at position 1 and numbers it the way name registration
        // does, from 1, giving 2.
        QTest::newRow("transaction registration numbers from 1")
            << QStringList{"I|X1|CUSIP", "T|Acme|AC"} << QStringList{"0", "2"} << 2;
        // " ACME " is trimmed and compared without case against "Acme", so the transaction takes
        // entry 1 and adds none.
        QTest::newRow("transaction finds a name entry")
            << QStringList{"N|Acme|AC|", "T| ACME |"} << QStringList{"1", "1"} << 1;
        // The repeated X1 answers 0 again. The ISIN entry becomes the third entry, at position 2,
        // and answers 2, so the list holds three entries.
        QTest::newRow("list keeps growing across files")
            << QStringList{"I|X1|CUSIP", "N|Acme|AC|", "I|X1|CUSIP", "I|X9|ISIN"} << QStringList{"0", "2", "0", "2"}
            << 3;
    }
    void numbering()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, ids);
        QFETCH(int, count);
        QStringList got;
        // Each step's answer is collected in order, so a mismatch shows which step numbered
        // wrongly.
        for (const QString &step : steps) got << ApplyStep(step);
        QCOMPARE(got, ids);
        QCOMPARE(Securities().Count(), count);
    }

    // Two registrations by identifier; the fields of the entry the first made.
    void identifierKeys_data()
    {
        // first and second are the identifier, type, name and ticker of two registrations. entry
        // holds the fields of Item(0) after both.
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("entry");
        // The second registration finds the first one. Its empty ticker replaces "ACMX", while the
        // stored type keeps its original case.
        QTest::newRow("type in other case: ticker emptied, ID and type kept")
            << QStringList{"X1234", "CUSIP", "ACME FUND", "ACMX"} << QStringList{"X1234", "cusip", "ACME FUND", ""}
            << 1 << QStringList{"0", "CUSIP", "ACME FUND", ""};
        QTest::newRow("identifier in other case")
            << QStringList{"abc", "CUSIP", "A", "T"} << QStringList{"ABC", "cusip", "B", "U"} << 1
            << QStringList{"0", "CUSIP", "B", "U"};
        // An empty type is stored as INTERNAL, and a later "internal" matches it.
        QTest::newRow("empty type counts as INTERNAL")
            << QStringList{"X1", "", "Fund", "F"} << QStringList{"X1", "internal", "Fund 2", ""} << 1
            << QStringList{"0", "INTERNAL", "Fund 2", ""};
        // The type is stored as first given, in lower case, and a later upper-case type matches it
        // without rewriting it.
        QTest::newRow("type stored as given") << QStringList{"X1", "cusip", "A", "T"} << QStringList{"X1", "CUSIP", "A", "T"}
                                              << 1 << QStringList{"0", "cusip", "A", "T"};
        // A different type with the same identifier makes a second entry and leaves Item(0) as the
        // first registration made it.
        QTest::newRow("other type is another entry")
            << QStringList{"X1", "CUSIP", "A", "T"} << QStringList{"X1", "ISIN", "B", "U"} << 2
            << QStringList{"0", "CUSIP", "A", "T"};
        // An empty name from a matching registration overwrites the stored name. It is not treated
        // as "no change".
        QTest::newRow("empty name stored") << QStringList{"X1", "CUSIP", "A", "T"} << QStringList{"X1", "CUSIP", "", ""}
                                           << 1 << QStringList{"0", "CUSIP", "", ""};
    }
    void identifierKeys()
    {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(int, count);
        QFETCH(QStringList, entry);
        // The four-argument overload registers by identifier, with the arguments in the order
        // identifier, type, name, ticker.
        RegisterSecurityLookup(first[0], first[1], first[2], first[3]);
        RegisterSecurityLookup(second[0], second[1], second[2], second[3]);
        QCOMPARE(Securities().Count(), count);
        QCOMPARE(Fields(Securities().Item(0)), entry);
    }

    // Two registrations by name (name, ticker, type); the first entry after both.
    void nameKeys_data()
    {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("entry");
        // Unlike registration by identifier, the empty ticker and type of the second call keep
        // "ACMX" and "Stock". Only the name is replaced, and it is stored exactly as last given.
        QTest::newRow("blanks and case play no part; latest name kept")
            << QStringList{" Acme Fund ", "ACMX", "Stock"} << QStringList{"ACME FUND", "", ""} << 1
            << QStringList{"1", "Stock", "ACME FUND", "ACMX"};
        // The tab and carriage return are trimmed like blanks. The second call's non-empty ticker
        // and type replace the first's.
        QTest::newRow("control characters around the name")
            << QStringList{"\tAcme\r", "AC", "Stock"} << QStringList{"acme", "AC2", "Bond"} << 1
            << QStringList{"1", "Bond", "acme", "AC2"};
        // A name entry created with an empty type stores INTERNAL, and a later call with every
        // field empty leaves it as it is.
        QTest::newRow("new entry without type is INTERNAL")
            << QStringList{"Acme", "AC", ""} << QStringList{"Acme", "", ""} << 1
            << QStringList{"1", "INTERNAL", "Acme", "AC"};
        QTest::newRow("accented letters compared without case")
            << QStringList{u"Société Générale"_qs, "GLE", "Stock"} << QStringList{u"SOCIÉTÉ GÉNÉRALE"_qs, "", ""} << 1
            << QStringList{"1", "Stock", u"SOCIÉTÉ GÉNÉRALE"_qs, "GLE"};
        // Only the ends are trimmed, so "AcmeFund" is a different key and makes a second entry.
        QTest::newRow("inner blanks count") << QStringList{"Acme Fund", "A", ""} << QStringList{"AcmeFund", "B", ""}
                                            << 2 << QStringList{"1", "INTERNAL", "Acme Fund", "A"};
    }
    void nameKeys()
    {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(int, count);
        QFETCH(QStringList, entry);
        // The three-argument overload registers by name, with the arguments in the order name,
        // ticker, type.
        RegisterSecurityLookup(first[0], first[1], first[2]);
        RegisterSecurityLookup(second[0], second[1], second[2]);
        QCOMPARE(Securities().Count(), count);
        QCOMPARE(Fields(Securities().Item(0)), entry);
    }

    void registerByName_data()
    {
        QTest::addColumn<bool>("known");
        QTest::addColumn<QString>("name");
        // Both rows compare the transaction in its own field order and the entry in the entry
        // order.
        QTest::addColumn<QStringList>("after");   // name, id, type, ticker of the transaction
        QTest::addColumn<QStringList>("entry");   // the entry it names
        // An unknown name adds an entry at position 0 with ID "1" and type INTERNAL. The
        // transaction's own ticker "OWN" is copied into the new entry.
        QTest::newRow("new name becomes an INTERNAL entry")
            << false << "Acme" << QStringList{"Acme", "1", "INTERNAL", "OWN"} << QStringList{"1", "INTERNAL", "Acme", "OWN"};
        // The transaction keeps its own untrimmed name text but takes the entry's ID, type and
        // ticker. The entry keeps the name "Acme" under which it was registered.
        QTest::newRow("known name gives the entry's ticker and type")
            << true << " acme " << QStringList{" acme ", "1", "Stock", "ACMX"} << QStringList{"1", "Stock", "Acme", "ACMX"};
    }
    void registerByName()
    {
        QFETCH(bool, known);
        QFETCH(QString, name);
        QFETCH(QStringList, after);
        QFETCH(QStringList, entry);
        if (known) RegisterSecurityLookup("Acme", "ACMX", "Stock");
        auto t = Holding(name, "", "", "OWN");
        t->RegisterSecurityByName();
        QCOMPARE(Fields(*t), after);
        QCOMPARE(Fields(Securities().Item(0)), entry);
        // The count is 1 in both rows, so finding a known name adds nothing.
        QCOMPARE(Securities().Count(), 1);
        // The transaction is marked touched whether it created an entry or found one.
        QVERIFY(t->isTouched());
    }

    void registerByNameWithoutName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        // Blanks and tabs alone trim to an empty name.
        QTest::newRow("blanks only") << " \t ";
    }
    void registerByNameWithoutName()
    {
        QFETCH(QString, name);
        auto t = Holding(name, "X", "CUSIP", "T");
        t->RegisterSecurityByName();
        // A name that trims to nothing does not even bring the list into being. The transaction
        // keeps every field and stays untouched.
        QVERIFY(!SecurityListExists());
        QCOMPARE(Fields(*t), QStringList({name, "X", "CUSIP", "T"}));
        QVERIFY(!t->isTouched());
    }

    // Entries: CUSIP:X1234 (ACME FUND, ACMX) and one with an empty type (INTERNAL:Y9).
    void populateById_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("nameAndTicker");
        // The type and the identifier are each compared without case against the stored
        // "CUSIP:X1234".
        QTest::newRow("type in other case") << "cusip" << "X1234" << QStringList{"ACME FUND", "ACMX"};
        QTest::newRow("identifier in other case") << "CUSIP" << "x1234" << QStringList{"ACME FUND", "ACMX"};
        // Unlike registration, a lookup does not turn an empty type into INTERNAL, so it misses
        // and the name and ticker stay "old" and "OLD".
        QTest::newRow("empty type misses the INTERNAL entry") << "" << "Y9" << QStringList{"old", "OLD"};
        // The entry's empty ticker overwrites "OLD" when the lookup hits.
        QTest::newRow("INTERNAL finds it") << "Internal" << "Y9" << QStringList{"Inner", ""};
        QTest::newRow("empty identifier") << "CUSIP" << "" << QStringList{"old", "OLD"};
        QTest::newRow("unknown identifier") << "CUSIP" << "Z1" << QStringList{"old", "OLD"};
        // A leading blank in the type is not trimmed, so the lookup misses.
        QTest::newRow("stored type is not trimmed") << " CUSIP" << "X1234" << QStringList{"old", "OLD"};
    }
    void populateById()
    {
        QFETCH(QString, type);
        QFETCH(QString, id);
        QFETCH(QStringList, nameAndTicker);
        RegisterSecurityLookup("X1234", "CUSIP", "ACME FUND", "ACMX");
        RegisterSecurityLookup("Y9", "", "Inner", "");
        auto t = Holding("old", id, type, "OLD");
        t->PopulateSecurityById();
        // Only the name and the ticker come from the entry. The identifier must stay as it was
        // given.
        QCOMPARE(QStringList({t->SecurityName(), t->Ticker()}), nameAndTicker);
        QCOMPARE(t->SecurityID(), id);
        // Copying fields from a hit still leaves the transaction untouched.
        QVERIFY(!t->isTouched());
    }

    // Entries: "Acme Fund" (ACMX, Stock) and "Bare" without ticker.
    void populateByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("after"); // name, id, type, ticker
        // "Acme Fund" is entry 0, so its ID is "1". The transaction keeps its own name text and
        // takes the entry's ID, type and ticker.
        QTest::newRow("trimmed name in other case")
            << " acme fund " << QStringList{" acme fund ", "1", "Stock", "ACMX"};
        // "Bare" is entry 1, so its ID is "2". It was registered with no type and therefore reads
        // INTERNAL, and its empty ticker replaces "OWN".
        QTest::newRow("entry's empty ticker replaces the own") << "Bare" << QStringList{"Bare", "2", "INTERNAL", ""};
        // With the list present, an empty name clears the identifier and the type but leaves the
        // ticker.
        QTest::newRow("empty name clears identifier and type, keeps ticker")
            << "" << QStringList{"", "", "", "OWN"};
        QTest::newRow("unknown name changes nothing") << "Other" << QStringList{"Other", "X", "CUSIP", "OWN"};
    }
    void populateByName()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, after);
        RegisterSecurityLookup("Acme Fund", "ACMX", "Stock");
        RegisterSecurityLookup("Bare", "", "");
        auto t = Holding(name, "X", "CUSIP", "OWN");
        t->PopulateSecurityByName();
        QCOMPARE(Fields(*t), after);
        QVERIFY(!t->isTouched());
    }

    // Reading the list must not create it, and without it nothing changes,
    // not even the clearing of an unnamed transaction's identifier.
    void lookupsWithoutList()
    {
        // Nothing is registered in this test, so no list exists at this point.
        auto unnamed = Holding("", "X", "CUSIP", "T");
        unnamed->PopulateSecurityByName();
        unnamed->PopulateSecurityById();
        // The empty name does not clear "X" and "CUSIP" here, unlike the empty-name row of
        // populateByName.
        QCOMPARE(Fields(*unnamed), QStringList({"", "X", "CUSIP", "T"}));

        TParsedAccount account("f.ofx");
        // Made with the account so that PopulateSecurities reaches it. The next test reads such
        // transactions back through Transactions().
        auto *held = new TParsedTransaction(&account);
        held->SetSecurityID("X");
        account.PopulateSecurities();
        // The account-wide populate run over a transaction with an identifier must not create the
        // list either.
        QVERIFY(!SecurityListExists());
        QVERIFY(!unnamed->isTouched());
    }

    void accountPopulatesEveryTransaction()
    {
        RegisterSecurityLookup("X1", "CUSIP", "One", "O");
        RegisterSecurityLookup("X2", "CUSIP", "Two", "W");
        TParsedAccount account("f.ofx");
        QStringList names;
        // X9 is registered under no type, so its transaction is the miss between two hits.
        for (const char *id : {"X2", "X9", "X1"}) {
            auto *t = new TParsedTransaction(&account);
            t->SetSecurityID(id);
            t->SetSecurityType("CUSIP");
        }
        account.PopulateSecurities();
        // Transactions() returns them in the order they were made. The unknown X9 keeps its empty
        // name and ticker, which shows up as "/".
        for (TParsedTransaction *t : account.Transactions()) names << t->SecurityName() + '/' + t->Ticker();
        QCOMPARE(names, QStringList({"Two/W", "/", "One/O"}));
    }

    void releaseStartsAfresh()
    {
        RegisterSecurityLookup("X1", "CUSIP", "One", "O");
        // The stored key joins the type and the identifier with a colon.
        QCOMPARE(Securities().Key(0), QString("CUSIP:X1"));
        ReleaseSecurityList();
        QVERIFY(!SecurityListExists());
        // After the release, a name registration is again the first entry and numbers from 1.
        RegisterSecurityLookup("Acme", "AC", "");
        QCOMPARE(Securities().Count(), 1);
        QCOMPARE(Securities().Item(0)->ID, QString("1"));
        // Item past the end answers nullptr, and Key with a negative index answers an empty
        // string.
        QCOMPARE(Securities().Item(1), nullptr);
        QCOMPARE(Securities().Key(-1), QString());
    }
};

// Builds main with a QCoreApplication and no GUI, and runs every private slot.
QTEST_GUILESS_MAIN(TestSecurities)
#include "test_securities.moc"
