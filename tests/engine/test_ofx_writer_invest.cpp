/*
 * Checks the investment side of TOFXWriter: mapping raw actions to BUY or SELL, the signs and
 * formats of buy and sell records, generated FITIDs, trade dates, escaping, cash records inside an
 * investment statement and the security list. Each case builds one transaction on a brokerage
 * account, writes it with AddInvestmentTransaction or AddInvestmentBankTransaction, and compares
 * whole lines or single element values. The scope fixes the clock and a UTC offset, so every
 * written date and generated id is predictable.
 */
#include "clock_scope.h"
#include "engine_scope.h"
#include "ofx/ofx_security_list.h"
#include "ofx/writer/ofx_writer.h"
#include "writer_support.h"

#include <QtTest>
#include <memory>

namespace {
QStringList Investment(const TParsedTransaction *T)
{
    QStringList lines;
    TOFXWriter::AddInvestmentTransaction(lines, T);
    return lines;
}

// Fills a TSecurity whose ownership the caller then moves into TOFXSecurityList::Add.
std::unique_ptr<TSecurity> Security(const QString &id, const QString &type, const QString &name, const QString &ticker)
{
    auto s = std::make_unique<TSecurity>();
    s->ID = id;
    s->TypeID = type;
    s->Name = name;
    s->Ticker = ticker;
    return s;
}
} // namespace

class TestOfxWriterInvest : public QObject {
    Q_OBJECT
    std::unique_ptr<WriterTestScope> FScope;
private slots:
    // Clock 2024-03-05 14:07:09 with an offset of -5 * 3600 = -18000 seconds, which shows as the
    // [-5] zone on every date written below.
    void init() { FScope = std::make_unique<WriterTestScope>(DateTimeOf(2024, 3, 5, 14, 7, 9), -5 * 3600); }
    void cleanup() { FScope.reset(); }

