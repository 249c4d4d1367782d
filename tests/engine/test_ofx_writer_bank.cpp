/*
 * Tests how TOFXWriter turns a TParsedTransaction into STMTTRN records. They cover transaction
 * type, amount, FITID, check number, NAME and MEMO under the writer's static options and output
 * targets. init and cleanup give each test run its own WriterTestScope, and hashedFitidIsStable
 * moves that scope's clock. Records come from Record, which calls AddTransaction on an empty list.
 * writer_support's ElementValue reads one element's value from the lines, and the tests expect
 * "(none)" where an element is absent. The time-stamp FITID rows expect one fixed text, which
 * depends on the time the scope's clock holds.
 */
#include "clock_scope.h"
#include "engine_scope.h"
#include "ofx/writer/ofx_writer.h"
#include "ofx/writer/ofx_writer_options.h"
#include "rtl/safe_text.h"
#include "rtl/text.h"
#include "rules/payee_memo.h"
#include "rules/utils.h"
#include "writer_support.h"

#include <QtTest>
#include <memory>

namespace {
// A split parent can append several STMTTRN records to the one list, so callers count or join
// lines rather than assume one record.
QStringList Record(TParsedTransaction *T)
{
    QStringList lines;
    TOFXWriter::AddTransaction(lines, T);
    return lines;
}

// The record's element lines without the posting date, joined with " | ".
QString Summary(const QStringList &lines)
{
    QStringList kept;
    for (const QString &l : lines)
        if (l != u"<STMTTRN>" && l != u"</STMTTRN>" && !l.startsWith(u"<DTPOSTED>")) kept.append(l);
    return kept.join(QStringLiteral(" | "));
}
} // namespace

class TestOfxWriterBank : public QObject {
    Q_OBJECT
    std::unique_ptr<WriterTestScope> FScope;
private slots:
    // QTest runs init before each test function and each of its data rows, and cleanup after, so
    // options set in one run start fresh in the next.
    void init() { FScope = std::make_unique<WriterTestScope>(); }
    void cleanup() { FScope.reset(); }

