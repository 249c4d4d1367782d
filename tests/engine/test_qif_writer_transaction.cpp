/*
 * Checks how TQIFWriter::TransactionToQIF turns one parsed transaction into QIF lines for each
 * export target. The tests cover which lines appear, their order, how text is blanked, cleaned and
 * cut, and how dates and numbers are formatted. Helpers build transactions with NewTransaction and
 * AddPart and write them for a target chosen by its text. Document builds a whole three-account
 * export that goldenDocuments compares with stored files. Several tests change writer options or
 * the locale before writing, because the output depends on both.
 */
#include "engine_scope.h"
#include "qif/writer/qif_writer.h"
#include "qif/writer/qif_writer_options.h"
#include "writer_support.h"

#include <QtTest>
#include <memory>

namespace {
// indexOf returns the first match, so "YNAB" maps to row 4 rather than QIFRowYNAB's 9. Text not in
// the list gives -1, which the cast turns into 255.
uint8_t Target(const QString &text) { return uint8_t(QIFTargets()->indexOf(text)); }

QStringList Lines(TParsedTransaction *T, const QString &target = QStringLiteral("Quicken 2017 for PC"),
                  bool alwaysCleared = false)
{
    QStringList lines;
    // The first format is used for the T amount and the second for price, quantity and commission,
    // as I12.5000 and Q10.0000 in the investments rows show.
    TQIFWriter::TransactionToQIF(T, lines, QStringLiteral("0.00"), QStringLiteral("0.0000"), alwaysCleared, Target(target));
    return lines;
}

// 7 March 2021, check 101, 12.50 out, payee Shop.
TParsedTransaction *ShopCheck(TParsedAccount *A)
{
    TParsedTransaction *T = NewTransaction(A, 2021, 3, 7, -12.5, QStringLiteral("Shop"));
    T->SetCheckNum(QStringLiteral("101"));
    return T;
}

// Three accounts with the quirks each target treats its own way.
QStringList Document(const QString &target)
{
    TParsedAccount *bank = NewAccount(QStringLiteral("Checking"), QStringLiteral("1"), QStringLiteral("Bank"));
    ShopCheck(bank);
    TParsedTransaction *T = NewTransaction(bank, 2021, 3, 8, 2500.75, QStringLiteral("ACME"), QStringLiteral("Salary"));
    T->SetRawCategory(QStringLiteral("Salary"));
    T->SetRawTag(QStringLiteral("Work"));
    T->SetCleared(QStringLiteral("X"));
    T->SetAddress(QStringLiteral("1 Main St"));
    T = NewTransaction(bank, 2021, 3, 9, -200, QStringLiteral("Transfer to Savings"));
    T->SetRawCategory(QStringLiteral("Transfer"));
    T = NewTransaction(bank, 2021, 3, 10, -100, QStringLiteral("Market"), QStringLiteral("Weekly"));
    // Parts of -60, 0 and -40 make this a written split because two are non-zero; the zero part is
    // still written.
    AddPart(T, -60, QStringLiteral("Food"), QStringLiteral("Veg"));
    AddPart(T, 0, QStringLiteral("Nothing"));
    AddPart(T, -40, QStringLiteral("Home"));
    TParsedAccount *card = NewAccount(QStringLiteral("Visa"), QStringLiteral("2"), QStringLiteral("Visa"));
    NewTransaction(card, 2021, 3, 11, -1234.5, QStringLiteral("Bob's *Shop!"), QStringLiteral("gift"));
    TParsedAccount *broker = NewAccount(QStringLiteral("Brokerage"), QStringLiteral("3"), QStringLiteral("Investment"));
    T = NewTransaction(broker, 2021, 3, 12, -125);
    T->SetInvestmentAction(QStringLiteral("BuyShares"));
    T->SetSecurityName(QStringLiteral("ACME"));
    T->SetQuantity(10);
    T->SetPrice(12.5);
    T = NewTransaction(broker, 2021, 3, 15, 60);
    T->SetInvestmentAction(QStringLiteral("SellX"));
    T->SetSecurityName(QStringLiteral("ACME"));
    T->SetQuantity(-4);
    T->SetPrice(15.25);
    T->SetCommission(1);

    const uint8_t t = Target(target);
    QStringList doc, lines;
    // Each account's header comes before its transactions. lines is a scratch list that each call
    // refills, and what each call returns is appended to doc.
    for (TParsedAccount *A : {bank, card, broker}) {
        doc += TQIFWriter::QIFAccountInfo(A, lines, QStringLiteral("Bank"), QStringLiteral("Default"), t);
        for (TParsedTransaction *R : A->Transactions().Snapshot())
            if (!R->SplitPart())
                doc += TQIFWriter::TransactionToQIF(R, lines, QStringLiteral("#,##0.00"), QStringLiteral("0.0000"), false, t);
    }
    // The account list is put in front of the whole document, and the result is returned.
    return TQIFWriter::QIFAccountListInfo({bank, card, broker}, doc, QStringLiteral("Bank"), QStringLiteral("Default"));
}
} // namespace

