/*
 * Tests the caption tables that name columns. TransactionColumnIndex keeps one position byte per
 * grid caption, found by exact caption through Of, with 255 meaning unset. The transaction,
 * category and QIF field caption lists must come in a fixed order. GetParsedColumnAttributes fills
 * in width and alignment only for captions in its table and leaves the record untouched otherwise.
 * The position bytes are shared state, and QtTest runs slots in declared order, so
 * positionsStartUnset must stay ahead of positionBytesByCaption, which sets the bytes and resets
 * them.
 */
#include "columns/captions.h"
#include "columns/column_attributes.h"
#include "columns/column_index.h"

#include <QtTest>

namespace {
// Joins a fixed-size caption array with '|' so that a whole list, order included, compares as one
// string and any mismatch shows in full.
template <size_t N>
QString Joined(const std::array<QStringView, N> &captions)
{
    QStringList list;
    for (QStringView c : captions) list << c.toString();
    return list.join(u'|');
}

// Every caption the grid shows, in the order it names them.
const QStringList GridCaptions = {
    "Row #", "Date", "Amount", "Deposit", "Withdrawal", "Payee", "Memo", "Category", "Class", "Check #",
    "Currency", "Unique Trans. ID", "Address", "Cleared", "Reimburse", "Investment Action", "Security ID",
    "Security Name", "Ticker", "Price", "Quantity of Shares", "Commission", "DEBIT/CREDIT", "Account Name",
    "Account Type", "Bank ID", "Account #", "Balance", "Initiated", "Settle Date", "Trade Date", "Split 1",
    "Split 2", "Split 3", "Split 4", "Split Category 1", "Split Category 2", "Split Category 3",
    "Split Category 4",
};
} // namespace

class TestColumns : public QObject {
    Q_OBJECT
private slots:
    // Runs first: nothing has set a position yet.
    void positionsStartUnset()
    {
        // Every grid caption must have a byte, and each starts at 255.
        for (const QString &caption : GridCaptions) {
            const uint8_t *byte = TransactionColumnIndex::Of(caption);
            QVERIFY2(byte, qPrintable(caption));
            QCOMPARE(int(*byte), 255);
        }
    }

    void positionBytesByCaption()
    {
        // Clears all positions first so the assignments below start from a known state.
        TransactionColumnIndex::ResetAll();
        // Writes each caption's index into its byte through the pointer Of returns; the named
        // members read those bytes, so "Payee" at index 5 reads 5 and the last caption, "Split
        // Category 4", reads 38.
        for (int i = 0; i < GridCaptions.size(); ++i) *TransactionColumnIndex::Of(GridCaptions[i]) = uint8_t(i);
        QCOMPARE(int(TransactionColumnIndex::Row), 0);
        QCOMPARE(int(TransactionColumnIndex::Payee), 5);
        QCOMPARE(int(TransactionColumnIndex::CheckNumber), 9);
        QCOMPARE(int(TransactionColumnIndex::SplitCategory4), 38);
        // Captions the grid never shows have no byte.
        QCOMPARE(TransactionColumnIndex::Of(u"Notes"), nullptr);
        // Lookup is exact: a shared prefix or a different letter case finds no byte.
        QCOMPARE(TransactionColumnIndex::Of(u"Split"), nullptr);
        QCOMPARE(TransactionColumnIndex::Of(u"row #"), nullptr);
        // ResetAll puts every byte back at 255, the first and the last alike.
        TransactionColumnIndex::ResetAll();
        QCOMPARE(int(TransactionColumnIndex::SplitCategory4), 255);
        QCOMPARE(int(TransactionColumnIndex::Row), 255);
    }

    void transactionCaptionsInOrder()
    {
        // The full transaction caption list, including captions the grid never shows, in its
        // declared order.
        const QString expected = QStringList{
            "Row #", "Account Type", "Account Name", "Account #", "Parent Acc. Type", "Parent Acc. Name",
            "Parent Acc. #", "Date", "Settle Date", "Trade Date", "Sell Type", "Buy Type", "Initiated", "Payee",
            "Name", "Name Type", "Memo", "Description", "Original Description", "Entry No.", "Is adjustment?",
            "Billable?", "In", "Out", "Debit", "Credit", "Amount", "Withdrawal", "Deposit", "Notes", "Balance",
            "Currency", "Check #", "Unique Trans. ID", "Reference", "DEBIT/CREDIT", "Bank ID", "Branch ID",
            "FileName", "Cleared", "Address", "Category", "Tags", "Class", "Parent Class", "IIF Transaction Type",
            "Reimburse", "Investment Action", "Security Name", "Price", "Quantity of Shares", "Commission",
            "Transferred", "FI_ORG", "FI_ID", "Intu_BID", "Ticker", "Security ID", "Split 1", "Split 2",
            "Split 3", "Split 4", "Split Category 1", "Split Category 2", "Split Category 3",
            "Split Category 4", "Split", "Split In", "Split Out"}.join(u'|');
        // The joined string changes with a missing, extra or moved caption, so this checks content
        // and order at once.
        QCOMPARE(Joined(TransactionColumnCaption::All), expected);
    }