    void records_data()
    {
        QTest::addColumn<QString>("rawType");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("payee");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("checkNum");
        QTest::addColumn<QString>("summary");
        // Every row sets reference T1, so the FITID is T1 and sits right after TRNAMT in the
        // summary.
        const QString ref = QStringLiteral(" | <FITID>T1");
        QTest::newRow("debit with payee and memo")
            << "CHECKING" << -12.5 << "Corner Shop" << "Groceries" << ""
            << "<TRNTYPE>DEBIT | <TRNAMT>-12.50" + ref + " | <NAME>Corner Shop | <MEMO>Groceries";
        // In these rows only amounts above zero are CREDIT, so zero is written as a DEBIT with two
        // decimals.
        QTest::newRow("zero amount is a debit")
            << "CHECKING" << 0.0 << "Fee" << "Waived" << ""
            << "<TRNTYPE>DEBIT | <TRNAMT>0.00" + ref + " | <NAME>Fee | <MEMO>Waived";
        // A check number on a positive amount is written as CHECKNUM, but the type stays CREDIT.
        QTest::newRow("deposit with check number stays a credit")
            << "CHECKING" << 20.0 << "Refund" << "Returned" << "88"
            << "<TRNTYPE>CREDIT | <TRNAMT>20.00" + ref + " | <CHECKNUM>88 | <NAME>Refund | <MEMO>Returned";
        // With non-numeric checks allowed, a debit with check number "A-17" on a CHECKING account
        // becomes a CHECK.
        QTest::newRow("non-numeric check number makes a check")
            << "CHECKING" << -40.0 << "Landlord" << "Rent" << "A-17"
            << "<TRNTYPE>CHECK | <TRNAMT>-40.00" + ref + " | <CHECKNUM>A-17 | <NAME>Landlord | <MEMO>Rent";
        // The check number is cut to its first 12 characters: "123456789012345" gives
        // "123456789012".
        QTest::newRow("long check number cut to 12")
            << "CHECKING" << -1.0 << "X" << "Y" << "123456789012345"
            << "<TRNTYPE>CHECK | <TRNAMT>-1.00" + ref + " | <CHECKNUM>123456789012 | <NAME>X | <MEMO>Y";
        // On a VISA account the check number is dropped entirely. Empty payee and memo give NAME
        // "No Payee" and no MEMO element.
        QTest::newRow("card transaction never a check")
            << "VISA" << -9.99 << "" << "" << "555"
            << "<TRNTYPE>DEBIT | <TRNAMT>-9.99" + ref + " | <NAME>No Payee";
        // A check with no texts takes NAME "CHECK" plus its number and writes no MEMO.
        QTest::newRow("check without texts is named after its number")
            << "CHECKING" << -75.0 << "" << "" << "1001"
            << "<TRNTYPE>CHECK | <TRNAMT>-75.00" + ref + " | <CHECKNUM>1001 | <NAME>CHECK 1001";
        QTest::newRow("check with payee keeps memo empty")
            << "CHECKING" << -75.0 << "Plumber" << "" << "1002"
            << "<TRNTYPE>CHECK | <TRNAMT>-75.00" + ref + " | <CHECKNUM>1002 | <NAME>Plumber";
        // An empty memo is filled from the payee. noFillingWithoutDuplicateOption shows the other
        // way.
        QTest::newRow("empty memo repeats the payee")
            << "CHECKING" << -3.0 << "Bakery" << "" << ""
            << "<TRNTYPE>DEBIT | <TRNAMT>-3.00" + ref + " | <NAME>Bakery | <MEMO>Bakery";
        // Each "&" becomes one blank and blanks are not squeezed: "Phone & net" keeps three blanks
        // in a row.
        QTest::newRow("ampersand becomes a blank")
            << "CHECKING" << -50.0 << "AT&T" << "Phone & net" << ""
            << "<TRNTYPE>DEBIT | <TRNAMT>-50.00" + ref + " | <NAME>AT T | <MEMO>Phone   net";
        QTest::newRow("line break tag removed in any case")
            << "CHECKING" << -5.0 << "Line<BR>Two" << "a<br>b" << ""
            << "<TRNTYPE>DEBIT | <TRNAMT>-5.00" + ref + " | <NAME>LineTwo | <MEMO>ab";
        // "<" and ">" are removed but the slash stays, so "<b>Shop</b>" gives "bShop/b".
        QTest::newRow("markup characters removed")
            << "CHECKING" << -5.0 << "<b>Shop</b>" << "x>y" << ""
            << "<TRNTYPE>DEBIT | <TRNAMT>-5.00" + ref + " | <NAME>bShop/b | <MEMO>xy";
        // Under the default encoding each accented letter is written as "?", and the tab becomes
        // one blank.
        QTest::newRow("accents folded and tab blanked")
            << "CHECKING" << -5.0 << u"Café\tBar"_qs << u"Crème"_qs << ""
            << "<TRNTYPE>DEBIT | <TRNAMT>-5.00" + ref + " | <NAME>Caf? Bar | <MEMO>Cr?me";
        QTest::newRow("payee cut to 32")
            << "CHECKING" << -5.0 << QString(40, u'p') << "m" << ""
            << "<TRNTYPE>DEBIT | <TRNAMT>-5.00" + ref + " | <NAME>" + QString(32, u'p') + " | <MEMO>m";
        QTest::newRow("memo cut to 255")
            << "CHECKING" << -5.0 << "p" << QString(300, u'm') << ""
            << "<TRNTYPE>DEBIT | <TRNAMT>-5.00" + ref + " | <NAME>p | <MEMO>" + QString(255, u'm');
        // 1234.567 is written with two decimals as 1234.57.
        QTest::newRow("savings deposit")
            << "SAVINGS" << 1234.567 << "Interest" << "March" << ""
            << "<TRNTYPE>CREDIT | <TRNAMT>1234.57" + ref + " | <NAME>Interest | <MEMO>March";
    }
    void records()
    {
        QFETCH(QString, rawType);
        QFETCH(double, amount);
        QFETCH(QString, payee);
        QFETCH(QString, memo);
        QFETCH(QString, checkNum);
        QFETCH(QString, summary);
        TParsedAccount *A = NewAccount(QStringLiteral("Acct"), QStringLiteral("1"), rawType);
        TParsedTransaction *T = NewTransaction(A, 2024, 3, 1, amount, payee, memo);
        T->SetCheckNum(checkNum);
        T->SetReference(QStringLiteral("T1"));
        const QStringList lines = Record(T);
        QCOMPARE(lines.first(), QStringLiteral("<STMTTRN>"));
        QCOMPARE(lines.last(), QStringLiteral("</STMTTRN>"));
        // The posting date is checked here because Summary leaves it out.
        QCOMPARE(ElementValue(lines, QStringLiteral("<DTPOSTED>")), QStringLiteral("20240301130000.000[1]"));
        QCOMPARE(Summary(lines), summary);
    }

