/*
 * Builds OFX documents from hand-made accounts with TOFXWriter's static Add* methods and checks
 * the result against golden files or against single element values. The writer is called in
 * nesting order: the OFX header, then for each account a message-set header, an account header,
 * its transactions and an account footer, then the message-set footer, the securities and the OFX
 * footer. Cases change writer options through static setters between the WriterTestScope made in
 * init and dropped in cleanup. ElementValue reads one element, and these cases expect "(none)"
 * from it when the element is not written.
 */
#include "clock_scope.h"
#include "engine_scope.h"
#include "ofx/ofx_security_list.h"
#include "ofx/writer/ofx_writer.h"
#include "ofx/writer/ofx_writer_options.h"
#include "writer_support.h"

#include <QtTest>
#include <memory>

namespace {
// A checking account with a purchase, a check and a salary payment.
TParsedAccount *CheckingAccount()
{
    TParsedAccount *A = NewAccount(QStringLiteral("Checking"), QStringLiteral("12-34-5"), QStringLiteral("CHECKING"));
    A->SetBankID(QStringLiteral("021000021"));
    A->SetCurrency(QStringLiteral("USD"));
    A->SetBalance(1234.56);
    // Rows 1 to 3 and this mix of fields feed the bank golden files: a debit with payee and memo,
    // a check number with no payee, and a credit with no reference. Changing any value changes
    // every comparison built on BankDocument.
    TParsedTransaction *T = NewTransaction(A, 2024, 3, 1, -12.5, QStringLiteral("Corner Shop"), QStringLiteral("Corner Shop groceries"));
    T->SetReference(QStringLiteral("T1"));
    T->SetRow(1);
    T = NewTransaction(A, 2024, 3, 2, -75);
    T->SetCheckNum(QStringLiteral("1001"));
    T->SetReference(QStringLiteral("T2"));
    T->SetRow(2);
    T = NewTransaction(A, 2024, 3, 4, 1500, QStringLiteral("ACME Payroll"), QStringLiteral("Salary March"));
    T->SetRow(3);
    return A;
}

// Writes one account body: its header, each transaction in the order Snapshot returns, then its
// footer. The message-set header and footer around it are left to the caller.
void WriteAccount(QStringList &lines, TParsedAccount *A)
{
    TOFXWriter::AddAccountHeader(lines, A);
    for (TParsedTransaction *T : A->Transactions().Snapshot()) TOFXWriter::AddTransaction(lines, T);
    TOFXWriter::AddAccountFooter(lines, A);
}

// One-account bank document in full nesting order. The empty second argument of AddOFXHeader does
// not reach the output, as minimalDocument shows.
QStringList BankDocument()
{
    TParsedAccount *A = CheckingAccount();
    QStringList lines;
    TOFXWriter::AddOFXHeader(lines, QString());
    TOFXWriter::AddAccountTypeHeader(lines, A);
    WriteAccount(lines, A);
    TOFXWriter::AddAccountTypeFooter(lines, A);
    TOFXWriter::AddOFXFooter(lines);
    return lines;
}

// Returns only the account header lines. These hold ACCTID, BANKID, BRANCHID, CURDEF, ACCTTYPE and
// the statement dates that the cases below read.
QStringList Opening(const TParsedAccount *A)
{
    QStringList lines;
    TOFXWriter::AddAccountHeader(lines, A);
    return lines;
}
} // namespace

// QtTest runs each private slot as one test function, with init and cleanup around every one. A
// slot ending in _data feeds rows to the slot of the same name through QFETCH.
class TestOfxWriterDocument : public QObject {
    Q_OBJECT
    std::unique_ptr<WriterTestScope> FScope;
private slots:
    // Cases below set TOFXWriter options through static setters and never reset them, so they rely
    // on this per-function scope.
    void init() { FScope = std::make_unique<WriterTestScope>(); }
    void cleanup() { FScope.reset(); }

