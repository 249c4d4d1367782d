// The window's account mapping: accounts merged by label, one row per
// account with its target identifier and type, the column rows, and the
// loaded transactions handed out as lists and lines of column texts.
#include "mapping/mapping_rows.h"
#include "model/account.h"
#include "reader/parser_helper.h"
#include "window_fixture.h"
#include "writer_support.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <climits>

namespace {
// The account mapping rows as "label|edit text|tag", one per row.
QStringList AccountRows(const TfmMain &w)
{
    QStringList rows;
    for (const auto &row : w.accountMappingLayouts) {
        const auto *label = row->findChild<QLabel *>();
        const auto *edit = row->findChild<QLineEdit *>();
        rows << QStringLiteral("%1|%2|%3").arg(label->text(), edit->text()).arg(ControlTag(edit));
    }
    return rows;
}

// Rows are looked up by position k, and at() throws std::out_of_range for a k past the last row;
// findChild assumes the row widget holds exactly the control kind asked for.
QLineEdit *RowEdit(const TfmMain &w, size_t k) { return w.accountMappingLayouts.at(k)->findChild<QLineEdit *>(); }
QComboBox *RowCombo(const TfmMain &w, size_t k) { return w.accountMappingLayouts.at(k)->findChild<QComboBox *>(); }

// Each delivery makes a transaction dated 2024-01-01 for the given account and passes it through
// the same AddTransactionCallback that the import feeds in twoFilesOfOneAccountBecomeOne.
void Deliver(TfmMain &w, TParsedAccount *A, double amount) { w.AddTransactionCallback(NewTransaction(A, 2024, 1, 1, amount)); }

// A window over a started engine, with checking accounts made on request.
struct MappingWindow {
    // WindowScope comes first, so it is built before the services and the window and destroyed
    // after both of them.
    WindowScope scope;
    FakeServices services;
    // The window takes the services when it is built, so services must be declared before it.
    TfmMain w{services};
    TParsedAccount *Account(const QString &name, const QString &id = QStringLiteral("1"))
    {
        // Every account made here has type CHECKING; the default identifier "1" is what gives
        // labels such as "Kept:1".
        return NewAccount(name, id, QStringLiteral("CHECKING"));
    }
};

// A tagged control that belongs to no row.
template <typename Control>
std::unique_ptr<Control> Stray(int tag)
{
    auto control = std::make_unique<Control>();
    // INT_MIN is the "no tag" case, in which the control is left without any tag at all.
    if (tag != INT_MIN) SetControlTag(control.get(), tag);
    return control;
}
} // namespace

class TestAccountMapping : public QObject {
    Q_OBJECT

private slots:
    void mergeByLabel_data();
    void mergeByLabel();
    void twoFilesOfOneAccountBecomeOne();
    void rowsGiveMissingIdentifiers();
    void rowEditsSetTargets();
    void tagNamingNoRowIsIgnored_data();
    void tagNamingNoRowIsIgnored();
    void clearingFreesRows();
    void columnRowsSkipRowNumber();
    void exportList_data();
    void exportList();
    void gridTextsAsLists();
    void rowOutsideListGivesEmptyTexts_data();
    void rowOutsideListGivesEmptyTexts();
    void transactionViewAndLine();
    void parseCallbackRunsPendingEvents();
};

void TestAccountMapping::mergeByLabel_data()
{
    QTest::addColumn<QString>("secondName");
    QTest::addColumn<QString>("secondId");
    QTest::addColumn<bool>("merged");
    QTest::newRow("same label") << "Checking" << "ab12" << true;
    // Both the name and the identifier differ only in case, yet the accounts are still merged, so
    // label matching ignores case.
    QTest::newRow("labels differing only in case") << "CHECKING" << "AB12" << true;
    // The identifier is part of the label, so a different one keeps both accounts and gives two
    // rows.
    QTest::newRow("different identifiers") << "Checking" << "ab13" << false;
}

