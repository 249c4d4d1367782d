// The OFX blocks of loaded transactions for a set of account types: which
// transactions are written and counted, how accounts open and close, where
// the security list goes, and that the written text reads back.
#include "mapping/ofx_blocks.h"
#include "model/account.h"
#include "model/transaction.h"
#include "ofx/writer/ofx_writer.h"
#include "read_capture.h"
#include "writer_support.h"

#include <QtTest>
#include <memory>
#include <vector>

namespace {
using TOwnedList = std::vector<std::unique_ptr<TParsedTransaction>>;

// The numbers are account types: a CHECKING account reads as 1 and a Savings target as 8 below,
// both bank types, while 4 is the type that trades are checked against.
const std::vector<uint8_t> kBankTypes{0, 1, 3, 5, 6, 7, 8};
const std::vector<uint8_t> kCardTypes{2};
const std::vector<uint8_t> kInvestmentTypes{4};

// The document's shape in one line: message sets, account statements with
// their ACCTID, one mark per record, and the security list with its IDs.
QString Outline(const QStringList &lines)
{
    // Only these aggregates, records, account identifiers and security identifiers are kept; every
    // other line is dropped from the outline.
    static const QStringList aggregates{
        QStringLiteral("BANKMSGSRSV1"),  QStringLiteral("CREDITCARDMSGSRSV1"), QStringLiteral("INVSTMTMSGSRSV1"),
        QStringLiteral("STMTTRNRS"),     QStringLiteral("CCSTMTTRNRS"),        QStringLiteral("INVSTMTTRNRS"),
        QStringLiteral("SECLISTMSGSRSV1")};
    static const QStringList records{QStringLiteral("<STMTTRN>"), QStringLiteral("<BUYMF>"), QStringLiteral("<SELLMF>")};
    QStringList parts;
    bool inSecurityList = false;
    for (const QString &line : lines) {
        // Brackets and the slash are stripped before matching, so "</STMTTRNRS>" and "<STMTTRNRS>"
        // both match "STMTTRNRS" while the line itself keeps its original form.
        const QString tag = QString(line).remove(u'<').remove(u'>').remove(u'/');
        if (aggregates.contains(tag)) {
            parts << line;
            // The flag turns on at the opening tag and off at the closing one, so UNIQUEID lines
            // elsewhere, such as inside trades, are not listed.
            if (tag == u"SECLISTMSGSRSV1") inSecurityList = !line.startsWith(u"</");
        } else if (records.contains(line)) {
            parts << line.mid(1, line.size() - 2);
        } else if (line.startsWith(u"<ACCTID>")) {
            // mid(8) drops the 8 characters of "<ACCTID>", and mid(10) below drops the 10 of
            // "<UNIQUEID>".
            parts << QStringLiteral("ACCTID=") + line.mid(8);
        } else if (inSecurityList && line.startsWith(u"<UNIQUEID>")) {
            parts << QStringLiteral("SEC=") + line.mid(10);
        }
    }
    return parts.join(u' ');
}

TParsedTransaction *Trade(TParsedAccount *A, double amount, const QString &securityType, const QString &securityID)
{
    TParsedTransaction *T = NewTransaction(A, 2024, 2, 1, amount);
    // A negative amount makes a buy and a positive one a sell; the name is built from the
    // upper-cased identifier, so "abc" and "ABC" both give "Fund ABC".
    T->SetInvestmentAction(amount < 0 ? QStringLiteral("BUY") : QStringLiteral("SELL"));
    T->SetQuantity(10);
    T->SetSecurityType(securityType);
    T->SetSecurityID(securityID);
    T->SetSecurityName(QStringLiteral("Fund ") + securityID.toUpper());
    return T;
}

// The owning list takes over the raw transaction and deletes it with the list.
void Own(TOwnedList &list, TParsedTransaction *T) { list.emplace_back(T); }
} // namespace

class TestExportBlocks : public QObject {
    Q_OBJECT

private slots:
    void limitAndCounter_data();
    void limitAndCounter();
    void nothingEligibleWritesNothing_data();
    void nothingEligibleWritesNothing();
    void accountsOpenAndCloseByRun();
    void securityBlockFollowsInvestments_data();
    void securityBlockFollowsInvestments();
    void mappingReplacesAccountValues();
    void writtenDocumentReadsBack();
};

