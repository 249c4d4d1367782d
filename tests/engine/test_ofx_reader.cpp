/*
 * Feeds OFX statements to the reader, as fixture files or as text built in the test, and checks
 * which transactions come out, their fields and accounts, and the progress calls made on the way.
 * Bank wraps a transaction list (often built with Txn) into one SGML bank statement, and Short and
 * Balances flatten the delivered transactions into string lists, so a whole read is checked with
 * one comparison. Each slot runs between init, which builds a new EngineTestScope, and cleanup,
 * which destroys it. Data-driven slots pair a _data method that adds named rows with a slot that
 * fetches them by column name.
 */
#include "engine_scope.h"
#include "model/account.h"
#include "model/transaction.h"
#include "ofx/ofx_parser.h"
#include "read_capture.h"
#include "rtl/lines.h"

#include <QtTest>
#include <memory>

namespace {

// A bank statement around the given transaction list, as one SGML text.
QStringList Bank(const QString &transactions, const QString &balance = QStringLiteral("100"))
{
    // Both placeholders are filled by one two-argument arg call, which replaces %1 and %2 in a
    // single pass, so a "%" inside the transaction text is not read as a further placeholder. The
    // account is always ACCTID 42, and the ledger balance defaults to "100", the value the balance
    // tests expect on the transaction that carries it. SplitLines gives the reader a list of
    // lines, as a file read would.
    return rtl::SplitLines(QStringLiteral("OFXHEADER:100\n<OFX>\n<BANKMSGSRSV1><STMTTRNRS><STMTRS><CURDEF>USD\n"
                                          "<BANKACCTFROM><BANKID>1<ACCTID>42<ACCTTYPE>CHECKING</BANKACCTFROM>\n"
                                          "<BANKTRANLIST>\n%1\n</BANKTRANLIST>\n"
                                          "<LEDGERBAL><BALAMT>%2<DTASOF>20240131</LEDGERBAL>\n"
                                          "</STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n")
                               .arg(transactions, balance));
}

// Builds one bank transaction of type OTHER from a date, a signed amount and an FITID, for example
// Txn("20240101", "5", "c").
QString Txn(const QString &date, const QString &amount, const QString &id)
{
    // Only the STMTTRN record is closed and its fields are not, SGML style, so the results of
    // several calls can be joined into one string and still read as separate transactions.
    return QStringLiteral("<STMTTRN><TRNTYPE>OTHER<DTPOSTED>%1<TRNAMT>%2<FITID>%3</STMTTRN>").arg(date, amount, id);
}

// Payee, memo and action of each delivered transaction.
QStringList Short(const ReadCapture &c)
{
    // Each entry is "reference/payee/memo/action"; an empty field leaves two slashes side by side,
    // so a transaction with only FITID 1 gives "1///" and one with no fields gives "///".
    QStringList out;
    // Walks Delivered in the order the reader handed the transactions out, so the list order is
    // part of what each test compares.
    for (const auto &t : c.Delivered)
        out << QStringLiteral("%1/%2/%3/%4").arg(t->Reference(), t->Payee(), t->Memo(), t->InvestmentAction());
    return out;
}

// Running balances as text with two decimals, so a comparison such as "1045.67" does not hang on
// the last bits of a double.
QStringList Balances(const ReadCapture &c)
{
    QStringList out;
    for (const auto &t : c.Delivered) out << QString::number(t->Balance(), 'f', 2);
    return out;
}

} // namespace

// Each private slot is one test case; the Qt test runner calls init before and cleanup after every
// one of them, data rows included.
class TestOfxReader : public QObject {
    Q_OBJECT
    std::unique_ptr<EngineTestScope> FScope;

private slots:
    // A new scope per test, created before the slot body runs.
    void init()
    {
        FScope = std::make_unique<EngineTestScope>(u'.');
    }
    // Resetting the pointer destroys the scope before the next test's init creates another.
    void cleanup()
    {
        FScope.reset();
    }

    // Reads the main SGML fixture and checks the one account and the fields of its three
    // transactions one by one.
    void bankStatement()
    {
        const ReadCapture c = ReadCapture::RunFile(FixturePath("ofx/bank_sgml.ofx"));
        QCOMPARE(c.Result, 3);
        QCOMPARE(c.Accounts.size(), size_t(1));
        // ORG, FID and INTU.BID stand in the sign-on block, outside the statement.
        QCOMPARE(DescribeAccount(*c.Accounts[0]),
                 QString("000123456789||121000248|0042|CHECKING|CHECKING|1|USD|2345.67||||bank_sgml.ofx|3"));
        QCOMPARE(c.Delivered.size(), size_t(3));
        const TParsedTransaction &t1 = *c.Item(0);
        // Row counts delivered transactions from 1, so the third transaction has row 3.
        QCOMPARE(t1.Row(), 1);
        // Dates are compared as values from rtl::EncodeDate; a date with no time is a whole day.
        QCOMPARE(t1.Date(), rtl::EncodeDate(2024, 1, 5));
        QCOMPARE(t1.InitiatedDate(), rtl::EncodeDate(2024, 1, 3));
        QCOMPARE(t1.SettleDate(), rtl::EncodeDate(2024, 1, 5));
        QCOMPARE(t1.TradeDate(), rtl::EncodeDate(2024, 1, 5));
        QCOMPARE(t1.Payee(), QString("Smith & Co"));
        QCOMPARE(t1.Memo(), QString("Coffee beans")); // a value continued on the next line: one blank for the break
        QCOMPARE(t1.TransType(), QString("DEBIT"));
        QCOMPARE(t1.Reference(), QString("202401050001"));
        QCOMPARE(t1.Account(), c.Accounts[0]);
        const TParsedTransaction &t2 = *c.Item(1);
        QCOMPARE(t2.CheckNum(), QString("1043"));
        QCOMPARE(t2.InitiatedDate(), t2.Date()); // no DTUSER: the transaction's own date
        // Dates carry the time of day as a fraction of a day: 12 hours and 0.25 seconds give
        // (43200 + 0.25) / 86400 added to the day, so the reader keeps fractions of a second.
        QCOMPARE(t2.Date(), rtl::EncodeDate(2024, 1, 10) + (12 * 3600 + 0.25) / 86400.0);
        QCOMPARE(c.Item(2)->Row(), 3);
    }

    // Splits each amount into money in and money out and checks the running balance of every row
    // against the ledger balance.
    void amountsAndRunningBalance()
    {
        const ReadCapture c = ReadCapture::RunFile(FixturePath("ofx/bank_sgml.ofx"));
        QCOMPARE(c.Delivered.size(), size_t(3));
        // A debit of 12.50 is kept as a positive AmountOut with AmountIn at zero; the two are
        // never both filled in these checks.
        QCOMPARE(c.Item(0)->AmountOut(), 12.5);
        QCOMPARE(c.Item(0)->AmountIn(), 0.0);
        // With the ledger balance 2345.67 on the last row, the earlier rows are worked back:
        // 2345.67 less the 1500 that came in gives 845.67, and adding back the 200 the middle
        // transaction took out gives 1045.67 on the first row.
        QCOMPARE(c.Item(2)->AmountIn(), 1500.0);
        // Oldest first: the last transaction carries the ledger balance.
        QCOMPARE(Balances(c), QStringList({"1045.67", "845.67", "2345.67"}));
    }