void TestAccountMapping::mergeByLabel()
{
    QFETCH(QString, secondName);
    QFETCH(QString, secondId);
    QFETCH(bool, merged);
    MappingWindow m;
    TfmMain &w = m.w;
    TParsedAccount *first = m.Account(QStringLiteral("Checking"), QStringLiteral("ab12"));
    TParsedAccount *second = m.Account(secondName, secondId);
    // Deliveries alternate first, second, first, second, so even-indexed transactions belong to
    // first; the check below relies on this order.
    for (TParsedAccount *A : {first, second, first, second}) Deliver(w, A, -1);

    w.UpdateAccountMapping();

    const std::vector<TParsedAccount *> expectedRows =
        merged ? std::vector<TParsedAccount *>{first} : std::vector<TParsedAccount *>{first, second};
    QCOMPARE(w.mappedAccounts, expectedRows);
    QCOMPARE(w.accountMappingLayouts.size(), expectedRows.size());
    // When merged, every transaction is moved onto first and second's list is emptied, giving
    // counts of 4 and 0; otherwise each account keeps its own 2.
    for (size_t i = 0; i < w.transactions.size(); ++i)
        QCOMPARE(w.transactions[i]->Account(), merged || i % 2 == 0 ? first : second);
    QCOMPARE(first->Transactions().Count(), merged ? 4 : 2);
    QCOMPARE(second->Transactions().Count(), merged ? 0 : 2);
}

void TestAccountMapping::twoFilesOfOneAccountBecomeOne()
{
    MappingWindow m;
    TfmMain &w = m.w;
    // The same statement is imported twice below, so two account objects with one label arise, one
    // for each pass.
    const QString path = CorpusPath(QStringLiteral("asgrim-ofxparser/tests/fixtures/ofxdata.ofx"));
    bool ok = false;
    const QStringList lines = ReadStatementLines(path, &ok);
    QVERIFY(ok);
    int delivered = 0;
    // Both passes run the same import over the same lines, so each delivers 3 transactions for the
    // total of 6.
    for (int file = 0; file < 2; ++file)
        delivered += TParserHelper::GetImportTransactions(
            lines, path, QStringLiteral("m/d/y"), {}, [&w](TParsedTransaction *T) { w.AddTransactionCallback(T); },
            {}, {}, {}, QString());
    QCOMPARE(delivered, 6);
    // The front transaction comes from the first pass and the back one from the second; each
    // import makes its own account object.
    TParsedAccount *firstFile = w.transactions.front()->Account();
    TParsedAccount *secondFile = w.transactions.back()->Account();
    QVERIFY(firstFile != secondFile);

    w.UpdateAccountMapping();

    QCOMPARE(w.mappedAccounts, std::vector<TParsedAccount *>{firstFile});
    for (const auto &T : w.transactions) QCOMPARE(T->Account(), firstFile);
    QCOMPARE(firstFile->Transactions().Count(), 6);
    // The second file's account still exists after the merge, but it holds no transactions.
    QVERIFY(!secondFile->HasTransactions());
}