class TestQifWriterTransaction : public QObject {
    Q_OBJECT
    std::unique_ptr<EngineTestScope> FScope;
    TParsedAccount *FAccount = nullptr;
private slots:
    void init()
    {
        // Each test builds its transactions on a new account inside a new scope, which cleanup
        // destroys.
        FScope = std::make_unique<EngineTestScope>(u'.');
        FAccount = NewAccount(QStringLiteral("Checking"), QStringLiteral("1"), QStringLiteral("Bank"));
    }
    void cleanup()
    {
        FScope.reset();
    }

    void goldenDocuments_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("golden");
        QTest::newRow("Quicken with account blocks") << "Quicken 2017 for PC" << "quicken-2017.qif";
        QTest::newRow("Quicken 2015 blocks for investments only") << "Quicken 2015-16 for PC" << "quicken-2015.qif";
        QTest::newRow("Quicken French before 2015") << "Quicken French before 2015-16" << "quicken-french-old.qif";
        QTest::newRow("YNAB with the option's date format") << "YNAB" << "ynab.qif";
        QTest::newRow("NetSuite day first, no cleared mark") << "NetSuite" << "day-first.qif";
        // NetSuite and MYOB compare against one golden file, so their output must match exactly.
        QTest::newRow("MYOB day first") << "MYOB" << "day-first.qif";
        QTest::newRow("old MS Money with the locale's decimals") << "old MS Money non US" << "msmoney-non-us.qif";
    }
    void goldenDocuments()
    {
        QFETCH(QString, target);
        QFETCH(QString, golden);
        // The locale writes decimals with a comma and uses points for grouping and dates. Each
        // golden file therefore shows which targets follow the locale and which write fixed
        // separators.
        rtl::TFormatSettings fs = LocaleScope::Settings(u',');
        fs.ThousandSeparator = u'.';
        fs.DateSeparator = u'.';
        LocaleScope locale(fs);
        TQIFWriter::SetDateFormat(QStringLiteral("YYYY-MM-DD"));
        QVERIFY(SameAsGolden(Document(target), golden));
    }

    void plainCheck_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("alwaysCleared");
        QTest::addColumn<QString>("lines");
        // Lines come in the order D, N, T, C, P, ^. With alwaysCleared, the Quicken and MS Money
        // rows add "C*". NetSuite and AccountEdge never do, and they write the day first:
        // 07/03/2021 for 7 March.
        QTest::newRow("Quicken") << "Quicken 2017 for PC" << false << "D03/07'2021 N101 T-12.50 PShop ^";
        QTest::newRow("always cleared") << "Quicken 2017 for PC" << true << "D03/07'2021 N101 T-12.50 C* PShop ^";
        QTest::newRow("NetSuite never cleared") << "NetSuite" << true << "D07/03/2021 N101 T-12.50 PShop ^";
        QTest::newRow("AccountEdge never cleared") << "AccountEdge" << true << "D07/03/2021 N101 T-12.50 PShop ^";
        QTest::newRow("MS Money with the option's format") << "MS Money or other" << true << "D03/07'2021 N101 T-12.50 C* PShop ^";
        QTest::newRow("French") << "Quicken French 2015-16" << false << "D03/07'2021 N101 T-12.50 PShop ^";
    }
    void plainCheck()
    {
        QFETCH(QString, target);
        QFETCH(bool, alwaysCleared);
        QFETCH(QString, lines);
        QCOMPARE(Lines(ShopCheck(FAccount), target, alwaysCleared).join(u' '), lines);
    }

    // Without a date (0) no target gets a "D" line, where 30 December 1899
    // would be written.
    void undatedTransactionHasNoDateLine_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("Quicken") << "Quicken 2017 for PC";
        QTest::newRow("NetSuite, day first") << "NetSuite";
        QTest::newRow("YNAB, the option's format") << "YNAB";
    }
    void undatedTransactionHasNoDateLine()
    {
        QFETCH(QString, target);
        TParsedTransaction *T = ShopCheck(FAccount);
        T->SetDate(0);
        // Only the D line is left out; the other lines keep their order.
        QCOMPARE(Lines(T, target).join(u' '), QStringLiteral("N101 T-12.50 PShop ^"));
    }

    void unknownTargetLikeMsMoney()
    {
        QStringList lines;
        // Row 200 lies past the 13 targets, and its output matches the MS Money row of plainCheck,
        // cleared mark included.
        TQIFWriter::TransactionToQIF(ShopCheck(FAccount), lines, QStringLiteral("0.00"), QStringLiteral("0.0000"), true, 200);
        QCOMPARE(lines.join(u' '), QStringLiteral("D03/07'2021 N101 T-12.50 C* PShop ^"));
    }

    void decimalSeparator_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("amount");
        QTest::newRow("old MS Money takes the locale's") << "old MS Money non US" << "T-1.234,50";
        QTest::newRow("others write a point") << "Quicken 2017 for PC" << "T-1,234.50";
        QTest::newRow("grouping never equals the decimal point") << "NetSuite" << "T-1,234.50";
    }
    void decimalSeparator()
    {
        QFETCH(QString, target);
        QFETCH(QString, amount);
        rtl::TFormatSettings fs = LocaleScope::Settings(u',');
        fs.ThousandSeparator = u'.';
        LocaleScope locale(fs);
        // With #,##0.00, -1234.5 becomes -1.234,50 for old MS Money, which takes the locale's
        // comma and point. The others write -1,234.50, grouping with a comma so it never equals
        // their decimal point. mid(1) drops the code letter because ElementValue returns only the
        // value.
        TParsedTransaction *T = NewTransaction(FAccount, 2021, 3, 7, -1234.5, QStringLiteral("Shop"));
        QStringList lines;
        TQIFWriter::TransactionToQIF(T, lines, QStringLiteral("#,##0.00"), QStringLiteral("0.0000"), false, Target(target));
        QCOMPARE(ElementValue(lines, QStringLiteral("T")), amount.mid(1));
        // The separator is handed to the formatting; the locale stays as it was.
        QCOMPARE(rtl::FormatSettings().DecimalSeparator, QChar(u','));
    }

    void dateFormatOption_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("date");
        QTest::newRow("ISO with dashes") << "YYYY-MM-DD" << "D2021-03-07";
        QTest::newRow("slashes stay slashes") << "DD/MM/YY" << "D07/03/21";
        QTest::newRow("quotes in the option are dropped") << "MM\"/\"DD\"/\"YYYY" << "D03/07/2021";
        QTest::newRow("dots") << "D.M.YYYY" << "D7.3.2021";
    }
    void dateFormatOption()
    {
        QFETCH(QString, format);
        QFETCH(QString, date);
        rtl::TFormatSettings fs = LocaleScope::Settings(u'.');
        // A dash as the locale's date separator shows that a slash in the option stays a slash.
        fs.DateSeparator = u'-';
        LocaleScope locale(fs);
        TQIFWriter::SetDateFormat(format);
        // YNAB is used because it writes dates with the option, and the first line is the D line.
        // Single D and M give 7.3 with no leading zeros.
        QCOMPARE(Lines(ShopCheck(FAccount), QStringLiteral("YNAB")).value(0), date);
    }

    void payeeAndMemoLines_data()
    {
        QTest::addColumn<QString>("payee");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("lines");
        // A memo equal to the payee is left out, a memo is written as M before P, and an empty
        // payee writes no P line.
        QTest::newRow("memo equal to payee not repeated") << "Shop" << "Shop" << "PShop";
        QTest::newRow("memo before payee") << "Shop" << "Food" << "MFood PShop";
        QTest::newRow("no payee no P line") << "" << "Food" << "MFood";
        QTest::newRow("clean-up of marks") << "Bob's *Shop!" << "it's" << "Mit s PBob s -Shop.";
        // Each CR and LF becomes a blank, and Cleanup turns "!" into ".", so neither "^" nor a
        // header can begin a line of its own.
        QTest::newRow("line breaks cannot split the record") << "Shop\r\n^\r\n!Type:Bank" << "a\nb"
                                                             << "Ma b PShop  ^  .Type:Bank";
    }
    void payeeAndMemoLines()
    {
        QFETCH(QString, payee);
        QFETCH(QString, memo);
        QFETCH(QString, lines);
        TParsedTransaction *T = NewTransaction(FAccount, 2021, 3, 7, -1, payee, memo);
        QStringList out = Lines(T);
        // Lines are D, T, then M and P, then ^. mid(2, size - 3) keeps the middle; e.g. five lines
        // give mid(2, 2), the M and P lines.
        QCOMPARE(out.mid(2, out.size() - 3).join(u' '), lines);
    }

    void controlCharactersBlanked()
    {
        TParsedTransaction *T = NewTransaction(FAccount, 2021, 3, 7, -1, QStringLiteral("P"));
        T->SetAddress(QStringLiteral("1 Main St\r\nSpringfield"));
        T->SetRawCategory(QStringLiteral("Food\n!Type:Cat"));
        T->SetCheckNum(QStringLiteral("7\t"));
        T->SetCleared(QStringLiteral("\x01"));
        const QStringList out = Lines(T);
        // Controls are blanked one for one and not trimmed, so "7\t" gives "N7 ". The category
        // keeps its "!", unlike payee and memo, but the break before it is blanked, so it stays
        // inside the L line.
        QCOMPARE(out, (QStringList{"D03/07'2021", "N7 ", "T-1.00", "A1 Main St  Springfield", "LFood !Type:Cat", "C ",
                                   "PP", "^"}));
    }

    void limits()
    {
        // At 300 characters each value is cut to 255 by default. With both limit options set,
        // payee and memo are cut to 64 and the category to 32.
        TParsedTransaction *T = NewTransaction(FAccount, 2021, 3, 7, -1, QString(300, u'p'), QString(300, u'm'));
        T->SetRawCategory(QString(300, u'c'));
        QStringList out = Lines(T);
        QCOMPARE(ElementValue(out, QStringLiteral("P")).size(), 255);
        QCOMPARE(ElementValue(out, QStringLiteral("M")).size(), 255);
        QCOMPARE(ElementValue(out, QStringLiteral("L")).size(), 255);
        TQIFWriter::SetLimitMemo(true);
        TQIFWriter::SetLimitCategory(true);
        out = Lines(T);
        QCOMPARE(ElementValue(out, QStringLiteral("P")).size(), 64);
        QCOMPARE(ElementValue(out, QStringLiteral("M")).size(), 64);
        QCOMPARE(ElementValue(out, QStringLiteral("L")).size(), 32);
    }

    void referenceAsCheckNumber()
    {
        TParsedTransaction *T = NewTransaction(FAccount, 2021, 3, 7, -1, QStringLiteral("P"));
        // Plus signs are dropped when the reference is stored, giving 123. It becomes the N value
        // only with the pass-transaction-ID option, and a check number, once set, wins over it.
        T->SetReference(QStringLiteral("+12+3"));
        QCOMPARE(ElementValue(Lines(T), QStringLiteral("N")), QStringLiteral("(none)"));
        QCOMPARE(T->Reference(), QStringLiteral("123"));
        TQIFWriter::SetPassTransactionID(true);
        QCOMPARE(ElementValue(Lines(T), QStringLiteral("N")), QStringLiteral("123"));
        T->SetCheckNum(QStringLiteral("55"));
        QCOMPARE(ElementValue(Lines(T), QStringLiteral("N")), QStringLiteral("55"));
    }

    void categoryLine_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("payee");
        QTest::addColumn<QString>("line");
        // Points and commas are removed from the category. Each comma-separated tag becomes "
        // /tag", with surrounding blanks trimmed and a slash already given not doubled.
        QTest::newRow("category with tags") << "Food.Dining" << "Trip, Work" << "P" << "LFoodDining /Trip /Work";
        QTest::newRow("commas removed from category") << "Food, Dining" << "" << "P" << "LFood Dining";
        QTest::newRow("tag with its slash kept") << "Food" << " /Trip,Work " << "P" << "LFood /Trip /Work";
        QTest::newRow("tag alone") << "" << "Trip" << "P" << "L /Trip";
        // The class part is cut to 32 characters counting its blank and slash: one blank, one
        // slash and 30 letters.
        QTest::newRow("class part cut to 32") << "Food" << QString(40, u't') << "P" << "LFood /" + QString(30, u't');
        // For a transfer, the L value is the account named after "transfer from " or "transfer to
        // " in the payee, matched in any case. Tags are then left out, and without the phrase
        // there is no L line at all.
        QTest::newRow("transfer from") << "TRANSFER" << "" << "Transfer from Savings" << "LSavings";
        QTest::newRow("transfer to, any case") << "transfer" << "Trip" << "TRANSFER TO Savings" << "LSavings";
        QTest::newRow("transfer without phrase writes no line") << "Transfer" << "" << "Savings" << "(none)";
        // The payee's upper-cased form is one character longer here. The expected "Savings" shows
        // the account name is still cut out whole.
        QTest::newRow("transfer after a letter that grows when upper-cased")
            << "Transfer" << "" << u"Straße transfer from Savings"_qs << "LSavings";
        QTest::newRow("transfer phrase needs its blank") << "Transfer" << "" << "Transfer fromSavings" << "(none)";
    }
    void categoryLine()
    {
        QFETCH(QString, category);
        QFETCH(QString, tag);
        QFETCH(QString, payee);
        QFETCH(QString, line);
        TParsedTransaction *T = NewTransaction(FAccount, 2021, 3, 7, -1, payee);
        if (!category.isEmpty()) T->SetRawCategory(category);
        T->SetRawTag(tag);
        const QString value = ElementValue(Lines(T), QStringLiteral("L"));
        // ElementValue gives "(none)" when there is no such line, so that value is compared as is;
        // otherwise the code letter is put back.
        QCOMPARE(value == u"(none)" ? value : u'L' + value, line);
    }

    void investments_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("commission");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("lines");
        // Lines run D, T, Y, N, I, Q, then O only for a non-zero commission, then M and ^. The
        // security is trimmed, and an empty payee gives no P line. BUY writes -125 as T125.00,
        // while BuyX keeps T-125.00.
        QTest::newRow("buy")
            << "BuyShares" << -125.0 << 10.0 << 0.0 << ""
            << "D03/07'2021 T125.00 YACME NBUY I12.5000 Q10.0000 ^";
        QTest::newRow("sell with commission")
            << "SellStock" << 60.0 << -4.0 << 1.0 << ""
            << "D03/07'2021 T60.00 YACME NSELL I12.5000 Q-4.0000 O1.0000 ^";
        QTest::newRow("BuyX keeps its sign")
            << "BuyX" << -125.0 << 10.0 << 0.0 << ""
            << "D03/07'2021 T-125.00 YACME NBUYX I12.5000 Q10.0000 ^";
        // With this memo a Buy is written as ReinvDiv, in mixed case rather than upper case, and
        // the memo still follows as an M line.
        QTest::newRow("change in market value becomes ReinvDiv")
            << "Buy" << -125.0 << 10.0 << 0.0 << "Change in market value"
            << "D03/07'2021 T125.00 YACME NReinvDiv I12.5000 Q10.0000 MChange in market value ^";
        // A zero quantity is still written, as Q0.0000.
        QTest::newRow("interest income")
            << "Interest Income" << 5.0 << 0.0 << 0.0 << ""
            << "D03/07'2021 T5.00 YACME NINTINC I12.5000 Q0.0000 ^";
    }
    void investments()
    {
        QFETCH(QString, action);
        QFETCH(double, amount);
        QFETCH(double, quantity);
        QFETCH(double, commission);
        QFETCH(QString, memo);
        QFETCH(QString, lines);
        TParsedTransaction *T = NewTransaction(FAccount, 2021, 3, 7, amount, QString(), memo);
        T->SetInvestmentAction(action);
        T->SetSecurityName(QStringLiteral(" ACME "));
        T->SetQuantity(quantity);
        T->SetPrice(12.5);
        T->SetCommission(commission);
        QCOMPARE(Lines(T).join(u' '), lines);
    }

    void reminder()
    {
        TParsedTransaction *T = NewTransaction(FAccount, 2021, 3, 7, -1, QStringLiteral("Rent"));
        T->SetInvestmentAction(QStringLiteral("reminder"));
        // The reminder action is upper-cased to NREMINDER, and the payee still gets its P line
        // after it.
        QCOMPARE(Lines(T).join(u' '), QStringLiteral("D03/07'2021 T-1.00 NREMINDER PRent ^"));
    }

    void splits_data()
    {
        QTest::addColumn<QList<double>>("amounts");
        QTest::addColumn<QString>("lines");
        // With only one non-zero part, nothing is written between the P line and ^.
        QTest::newRow("one non-zero part writes no split lines") << QList<double>{-100, 0} << "";
        QTest::newRow("every part once two are non-zero")
            << QList<double>{-60, 0, -40} << "EVeg - it SFood $-60.00 SPart1 $0.00 SPart2 $-40.00";
    }
    void splits()
    {
        QFETCH(QList<double>, amounts);
        QFETCH(QString, lines);
        TParsedTransaction *T = NewTransaction(FAccount, 2021, 3, 7, -100, QStringLiteral("Market"));
        for (int i = 0; i < amounts.size(); ++i)
            AddPart(T, amounts[i], i == 0 ? QStringLiteral("Food") : QStringLiteral("Part%1").arg(i),
                    i == 0 ? QStringLiteral("Veg * it") : QString());
        const QStringList out = Lines(T);
        // The split lines sit between PMarket and the final ^, so the slice starts after PMarket
        // and leaves out the last line.
        const qsizetype first = out.indexOf(QStringLiteral("PMarket")) + 1;
        QCOMPARE(out.mid(first, out.size() - first - 1).join(u' '), lines);
    }

    void noTransactionGivesNoLines()
    {
        QStringList lines{QStringLiteral("stale")};
        // A null transaction still clears the list it is given.
        TQIFWriter::TransactionToQIF(nullptr, lines, QStringLiteral("0.00"), QStringLiteral("0.00"), false, 0);
        QCOMPARE(lines, QStringList());
    }
};

QTEST_GUILESS_MAIN(TestQifWriterTransaction)
#include "test_qif_writer_transaction.moc"