    // With no payee, NAME is the memo after CleanupMemoForPayee, trimmed and cut to 32 characters.
    // MEMO keeps the raw text.
    void emptyPayeeTakesCleanedMemo()
    {
        TParsedAccount *A = NewAccount(QStringLiteral("Acct"), QStringLiteral("1"), QStringLiteral("CHECKING"));
        const QString memo = QStringLiteral("POS PURCHASE 03/01 CORNER SHOP");
        TParsedTransaction *T = NewTransaction(A, 2024, 3, 1, -5, QString(), memo);
        const QStringList lines = Record(T);
        QCOMPARE(ElementValue(lines, QStringLiteral("<NAME>")), rtl::CutChars(rtl::Trim(CleanupMemoForPayee(memo)), 32));
        QCOMPARE(ElementValue(lines, QStringLiteral("<MEMO>")), memo);
    }

    // With non-numeric checks off, "A-17" gives a DEBIT and no CHECKNUM. "0" is also no check,
    // while "$1F" still makes a CHECK, so the numeric test accepts that text.
    void numericChecksOnly()
    {
        TOFXWriter::SetNonNumericChecks(false);
        TParsedAccount *A = NewAccount(QStringLiteral("Acct"), QStringLiteral("1"), QStringLiteral("CHECKING"));
        TParsedTransaction *T = NewTransaction(A, 2024, 3, 1, -40, QStringLiteral("Landlord"), QStringLiteral("Rent"));
        T->SetCheckNum(QStringLiteral("A-17"));
        QStringList lines = Record(T);
        QCOMPARE(ElementValue(lines, QStringLiteral("<TRNTYPE>")), QStringLiteral("DEBIT"));
        QCOMPARE(ElementValue(lines, QStringLiteral("<CHECKNUM>")), QStringLiteral("(none)"));
        T->SetCheckNum(QStringLiteral("0"));
        QCOMPARE(ElementValue(Record(T), QStringLiteral("<TRNTYPE>")), QStringLiteral("DEBIT"));
        T->SetCheckNum(QStringLiteral("$1F"));
        QCOMPARE(ElementValue(Record(T), QStringLiteral("<TRNTYPE>")), QStringLiteral("CHECK"));
    }