void TestAccountMapping::rowsGiveMissingIdentifiers()
{
    MappingWindow m;
    TfmMain &w = m.w;
    TParsedAccount *alpha = m.Account(QStringLiteral("Alpha"), QString());
    TParsedAccount *beta = m.Account(QStringLiteral("Beta"), QStringLiteral("555"));
    TParsedAccount *gamma = m.Account(QStringLiteral("Gamma"), QString());

    // The second pass adds the same three accounts again, and only three rows result, so adding an
    // account that already has a row adds nothing.
    for (int pass = 0; pass < 2; ++pass)
        for (TParsedAccount *A : {alpha, beta, gamma}) w.AddAccountMapping(A);

    // The label is shown as it was before the identifier was given.
    QCOMPARE(AccountRows(w), QStringList({"Alpha|10000001|0", "Beta:555|555|1", "Gamma|10000003|2"}));
    // A missing identifier is filled with 10000000 plus the row's position counted from one and
    // written back into the account: Gamma sits in the third row and gets 10000003, although
    // Beta's row generated none.
    QCOMPARE(alpha->AccountID(), QStringLiteral("10000001"));
    QCOMPARE(gamma->AccountID(), QStringLiteral("10000003"));
    // A fresh row's type box starts with no entries.
    QCOMPARE(RowCombo(w, 0)->count(), 0);
    // Filling the rows maps nothing.
    for (TParsedAccount *A : {alpha, beta, gamma}) {
        QCOMPARE(A->TargetAccountID(), QString());
        QCOMPARE(A->TargetAccountRawType(), QString());
    }
    // The scroll box and its heading label exist once rows are added; the box lies inside the
    // output panel and the heading stays empty.
    QVERIFY(w.ScrollboxMap && w.paOutput->isAncestorOf(w.ScrollboxMap));
    QVERIFY(w.AccountMappingLabel && w.ScrollboxMap->isAncestorOf(w.AccountMappingLabel));
    QCOMPARE(w.AccountMappingLabel->text(), QString());
}

void TestAccountMapping::rowEditsSetTargets()
{
    MappingWindow m;
    TfmMain &w = m.w;
    TParsedAccount *first = m.Account(QStringLiteral("First"));
    TParsedAccount *second = m.Account(QStringLiteral("Second"), QStringLiteral("2"));
    w.AddAccountMapping(first);
    w.AddAccountMapping(second);

    // Setting the text and the index fires the row's change handlers without any explicit call;
    // leading and trailing blanks are trimmed, so "  777\t" is stored as "777".
    RowEdit(w, 1)->setText(QStringLiteral("  777\t"));
    RowCombo(w, 1)->addItems({QStringLiteral("Checking"), QStringLiteral(" Savings\t")});
    // Index 1 selects " Savings\t", which is stored trimmed as "Savings".
    RowCombo(w, 1)->setCurrentIndex(1);

    QCOMPARE(second->TargetAccountID(), QStringLiteral("777"));
    QCOMPARE(second->TargetAccountRawType(), QStringLiteral("Savings"));
    // Only the edited row's account changes; the other row's account keeps empty targets.
    QCOMPARE(first->TargetAccountID(), QString());
    QCOMPARE(first->TargetAccountRawType(), QString());
    // No message reaches the user for a valid edit.
    QCOMPARE(m.services.Messages, QStringList());
}

void TestAccountMapping::tagNamingNoRowIsIgnored_data()
{
    QTest::addColumn<int>("tag");
    // With a single row, whose tag is 0, tag 1 names a row that does not exist.
    QTest::newRow("tag past the rows") << 1;
    QTest::newRow("negative tag") << -1;
    QTest::newRow("no tag") << INT_MIN;
}

void TestAccountMapping::tagNamingNoRowIsIgnored()
{
    QFETCH(int, tag);
    MappingWindow m;
    TfmMain &w = m.w;
    TParsedAccount *A = m.Account(QStringLiteral("Only"));
    w.AddAccountMapping(A);
    auto edit = Stray<QLineEdit>(tag);
    edit->setText(QStringLiteral("999"));
    auto combo = Stray<QComboBox>(tag);
    combo->addItem(QStringLiteral("Savings"));

    // The handlers are given the sending control; a control outside the rows, a control without a
    // tag, or nullptr all leave the only account unmapped.
    w.edQIFAccountMappingChange(edit.get());
    w.AccountTypeMappingChange(combo.get());
    w.edQIFAccountMappingChange(nullptr);

    QCOMPARE(A->TargetAccountID(), QString());
    QCOMPARE(A->TargetAccountRawType(), QString());
}