    // Counts lines per section: header 22, message-set header 1, account header 17, one
    // transaction 8. The three footers then add 57 - 48 = 9 lines.
    void minimalDocumentHas57Lines()
    {
        TParsedAccount *A = NewAccount(QStringLiteral("Checking"), QStringLiteral("77"), QStringLiteral("CHECKING"));
        A->SetCurrency(QStringLiteral("USD"));
        NewTransaction(A, 2024, 3, 1, -12.5, QStringLiteral("Shop"), QStringLiteral("Food"));
        QStringList lines;
        TOFXWriter::AddOFXHeader(lines, QStringLiteral("ignored"));
        QCOMPARE(lines.size(), 22);
        TOFXWriter::AddAccountTypeHeader(lines, A);
        TOFXWriter::AddAccountHeader(lines, A);
        QCOMPARE(lines.size(), 22 + 1 + 17);
        for (TParsedTransaction *T : A->Transactions().Snapshot()) TOFXWriter::AddTransaction(lines, T);
        QCOMPARE(lines.size(), 22 + 1 + 17 + 8);
        TOFXWriter::AddAccountFooter(lines, A);
        TOFXWriter::AddAccountTypeFooter(lines, A);
        TOFXWriter::AddOFXFooter(lines);
        QCOMPARE(lines.size(), 57);
        // The text passed as AddOFXHeader's second argument appears nowhere in the document.
        QVERIFY(!lines.join(u'\n').contains(QStringLiteral("ignored")));
    }