    // GetInvestmentAction trims and upper-cases its input. Text starting with buy or sell in any
    // case becomes BUY or SELL, as "BuyX" and "SellX" show, and other actions keep their
    // upper-cased text.
    void actions_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("action");
        QTest::newRow("buy kinds") << "BUYSTOCK" << "BUY";
        QTest::newRow("lower case with blanks") << "  buymf " << "BUY";
        QTest::newRow("BuyX counts as a buy") << "BuyX" << "BUY";
        QTest::newRow("sell kinds") << "SELLOPT" << "SELL";
        QTest::newRow("SellX counts as a sell") << "SellX" << "SELL";
        QTest::newRow("others upper-cased") << " ShrsIn " << "SHRSIN";
        QTest::newRow("empty") << "" << "";
    }
    void actions()
    {
        QFETCH(QString, raw);
        QFETCH(QString, action);
        QCOMPARE(TOFXWriter::GetInvestmentAction(raw), action);
    }

    // In these rows a buy writes positive units and a negative total, and a sell negative units
    // and a positive total, whatever signs were given. For example, a buy of -10 units for 500
    // writes UNITS 10.0000 and TOTAL -500.00. Price and commission are written as absolute values.
    // Stock and fund actions alike become BUYMF or SELLMF, REINVEST a buy and TRANSFER with
    // negative units a sell. Units and price get four decimals, commission and total two.
    void records_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("commission");
        QTest::addColumn<QString>("record");
        QTest::newRow("buy with units of either sign")
            << "  buymf " << -10.0 << 500.0 << 50.0 << 0.0
            << "<BUYMF> <INVBUY> <UNITS>10.0000 <UNITPRICE>50.0000 <COMMISSION>0.00 <TOTAL>-500.00 </INVBUY> <BUYTYPE>BUY</BUYTYPE> </BUYMF>";
        QTest::newRow("sell")
            << "SELLSTOCK" << 10.0 << -500.0 << 50.0 << 1.5
            << "<SELLMF> <INVSELL> <UNITS>-10.0000 <UNITPRICE>50.0000 <COMMISSION>1.50 <TOTAL>500.00 </INVSELL> <SELLTYPE>SELL</SELLTYPE> </SELLMF>";
        QTest::newRow("reinvestment written as a buy")
            << "REINVEST" << 2.5 << -25.0 << 10.0 << 0.0
            << "<BUYMF> <INVBUY> <UNITS>2.5000 <UNITPRICE>10.0000 <COMMISSION>0.00 <TOTAL>-25.00 </INVBUY> <BUYTYPE>BUY</BUYTYPE> </BUYMF>";
        QTest::newRow("transfer out written as a sell")
            << "TRANSFER" << -3.0 << 0.0 << 0.0 << 0.0
            << "<SELLMF> <INVSELL> <UNITS>-3.0000 <UNITPRICE>0.0000 <COMMISSION>0.00 <TOTAL>0.00 </INVSELL> <SELLTYPE>SELL</SELLTYPE> </SELLMF>";
        QTest::newRow("negative price and commission as absolute values")
            << "BUY" << 1.0 << -7.0 << -5.0 << -2.0
            << "<BUYMF> <INVBUY> <UNITS>1.0000 <UNITPRICE>5.0000 <COMMISSION>2.00 <TOTAL>-7.00 </INVBUY> <BUYTYPE>BUY</BUYTYPE> </BUYMF>";
        QTest::newRow("income without units writes nothing") << "INCOME" << 0.0 << 3.2 << 0.0 << 0.0 << "";
    }
    void records()
    {
        QFETCH(QString, action);
        QFETCH(double, quantity);
        QFETCH(double, amount);
        QFETCH(double, price);
        QFETCH(double, commission);
        QFETCH(QString, record);
        TParsedAccount *A = NewAccount(QStringLiteral("Brokerage"), QStringLiteral("9"), QStringLiteral("INVESTMENT"));
        TParsedTransaction *T = NewTransaction(A, 2024, 2, 20, amount);
        T->SetInvestmentAction(action);
        T->SetQuantity(quantity);
        T->SetPrice(price);
        T->SetCommission(commission);
        T->SetReference(QStringLiteral("X1"));
        T->SetSecurityID(QStringLiteral("123456789"));
        T->SetSecurityType(QStringLiteral("CUSIP"));
        const QStringList lines = Investment(T);
        QStringList kept;
        // Drops id, date and subaccount lines so only the amount part is compared with the row's
        // record. Those lines are checked separately below.
        for (const QString &l : lines)
            if (!l.contains(QStringLiteral("INVTRAN>")) && !l.contains(QStringLiteral("SECID>")) && !l.startsWith(u"<FITID>")
                && !l.startsWith(u"<DT") && !l.startsWith(u"<UNIQUEID") && !l.startsWith(u"<SUBACCT"))
                kept.append(l);
        QCOMPARE(kept.join(u' '), record);
        if (record.isEmpty()) return;
        // Indices 2 to 10 follow the two opening tags. The reference becomes FITID, both dates
        // carry the transaction's 13:00 time with the -5 zone, and SECID repeats the security id
        // and type.
        QCOMPARE(lines.mid(2, 9), (QStringList{"<INVTRAN>", "<FITID>X1", "<DTTRADE>20240220130000.000[-5]",
                                              "<DTSETTLE>20240220130000.000[-5]", "</INVTRAN>", "<SECID>",
                                              "<UNIQUEID>123456789", "<UNIQUEIDTYPE>CUSIP", "</SECID>"}));
        QVERIFY(lines.contains(QStringLiteral("<SUBACCTSEC>CASH")));
        QVERIFY(lines.contains(QStringLiteral("<SUBACCTFUND>CASH")));
    }

    // With no reference, the FITID is R, then the trade date and time as yyyyMMddhhmmss, then a
    // counter that goes from 1 to 2 between the two calls. SetGenerateUniqueReference makes the
    // writer generate one even when the reference X1 is set.
    void generatedFitid()
    {
        TParsedAccount *A = NewAccount(QStringLiteral("Brokerage"), QStringLiteral("9"), QStringLiteral("INVESTMENT"));
        TParsedTransaction *T = NewTransaction(A, 2024, 2, 20, -500);
        T->SetInvestmentAction(QStringLiteral("BUY"));
        T->SetQuantity(10);
        TOFXWriter::SetDeterministicReference(true); // plays no part here
        QCOMPARE(ElementValue(Investment(T), QStringLiteral("<FITID>")), QStringLiteral("R202402201300001"));
        T->SetReference(QStringLiteral("X1"));
        TOFXWriter::SetGenerateUniqueReference(true);
        QCOMPARE(ElementValue(Investment(T), QStringLiteral("<FITID>")), QStringLiteral("R202402201300002"));
    }

    // PeachTree writes the trade date without a time, while the generated FITID still holds the
    // full time.
    void peachTreeDatesOnly()
    {
        SelectOfxTarget(QStringLiteral("PeachTree"));
        TParsedAccount *A = NewAccount(QStringLiteral("Brokerage"), QStringLiteral("9"), QStringLiteral("INVESTMENT"));
        TParsedTransaction *T = NewTransaction(A, 2024, 2, 20, -500);
        T->SetInvestmentAction(QStringLiteral("BUY"));
        T->SetQuantity(10);
        const QStringList lines = Investment(T);
        QCOMPARE(ElementValue(lines, QStringLiteral("<DTTRADE>")), QStringLiteral("20240220"));
        QCOMPARE(ElementValue(lines, QStringLiteral("<FITID>")), QStringLiteral("R202402201300001"));
    }

    // A date of 0 leaves out DTTRADE and DTSETTLE, but the rest of the record, such as UNITS, is
    // still written.
    void undatedTradeHasNoTradeOrSettleDate()
    {
        TParsedAccount *A = NewAccount(QStringLiteral("Brokerage"), QStringLiteral("9"), QStringLiteral("INVESTMENT"));
        TParsedTransaction *T = NewTransaction(A, 2024, 2, 20, -500);
        T->SetInvestmentAction(QStringLiteral("BUY"));
        T->SetQuantity(10);
        T->SetDate(0);
        const QStringList lines = Investment(T);
        QCOMPARE(ElementValue(lines, QStringLiteral("<DTTRADE>")), QStringLiteral("(none)"));
        QCOMPARE(ElementValue(lines, QStringLiteral("<DTSETTLE>")), QStringLiteral("(none)"));
        QCOMPARE(ElementValue(lines, QStringLiteral("<UNITS>")), QStringLiteral("10.0000"));
    }

    // The security id is escaped for markup, and the newline in the type is written as a space.
    void securityValuesEscaped()
    {
        TParsedAccount *A = NewAccount(QStringLiteral("Brokerage"), QStringLiteral("9"), QStringLiteral("INVESTMENT"));
        TParsedTransaction *T = NewTransaction(A, 2024, 2, 20, -500);
        T->SetInvestmentAction(QStringLiteral("BUY"));
        T->SetQuantity(10);
        T->SetSecurityID(QStringLiteral("A&B<1>"));
        T->SetSecurityType(QStringLiteral("TICKER\nX"));
        const QStringList lines = Investment(T);
        QCOMPARE(ElementValue(lines, QStringLiteral("<UNIQUEID>")), QStringLiteral("A&amp;B&lt;1&gt;"));
        QCOMPARE(ElementValue(lines, QStringLiteral("<UNIQUEIDTYPE>")), QStringLiteral("TICKER X"));
    }

    // A positive amount is written as CREDIT, and the empty memo is written as the payee. The
    // second call shows that an amount of 0 writes nothing.
    void cashRecord()
    {
        TParsedAccount *A = NewAccount(QStringLiteral("Brokerage"), QStringLiteral("9"), QStringLiteral("INVESTMENT"));
        TParsedTransaction *T = NewTransaction(A, 2024, 2, 20, 12.5, QStringLiteral("Dividend"), QString());
        T->SetReference(QStringLiteral("D1"));
        QStringList lines;
        TOFXWriter::AddInvestmentBankTransaction(lines, T);
        QCOMPARE(lines, (QStringList{"<INVBANKTRAN>", "<STMTTRN>", "<TRNTYPE>CREDIT",
                                     "<DTPOSTED>20240220130000.000[-5]", "<TRNAMT>12.50", "<FITID>D1",
                                     "<NAME>Dividend", "<MEMO>Dividend", "</STMTTRN>",
                                     "<SUBACCTFUND>CASH</SUBACCTFUND>", "</INVBANKTRAN>"}));
        lines.clear();
        T->SetAmount(0);
        TOFXWriter::AddInvestmentBankTransaction(lines, T);
        QCOMPARE(lines, QStringList());
    }

    // Keys compare without case, so "cusip:1" is refused and "Cusip:1" is found. The second
    // security's empty id and type give empty UNIQUEID lines. Its 300-character name is cut to
    // 255, and its ticker's & is escaped and carriage return written as a space. A security with
    // no ticker gets no TICKER line. Both are written as MFINFO with MFTYPE OTHER, in the order
    // added, although ":" sorts before "CUSIP:1".
    void securityList()
    {
        TOFXWriter::SetCloseAllTags(true); // the list is written without closing tags
        TOFXSecurityList list;
        QVERIFY(list.Add(QStringLiteral("CUSIP:1"), Security(QStringLiteral("1"), QStringLiteral("CUSIP"), QStringLiteral("Smith & Sons <A>"), QString())));
        QVERIFY(!list.Add(QStringLiteral("cusip:1"), Security(QStringLiteral("1"), QStringLiteral("CUSIP"), QStringLiteral("again"), QString())));
        QVERIFY(list.Add(QStringLiteral(":"), Security(QString(), QString(), QString(300, u'n'), QStringLiteral("T&\r"))));
        QVERIFY(list.Contains(QStringLiteral("Cusip:1")));
        QStringList lines;
        TOFXWriter::OFXSecurities(lines, list);
        const QStringList expected{
            "<SECLISTMSGSRSV1>", "<SECLIST>",
            "<MFINFO>", "<SECINFO>", "<SECID>", "<UNIQUEID>1", "<UNIQUEIDTYPE>CUSIP", "</SECID>",
            "<SECNAME>Smith &amp; Sons &lt;A&gt;", "</SECINFO>", "<MFTYPE>OTHER", "</MFINFO>",
            "<MFINFO>", "<SECINFO>", "<SECID>", "<UNIQUEID>", "<UNIQUEIDTYPE>", "</SECID>",
            "<SECNAME>" + QString(255, u'n'), "<TICKER>T&amp; ", "</SECINFO>", "<MFTYPE>OTHER", "</MFINFO>",
            "</SECLIST>", "</SECLISTMSGSRSV1>"};
        QCOMPARE(lines, expected);
    }

    // An empty list still writes the two opening and two closing wrapper lines.
    void emptySecurityList()
    {
        QStringList lines;
        TOFXWriter::OFXSecurities(lines, TOFXSecurityList());
        QCOMPARE(lines, (QStringList{"<SECLISTMSGSRSV1>", "<SECLIST>", "</SECLIST>", "</SECLISTMSGSRSV1>"}));
    }
};

QTEST_GUILESS_MAIN(TestOfxWriterInvest)
#include "test_ofx_writer_invest.moc"