void TestAccountMapping::clearingFreesRows()
{
    MappingWindow m;
    TfmMain &w = m.w;
    TParsedAccount *A = m.Account(QStringLiteral("Kept"));
    Deliver(w, A, 5);
    w.UpdateAccountMapping();
    // A QPointer turns null once its widget is deleted, which lets the test see that ClearListView
    // destroys the row rather than just hiding it.
    QPointer<QWidget> row = w.accountMappingLayouts.front().get();
    QPointer<QScrollArea> box = w.ScrollboxMap;
    QPointer<QLabel> heading = w.AccountMappingLabel;

    w.ClearListView();

    QVERIFY(row.isNull());
    QVERIFY(w.mappedAccounts.empty());
    QVERIFY(w.accountMappingLayouts.empty());
    // Clearing removes only the rows; the scroll box and the heading survive for later use.
    QVERIFY(!box.isNull() && !heading.isNull());
    QCOMPARE(A->AccountLabel(), QStringLiteral("Kept:1")); // accounts stay in the registry
    // Rows start again from the first number.
    w.AddAccountMapping(m.Account(QStringLiteral("New"), QString()));
    QCOMPARE(AccountRows(w), QStringList({"New|10000001|0"}));
}

void TestAccountMapping::columnRowsSkipRowNumber()
{
    MappingWindow m;
    TfmMain &w = m.w;
    // At least one column beyond the first must exist, since the first, the row number, gets no
    // mapping row.
    QVERIFY(w.ColumnNames.size() > 1);

    w.CreateMappingControls();

    QStringList captions, choices;
    int labelWidth = -1;
    for (QComboBox *box : w.paOptions->findChildren<QComboBox *>()) {
        // Combos with a negative tag are option holders, not column rows, and are skipped.
        if (ControlTag(box) < 0) continue; // the option holders
        const auto *label = box->parentWidget()->findChild<QLabel *>();
        captions << label->text();
        choices << QStringLiteral("%1:%2").arg(ControlTag(box)).arg(box->currentText());
        // All column labels share the first one's width, which must equal the widest caption plus
        // 10.
        if (labelWidth < 0) labelWidth = label->width();
        QCOMPARE(label->width(), labelWidth);
        QCOMPARE(box->maxVisibleItems(), 20);
    }
    // Captions skip the first column name, so the combo for column i carries tag i, starting at 1.
    QCOMPARE(captions, w.ColumnNames.mid(1));
    QStringList expectedChoices;
    // Every column's choice starts at "Do not use".
    for (int i = 1; i < w.ColumnNames.size(); ++i) expectedChoices << QStringLiteral("%1:Do not use").arg(i);
    QCOMPARE(choices, expectedChoices);
    QCOMPARE(labelWidth, CaptionWidth(w.paOptions, w.ColumnNames.mid(1)) + 10);
}

void TestAccountMapping::exportList_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("expected");
    // A limit of zero or below, or above the count, returns every transaction; any other limit
    // returns that many from the front.
    QTest::newRow("limit 0 gives all") << 0 << 3;
    QTest::newRow("limit 2 gives the first two") << 2 << 2;
    QTest::newRow("limit above the count gives all") << 5 << 3;
    QTest::newRow("negative limit gives all") << -4 << 3;
}

void TestAccountMapping::exportList()
{
    QFETCH(int, limit);
    QFETCH(int, expected);
    MappingWindow m;
    TfmMain &w = m.w;
    TParsedAccount *A = m.Account(QStringLiteral("A"));
    for (double amount : {1.0, 2.0, 3.0}) Deliver(w, A, amount);

    const std::vector<TParsedTransaction *> list = w.PrepareTransactionList(limit);

    QCOMPARE(int(list.size()), expected);
    // The list holds the window's own transactions, not copies, and keeps their delivery order.
    for (size_t i = 0; i < list.size(); ++i) QCOMPARE(list[i], w.transactions[i].get());
}