    // The check flag looks at the transaction's own account type code; only
    // the statement blocks take DefaultAccountType for an account without one.
    void checkFlagByOwnAccountType_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("defaultType");
        QTest::addColumn<QString>("messageSet");
        QTest::addColumn<QString>("trntype");
        QTest::addColumn<QString>("checknum");
        // Account code 2 gives the card message set even under the checking default, and its check
        // number is dropped.
        QTest::newRow("card account") << 2 << "CHECKING" << "<CREDITCARDMSGSRSV1>" << "DEBIT" << "(none)";
        QTest::newRow("card account under a card default") << 2 << "CREDITCARD" << "<CREDITCARDMSGSRSV1>" << "DEBIT" << "(none)";
        // Code 0 has no type of its own. The header falls back to the card default, yet the record
        // stays a CHECK with number 77.
        QTest::newRow("no type under a card default keeps its check")
            << 0 << "CREDITCARD" << "<CREDITCARDMSGSRSV1>" << "CHECK" << "77";
        QTest::newRow("no type under the checking default") << 0 << "CHECKING" << "<BANKMSGSRSV1>" << "CHECK" << "77";
    }
    void checkFlagByOwnAccountType()
    {
        QFETCH(int, code);
        QFETCH(QString, defaultType);
        QFETCH(QString, messageSet);
        QFETCH(QString, trntype);
        QFETCH(QString, checknum);
        TOFXWriter::SetDefaultAccountType(defaultType);
        // The account gets an empty raw type, so only the numeric code describes it.
        TParsedAccount *A = NewAccount(QStringLiteral("Acct"), QStringLiteral("1"), QString(), code);
        TParsedTransaction *T = NewTransaction(A, 2024, 3, 1, -40, QStringLiteral("Landlord"));
        T->SetCheckNum(QStringLiteral("77"));
        QStringList lines;
        // AddAccountTypeHeader writes exactly the message-set opening line for the account.
        TOFXWriter::AddAccountTypeHeader(lines, A);
        QCOMPARE(lines, QStringList{messageSet});
        lines = Record(T);
        QCOMPARE(ElementValue(lines, QStringLiteral("<TRNTYPE>")), trntype);
        QCOMPARE(ElementValue(lines, QStringLiteral("<CHECKNUM>")), checknum);
    }

    // Each row turns on one option or target, and the same Corner Shop / Groceries transaction is
    // written under it.
    void payeeOptions_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("memo");
        QTest::newRow("switch payee and memo") << "switch" << "Groceries" << "Corner Shop";
        // The memo is appended to the payee after one blank, and MEMO keeps its own text.
        QTest::newRow("memo added to payee") << "add" << "Corner Shop Groceries" << "Groceries";
        QTest::newRow("YNAB keeps long names") << "ynab" << "Corner Shop" << "Groceries";
        QTest::newRow("UTF8 keeps accents") << "utf8" << "Corner Shop" << "Groceries";
    }
    void payeeOptions()
    {
        QFETCH(QString, option);
        QFETCH(QString, name);
        QFETCH(QString, memo);
        if (option == u"switch") TOFXWriter::SetSwitchPayeeDescription(true);
        if (option == u"add") TOFXWriter::SetAddDescriptionToPayee(true);
        if (option == u"ynab") SelectOfxTarget(QStringLiteral("YNAB"));
        if (option == u"utf8") TOFXWriter::SetEncoding(QStringLiteral("UTF8"));
        TParsedAccount *A = NewAccount(QStringLiteral("Acct"), QStringLiteral("1"), QStringLiteral("CHECKING"));
        const QStringList lines = Record(NewTransaction(A, 2024, 3, 1, -5, QStringLiteral("Corner Shop"), QStringLiteral("Groceries")));
        QCOMPARE(ElementValue(lines, QStringLiteral("<NAME>")), name);
        QCOMPARE(ElementValue(lines, QStringLiteral("<MEMO>")), memo);
    }

    // The version list is filled before SetQFXVersion selects the YNAB row. A 300-character payee
    // is then cut to 255 rather than 32.
    void longNamesForYnab()
    {
        TParsedAccount *A = NewAccount(QStringLiteral("Acct"), QStringLiteral("1"), QStringLiteral("CHECKING"));
        TParsedTransaction *T = NewTransaction(A, 2024, 3, 1, -5, QString(300, u'p'), QStringLiteral("m"));
        QStringList list;
        TOFXWriter::FillQFXVersions(list);
        TOFXWriter::SetQFXVersion(OFXTargetRows().QFXRowYNAB);
        QCOMPARE(ElementValue(Record(T), QStringLiteral("<NAME>")), QString(255, u'p'));
    }

    // Under UTF8 the accents stay, but "\r\n" becomes two blanks that are not squeezed, and the
    // tab becomes one. No written line keeps a raw line break.
    void utf8KeepsAccentsButNotLineBreaks()
    {
        TOFXWriter::SetEncoding(QStringLiteral("UTF8"));
        TParsedAccount *A = NewAccount(QStringLiteral("Acct"), QStringLiteral("1"), QStringLiteral("CHECKING"));
        const QStringList lines = Record(NewTransaction(A, 2024, 3, 1, -5, u"Café\r\nBar"_qs, u"Crème\tbrûlée"_qs));
        QCOMPARE(ElementValue(lines, QStringLiteral("<NAME>")), u"Café  Bar"_qs);
        QCOMPARE(ElementValue(lines, QStringLiteral("<MEMO>")), u"Crème brûlée"_qs);
        for (const QString &l : lines) QVERIFY2(!l.contains(u'\n') && !l.contains(u'\r'), qPrintable(l));
    }

    // With duplication off, a payee does not fill an empty MEMO. A transaction with neither text
    // gets no NAME, not "No Payee".
    void noFillingWithoutDuplicateOption()
    {
        TOFXWriter::SetPayeeMemoDuplicate(false);
        TParsedAccount *A = NewAccount(QStringLiteral("Acct"), QStringLiteral("1"), QStringLiteral("CHECKING"));
        QStringList lines = Record(NewTransaction(A, 2024, 3, 1, -5, QStringLiteral("Bakery")));
        QCOMPARE(ElementValue(lines, QStringLiteral("<MEMO>")), QStringLiteral("(none)"));
        lines = Record(NewTransaction(A, 2024, 3, 1, -5));
        QCOMPARE(ElementValue(lines, QStringLiteral("<NAME>")), QStringLiteral("(none)"));
    }

    // A memo limit of 10 keeps the first ten characters: "0123456789abc" becomes "0123456789".
    void memoLimit()
    {
        TOFXWriter::SetLimitMemo(true, 10);
        TParsedAccount *A = NewAccount(QStringLiteral("Acct"), QStringLiteral("1"), QStringLiteral("CHECKING"));
        const QStringList lines = Record(NewTransaction(A, 2024, 3, 1, -5, QStringLiteral("P"), QStringLiteral("0123456789abc")));
        QCOMPARE(ElementValue(lines, QStringLiteral("<MEMO>")), QStringLiteral("0123456789"));
    }

    // For Xero the check number is still written, but the type stays DEBIT.
    void xeroHasNoChecks()
    {
        SelectOfxTarget(QStringLiteral("Xero"));
        TParsedAccount *A = NewAccount(QStringLiteral("Acct"), QStringLiteral("1"), QStringLiteral("CHECKING"));
        TParsedTransaction *T = NewTransaction(A, 2024, 3, 1, -40, QStringLiteral("Landlord"));
        T->SetCheckNum(QStringLiteral("1001"));
        const QStringList lines = Record(T);
        QCOMPARE(ElementValue(lines, QStringLiteral("<TRNTYPE>")), QStringLiteral("DEBIT"));
        QCOMPARE(ElementValue(lines, QStringLiteral("<CHECKNUM>")), QStringLiteral("1001"));
    }

    // For this target CHECKNUM is the posting date as yyyymmdd followed by the row: 20240305 and
    // row 7 give "202403057". DTPOSTED has no ".000" fraction. With memo "Padaria Central" holding
    // the payee, NAME is left out. After the memo becomes "Pão", NAME is written.
    void dominioRecords()
    {
        SelectOfxTarget(QStringLiteral(u"Domínio Contábil"));
        TParsedAccount *A = NewAccount(QStringLiteral("Acct"), QStringLiteral("1"), QStringLiteral("CHECKING"));
        TParsedTransaction *T = NewTransaction(A, 2024, 3, 5, -40, QStringLiteral("Padaria"), QStringLiteral("Padaria Central"));
        T->SetRow(7);
        QStringList lines = Record(T);
        QCOMPARE(ElementValue(lines, QStringLiteral("<CHECKNUM>")), QStringLiteral("202403057"));
        QCOMPARE(ElementValue(lines, QStringLiteral("<NAME>")), QStringLiteral("(none)"));
        QCOMPARE(ElementValue(lines, QStringLiteral("<DTPOSTED>")), QStringLiteral("20240305130000[1]"));
        T->SetMemo(QStringLiteral("Pão"));
        lines = Record(T);
        QCOMPARE(ElementValue(lines, QStringLiteral("<NAME>")), QStringLiteral("Padaria"));
    }

    // A transaction without a date gets no posting date: neither the time of
    // writing nor 30 December 1899.
    void undatedRecord_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("checkNum");
        QTest::newRow("regular, whose zero date would be now") << "Regular OFX" << "(none)";
        QTest::newRow("PeachTree, whose zero date would be 1899") << "PeachTree" << "(none)";
        QTest::newRow("MS Money 99") << "MS Money 99" << "(none)";
        // Without a date, the Dominio check number is the row, 7, alone.
        QTest::newRow("Dominio numbers by row alone") << QStringLiteral(u"Domínio Contábil") << "7";
    }
    void undatedRecord()
    {
        QFETCH(QString, target);
        QFETCH(QString, checkNum);
        SelectOfxTarget(target);
        TParsedAccount *A = NewAccount(QStringLiteral("Acct"), QStringLiteral("1"), QStringLiteral("CHECKING"));
        TParsedTransaction *T = NewTransaction(A, 2024, 3, 5, -40, QStringLiteral("Shop"));
        // Date 0 is the zero day, which the writer must treat as no date.
        T->SetDate(0);
        T->SetRow(7);
        const QStringList lines = Record(T);
        QCOMPARE(ElementValue(lines, QStringLiteral("<DTPOSTED>")), QStringLiteral("(none)"));
        QCOMPARE(ElementValue(lines, QStringLiteral("<CHECKNUM>")), checkNum);
        // The amount is written even when the posting date is left out.
        QCOMPARE(ElementValue(lines, QStringLiteral("<TRNAMT>")), QStringLiteral("-40.00"));
    }

    void closingTagsOnEveryElement()
    {
        TOFXWriter::SetCloseAllTags(true);
        TParsedAccount *A = NewAccount(QStringLiteral("Acct"), QStringLiteral("1"), QStringLiteral("CHECKING"));
        TParsedTransaction *T = NewTransaction(A, 2024, 3, 1, -5, QStringLiteral("Shop"), QStringLiteral("Food"));
        T->SetReference(QStringLiteral("T1"));
        // Every element line gets its closing tag, while the STMTTRN lines stay as they are.
        // Element order matches the summary order.
        QCOMPARE(Record(T), (QStringList{"<STMTTRN>", "<TRNTYPE>DEBIT</TRNTYPE>",
                                         "<DTPOSTED>20240301130000.000[1]</DTPOSTED>", "<TRNAMT>-5.00</TRNAMT>",
                                         "<FITID>T1</FITID>", "<NAME>Shop</NAME>", "<MEMO>Food</MEMO>",
                                         "</STMTTRN>"}));
    }

    void escapedValues()
    {
        TParsedAccount *A = NewAccount(QStringLiteral("Acct"), QStringLiteral("1"), QStringLiteral("CHECKING"));
        TParsedTransaction *T = NewTransaction(A, 2024, 3, 1, -5, QStringLiteral("Shop"));
        T->SetCheckNum(QStringLiteral("<7>&"));
        T->SetReference(QStringLiteral("id<1>&\n2"));
        const QStringList lines = Record(T);
        // "<", ">" and "&" are escaped in CHECKNUM and FITID, and the reference's line feed
        // becomes one blank.
        QCOMPARE(ElementValue(lines, QStringLiteral("<CHECKNUM>")), QStringLiteral("&lt;7&gt;&amp;"));
        QCOMPARE(ElementValue(lines, QStringLiteral("<FITID>")), QStringLiteral("id&lt;1&gt;&amp; 2"));
    }

    void fitidModes_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("generate");
        QTest::addColumn<bool>("deterministic");
        QTest::addColumn<QString>("fitid");
        // The hash input joins the posting date text, the amount with a point and the upper-cased
        // payee, without the memo. "R" is put before the hash.
        const QString hashed = u'R' + FNV1aHash(QStringLiteral("20240301130000.000-12.50CORNER SHOP"));
        QTest::newRow("reference") << "T1" << false << false << "T1";
        QTest::newRow("reference kept under deterministic mode") << "T1" << false << true << "T1";
        // With no reference, the FITID is "R" followed by a time stamp taken from the scope's
        // clock.
        QTest::newRow("time stamp without reference") << "" << false << false << "R202403051407091231";
        QTest::newRow("time stamp when generation is forced") << "T1" << true << false << "R202403051407091231";
        // A reference of blanks only counts as none and gets a time stamp.
        QTest::newRow("blank reference counts as none") << "  " << false << false << "R202403051407091231";
        QTest::newRow("hash without reference") << "" << false << true << hashed;
        // Forced generation replaces a reference with the hash when deterministic mode is on, or
        // with a time stamp otherwise.
        QTest::newRow("hash when generation is forced") << "T1" << true << true << hashed;
    }
    void fitidModes()
    {
        QFETCH(QString, reference);
        QFETCH(bool, generate);
        QFETCH(bool, deterministic);
        QFETCH(QString, fitid);
        TOFXWriter::SetGenerateUniqueReference(generate);
        TOFXWriter::SetDeterministicReference(deterministic);
        TParsedAccount *A = NewAccount(QStringLiteral("Acct"), QStringLiteral("1"), QStringLiteral("CHECKING"));
        TParsedTransaction *T = NewTransaction(A, 2024, 3, 1, -12.5, QStringLiteral("Corner Shop"), QStringLiteral("Food"));
        T->SetReference(reference);
        QCOMPARE(ElementValue(Record(T), QStringLiteral("<FITID>")), fitid);
    }

    void timeStampFitidsNeverRepeat()
    {
        TParsedAccount *A = NewAccount(QStringLiteral("Acct"), QStringLiteral("1"), QStringLiteral("CHECKING"));
        TParsedTransaction *T = NewTransaction(A, 2024, 3, 1, -12.5, QStringLiteral("Shop"));
        const QString first = ElementValue(Record(T), QStringLiteral("<FITID>"));
        const QString second = ElementValue(Record(T), QStringLiteral("<FITID>"));
        // Two records written at the same clock reading still get different time-stamp FITIDs.
        QVERIFY2(first != second, qPrintable(first));
    }

    void hashedFitidIsStable()
    {
        TOFXWriter::SetDeterministicReference(true);
        TParsedAccount *A = NewAccount(QStringLiteral("Acct"), QStringLiteral("1"), QStringLiteral("CHECKING"));
        TParsedTransaction *T = NewTransaction(A, 2024, 3, 1, -12.5, QStringLiteral("Corner Shop"));
        TParsedTransaction *twin = NewTransaction(A, 2024, 3, 1, -12.5, QStringLiteral("Corner Shop"), QStringLiteral("other memo"));
        const QString fitid = ElementValue(Record(T), QStringLiteral("<FITID>"));
        // The twin differs only in its memo, and the memo is not hashed, so both get one FITID.
        QCOMPARE(ElementValue(Record(twin), QStringLiteral("<FITID>")), fitid);
        // Another season (offset) and another machine (decimal comma) give the same identifier.
        FScope->clock.Set(DateTimeOf(2024, 7, 5, 9, 0, 0), 7200);
        QCOMPARE(ElementValue(Record(T), QStringLiteral("<FITID>")), fitid);
        LocaleScope comma(LocaleScope::Settings(u','));
        // The comma locale changes the written amount to "-12,50" but not the hash input.
        QCOMPARE(ElementValue(Record(T), QStringLiteral("<TRNAMT>")), QStringLiteral("-12,50"));
        QCOMPARE(ElementValue(Record(T), QStringLiteral("<FITID>")), fitid);
    }

    void hashedFitidTellsTransactionsApart_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("payee");
        // Each row changes one hashed input: the day, the amount by one cent, or the payee.
        QTest::newRow("another day") << 2 << -12.5 << "Corner Shop";
        QTest::newRow("another amount") << 1 << -12.51 << "Corner Shop";
        QTest::newRow("another payee") << 1 << -12.5 << "Corner Cafe";
    }
    void hashedFitidTellsTransactionsApart()
    {
        QFETCH(int, day);
        QFETCH(double, amount);
        QFETCH(QString, payee);
        TOFXWriter::SetDeterministicReference(true);
        TParsedAccount *A = NewAccount(QStringLiteral("Acct"), QStringLiteral("1"), QStringLiteral("CHECKING"));
        const QString base = ElementValue(Record(NewTransaction(A, 2024, 3, 1, -12.5, QStringLiteral("Corner Shop"))), QStringLiteral("<FITID>"));
        const QString other = ElementValue(Record(NewTransaction(A, 2024, 3, day, amount, payee)), QStringLiteral("<FITID>"));
        QVERIFY2(base != other, qPrintable(base));
    }

    void splitParentWritesItsParts()
    {
        TParsedAccount *A = NewAccount(QStringLiteral("Acct"), QStringLiteral("1"), QStringLiteral("CHECKING"));
        TParsedTransaction *T = NewTransaction(A, 2024, 3, 8, -100, QStringLiteral("Market"), QStringLiteral("Weekly"));
        TParsedTransaction *food = AddPart(T, -60, QStringLiteral("Food"));
        // A part of amount 0 writes no record, so the three parts give two STMTTRN records.
        AddPart(T, 0, QStringLiteral("Nothing"));
        TParsedTransaction *home = AddPart(T, -40, QString(), QStringLiteral("Soap"));
        food->SetReference(QStringLiteral("S1"));
        home->SetReference(QStringLiteral("S2"));
        const QStringList lines = Record(T);
        // Each part takes the parent's payee as its NAME and the parent's posting date.
        QCOMPARE(lines.count(QStringLiteral("<STMTTRN>")), 2);
        QCOMPARE(Summary(lines), QStringLiteral("<TRNTYPE>DEBIT | <TRNAMT>-60.00 | <FITID>S1 | <NAME>Market | <MEMO>Food - Weekly"
                                                " | <TRNTYPE>DEBIT | <TRNAMT>-40.00 | <FITID>S2 | <NAME>Market | <MEMO>Soap"));
        // The parts keep what the writer gave them.
        QCOMPARE(food->Date(), T->Date());
        QCOMPARE(food->Payee(), QStringLiteral("Market"));
        QCOMPARE(food->Memo(), QStringLiteral("Food - Weekly"));
    }

    void splitParentAsOneRecord()
    {
        TOFXWriter::MakeSplitTransactionsSeparate(false);
        TParsedAccount *A = NewAccount(QStringLiteral("Acct"), QStringLiteral("1"), QStringLiteral("CHECKING"));
        TParsedTransaction *T = NewTransaction(A, 2024, 3, 8, -100, QStringLiteral("Market"));
        AddPart(T, -60);
        AddPart(T, -40);
        const QStringList lines = Record(T);
        QCOMPARE(lines.count(QStringLiteral("<STMTTRN>")), 1);
        // With split parts not made separate, the parent is written once with its own amount of
        // -100.
        QCOMPARE(ElementValue(lines, QStringLiteral("<TRNAMT>")), QStringLiteral("-100.00"));
    }

    void nestedAndCyclicSplitsEnd()
    {
        TParsedAccount *A = NewAccount(QStringLiteral("Acct"), QStringLiteral("1"), QStringLiteral("CHECKING"));
        TParsedTransaction *T = NewTransaction(A, 2024, 3, 8, -100, QStringLiteral("Market"));
        TParsedTransaction *S = AddPart(T, -100, QStringLiteral("Food"));
        // The part is a split parent itself, and its list leads back to T.
        S->Split().push_back(T);
        // S is a split parent whose list holds T, and T also lists itself. The writer must end
        // rather than loop over these.
        S->SetSplitParent(true);
        T->Split().push_back(T);
        AddPart(T, -25, QStringLiteral("Soap"));
        const QStringList lines = Record(T);
        // Of T's parts, only the -25 Soap part is written: S and T itself add no record.
        QCOMPARE(lines.count(QStringLiteral("<STMTTRN>")), 1);
        QCOMPARE(ElementValue(lines, QStringLiteral("<TRNAMT>")), QStringLiteral("-25.00"));
        S->Split().clear();
    }

    void nothingForNoTransaction()
    {
        QStringList lines;
        TOFXWriter::AddTransaction(lines, nullptr);
        TOFXWriter::AddInvestmentBankTransaction(lines, nullptr);
        // A null transaction adds no lines through either writer call.
        QCOMPARE(lines, QStringList());
    }
};

// The class sits in a .cpp with Q_OBJECT, so the moc output is included after the generated main.
QTEST_GUILESS_MAIN(TestOfxWriterBank)
#include "test_ofx_writer_bank.moc"