void TestExportBlocks::limitAndCounter_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("counterBefore");
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("counterAfter");
    // Five eligible transactions, with two of amount 0 between them.
    QTest::newRow("no limit writes all") << 0 << 0 << 5 << 5;
    QTest::newRow("limit 3 stops at the fourth, counted") << 3 << 0 << 3 << 4;
    QTest::newRow("limit above the count") << 10 << 0 << 5 << 5;
    // Counting starts at 4, so only the 5th and 6th fit under the limit of 6, and the 7th, where
    // writing stops, is still counted.
    QTest::newRow("counter carried over from an earlier block") << 6 << 4 << 2 << 7;
    // A counter already at the limit writes nothing, yet still moves once, to 4.
    QTest::newRow("limit already reached") << 3 << 3 << 0 << 4;
    QTest::newRow("negative limit counts as none") << -1 << 0 << 5 << 5;
}

void TestExportBlocks::limitAndCounter()
{
    QFETCH(int, limit);
    QFETCH(int, counterBefore);
    QFETCH(int, written);
    QFETCH(int, counterAfter);
    WriterTestScope scope;
    TParsedAccount *A = NewAccount(QStringLiteral("Checking"), QStringLiteral("111"), QStringLiteral("CHECKING"));
    TOwnedList list;
    // Days 1 to 5 get amounts -1 to -5, and days 2 and 4 get an extra amount of 0: seven
    // transactions, five of them eligible.
    for (int i = 1; i <= 5; ++i) {
        Own(list, NewTransaction(A, 2024, 1, i, -i));
        if (i % 2 == 0) Own(list, NewTransaction(A, 2024, 1, i, 0));
    }

    QStringList lines;
    int counter = counterBefore;
    PrepareOFXAccountTypeBlocks(list, lines, kBankTypes, limit, counter);

    QCOMPARE(int(lines.count(QStringLiteral("<STMTTRN>"))), written);
    QCOMPARE(counter, counterAfter);
    // When nothing is written no lines appear at all, not even the message-set wrapper.
    QCOMPARE(lines.isEmpty(), written == 0);
}

void TestExportBlocks::nothingEligibleWritesNothing_data()
{
    QTest::addColumn<bool>("zeroAmounts");
    QTest::addColumn<std::vector<uint8_t>>("types");
    QTest::newRow("only amounts of 0") << true << kBankTypes;
    QTest::newRow("no account of the types") << false << kInvestmentTypes;
    QTest::newRow("no types at all") << false << std::vector<uint8_t>{};
}

void TestExportBlocks::nothingEligibleWritesNothing()
{
    QFETCH(bool, zeroAmounts);
    QFETCH(std::vector<uint8_t>, types);
    WriterTestScope scope;
    TParsedAccount *A = NewAccount(QStringLiteral("Checking"), QStringLiteral("111"), QStringLiteral("CHECKING"));
    TOwnedList list;
    for (int i = 1; i <= 3; ++i) Own(list, NewTransaction(A, 2024, 1, i, zeroAmounts ? 0 : 5));
    // A transaction that lost its account cannot be written either.
    Own(list, NewTransaction(nullptr, 2024, 1, 9, 5));

    QStringList lines;
    int counter = 0;
    PrepareOFXAccountTypeBlocks(list, lines, types, 0, counter);

    QCOMPARE(lines, QStringList());
    // Skipped transactions do not move the counter.
    QCOMPARE(counter, 0);
}

void TestExportBlocks::accountsOpenAndCloseByRun()
{
    WriterTestScope scope;
    TParsedAccount *checking = NewAccount(QStringLiteral("Checking"), QStringLiteral("111"), QStringLiteral("CHECKING"));
    TParsedAccount *savings = NewAccount(QStringLiteral("Savings"), QStringLiteral("222"), QStringLiteral("SAVINGS"));
    TParsedAccount *card = NewAccount(QStringLiteral("Visa"), QStringLiteral("333"), QStringLiteral("VISA"));
    TOwnedList list;
    Own(list, NewTransaction(checking, 2024, 1, 1, -1));
    Own(list, NewTransaction(card, 2024, 1, 2, -2));
    Own(list, NewTransaction(checking, 2024, 1, 3, -3));
    Own(list, NewTransaction(savings, 2024, 1, 4, 4));
    Own(list, NewTransaction(checking, 2024, 1, 5, -5));

    QStringList bank, cards;
    int counter = 0;
    // Both calls share one counter, so it counts across blocks: four bank and one card transaction
    // make 5.
    PrepareOFXAccountTypeBlocks(list, bank, kBankTypes, 0, counter);
    PrepareOFXAccountTypeBlocks(list, cards, kCardTypes, 0, counter);

    // The card transaction between two checking ones does not split their run.
    QCOMPARE(Outline(bank), QStringLiteral("<BANKMSGSRSV1> <STMTTRNRS> ACCTID=111 STMTTRN STMTTRN </STMTTRNRS> "
                                           "<STMTTRNRS> ACCTID=222 STMTTRN </STMTTRNRS> "
                                           "<STMTTRNRS> ACCTID=111 STMTTRN </STMTTRNRS> </BANKMSGSRSV1>"));
    QCOMPARE(Outline(cards), QStringLiteral("<CREDITCARDMSGSRSV1> <CCSTMTTRNRS> ACCTID=333 STMTTRN </CCSTMTTRNRS> "
                                            "</CREDITCARDMSGSRSV1>"));
    QCOMPARE(counter, 5);
}