void TestAccountMapping::gridTextsAsLists()
{
    MappingWindow m;
    TfmMain &w = m.w;
    TParsedAccount *A = m.Account(QStringLiteral("A"));
    Deliver(w, A, 12.5);
    Deliver(w, A, -3);
    // The grid row count is set to match the transactions before any texts are asked for; row 1 is
    // the second delivery, of -3.
    w.SetGridRowCount(int(w.transactions.size()));

    // The stale entry shows that the call replaces the list rather than appending to it.
    QStringList headers{QStringLiteral("stale")};
    w.TransactionColumns(headers);
    QCOMPARE(headers, w.ColumnNames);

    QStringList values{QStringLiteral("stale")};
    w.TransactionColumnValues(1, values);
    QStringList expected;
    // The texts equal the grid's own getter, column by column; -3 is shown with two decimals as
    // "-3.00".
    for (int c = 0; c < w.ColumnNames.size(); ++c) expected << w.grTransactionsGetValue(c, 1);
    QCOMPARE(values, expected);
    QVERIFY(values.contains(QStringLiteral("-3.00")));
}

void TestAccountMapping::rowOutsideListGivesEmptyTexts_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("negative row") << -1;
    // With two transactions only rows 0 and 1 are valid, so 2 is the first row past the list.
    QTest::newRow("row just past the list") << 2;
    QTest::newRow("largest row") << INT_MAX;
}

void TestAccountMapping::rowOutsideListGivesEmptyTexts()
{
    QFETCH(int, row);
    MappingWindow m;
    TfmMain &w = m.w;
    TParsedAccount *A = m.Account(QStringLiteral("A"));
    Deliver(w, A, 1);
    Deliver(w, A, 2);

    QStringList values{QStringLiteral("stale")};
    w.TransactionColumnValues(row, values);

    // For any row outside the list, the result is one empty text per column, and the stale entry
    // is dropped.
    QCOMPARE(values, QStringList(w.ColumnNames.size(), QString()));
}

void TestAccountMapping::transactionViewAndLine()
{
    MappingWindow m;
    TfmMain &w = m.w;
    TParsedAccount *A = m.Account(QStringLiteral("A"));
    Deliver(w, A, 12.5);
    TParsedTransaction &T = *w.transactions.front();
    // Row 7 differs from the transaction's position 0, which shows that the first column is the
    // stored row number.
    T.SetRow(7);

    QStringList withRow{QStringLiteral("stale")}, withoutRow;
    // With true the row number is the first text; with false it is left out, so the rest of the
    // texts match.
    w.PrepareTransactionView(T, withRow, true);
    w.PrepareTransactionView(T, withoutRow, false);

    QCOMPARE(withRow.size(), w.ColumnNames.size());
    QCOMPARE(withRow.value(0), QStringLiteral("7"));
    QCOMPARE(withoutRow, withRow.mid(1));
    // An empty quoting function leaves each text unquoted, so the line is just the texts joined by
    // the separator.
    QCOMPARE(w.PopulateTransactionLine(QStringLiteral(";"), T, {}), withRow.join(u';'));
    const QString quoted = w.PopulateTransactionLine(QStringLiteral(","), T, [](const QString &s) { return u'"' + s + u'"'; });
    // Each text is quoted on its own before joining; the first five are the row, the ISO date,
    // 12.50 twice and an empty text.
    QVERIFY(quoted.startsWith(QStringLiteral("\"7\",\"2024-01-01\",\"12.50\",\"12.50\",\"\",")));
}

void TestAccountMapping::parseCallbackRunsPendingEvents()
{
    MappingWindow m;
    TfmMain &w = m.w;
    bool ran = false;
    // A zero-delay timer fires only when pending events are processed, so the flag becomes true
    // only if ParseCallback processes them, since the test itself never runs the event loop.
    QTimer::singleShot(0, &w, [&ran] { ran = true; });

    w.ParseCallback(1, QStringLiteral("reading"));

    QVERIFY(ran);
}

QTEST_MAIN(TestAccountMapping)
#include "test_account_mapping.moc"