    // Each row is the same statement written in another form: one line, other line ends, or XML
    // with closing tags.
    void formsReadAlike_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("SGML on one line") << "ofx/bank_sgml_oneline.ofx";
        QTest::newRow("SGML with CRLF line ends") << "ofx/bank_sgml_crlf.ofx";
        QTest::newRow("SGML with CR line ends") << "ofx/bank_sgml_cr.ofx";
        QTest::newRow("XML pretty-printed") << "ofx/bank_xml.ofx";
        QTest::newRow("XML on one line") << "ofx/bank_xml_oneline.ofx";
    }
    // Both reads pass the same name "statement.ofx", so the file name the reader records cannot
    // make the two descriptions differ; each capture lives only in its own block.
    void formsReadAlike()
    {
        QFETCH(QString, file);
        QStringList reference, other;
        {
            const ReadCapture c = ReadCapture::RunFile(FixturePath("ofx/bank_sgml.ofx"), "statement.ofx");
            reference = DescribeRead(c);
        }
        {
            const ReadCapture c = ReadCapture::RunFile(FixturePath(file), "statement.ofx");
            other = DescribeRead(c);
        }
        // Guards against a reference read that is empty or short, which would let two failed reads
        // compare equal.
        QCOMPARE(reference.size(), 5);
        QCOMPARE(other, reference);
    }

    // Calls the parser directly rather than through ReadCapture: an empty progress callback and a
    // receiver that takes each transaction into a unique_ptr, so the test owns and frees them.
    void parseFileReadsLikeLines()
    {
        std::vector<std::unique_ptr<TParsedTransaction>> got;
        const int n = TOFXParser::ParseFile(FixturePath("ofx/bank_sgml_crlf.ofx"), {},
                                            [&got](TParsedTransaction *t) { got.emplace_back(t); });
        QCOMPARE(n, 3);
        QCOMPARE(got.size(), size_t(3));
        QCOMPARE(got[0]->Payee(), QString("Smith & Co"));
        // FileName holds only the base name of the path, not the fixture directory.
        QCOMPARE(got[0]->FileName(), QString("bank_sgml_crlf.ofx"));
        // A missing file is reported by throwing std::runtime_error, not by a count of zero.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 TOFXParser::ParseFile(FixturePath("ofx/no_such_file.ofx"), {}, {}));
    }

    // Each row is a piece of OFX text and the expected "reference/payee/memo/action" of every
    // transaction read from it; most rows put their transactions inside stmt so that only the part
    // under test changes.
    void scanning_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected"); // reference/payee/memo/action per transaction

        // A bare statement with no account or balance, so the rows test scanning alone.
        const QString stmt = "<OFX>\n<STMTRS>\n%1\n</STMTRS>\n</OFX>";
        QTest::newRow("start marker in lower case")
            << "<ofx>\n<STMTRS><STMTTRN><FITID>1</STMTTRN></STMTRS></ofx>" << QStringList{"1///"};
        QTest::newRow("OFX 1 in lower case throughout")
            << "ofxheader:100\ndata:ofxsgml\n\n<ofx>\n<bankmsgsrsv1>\n<stmttrnrs>\n<stmtrs>\n<curdef>USD\n"
               "<banktranlist>\n<stmttrn>\n<trntype>DEBIT\n<dtposted>20240105\n<trnamt>-1.00\n<fitid>1\n"
               "<name>Shop\n<memo>Card\n</stmttrn>\n</banktranlist>\n</stmtrs>\n</stmttrnrs>\n</bankmsgsrsv1>\n</ofx>\n"
            << QStringList{"1/Shop/Card/"};
        QTest::newRow("start marker in mixed case") << "<Ofx><StmtRs><StmtTrn><FitId>1</StmtTrn></StmtRs></Ofx>"
                                                   << QStringList{"1///"};
        QTest::newRow("OFC marker in lower case") << "<ofc>\n<STMTRS><STMTTRN><FITID>1</STMTTRN></STMTRS>\n"
                                                  << QStringList{"1///"};
        QTest::newRow("OFC marker starts reading") << "junk\n<OFC>\n<STMTRS><STMTTRN><FITID>1</STMTTRN></STMTRS>\n"
                                                   << QStringList{"1///"};
        QTest::newRow("tags are case-insensitive")
            << stmt.arg("<stmttrn><fitid>7<Name>Shop</StmtTrn>") << QStringList{"7/Shop//"};
        QTest::newRow("value continues on the next line after a blank")
            << stmt.arg("<STMTTRN>\n<MEMO>ab\ncd\n<FITID>1\n</STMTTRN>") << QStringList{"1//ab cd/"};
        QTest::newRow("lines are trimmed and joined with one blank")
            << stmt.arg("<STMTTRN>\n  <NAME>  Big  \n\t Shop \n</STMTTRN>") << QStringList{"/Big Shop//"};
        QTest::newRow("cheque number on the line after the payee")
            << stmt.arg(u"<STMTTRN>\n<NAME>CHEQUE\nN\u00B00541025\n<FITID>1\n</STMTTRN>"_qs)
            << QStringList{u"1/CHEQUE N\u00B00541025//"_qs};
        QTest::newRow("memo over two lines")
            << stmt.arg("<STMTTRN>\n<MEMO>first line\r\nsecond line\n<FITID>1\n</STMTTRN>")
            << QStringList{"1//first line second line/"};
        QTest::newRow("memo over lines in XML")
            << stmt.arg("<STMTTRN><MEMO>first line\n\nsecond line</MEMO><FITID>1</FITID></STMTTRN>")
            << QStringList{"1//first line second line/"};
        QTest::newRow("payee on the line after its tag")
            << stmt.arg("<STMTTRN>\n<NAME>\n  Shop  \n<FITID>1\n</STMTTRN>") << QStringList{"1/Shop//"};
        // A line break inside "<NAME>" stops it from being a tag, so its pieces join the FITID
        // value with one blank between them.
        QTest::newRow("tag cut by a line break is text")
            << stmt.arg("<STMTTRN><FITID>1<NA\nME>Shop</STMTTRN>") << QStringList{"1<NA ME>Shop///"};
        // A "<" that opens no tag is text: it takes neither the next field
        // nor the next record.
        QTest::newRow("less-than and a blank in a payee")
            << stmt.arg("<STMTTRN>\n<NAME>A < B\n<MEMO>memo one\n<FITID>1\n</STMTTRN>") << QStringList{"1/A < B/memo one/"};
        QTest::newRow("less-than before a letter at the end of a payee")
            << stmt.arg("<STMTTRN>\n<NAME>X<Y\n<MEMO>memo one\n<FITID>1\n</STMTTRN>") << QStringList{"1/X<Y/memo one/"};
        // A note line between records whose "<" opens no tag starts no record and ends none, so
        // both transactions come through unchanged.
        QTest::newRow("note line holding a less-than between records")
            << stmt.arg("<STMTTRN>\n<FITID>1\n</STMTTRN>\n* balance < minimum *\n<STMTTRN>\n<FITID>2\n</STMTTRN>")
            << QStringList{"1///", "2///"};
        QTest::newRow("less-than in XML values")
            << stmt.arg("<STMTTRN><NAME>A < B</NAME><MEMO>X<Y</MEMO><FITID>1</FITID></STMTTRN>")
            << QStringList{"1/A < B/X<Y/"};
        QTest::newRow("less-than before a digit")
            << stmt.arg("<STMTTRN>\n<MEMO>qty <5 units\n<FITID>1\n</STMTTRN>") << QStringList{"1//qty <5 units/"};
        QTest::newRow("escaped less-than in a payee")
            << stmt.arg("<STMTTRN>\n<NAME>A &lt; B\n<FITID>1\n</STMTTRN>") << QStringList{"1/A < B//"};
        // A ">" outside any tag is dropped and does not split the record.
        QTest::newRow("stray closing bracket is dropped")
            << stmt.arg("oops> <STMTTRN> > <FITID>1</STMTTRN>") << QStringList{"1///"};
        // Text between OFX and the first tag, and after the last tag, is no field and is lost.
        QTest::newRow("text before the first tag is dropped")
            << "<OFX>garbage<STMTRS><STMTTRN><FITID>1</STMTTRN></STMTRS>x" << QStringList{"1///"};
        // With no closing statement tag the open transaction is never finished, so this text
        // delivers nothing at all.
        QTest::newRow("tag at the very end is never handled")
            << "<OFX><STMTRS><STMTTRN><FITID>1</STMTTRN>" << QStringList();
        // A second STMTTRN finishes the first one, which keeps the NAME value it had gathered.
        QTest::newRow("unclosed transaction ends at the next one")
            << stmt.arg("<STMTTRN><FITID>1<NAME>A<STMTTRN><FITID>2</STMTTRN>") << QStringList{"1/A//", "2///"};
        // In an investment statement each action tag opens a transaction and its name becomes the
        // action; the unclosed BUYSTOCK ends at SELLMF.
        QTest::newRow("unclosed investment transaction keeps its action")
            << "<OFX><INVSTMTRS><BUYSTOCK><FITID>1<SELLMF><FITID>2</SELLMF></INVSTMTRS></OFX>"
            << QStringList{"1///BUYSTOCK", "2///SELLMF"};
        QTest::newRow("statement close finishes the open transaction")
            << stmt.arg("<STMTTRN><FITID>1") << QStringList{"1///"};
        QTest::newRow("transaction without fields is kept")
            << stmt.arg("<STMTTRN></STMTTRN>") << QStringList{"///"};
        // A STMTTRN before any STMTRS is ignored, so only FITID 2 is delivered.
        QTest::newRow("transactions outside a statement are ignored")
            << "<OFX><STMTTRN><FITID>1</STMTTRN><STMTRS><STMTTRN><FITID>2</STMTTRN></STMTRS>"
            << QStringList{"2///"};
        QTest::newRow("closing statement with none open changes nothing")
            << "<OFX></STMTRS><STMTRS><STMTTRN><FITID>1</STMTTRN></STMTRS></OFX>" << QStringList{"1///"};
        // An unknown tag such as <B> ends the NAME value "A", and the text "C" after it belongs to
        // no field.
        QTest::newRow("markup tag inside a value ends the value")
            << stmt.arg("<STMTTRN><NAME>A<B>C<FITID>1</STMTTRN>") << QStringList{"1/A//"};
        // Entities are decoded once: "&amp;amp;" becomes "&amp;", not "&".
        QTest::newRow("ampersand entity in payee and memo")
            << stmt.arg("<STMTTRN><NAME>Smith &AMP; Co<MEMO>a &amp;amp; b</STMTTRN>")
            << QStringList{"/Smith & Co/a &amp; b/"};
        QTest::newRow("markup entities in payee and memo")
            << stmt.arg("<STMTTRN><NAME>&lt;web&gt; Shop<MEMO>&LT;b&Gt; &amp;lt;i&amp;gt;</STMTTRN>")
            << QStringList{"/<web> Shop/<b> &lt;i&gt;/"};
        // Only payee and memo decode entities; FITID keeps "&lt;" and "&amp;" as written.
        QTest::newRow("entities in other fields stay")
            << stmt.arg("<STMTTRN><FITID>a&lt;1&gt;&amp;<CHECKNUM>&amp;7</STMTTRN>") << QStringList{"a&lt;1&gt;&amp;///"};
        QTest::newRow("CDATA payee and memo are taken as written")
            << stmt.arg("<STMTTRN><NAME><![CDATA[A<B> & C]]></NAME><MEMO><![CDATA[x &amp; y]]></MEMO>"
                        "<FITID>1</FITID></STMTTRN>")
            << QStringList{"1/A<B> & C/x &amp; y/"};
        QTest::newRow("CDATA after blanks and on the next line")
            << stmt.arg("<STMTTRN>\n<NAME>  <![CDATA[ Shop ]]>\n</NAME>\n<MEMO>\n  <![CDATA[Card\n payment]]>\n</MEMO>\n"
                        "</STMTTRN>")
            << QStringList{"/Shop/Card payment/"};
        QTest::newRow("CDATA in SGML without closing tags")
            << stmt.arg("<STMTTRN><NAME><![CDATA[<Shop>]]>\n<FITID>1\n</STMTTRN>") << QStringList{"1/<Shop>//"};
        // A CDATA marker broken by a line break is neither a section nor a value, so NAME ends up
        // empty.
        QTest::newRow("CDATA marker cut by a line break is no section")
            << stmt.arg("<STMTTRN><NAME><![CD\nATA[Shop]]></NAME></STMTTRN>") << QStringList{"///"};
        // A CDATA marker only counts at the start of a value; after "A " it ends the value like a
        // tag.
        QTest::newRow("CDATA inside a value is not a section")
            << stmt.arg("<STMTTRN><NAME>A <![CDATA[B]]><FITID>1</STMTTRN>") << QStringList{"1/A//"};
        // An unterminated CDATA section runs only to the end of its line, so the next line's tags
        // still close the transaction.
        QTest::newRow("unterminated CDATA ends with its line")
            << stmt.arg("<STMTTRN><FITID>1<NAME><![CDATA[Shop <a> \n</STMTTRN>\n<STMTTRN><NAME><![CDATA[Two\n"
                        "<FITID>2</STMTTRN>")
            << QStringList{"1/Shop <a>//", "2/Two//"};
        // The start marker alone yields no transaction and a result of 0.
        QTest::newRow("empty input after the marker") << "<OFX>" << QStringList();
    }
    // Runs each row through ReadCapture with the lines split as a file would be, under the name
    // "t.ofx".
    void scanning()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        const ReadCapture c = ReadCapture::Run(rtl::SplitLines(text), "t.ofx");
        QCOMPARE(Short(c), expected);
        // Result must equal the number of transactions handed out, so a count that disagrees with
        // the deliveries fails here.
        QCOMPARE(c.Result, int(expected.size()));
    }

    // Statements as banks write them: a value over two lines, a "<" that
    // opens no tag, the whole file in lower case.
    void fileQuirks_data()
    {
        // Each fixture is a bank statement with one of the quirks named in the row; the expected
        // account string covers the account as well as the transactions.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("expected"); // reference/payee/memo/action per transaction
        QTest::addColumn<QString>("account");
        QTest::newRow("cheque number and memo on the next line") << "ofx/value_over_two_lines.ofx"
            << QStringList{u"8877001/CHEQUE N\u00B00541025//"_qs, "8877002/CARTE X1234 13/02/first line second line/",
                           "8877003/VIREMENT DE SOCIETE EXEMPLE/SALAIRE FEVRIER/"}
            << "0123456X020||20041|01005|CHECKING|CHECKING|1|EUR|1142.70||||value_over_two_lines.ofx|3";
        QTest::newRow("less-than in values and in a note line") << "ofx/less_than_in_values.ofx"
            << QStringList{"L1/A < B/memo one/", "L2/X<Y/memo two/", "L3/Fees <waived>/qty <5 </"}
            << "4455||121000248||CHECKING|CHECKING|1|USD|100.00||||less_than_in_values.ofx|3";
        QTest::newRow("root and tags in lower case") << "ofx/lower_case_tags.ofx"
            << QStringList{"L1/Shop one/memo one/", "L2/Shop two/memo two/", "L3/Refund/memo three/"}
            << "4455||121000248||CHECKING|CHECKING|1|USD|100.00||||lower_case_tags.ofx|3";
    }
    // Every quirk file must still give exactly one account, described as in the row.
    void fileQuirks()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, expected);
        QFETCH(QString, account);
        const ReadCapture c = ReadCapture::RunFile(FixturePath(file));
        QCOMPARE(Short(c), expected);
        QCOMPARE(c.Result, int(expected.size()));
        QCOMPARE(c.Accounts.size(), size_t(1));
        QCOMPARE(DescribeAccount(*c.Accounts[0]), account);
    }

    // The fixture's memos hold HTML-like tags; all three records must come through with the fields
    // written after those tags.
    void htmlMarkupInsideMemo()
    {
        // Banks put <BR>, <P> and <B> into memos; they neither finish nor open
        // a transaction, so the fields after them still count.
        const ReadCapture c = ReadCapture::RunFile(FixturePath("ofx/html_markup_in_memo.ofx"));
        // Three results means no markup tag opened an extra transaction or swallowed one.
        QCOMPARE(c.Result, 3);
        QCOMPARE(Short(c), QStringList({"M1/Shop one/Card payment/", "M2/Shop two/Transfer/", "M3/Shop three//"}));
        // TRNTYPE written after the markup is still read for the third record.
        QCOMPARE(c.Item(2)->TransType(), QString("CREDIT"));
    }

    // Each row is a run of tags inside an investment statement and the transactions it must give;
    // only whole action names open a transaction.
    void actionNamesAreRecognisedExactly_data()
    {
        QTest::addColumn<QString>("tags");
        QTest::addColumn<QStringList>("expected");
        // STOCK and INTEREST are only parts of action names, so neither opens a transaction and
        // nothing is delivered.
        QTest::newRow("part of an action name opens nothing")
            << "<STOCK><FITID>1</STOCK><INTEREST><FITID>2</INTEREST>" << QStringList();
        // "<>" and "</>" are empty tags and open nothing.
        QTest::newRow("empty tag opens nothing") << "<><FITID>1</>" << QStringList();
        // "</MF>" is not the closing BUYMF tag, so the NAME after it still belongs to the open
        // transaction.
        QTest::newRow("closing part of a name closes nothing")
            << "<BUYMF><FITID>1</MF><NAME>Fund</BUYMF>" << QStringList{"1/Fund//BUYMF"};
        QTest::newRow("every action name opens its transaction")
            << "<MARGININTEREST><FITID>1</MARGININTEREST><RETOFCAP><FITID>2</RETOFCAP>"
               "<TRANSFER><FITID>3</TRANSFER><JRNLSEC><FITID>4</JRNLSEC>"
            << QStringList{"1///MARGININTEREST", "2///RETOFCAP", "3///TRANSFER", "4///JRNLSEC"};
    }
    // Wraps the tags in OFX and INVSTMTRS on one line, so the rows hold only the action tags under
    // test.
    void actionNamesAreRecognisedExactly()
    {
        QFETCH(QString, tags);
        QFETCH(QStringList, expected);
        // Passed as a single-line list with the name "t.ofx".
        const ReadCapture c = ReadCapture::Run({"<OFX><INVSTMTRS>" + tags + "</INVSTMTRS></OFX>"}, "t.ofx");
        QCOMPARE(Short(c), expected);
    }

    // Checks that an account inside a transaction (BANKACCTTO) does not replace or add to the
    // statement's account.
    void transferTargetLeavesStatementAccount()
    {
        const ReadCapture c = ReadCapture::RunFile(FixturePath("ofx/transfer_bankacctto.ofx"));
        // Still one account, though the fixture names a target account inside its transaction.
        QCOMPARE(c.Accounts.size(), size_t(1));
        QCOMPARE(DescribeAccount(*c.Accounts[0]),
                 QString("1001||111000025|01|CHECKING|CHECKING|1|USD|750.00|||"
                         "|transfer_bankacctto.ofx|1"));
        // The transfer's own fields are read as in any bank transaction.
        QCOMPARE(Short(c), QStringList{"X1/To savings/Monthly transfer/"});

        // A block left open ends with its transaction: the statement's own
        // tags after it still count.
        const ReadCapture open = ReadCapture::Run(
            Bank("<STMTTRN><FITID>1<BANKACCTTO><ACCTID>5555</STMTTRN><STMTTRN><FITID>2</STMTTRN>", "75.00"), "t.ofx");
        // BANKACCTTO with ACCTID 5555 is left open inside the first transaction; the account stays
        // 42 from BANKACCTFROM.
        QCOMPARE(open.Accounts.size(), size_t(1));
        QCOMPARE(open.Accounts[0]->AccountID(), QString("42"));
        // The balance after the open block still reaches the statement's account as the raw text
        // "75.00".
        QCOMPARE(open.Accounts[0]->RawBalance(), QString("75.00"));
        // Both transactions come out, so the open BANKACCTTO block did not swallow the second
        // STMTTRN.
        QCOMPARE(Short(open), QStringList({"1///", "2///"}));
    }

    // Reads a card statement whose transactions carry different card numbers, and checks which
    // account each transaction lands in.
    void creditCardSubAccounts()
    {
        const ReadCapture c = ReadCapture::RunFile(FixturePath("ofx/creditcard_subaccounts.qfx"));
        // Four transactions but three accounts, because the second card appears between two runs
        // of the first.
        QCOMPARE(c.Result, 4);
        QCOMPARE(c.Accounts.size(), size_t(3));
        // Card numbers x, x, y, x: a card that comes back starts a further account.
        // The ledger balance after the transactions goes to the account then current.
        const QStringList expected{"4111000011112222|1111||||Credit Card|2|USD|||||creditcard_subaccounts.qfx|2",
                                   "4111000011112222|2222||||Credit Card|2|USD|||||creditcard_subaccounts.qfx|1",
                                   "4111000011112222|1111||||Credit Card|2|USD|-100.00||||creditcard_subaccounts.qfx|1"};
        // Accounts are compared in the order the reader created them.
        for (size_t i = 0; i < 3; ++i) QCOMPARE(DescribeAccount(*c.Accounts[i]), expected[int(i)]);
        // The first two transactions share the first card's first account; the fourth goes to the
        // third account, the new one for the returning card.
        QCOMPARE(c.Item(0)->Account(), c.Accounts[0]);
        QCOMPARE(c.Item(1)->Account(), c.Accounts[0]);
        QCOMPARE(c.Item(2)->Account(), c.Accounts[1]);
        QCOMPARE(c.Item(3)->Account(), c.Accounts[2]);
    }

    // The two fixtures differ in where the security list stands, so a match shows that security
    // names reach transactions whichever comes first.
    void investment_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("security list before the statement") << "ofx/investment_seclist_before.ofx";
        QTest::newRow("security list after the statement") << "ofx/investment_seclist_after.ofx";
    }
    // Both fixtures must give one investment account with the same two transactions and the same
    // security data.
    void investment()
    {
        QFETCH(QString, file);
        const ReadCapture c = ReadCapture::RunFile(FixturePath(file));
        QCOMPARE(c.Result, 2);
        QCOMPARE(c.Accounts.size(), size_t(1));
        // The account type is compared as the number the reader stores, together with its raw
        // text.
        QCOMPARE(c.Accounts[0]->AccountType(), uint8_t(4));
        QCOMPARE(c.Accounts[0]->AccountRawType(), QString("Investment"));
        QCOMPARE(c.Accounts[0]->AccountID(), QString("Z123"));
        const TParsedTransaction &buy = *c.Item(0);
        QCOMPARE(buy.InvestmentAction(), QString("BUYSTOCK"));
        QCOMPARE(buy.Memo(), QString("Buy Apple"));
        QCOMPARE(buy.Date(), rtl::EncodeDate(2024, 1, 10)); // no DTPOSTED or DTUSER: DTSETTLE
        QCOMPARE(buy.TradeDate(), rtl::EncodeDate(2024, 1, 8));
        QCOMPARE(buy.SecurityID(), QString("037833100"));
        QCOMPARE(buy.SecurityType(), QString("CUSIP"));
        // Quantity and StoredPrice are read from the units and unit price of the buy.
        QCOMPARE(buy.Quantity(), 10.0);
        QCOMPARE(buy.StoredPrice(), 25.5);
        QCOMPARE(buy.Commission(), 4.95);
        QCOMPARE(buy.Fees(), 0.05);
        // 255 is 10 units at 25.5; the 4.95 commission and 0.05 fees are kept apart, not added to
        // it.
        QCOMPARE(buy.AmountOut(), 255.0);
        // Name and ticker come from the security list, matched to the buy by its security ID and
        // type.
        QCOMPARE(buy.SecurityName(), QString("Apple Inc"));
        QCOMPARE(buy.Ticker(), QString("AAPL"));
        const TParsedTransaction &income = *c.Item(1);
        QCOMPARE(income.InvestmentAction(), QString("INCOME"));
        // With DTTRADE as the only date, the transaction date is taken from it.
        QCOMPARE(income.Date(), rtl::EncodeDate(2024, 1, 15)); // DTTRADE alone
        QCOMPARE(income.AmountIn(), 12.34);
        QCOMPARE(income.SecurityName(), QString("Vanguard 500 Index"));
        QCOMPARE(income.Ticker(), QString("VFIAX"));
    }

    // Reads a security list whose option entry is followed by a SECID for its underlying stock.
    void strayIdentifierAtEndOfSecurityList()
    {
        // An option's underlying SECID follows its SECINFO; at </SECLIST> it
        // must not blank the stock registered before it.
        const ReadCapture c = ReadCapture::RunFile(FixturePath("ofx/seclist_option_underlying.ofx"));
        QCOMPARE(c.Delivered.size(), size_t(1));
        // The stock's name and ticker survive the end of the list.
        QCOMPARE(c.Item(0)->SecurityName(), QString("Apple Inc"));
        QCOMPARE(c.Item(0)->Ticker(), QString("AAPL"));
    }

    // Each row gives a security name as written in SECNAME and the name the transaction must show.
    void securityNameText_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("name");
        QTest::newRow("ampersand entity") << "SPDR S&amp;P 500 ETF" << "SPDR S&P 500 ETF";
        QTest::newRow("markup entities in any letter case") << "&lt;A&GT; &AMP; B" << "<A> & B";
        // Decoding runs once, so "&amp;amp;" gives "&amp;" and "&amp;lt;" gives "&lt;".
        QTest::newRow("escaped entity decodes once") << "S&amp;amp;P &amp;lt;" << "S&amp;P &lt;";
        // The row carries its own closing SECNAME tag after the CDATA section.
        QTest::newRow("CDATA is taken as written") << "<![CDATA[S&amp;P <X>]]></SECNAME>" << "S&amp;P <X>";
    }
    // The security list comes after the statement on later lines; the buy links to it through
    // UNIQUEID X1 of type CUSIP.
    void securityNameText()
    {
        QFETCH(QString, written);
        QFETCH(QString, name);
        // Three lines rather than one, so the list is read after the statement has ended.
        const ReadCapture c = ReadCapture::Run(
            {"<OFX><INVSTMTRS><BUYMF><UNIQUEID>X1<UNIQUEIDTYPE>CUSIP</BUYMF></INVSTMTRS>",
             "<SECLIST><SECINFO><UNIQUEID>X1<UNIQUEIDTYPE>CUSIP<SECNAME>" + written + "<TICKER>T</SECINFO>",
             "</SECLIST></OFX>"},
            "t.ofx");
        QCOMPARE(c.Delivered.size(), size_t(1));
        QCOMPARE(c.Item(0)->SecurityName(), name);
        // The ticker after the name is read in every row, so a CDATA section or entity does not
        // swallow the next field.
        QCOMPARE(c.Item(0)->Ticker(), QString("T"));
    }

    // A security without an identifier is registered under nothing, and its texts must not reach
    // the next security.
    void securityWithoutIdentifierRegistersNothing()
    {
        // The texts of a SECINFO without UNIQUEID are dropped at its end, not
        // carried into the next security.
        const ReadCapture c = ReadCapture::Run(
            {"<OFX><INVSTMTRS><BUYMF><UNIQUEID>X1<UNIQUEIDTYPE>CUSIP</BUYMF></INVSTMTRS>",
             "<SECLIST><SECINFO><SECNAME>Orphan<TICKER>ORP</SECINFO>",
             "<SECINFO><UNIQUEID>X1<UNIQUEIDTYPE>CUSIP<TICKER>XT</SECINFO></SECLIST></OFX>"},
            "t.ofx");
        QCOMPARE(c.Delivered.size(), size_t(1));
        // No name, because the only SECNAME belonged to the security without UNIQUEID.
        QCOMPARE(c.Item(0)->SecurityName(), QString());
        // The ticker comes from the second SECINFO, the one with X1.
        QCOMPARE(c.Item(0)->Ticker(), QString("XT"));
    }

    // A file with two statements gives an account for each, and every transaction goes to the
    // account of its own statement.
    void twoStatements()
    {
        const ReadCapture c = ReadCapture::RunFile(FixturePath("ofx/two_statements.ofx"));
        QCOMPARE(c.Result, 3);
        QCOMPARE(c.Accounts.size(), size_t(2));
        QCOMPARE(c.Accounts[0]->AccountID(), QString("1001"));
        QCOMPARE(c.Accounts[1]->AccountID(), QString("2002"));
        // The second account has its own currency and type, not those of the first.
        QCOMPARE(c.Accounts[1]->Currency(), QString("EUR"));
        QCOMPARE(c.Accounts[1]->AccountType(), uint8_t(8));
        QCOMPARE(Short(c), QStringList({"A1/First account one//", "A2/First account two//", "B1/Interest//"}));
        // Rows keep counting across statements, so the second statement's only transaction is row
        // 3.
        QCOMPARE(c.Item(2)->Row(), 3);
        QCOMPARE(c.Item(2)->Account(), c.Accounts[1]);
    }

    // Each row is a text and the number of accounts it must leave; a statement that delivers no
    // transaction must leave no account.
    void statementWithoutTransactionsLeavesNoAccount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("accounts");
        // An empty text selects the fixture file instead of a text read.
        QTest::newRow("empty statement file") << QString() << 0;
        QTest::newRow("empty statement before a full one")
            << "<OFX><STMTRS><ACCTID>1</STMTRS><STMTRS><ACCTID>2<STMTTRN></STMTTRN></STMTRS></OFX>" << 1;
        // An STMTRS left open is ended by the next one, and it still leaves no account.
        QTest::newRow("unclosed empty statement before a full one")
            << "<OFX><STMTRS><ACCTID>1<STMTRS><ACCTID>2<STMTTRN></STMTTRN></STMTRS></OFX>" << 1;
        // A statement cut off at the end of the text leaves no account either.
        QTest::newRow("empty statement at the end of the text") << "<OFX><STMTRS><ACCTID>1" << 0;
    }
    // When one account remains, it must be the second statement's, ACCTID 2.
    void statementWithoutTransactionsLeavesNoAccount()
    {
        QFETCH(QString, text);
        QFETCH(int, accounts);
        // The empty file is read from disk; every other row is one line named "t.ofx".
        const ReadCapture c = text.isEmpty() ? ReadCapture::RunFile(FixturePath("ofx/empty_statement.ofx"))
                                             : ReadCapture::Run({text}, "t.ofx");
        QCOMPARE(int(c.Accounts.size()), accounts);
        if (accounts) QCOMPARE(c.Accounts[0]->AccountID(), QString("2"));
    }

    // Each row lists three or fewer transactions and the running balance of each; the ledger
    // balance is Bank's default 100.
    void balanceDirection_data()
    {
        QTest::addColumn<QString>("transactions");
        QTest::addColumn<QStringList>("balances");
        // Newest first, the first row carries 100 and each later row backs out the amount before
        // it: 100 − (−10) = 110, then 110 − (−20) = 130.
        QTest::newRow("newest first")
            << Txn("20240103", "-10", "a") + Txn("20240102", "-20", "b") + Txn("20240101", "5", "c")
            << QStringList{"100.00", "110.00", "130.00"};
        // Oldest first, the last row carries 100 and the same sums run upward, so the first row
        // shows 130.
        QTest::newRow("oldest first")
            << Txn("20240101", "5", "c") + Txn("20240102", "-20", "b") + Txn("20240103", "-10", "a")
            << QStringList{"130.00", "110.00", "100.00"};
        // A single transaction carries the ledger balance itself.
        QTest::newRow("single transaction") << Txn("20240101", "5", "c") << QStringList{"100.00"};
        // Dates that tie are read as oldest first: the last row holds 100 and the first 100 −
        // (−20) = 120.
        QTest::newRow("first and last on the same day")
            << Txn("20240101", "5", "c") + Txn("20240101", "-20", "b") << QStringList{"120.00", "100.00"};
    }
    // Only the transaction list varies; the account and ledger balance come from Bank.
    void balanceDirection()
    {
        QFETCH(QString, transactions);
        QFETCH(QStringList, balances);
        const ReadCapture c = ReadCapture::Run(Bank(transactions), "t.ofx");
        QCOMPARE(Balances(c), balances);
    }

    // The ledger balance is kept as written and read as the statement's
    // amounts are read: by its own form, a single comma being the decimal
    // mark, alike under either decimal separator.
    void ledgerBalanceText_data()
    {
        // Each case is checked under both decimal separators, so the reading of the balance must
        // not depend on the locale.
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("written");
        QTest::addColumn<double>("balance");
        // Adds one row per separator, named like "decimal point [.]", so a failing locale shows in
        // the row name.
        const auto row = [](const char *name, const QString &written, double balance) {
            for (const QChar separator : {QChar(u'.'), QChar(u',')})
                QTest::addRow("%s [%c]", name, char(separator.unicode())) << separator << written << balance;
        };
        row("decimal point", "1234.56", 1234.56);
        row("decimal comma", "1234,56", 1234.56);
        row("points group thousands before a decimal comma", "1.234,56", 1234.56);
        row("commas group thousands before a decimal point", "1,234.56", 1234.56);
        row("blanks group thousands before a decimal comma", "1 234,56", 1234.56);
        row("decimal comma with three decimals", "1234,567", 1234.567);
        // A single comma before three digits is the decimal mark, not a thousands group, so
        // "-1,234" is −1.234.
        row("a single comma with three digits is the decimal mark", "-1,234", -1.234);
        row("decimal comma with two zeros", "-200,00", -200);
        row("one decimal", "12.5", 12.5);
        // Two or more commas can only be groups, so "1,234,567" is a whole number.
        row("several commas group thousands", "1,234,567", 1234567);
        // Points used as groups with no comma do not fit any form and read as 0.
        row("points as thousands without a comma are unreadable", "1.234.56", 0);
        row("unreadable balance starts from 0", "n/a", 0);
        row("exponent notation is refused as in amounts", "1E5", 0);
        // Fifteen integer digits and two decimals must survive the read exactly.
        row("fifteen integer digits", "250000000000000.25", 250000000000000.25);
        row("thirteen integer digits with a decimal comma", "1000000000000,50", 1000000000000.50);
        row("minus sign", u"\u2212100.00"_qs, -100);
        row("full-width hyphen-minus", u"\uFF0D100.00"_qs, -100);
        // A narrow no-break space counts as a group mark like a blank.
        row("narrow no-break space groups before a decimal comma", u"-1\u202F234,56"_qs, -1234.56);
        row("right single quote groups before a decimal point", u"1\u2019234.56"_qs, 1234.56);
        // A currency code after the number is ignored.
        row("currency code after", "-1234.56 EUR", -1234.56);
    }
    // One transaction of −1 under the given separator; the ledger balance text is the part under
    // test.
    void ledgerBalanceText()
    {
        QFETCH(QChar, separator);
        QFETCH(QString, written);
        QFETCH(double, balance);
        // The locale lasts until the end of the slot, so the read below runs under the chosen
        // separator.
        LocaleScope locale(LocaleScope::Settings(separator));
        const ReadCapture c = ReadCapture::Run(Bank(Txn("20240101", "-1", "a"), written), "t.ofx");
        QCOMPARE(c.Accounts.size(), size_t(1));
        // RawBalance keeps the text exactly as written, unreadable text included.
        QCOMPARE(c.Accounts[0]->RawBalance(), written);
        QCOMPARE(c.Accounts[0]->Balance(), balance);
        // The only transaction is also the last, so it carries the ledger balance.
        QCOMPARE(c.Item(0)->Balance(), balance);
    }

    // A fixture whose ledger balance is written with a decimal comma.
    void decimalCommaBalanceFile()
    {
        const ReadCapture c = ReadCapture::RunFile(FixturePath("ofx/decimal_comma_balance.ofx"));
        // 1234.56 on the last row is the ledger balance read from its comma form.
        QCOMPARE(Balances(c), QStringList({"1254.56", "1234.56"}));
        QCOMPARE(c.Item(0)->AmountOut(), 10.0);
    }

    // A grouped ledger balance with a decimal comma, and amounts written
    // with a comma and three decimals, with a comma and two, and with a
    // point: the same amounts and running balances under either separator.
    void groupedBalanceFile_data()
    {
        QTest::addColumn<QChar>("separator");
        QTest::newRow("point locale") << QChar(u'.');
        QTest::newRow("comma locale") << QChar(u',');
    }
    // Reads a fixture with a grouped ledger balance and amounts in several forms, once under each
    // separator.
    void groupedBalanceFile()
    {
        QFETCH(QChar, separator);
        LocaleScope locale(LocaleScope::Settings(separator));
        const ReadCapture c = ReadCapture::RunFile(FixturePath("ofx/grouped_balance_decimal_comma.ofx"));
        QCOMPARE(c.Result, 3);
        QCOMPARE(c.Item(0)->AmountIn(), 12.5);
        QCOMPARE(c.Item(1)->AmountOut(), 200.0);
        // "1,234" as an amount is 1.234, by the same single-comma rule as the balance.
        QCOMPARE(c.Item(2)->AmountOut(), 1.234);
        QStringList balances;
        for (const auto &t : c.Delivered) balances << QString::number(t->Balance(), 'f', 3);
        // Three decimals show the 1.234: the last row holds 1234.560, the middle one adds it back
        // to 1235.794, and the first adds back the 200 out to 1435.794.
        QCOMPARE(balances, QStringList({"1435.794", "1235.794", "1234.560"}));
    }

    // Amounts, prices, units, commissions, fees and markups are read by the
    // rules of the ledger balance: a single comma is the decimal mark, and
    // grouped forms are read by their form, under either separator.
    void investmentAmountText_data()
    {
        // Each number is written into every numeric field of a buy, under both separators.
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("written");
        QTest::addColumn<double>("value");
        // Same row helper as in the balance tests: one row per separator.
        const auto row = [](const char *name, const QString &written, double value) {
            for (const QChar separator : {QChar(u'.'), QChar(u',')})
                QTest::addRow("%s [%c]", name, char(separator.unicode())) << separator << written << value;
        };
        // A single comma before three digits is a decimal mark in investment fields as well.
        row("single comma and three digits", "-1,234", -1.234);
        row("three-decimal currency", "1234,567", 1234.567);
        row("decimal comma and two zeros", "-200,00", -200);
        row("one decimal after a point", "12.5", 12.5);
        row("commas group before a point", "1,234.56", 1234.56);
        row("points group before a comma", "1.234,56", 1234.56);
        row("blanks group before a comma", "1 234,56", 1234.56);
        row("minus sign before a comma and three digits", u"\u22121,234"_qs, -1.234);
        // A hyphen before the number is a minus.
        row("hyphen before a decimal point", u"\u201012.5"_qs, -12.5);
        row("thin space groups before a comma", u"1\u2009234,56"_qs, 1234.56);
    }

    // A statement amount takes every minus and group mark the amount rules
    // know, under either separator; a dash that is no minus is not dropped.
    void statementAmountText_data()
    {
        // Each row is a written TRNAMT and the signed amount it must give, under both separators.
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("written");
        QTest::addColumn<double>("amount");
        // One row per separator, named with the separator after the case name.
        const auto row = [](const char *name, const QString &written, double amount) {
            for (const QChar separator : {QChar(u'.'), QChar(u',')})
                QTest::addRow("%s [%c]", name, char(separator.unicode())) << separator << written << amount;
        };
        row("hyphen-minus", "-12.50", -12.5);
        row("minus sign", u"\u221212.50"_qs, -12.5);
        row("full-width hyphen-minus", u"\uFF0D12.50"_qs, -12.5);
        row("hyphen", u"\u201012.50"_qs, -12.5);
        row("en dash", u"\u201312.50"_qs, -12.5);
        // A minus sign after the number also makes the amount negative.
        row("trailing minus sign", u"12.50\u2212"_qs, -12.5);
        row("plain positive", "12.50", 12.5);
        // An em dash is no minus; the amount is refused and reads as 0 rather than as a positive
        // 12.50.
        row("em dash is refused, not dropped", u"\u201412.50"_qs, 0);
        row("narrow no-break space groups", u"-1\u202F234,50"_qs, -1234.5);
        row("euro code after", "-12.50 EUR", -12.5);
        // Exponent forms read as 0 here too.
        row("exponent stays refused", "1.5E-3", 0);
    }
    // Checks the signed Amount of a single bank transaction built with Txn.
    void statementAmountText()
    {
        QFETCH(QChar, separator);
        QFETCH(QString, written);
        QFETCH(double, amount);
        LocaleScope locale(LocaleScope::Settings(separator));
        const ReadCapture c = ReadCapture::Run(Bank(Txn("20240101", written, "a")), "t.ofx");
        QCOMPARE(c.Delivered.size(), size_t(1));
        QCOMPARE(c.Item(0)->Amount(), amount);
    }
    // One buy whose units, price, commission, fees, markup and total are all written with the same
    // text.
    void investmentAmountText()
    {
        QFETCH(QChar, separator);
        QFETCH(QString, written);
        QFETCH(double, value);
        LocaleScope locale(LocaleScope::Settings(separator));
        // A one-argument arg replaces every %1, so all six fields get the written text.
        const QString fields = QStringLiteral("<UNITS>%1<UNITPRICE>%1<COMMISSION>%1<FEES>%1<MARKUP>%1<TOTAL>%1").arg(written);
        const ReadCapture c = ReadCapture::Run(
            {"<OFX><INVSTMTRS><BUYSTOCK><FITID>1<DTTRADE>20240105" + fields + "</BUYSTOCK></INVSTMTRS></OFX>"}, "t.ofx");
        QCOMPARE(c.Delivered.size(), size_t(1));
        const TParsedTransaction &t = *c.Item(0);
        // Amount matches the written number, so it is the TOTAL value read by the same rules.
        QCOMPARE(t.Amount(), value);
        QCOMPARE(t.Quantity(), value);
        QCOMPARE(t.StoredPrice(), value);
        QCOMPARE(t.Commission(), value);
        QCOMPARE(t.Fees(), value);
        QCOMPARE(t.Markup(), value);
    }

    // Reads a fixture whose numbers pass twelve integer digits, in bank and investment
    // transactions.
    void largeAmountsFile()
    {
        // Amounts, balance, units, price, commission, fees and markup past
        // twelve integer digits, of either sign, are kept as written.
        const ReadCapture c = ReadCapture::RunFile(FixturePath("ofx/large_amounts.ofx"));
        QCOMPARE(c.Result, 4);
        // Formats money in, money out and balance with two decimals, so digits beyond a double's
        // display are compared as text.
        const auto money = [&c](size_t i) {
            const TParsedTransaction *t = c.Item(i);
            return QStringLiteral("%1/%2/%3").arg(QString::number(t->AmountIn(), 'f', 2),
                                                  QString::number(t->AmountOut(), 'f', 2),
                                                  QString::number(t->Balance(), 'f', 2));
        };
        QCOMPARE(money(0), QStringLiteral("1000000000000.00/0.00/152234567890123.75"));
        QCOMPARE(money(1), QStringLiteral("0.00/1000000000000.00/151234567890123.75"));
        // The third row carries the ledger balance 250000000000000.25 written with fifteen integer
        // digits.
        QCOMPARE(money(2), QStringLiteral("98765432109876.50/0.00/250000000000000.25"));
        const TParsedTransaction *buy = c.Item(3);
        // The buy's numbers are compared as doubles, QCOMPARE comparing them with a relative
        // tolerance.
        QCOMPARE(buy->AmountOut(), 3e24);
        QCOMPARE(buy->Quantity(), 2e12);
        QCOMPARE(buy->StoredPrice(), 1500000000000.5);
        QCOMPARE(buy->Commission(), 3000000000000.75);
        QCOMPARE(buy->Fees(), 1000000000001.0);
        QCOMPARE(buy->Markup(), 4e12);
    }

    // Seven transactions whose text fields use character references, entities, CDATA and malformed
    // references.
    void characterReferencesFile()
    {
        // Names, memos, security names and tickers decode character
        // references and the XML entities; what is no reference to a
        // character stays as written, and so does a CDATA section. A
        // reference to a control character gives a blank, one to 128..159 the
        // Windows-1252 character of that byte.
        const ReadCapture c = ReadCapture::RunFile(FixturePath("ofx/character_references.ofx"));
        QCOMPARE(c.Result, 7);
        QCOMPARE(c.Item(0)->Payee(), u"O'Brien's Pub"_qs);
        QCOMPARE(c.Item(0)->Memo(), u"\"Happy hour\" & snacks"_qs);
        QCOMPARE(c.Item(1)->Payee(), u"Caf\u00E9 Ren\u00E9e & Co"_qs);
        QCOMPARE(c.Item(1)->Memo(), u"Receipt \U0001F600 sent"_qs);
        // "&nbsp;" is not one of the XML entities, so it stays as written while the bare "&"
        // between stays too.
        QCOMPARE(c.Item(2)->Payee(), u"Fish&nbsp;&&nbsp;Chips"_qs);
        // References without a semicolon, to code 0, to a surrogate or past the last code point
        // are left as written.
        QCOMPARE(c.Item(2)->Memo(), u"Ref &#39 no semicolon, &#0; &#xD800; &#x110000; kept"_qs);
        // A reference is decoded only once, so "&#38;lt;" becomes "&lt;", not "<".
        QCOMPARE(c.Item(3)->Payee(), u"Escaped &#38;lt; once"_qs);
        QCOMPARE(c.Item(3)->Memo(), u"As written: O&#39;Brien &amp; Co"_qs);
        QCOMPARE(c.Item(4)->Payee(), u"Line1 Line2"_qs);
        QCOMPARE(c.Item(4)->Memo(), u"Bell tab del empty line end"_qs);
        // The right single quote in this payee is reached through a reference in the 128..159
        // range, so the reader maps it by Windows-1252.
        QCOMPARE(c.Item(5)->Payee(), u"MACY\u2019S"_qs);
        QCOMPARE(c.Item(5)->Memo(), u"Wait\u2026 \u20AC5 off \u2013 \u201Cquoted\u201D"_qs);
        QCOMPARE(c.Item(6)->SecurityName(), u"AT&T Inc. \u2013 Common"_qs);
        QCOMPARE(c.Item(6)->Ticker(), u"M&T"_qs);
    }

    // Each transaction holds raw control or separator characters; the test reads reference, payee
    // and memo of every one.
    void unprintableCharactersFile()
    {
        // A UTF-8 statement with raw tabs, line and paragraph separators, C1
        // controls, an escape, a bell and DEL in its payees and memos: each
        // shows as a blank (the memo rules then leave no run of blanks), and
        // so do references to them; 128..159 by reference name the
        // Windows-1252 characters.
        const ReadCapture c = ReadCapture::RunFile(FixturePath("ofx/unprintable_characters.ofx"));
        QStringList rows;
        // Reference, payee and memo are joined with "/" by hand, without the action Short would
        // add.
        for (const auto &t : c.Delivered) rows << t->Reference() + u'/' + t->Payee() + u'/' + t->Memo();
        QCOMPARE(rows, (QStringList{
                           u"U1/Corner Bakery/Fresh bread"_qs,
                           u"U2/Ref 123 Main St/Line separator"_qs,
                           u"U3/Para graph Books/Paragraph separator"_qs,
                           u"U4/Run of next lines/C1 controls"_qs,
                           u"U5/Escape [0mHere/Bell and DEL"_qs,
                           u"U6/MACY\u2019S/Wait\u2026"_qs,
                           u"U7/\u20AC5 coupon applied/Empty numbers blank"_qs,
                       }));
    }

    // Each row is the fields of one bank transaction and the money in and out it must give.
    void amountRules_data()
    {
        QTest::addColumn<QString>("fields");
        QTest::addColumn<double>("in");
        QTest::addColumn<double>("out");
        QTest::newRow("negative amount is money out") << "<TRNAMT>-12.50" << 0.0 << 12.5;
        QTest::newRow("zero amount") << "<TRNAMT>0.00" << 0.0 << 0.0;
        // TOTAL after TRNAMT wins, so −7 gives 7 out and the 5 is lost.
        QTest::newRow("later TOTAL replaces TRNAMT") << "<TRNAMT>5<TOTAL>-7" << 0.0 << 7.0;
        QTest::newRow("thirteen integer digits in") << "<TRNAMT>1000000000000.00" << 1e12 << 0.0;
        QTest::newRow("thirteen integer digits out") << "<TRNAMT>-1000000000000.00" << 0.0 << 1e12;
        // A later TOTAL of thirteen integer digits also replaces TRNAMT, giving 2500000000000.5
        // in.
        QTest::newRow("later TOTAL of thirteen digits") << "<TRNAMT>5<TOTAL>2500000000000.50" << 2500000000000.5 << 0.0;
        // Unreadable text and a missing amount both give zero either way, and the transaction is
        // still delivered.
        QTest::newRow("unreadable amount") << "<TRNAMT>abc" << 0.0 << 0.0;
        QTest::newRow("no amount") << "<NAME>x" << 0.0 << 0.0;
    }
    // Each row is wrapped in STMTTRN inside Bank's statement.
    void amountRules()
    {
        QFETCH(QString, fields);
        QFETCH(double, in);
        QFETCH(double, out);
        const ReadCapture c = ReadCapture::Run(Bank("<STMTTRN>" + fields + "</STMTTRN>"), "t.ofx");
        QCOMPARE(c.Delivered.size(), size_t(1));
        QCOMPARE(c.Item(0)->AmountIn(), in);
        QCOMPARE(c.Item(0)->AmountOut(), out);
    }

    // Checks the sequence of (mode, progress) pairs the reader reports, first for an empty input
    // and then for the two-statement file.
    void progressCalls()
    {
        // An empty list through the entry with an OFX name.
        const ReadCapture empty = ReadCapture::Run({}, "empty.ofx");
        QCOMPARE(empty.Result, 0);
        // Even with no lines the reader reports a start, one scanning step and an end.
        QCOMPARE(empty.Progress, (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}}));

        const ReadCapture c = ReadCapture::RunFile(FixturePath("ofx/two_statements.ofx"));
        QCOMPARE(c.Progress.front(), std::make_pair(0, 0));
        QCOMPARE(c.Progress.back(), std::make_pair(2, 0));
        // The hand-out reports each transaction's position within its account.
        const std::vector<std::pair<int, int>> tail(c.Progress.end() - 4, c.Progress.end());
        QCOMPARE(tail, (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}, {1, 0}, {2, 0}}));
        // While scanning, the count of transactions read so far never falls.
        int last = 0;
        // Every call between the first and the hand-out tail is a scanning call whose count never
        // drops, ending at the 3 transactions read.
        for (size_t i = 1; i + 4 < c.Progress.size(); ++i) {
            QCOMPARE(c.Progress[i].first, 1);
            QVERIFY(c.Progress[i].second >= last);
            last = c.Progress[i].second;
        }
        QCOMPARE(last, 3);
    }

    // The callback refuses once, at the scanning call that reports two transactions read.
    void stopWhileScanningStillHandsOutFinished()
    {
        // Stop as soon as two transactions are finished.
        bool stopped = false;
        const ReadCapture s = ReadCapture::Run(ReadStatementLines(FixturePath("ofx/two_statements.ofx")),
                                               "two.ofx", [&stopped](int mode, int progress) {
                                                   // The stopped flag makes the refusal happen once
                                                   // even if the same pair comes again.
                                                   if (mode == 1 && progress == 2 && !stopped) {
                                                       stopped = true;
                                                       return false;
                                                   }
                                                   return true;
                                               });
        // Stopping during the scan ends reading: the result is 2, not 3.
        QCOMPARE(s.Result, 2);
        QCOMPARE(Short(s), QStringList({"A1/First account one//", "A2/First account two//"}));
        // The end call still comes after a stop.
        QCOMPARE(s.Progress.back(), std::make_pair(2, 0));
    }

    // All three transactions are read first; the refusal falls on the first hand-out call.
    void stopDuringHandOutGoesOnWithNextAccount()
    {
        // Refuse after the first account's first hand-out (the first (1, 0)
        // once all three transactions were read).
        bool allRead = false, refused = false;
        const ReadCapture c = ReadCapture::Run(ReadStatementLines(FixturePath("ofx/two_statements.ofx")),
                                               "two.ofx", [&](int mode, int progress) {
                                                   // Only mode 1 matters; scanning and hand-out both
                                                   // report with it.
                                                   if (mode != 1) return true;
                                                   if (progress == 3) allRead = true;
                                                   // After progress 3 the next 0 can only be a hand-out
                                                   // position, the first account's first one.
                                                   if (allRead && progress == 0 && !refused) {
                                                       refused = true;
                                                       return false;
                                                   }
                                                   return true;
                                               });
        // Result counts the transactions read, so the refusal during hand-out leaves it at 3.
        QCOMPARE(c.Result, 3);
        // A1 handed out, A2 not; the next account goes on.
        QCOMPARE(Short(c), QStringList({"A1/First account one//", "B1/Interest//"}));
        QCOMPARE(c.Progress.back(), std::make_pair(2, 0));
    }

    // The receiver deletes each transaction as soon as it gets it, so the parser must not use it
    // after handing it out.
    void receiverMayDeleteAtOnce()
    {
        // A receiver that releases every transaction as it arrives: the reader
        // must not touch it again, and the emptied account is released.
        int got = 0;
        // ParseStrings takes the file's lines, a name, an empty progress callback and the
        // receiver.
        const int n = TOFXParser::ParseStrings(ReadStatementLines(FixturePath("ofx/two_statements.ofx")), "t.ofx",
                                               {}, [&got](TParsedTransaction *t) {
                                                   ++got;
                                                   delete t;
                                               });
        // The return value still counts all three transactions read.
        QCOMPARE(n, 3);
        QCOMPARE(got, 3);
    }

    // With neither a progress callback nor a receiver, the transactions are not handed out and
    // remain with their accounts.
    void withoutReceiverTransactionsStayWithAccount()
    {
        const int n = TOFXParser::ParseStrings(ReadStatementLines(FixturePath("ofx/two_statements.ofx")), "t.ofx",
                                               {}, {});
        QCOMPARE(n, 3);
        // Both accounts stay in the registry; the second one holds its single transaction.
        QCOMPARE(AccountRegistry()->size(), size_t(2));
        QCOMPARE(AccountRegistry()->back()->Transactions().Count(), 1);
    }

    // The receiver frees each transaction and then throws; the test catches the error outside
    // ParseStrings.
    void errorInCallbackStillEndsTheRead()
    {
        std::vector<std::pair<int, int>> calls;
        bool thrown = false;
        try {
            // The progress callback records every call, so the end call can be checked after the
            // throw.
            TOFXParser::ParseStrings(ReadStatementLines(FixturePath("ofx/two_statements.ofx")), "t.ofx",
                                     [&calls](int mode, int progress) {
                                         calls.emplace_back(mode, progress);
                                         return true;
                                     },
                                     [](TParsedTransaction *t) {
                                         // The transaction is deleted before the throw, so it is
                                         // freed once the receiver has taken it.
                                         delete t;
                                         throw std::runtime_error("receiver failed");
                                     });
        } catch (const std::runtime_error &) {
            thrown = true;
        }
        // The receiver's error reaches the caller out of ParseStrings.
        QVERIFY(thrown);
        // The end call (2, 0) was still made before the error left the parser.
        QCOMPARE(calls.back(), std::make_pair(2, 0));
    }
};

// Supplies main for the test without a GUI application; the moc include after it is needed because
// TestOfxReader is a Q_OBJECT class declared in this source file.
QTEST_GUILESS_MAIN(TestOfxReader)
#include "test_ofx_reader.moc"