    void categoryAndFieldCaptionsInOrder()
    {
        // Category captions, then QIF field captions, each in declared order.
        QCOMPARE(Joined(CategoryColumnCaption::All), QString("Row|Name|Description|Type|Budget|Tax|Tax Schedule"));
        const QString fields = QStringList{
            "Row", "Date", "Settle Date", "Trade Date", "Type", "Amount", "Split", "Split In", "Split Out",
            "Cleared status", "Payee", "Memo", "Address", "Category or Transfer/Class", "Dollar amount of split",
            "Amortization: First payment date", "Amortization: Total years for loan",
            "Amortization: Number of payments already made", "Amortization: Number of periods per year",
            "Amortization: Interest rate", "Amortization: Current loan balance",
            "Amortization: Original loan amount"}.join(u'|');
        QCOMPARE(Joined(QIFFieldCaption::All), fields);
    }

    // Captions in the attribute table with their expected width in characters and alignment.
    void attributesOfTableCaptions_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("right");
        QTest::newRow("row number, trailing") << "Row #" << 5 << true;
        QTest::newRow("payee, leading") << "Payee" << 11 << false;
        QTest::newRow("balance, trailing") << "Balance" << 8 << true;
        QTest::newRow("quantity, trailing") << "Quantity of Shares" << 10 << true;
        QTest::newRow("debit/credit, leading") << "DEBIT/CREDIT" << 5 << false;
        QTest::newRow("account number, leading") << "Account #" << 12 << false;
        QTest::newRow("last split, trailing") << "Split 4" << 10 << true;
    }
    void attributesOfTableCaptions()
    {
        QFETCH(QString, caption);
        QFETCH(int, width);
        QFETCH(bool, right);
        // The record starts at width 99 with the opposite alignment, so both fields must have been
        // written by the lookup.
        TParsedColumnAttributes a = ParsedColumnAttributes(99, !right);
        GetParsedColumnAttributes(caption, a);
        QCOMPARE(a.WidthInChars, width);
        QCOMPARE(a.RightAligned, right);
    }

    void captionsOutsideTheTableKeepTheRecord_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::newRow("deposit") << "Deposit";
        QTest::newRow("class") << "Class";
        QTest::newRow("split category") << "Split Category 1";
        QTest::newRow("other letter case") << "payee";
        QTest::newRow("trailing space") << "Payee ";
        QTest::newRow("empty") << "";
    }
    void captionsOutsideTheTableKeepTheRecord()
    {
        QFETCH(QString, caption);
        // Captions outside the table, differing only by letter case, with a trailing space, or
        // empty, must leave width 7 and right alignment as they were.
        TParsedColumnAttributes a = ParsedColumnAttributes(7, true);
        GetParsedColumnAttributes(caption, a);
        QCOMPARE(a.WidthInChars, 7);
        QCOMPARE(a.RightAligned, true);
    }

    void everyTableCaptionIsATransactionCaption()
    {
        // A caption in the attribute table that no column can carry is a typo.
        int known = 0;
        // A width still at -1 marks a transaction caption the attribute table lacks; exactly 36 of
        // them have an entry.
        for (QStringView caption : TransactionColumnCaption::All) {
            TParsedColumnAttributes a = ParsedColumnAttributes(-1, false);
            GetParsedColumnAttributes(caption, a);
            if (a.WidthInChars != -1) ++known;
        }
        QCOMPARE(known, 36);
    }

    void builderTakesWidthFirst()
    {
        // The builder takes the width first and the alignment second.
        const TParsedColumnAttributes a = ParsedColumnAttributes(12, true);
        QCOMPARE(a.WidthInChars, 12);
        QCOMPARE(a.RightAligned, true);
    }
};

// Runs the slots in declared order, with a core application and no GUI.
QTEST_GUILESS_MAIN(TestColumns)
#include "test_columns.moc"