    // Each row names an OFX target as SelectOfxTarget takes it and the golden file that
    // BankDocument must match under that target.
    void goldenDocuments_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("golden");
        QTest::newRow("regular OFX") << "Regular OFX" << "bank-regular.ofx";
        QTest::newRow("PeachTree dates only") << "PeachTree" << "bank-peachtree.ofx";
        QTest::newRow("MS Money 99 without zone") << "MS Money 99" << "bank-msmoney99.ofx";
        QTest::newRow("Dominio") << QStringLiteral(u"Domínio Contábil") << "bank-dominio.ofx";
        QTest::newRow("Xero without checks") << "Xero" << "bank-xero.ofx";
    }
    void goldenDocuments()
    {
        QFETCH(QString, target);
        QFETCH(QString, golden);
        SelectOfxTarget(target);
        QVERIFY(SameAsGolden(BankDocument(), golden));
    }

    void closingTagsDocument()
    {
        TOFXWriter::SetCloseAllTags(true);
        TOFXWriter::SetEncoding(QStringLiteral("UTF8"));
        QVERIFY(SameAsGolden(BankDocument(), QStringLiteral("bank-closing-tags.ofx")));
    }

    // Three accounts in one document. The broker's buy, sell and income records go through
    // AddInvestmentTransaction and its cash deposit through AddInvestmentBankTransaction, all
    // between one investment account header and footer.
    void fullDocument()
    {
        TParsedAccount *bank = CheckingAccount();
        TParsedAccount *card = NewAccount(QStringLiteral("Visa"), QStringLiteral("4111-1111"), QStringLiteral("VISA"));
        TParsedTransaction *T = NewTransaction(card, 2024, 3, 3, -42.1, QStringLiteral("Books & More"), QString());
        T->SetReference(QStringLiteral("C1"));
        T->SetCheckNum(QStringLiteral("17"));
        TParsedAccount *broker = NewAccount(QStringLiteral("Brokerage"), QStringLiteral("INV-1"), QStringLiteral("INVESTMENT"));
        TParsedTransaction *buy = NewTransaction(broker, 2024, 2, 20, -500);
        buy->SetInvestmentAction(QStringLiteral("BUYSTOCK"));
        buy->SetQuantity(10);
        buy->SetPrice(50);
        buy->SetCommission(4.95);
        buy->SetReference(QStringLiteral("B1"));
        buy->SetSecurityID(QStringLiteral("123456789"));
        buy->SetSecurityType(QStringLiteral("CUSIP"));
        TParsedTransaction *sell = NewTransaction(broker, 2024, 2, 27, 260);
        sell->SetInvestmentAction(QStringLiteral("SELLMF"));
        sell->SetQuantity(-4);
        sell->SetPrice(65);
        sell->SetSecurityID(QStringLiteral("987654321"));
        sell->SetSecurityType(QStringLiteral("CUSIP"));
        TParsedTransaction *income = NewTransaction(broker, 2024, 2, 28, 3.2);
        income->SetInvestmentAction(QStringLiteral("INCOME"));
        income->SetSecurityID(QStringLiteral("123456789"));
        TParsedTransaction *cash = NewTransaction(broker, 2024, 2, 29, 100, QStringLiteral("Deposit"), QString());
        cash->SetReference(QStringLiteral("D1"));

        // Keys take the form "type:id" and match the CUSIP ids on the investment records. The fund
        // name holds & and < so the golden file shows escaping in SECNAME.
        TOFXSecurityList securities;
        auto acme = std::make_unique<TSecurity>();
        acme->ID = QStringLiteral("123456789");
        acme->TypeID = QStringLiteral("CUSIP");
        acme->Name = QStringLiteral("ACME Corp");
        acme->Ticker = QStringLiteral("ACME");
        securities.Add(QStringLiteral("CUSIP:123456789"), std::move(acme));
        auto fund = std::make_unique<TSecurity>();
        fund->ID = QStringLiteral("987654321");
        fund->TypeID = QStringLiteral("CUSIP");
        fund->Name = QStringLiteral("Bonds & Co <Income>");
        securities.Add(QStringLiteral("CUSIP:987654321"), std::move(fund));

        QStringList lines;
        TOFXWriter::AddOFXHeader(lines, QString());
        TOFXWriter::AddAccountTypeHeader(lines, bank);
        WriteAccount(lines, bank);
        TOFXWriter::AddAccountTypeFooter(lines, bank);
        TOFXWriter::AddAccountTypeHeader(lines, card);
        WriteAccount(lines, card);
        TOFXWriter::AddAccountTypeFooter(lines, card);
        TOFXWriter::AddAccountTypeHeader(lines, broker);
        TOFXWriter::AddAccountHeader(lines, broker);
        // The golden file fixes this order: investment records, then the cash record, then the
        // footers. The security list comes after the last message set and before the OFX footer.
        for (TParsedTransaction *I : {buy, sell, income}) TOFXWriter::AddInvestmentTransaction(lines, I);
        TOFXWriter::AddInvestmentBankTransaction(lines, cash);
        TOFXWriter::AddAccountFooter(lines, broker);
        TOFXWriter::AddAccountTypeFooter(lines, broker);
        TOFXWriter::OFXSecurities(lines, securities);
        TOFXWriter::AddOFXFooter(lines);
        QVERIFY(SameAsGolden(lines, QStringLiteral("full-regular.ofx")));
    }

    void encodingHeader_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QString>("lines");
        QTest::newRow("Western") << "Western" << "ENCODING:USASCII CHARSET:1252";
        QTest::newRow("UTF8") << "UTF8" << "ENCODING:UTF-8 CHARSET:CSUNICODE";
        QTest::newRow("Unicode, offered by no list") << "Unicode" << "ENCODING:UTF-8 CHARSET:CSUNICODE";
        QTest::newRow("Polish") << "Polish" << "ENCODING:USASCII CHARSET:1252";
        QTest::newRow("Hebrew") << "Hebrew" << "ENCODING:USASCII CHARSET:1255";
        QTest::newRow("Japanese") << "Japanese" << "ENCODING:USASCII CHARSET:932";
        QTest::newRow("case matters") << "utf8" << "ENCODING:USASCII CHARSET:1252";
        QTest::newRow("unknown") << "Klingon" << "ENCODING:USASCII CHARSET:1252";
    }
    void encodingHeader()
    {
        QFETCH(QString, encoding);
        QFETCH(QString, lines);
        TOFXWriter::SetEncoding(encoding);
        QStringList out;
        TOFXWriter::AddOFXHeader(out, QString());
        QCOMPARE(out.mid(4, 2).join(u' '), lines);
    }

    // ACCTID takes the target account id when one is set, else the account id. Either is trimmed
    // and stripped of dashes, so " 99-1 " becomes "991". An empty or blank id gives "1", and
    // markup characters are escaped.
    void accountIds_data()
    {
        QTest::addColumn<QString>("targetId");
        QTest::addColumn<QString>("accountId");
        QTest::addColumn<QString>("acctid");
        QTest::newRow("dashes removed") << "" << "12-34-5" << "12345";
        QTest::newRow("target identifier wins, trimmed") << " 99-1 " << "12" << "991";
        QTest::newRow("no identifier takes the default") << "" << "" << "1";
        QTest::newRow("blank identifier takes the default") << "" << "   " << "1";
        QTest::newRow("markup escaped") << "" << "A<1>&2" << "A&lt;1&gt;&amp;2";
    }
    void accountIds()
    {
        QFETCH(QString, targetId);
        QFETCH(QString, accountId);
        QFETCH(QString, acctid);
        TParsedAccount *A = NewAccount(QStringLiteral("Acct"), accountId, QStringLiteral("CHECKING"));
        A->SetTargetAccountID(targetId);
        QCOMPARE(ElementValue(Opening(A), QStringLiteral("<ACCTID>")), acctid);
    }

    // By default BANKID is "1" whatever the account holds, and no BRANCHID line is written. With
    // SetKeepAsInSource the account's bank id is written trimmed, and BRANCHID takes the writer's
    // trimmed SetBranchID value, not the account's "77". An account with no bank id then falls
    // back to SetDefaultBankID.
    void bankAndBranch()
    {
        TParsedAccount *A = NewAccount(QStringLiteral("Acct"), QStringLiteral("1"), QStringLiteral("CHECKING"));
        A->SetBankID(QStringLiteral(" 021000021 "));
        A->SetBranchID(QStringLiteral("77"));
        QStringList lines = Opening(A);
        QCOMPARE(ElementValue(lines, QStringLiteral("<BANKID>")), QStringLiteral("1"));
        QCOMPARE(ElementValue(lines, QStringLiteral("<BRANCHID>")), QStringLiteral("(none)"));
        TOFXWriter::SetKeepAsInSource(true);
        TOFXWriter::SetBranchID(QStringLiteral(" 12 "));
        lines = Opening(A);
        QCOMPARE(ElementValue(lines, QStringLiteral("<BANKID>")), QStringLiteral("021000021"));
        QCOMPARE(ElementValue(lines, QStringLiteral("<BRANCHID>")), QStringLiteral("12"));
        A->SetBankID(QString());
        TOFXWriter::SetDefaultBankID(QStringLiteral("555"));
        QCOMPARE(ElementValue(Opening(A), QStringLiteral("<BANKID>")), QStringLiteral("555"));
    }

    // CURDEF takes the account's own currency unless forcing is on. Forcing, or an account with no
    // currency, writes the default given to SetForceCurrency. With neither, no CURDEF line is
    // written.
    void currency_data()
    {
        QTest::addColumn<QString>("own");
        QTest::addColumn<bool>("force");
        QTest::addColumn<QString>("defaultCurrency");
        QTest::addColumn<QString>("curdef");
        QTest::newRow("own currency") << "CAD" << false << "USD" << "CAD";
        QTest::newRow("forced") << "CAD" << true << "EUR" << "EUR";
        QTest::newRow("none of its own") << "" << false << "USD" << "USD";
        QTest::newRow("no currency at all writes no line") << "" << false << "" << "(none)";
    }
    void currency()
    {
        QFETCH(QString, own);
        QFETCH(bool, force);
        QFETCH(QString, defaultCurrency);
        QFETCH(QString, curdef);
        TOFXWriter::SetForceCurrency(force, defaultCurrency);
        TParsedAccount *A = NewAccount(QStringLiteral("Acct"), QStringLiteral("1"), QStringLiteral("CHECKING"));
        A->SetCurrency(own);
        QCOMPARE(ElementValue(Opening(A), QStringLiteral("<CURDEF>")), curdef);
    }

    // Row names say what each numeric code is. A card account, code 2 or code 0 with default
    // CREDITCARD, goes to the credit-card message set and CCACCTFROM, with no ACCTTYPE and no
    // BANKID. With code 0 the default type's text is written, even an unmapped one such as
    // MONEYMRKT.
    void accountTypes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("defaultType");
        QTest::addColumn<QString>("messageSet");
        QTest::addColumn<QString>("accountBlock");
        QTest::addColumn<QString>("accttype");
        QTest::newRow("bank") << 1 << "CHECKING" << "<BANKMSGSRSV1>" << "<BANKACCTFROM>" << "CHECKING";
        QTest::newRow("cash written as checking") << 3 << "CHECKING" << "<BANKMSGSRSV1>" << "<BANKACCTFROM>" << "CHECKING";
        QTest::newRow("credit line") << 7 << "CHECKING" << "<BANKMSGSRSV1>" << "<BANKACCTFROM>" << "CREDITLINE";
        QTest::newRow("savings") << 8 << "CHECKING" << "<BANKMSGSRSV1>" << "<BANKACCTFROM>" << "SAVINGS";
        QTest::newRow("credit card") << 2 << "CHECKING" << "<CREDITCARDMSGSRSV1>" << "<CCACCTFROM>" << "(none)";
        QTest::newRow("no code takes the default's") << 0 << "SAVINGS" << "<BANKMSGSRSV1>" << "<BANKACCTFROM>" << "SAVINGS";
        QTest::newRow("default card type") << 0 << "CREDITCARD" << "<CREDITCARDMSGSRSV1>" << "<CCACCTFROM>" << "(none)";
        QTest::newRow("unknown default written as its text") << 0 << "MONEYMRKT" << "<BANKMSGSRSV1>" << "<BANKACCTFROM>" << "MONEYMRKT";
    }
    void accountTypes()
    {
        QFETCH(int, code);
        QFETCH(QString, defaultType);
        QFETCH(QString, messageSet);
        QFETCH(QString, accountBlock);
        QFETCH(QString, accttype);
        TOFXWriter::SetDefaultAccountType(defaultType);
        TParsedAccount *A = NewAccount(QStringLiteral("Acct"), QStringLiteral("1"), QString(), code);
        QStringList lines;
        TOFXWriter::AddAccountTypeHeader(lines, A);
        // The message-set header is one line. value(0) gives an empty string rather than failing
        // when nothing was written.
        QCOMPARE(lines.value(0), messageSet);
        lines = Opening(A);
        QVERIFY2(lines.contains(accountBlock), qPrintable(lines.join(u' ')));
        QCOMPARE(ElementValue(lines, QStringLiteral("<ACCTTYPE>")), accttype);
        QCOMPARE(ElementValue(lines, QStringLiteral("<BANKID>")), code == 2 || defaultType == u"CREDITCARD" ? QStringLiteral("(none)") : QStringLiteral("1"));
    }

    // The investment header takes DTASOF from the only transaction, 2024-02-20 13:00, and writes
    // BROKERID "1" with no ACCTTYPE. The footer closes INVTRANLIST, INVSTMTRS and INVSTMTTRNRS in
    // that order.
    void investmentStatement()
    {
        TParsedAccount *A = NewAccount(QStringLiteral("Brokerage"), QStringLiteral("INV-1"), QStringLiteral("INVESTMENT"));
        NewTransaction(A, 2024, 2, 20, -500);
        QStringList lines = Opening(A);
        QCOMPARE(ElementValue(lines, QStringLiteral("<DTASOF>")), QStringLiteral("20240220130000.000[1]"));
        QCOMPARE(ElementValue(lines, QStringLiteral("<BROKERID>")), QStringLiteral("1"));
        QCOMPARE(ElementValue(lines, QStringLiteral("<ACCTTYPE>")), QStringLiteral("(none)"));
        QVERIFY(lines.contains(QStringLiteral("<INVTRANLIST>")));
        lines.clear();
        TOFXWriter::AddAccountFooter(lines, A);
        QCOMPARE(lines, (QStringList{"</INVTRANLIST>", "</INVSTMTRS>", "</INVSTMTTRNRS>"}));
    }

    void emptyAccountDates()
    {
        // An account without transactions has no dates: they stand for now.
        TParsedAccount *A = NewAccount(QStringLiteral("Acct"), QStringLiteral("1"), QStringLiteral("CHECKING"));
        // The expected value is the default scope's clock, 2024-03-05 14:07:09, with zone [1].
        QCOMPARE(ElementValue(Opening(A), QStringLiteral("<DTSTART>")), QStringLiteral("20240305140709.000[1]"));
    }

    // For this target the header has 21 lines instead of 22, no MESSAGE line and LANGUAGE POR.
    void dominioSignOn()
    {
        SelectOfxTarget(QStringLiteral(u"Domínio Contábil"));
        QStringList lines;
        TOFXWriter::AddOFXHeader(lines, QString());
        QCOMPARE(lines.size(), 21);
        QCOMPARE(ElementValue(lines, QStringLiteral("<MESSAGE>")), QStringLiteral("(none)"));
        QCOMPARE(ElementValue(lines, QStringLiteral("<LANGUAGE>")), QStringLiteral("POR"));
    }

    // Each account-level method writes nothing when given no account.
    void noAccountWritesNothing()
    {
        QStringList lines;
        TOFXWriter::AddAccountTypeHeader(lines, nullptr);
        TOFXWriter::AddAccountHeader(lines, nullptr);
        TOFXWriter::AddAccountFooter(lines, nullptr);
        TOFXWriter::AddAccountTypeFooter(lines, nullptr);
        QCOMPARE(lines, QStringList());
    }
};

// Builds a main that runs every private slot without a GUI application. The .moc include supplies
// the Q_OBJECT code for a class declared in a .cpp file.
QTEST_GUILESS_MAIN(TestOfxWriterDocument)
#include "test_ofx_writer_document.moc"