void TestExportBlocks::securityBlockFollowsInvestments_data()
{
    QTest::addColumn<QString>("order"); // I investment trade, B bank transaction, Z investment of amount 0
    QTest::addColumn<std::vector<uint8_t>>("types");
    QTest::addColumn<QString>("expected");
    // Trades come out as buy, sell, buy in list order, and the security list follows the
    // investment message set, with each security once under its first spelling.
    const QString investments = QStringLiteral(
        "<INVSTMTMSGSRSV1> <INVSTMTTRNRS> ACCTID=999 BUYMF SELLMF BUYMF </INVSTMTTRNRS> </INVSTMTMSGSRSV1> "
        "<SECLISTMSGSRSV1> SEC=abc SEC=XYZ </SECLISTMSGSRSV1>");
    // Where the last transaction sits, whether a bank one, a trade or a trade of amount 0, does
    // not change where the security list goes.
    QTest::newRow("bank transaction listed last") << QStringLiteral("IIIB") << kInvestmentTypes << investments;
    QTest::newRow("investment listed last") << QStringLiteral("BIII") << kInvestmentTypes << investments;
    QTest::newRow("zero amount listed last") << QStringLiteral("IIIZ") << kInvestmentTypes << investments;
    // A bank-only block gets no security list even when trades are in the list.
    QTest::newRow("bank block has none")
        << QStringLiteral("IIIB") << kBankTypes
        << QStringLiteral("<BANKMSGSRSV1> <STMTTRNRS> ACCTID=111 STMTTRN </STMTTRNRS> </BANKMSGSRSV1>");
}

void TestExportBlocks::securityBlockFollowsInvestments()
{
    QFETCH(QString, order);
    QFETCH(std::vector<uint8_t>, types);
    QFETCH(QString, expected);
    WriterTestScope scope;
    TParsedAccount *bank = NewAccount(QStringLiteral("Checking"), QStringLiteral("111"), QStringLiteral("CHECKING"));
    TParsedAccount *broker = NewAccount(QStringLiteral("Broker"), QStringLiteral("999"), QStringLiteral("INVESTMENT"));
    // Three trades in two securities: "CUSIP:abc" and "cusip:ABC" are one.
    const std::pair<QString, QString> securities[] = {
        {QStringLiteral("CUSIP"), QStringLiteral("abc")},
        {QStringLiteral("CUSIP"), QStringLiteral("XYZ")},
        {QStringLiteral("cusip"), QStringLiteral("ABC")}};
    TOwnedList list;
    int trade = 0;
    for (QChar kind : order) {
        if (kind == u'B') Own(list, NewTransaction(bank, 2024, 1, 1, -20));
        // The zero-amount trade is not written, and its security "ZERO" never reaches the security
        // list.
        if (kind == u'Z') Own(list, Trade(broker, 0, QStringLiteral("CUSIP"), QStringLiteral("ZERO")));
        if (kind == u'I') {
            const auto &[type, id] = securities[trade];
            // trade % 2 alternates the amount, so the trades are -100, 100 and -100: buy, sell,
            // buy.
            Own(list, Trade(broker, trade % 2 ? 100 : -100, type, id));
            ++trade;
        }
    }

    QStringList lines;
    int counter = 0;
    PrepareOFXAccountTypeBlocks(list, lines, types, 0, counter);

    QCOMPARE(Outline(lines), expected);
}

void TestExportBlocks::mappingReplacesAccountValues()
{
    WriterTestScope scope;
    TParsedAccount *A = NewAccount(QStringLiteral("Main"), QStringLiteral("111"), QStringLiteral("CHECKING"));
    // The target type and identifier set here replace the account's own values in the written
    // block.
    A->SetTargetAccountRawType(QStringLiteral("Savings"));
    A->SetTargetAccountID(QStringLiteral("777"));
    TParsedAccount *unmapped = NewAccount(QStringLiteral("Other"), QStringLiteral("222"), QStringLiteral("CHECKING"));
    TOwnedList list;
    Own(list, NewTransaction(A, 2024, 1, 1, -5));
    Own(list, NewTransaction(unmapped, 2024, 1, 2, -6));

    QStringList lines;
    int counter = 0;
    // Only type 8 is asked for; the mapped account qualifies through its Savings target, while the
    // unmapped CHECKING account, of type 1, does not.
    PrepareOFXAccountTypeBlocks(list, lines, {8}, 0, counter);

    QCOMPARE(Outline(lines), QStringLiteral("<BANKMSGSRSV1> <STMTTRNRS> ACCTID=777 STMTTRN </STMTTRNRS> </BANKMSGSRSV1>"));
    // The target's raw type is written upper-cased as the account type.
    QVERIFY(lines.contains(QStringLiteral("<ACCTTYPE>SAVINGS")));
    // The target overwrote the account's own values.
    QCOMPARE(int(A->AccountType()), 8);
    QCOMPARE(A->AccountID(), QStringLiteral("777"));
    QCOMPARE(int(unmapped->AccountType()), 1);
    QCOMPARE(counter, 1);
}

void TestExportBlocks::writtenDocumentReadsBack()
{
    WriterTestScope scope;
    // Investment transactions first and bank ones after them, as two files
    // loaded in that order leave them.
    ReadCapture investments = ReadCapture::RunFile(
        CorpusPath(QStringLiteral("beancount-import/testdata/source/ofx/investment_buy_sell_income.ofx")));
    ReadCapture checking = ReadCapture::RunFile(CorpusPath(QStringLiteral("asgrim-ofxparser/tests/fixtures/ofxdata.ofx")));
    QVERIFY(!investments.Delivered.empty() && !checking.Delivered.empty());
    TOwnedList list;
    // Transactions are moved out of the captures, investments first and bank ones after, into one
    // list.
    for (ReadCapture *c : {&investments, &checking})
        for (auto &T : c->Delivered) list.push_back(std::move(T));

    QStringList lines;
    int counter = 0;
    // Header, then the bank, card and investment blocks in that order sharing one counter, then
    // the footer, make a whole document.
    TOFXWriter::AddOFXHeader(lines, QString());
    for (const auto *types : {&kBankTypes, &kCardTypes, &kInvestmentTypes})
        PrepareOFXAccountTypeBlocks(list, lines, *types, 0, counter);
    TOFXWriter::AddOFXFooter(lines);
    // The investment trades give exactly one security list in the document.
    QCOMPARE(int(lines.count(QStringLiteral("<SECLISTMSGSRSV1>"))), 1);

    int bankWritten = 0;
    QStringList tradesWritten;
    for (const auto &T : list) {
        // The expected counts repeat the rule the blocks must follow: amounts of 0 are skipped,
        // every other non-investment transaction is written, and an investment one only as a buy,
        // a sell or with a quantity.
        if (T->Amount() == 0) continue;
        if (T->AccountType() != 4) ++bankWritten;
        else if (TOFXWriter::GetInvestmentAction(T->InvestmentAction()) == u"BUY" ||
                 TOFXWriter::GetInvestmentAction(T->InvestmentAction()) == u"SELL" || T->Quantity() != 0)
            tradesWritten << T->SecurityName();
    }
    // At least one trade with a name has to be written for the name check to mean anything.
    QVERIFY(!tradesWritten.join(QString()).isEmpty());

    // The written lines are read back as a new file, and the result is the number of transactions
    // delivered.
    ReadCapture back = ReadCapture::Run(lines, QStringLiteral("export.ofx"));
    QCOMPARE(back.Result, bankWritten + int(tradesWritten.size()));
    // The trades find their securities' names in the list written after them.
    QStringList tradesRead;
    for (const auto &T : back.Delivered)
        if (T->AccountType() == 4) tradesRead << T->SecurityName();
    // The names read back match the written ones in order, which holds only because the readback
    // finds each security in the list written after the trades.
    QCOMPARE(tradesRead, tradesWritten);
}

QTEST_GUILESS_MAIN(TestExportBlocks)
#include "test_export_blocks.moc"
