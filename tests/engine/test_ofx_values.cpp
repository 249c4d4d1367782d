/*
 * Checks the OFX reader's value handling in three parts. The first turns date text into a
 * TDateTime through TOFXParser::OFXStrToDate. The second decodes entities and character references
 * with ConvertSpecialCharacters. The third blanks and trims unprintable characters in each text
 * field a read keeps. Each _data slot builds a table that its test slot fetches row by row. The
 * field tests put one value into a file holding a bank statement, an investment statement and a
 * security list. They read it through ReadCapture under an EngineTestScope and compare the getters
 * of the two parsed items, then check invariants over 300 seeded random values.
 */
#include "engine_scope.h"
#include "model/account.h"
#include "model/transaction.h"
#include "ofx/ofx_parser.h"
#include "read_capture.h"
#include "rtl/datetime.h"
#include "rtl/lines.h"
#include "rtl/shown_text.h"
#include "rtl/text.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// A bank and an investment statement and a security list with the value in
// every text field the reader keeps (dates and amounts aside).
QStringList EveryTextField(const QString &v)
{
    // One arg call fills every %1 with the same value, while dates and amounts stay fixed. NAME,
    // MEMO, SECNAME and TICKER each end their line, so the value runs to the line end. The SECLIST
    // block repeats the buy's UNIQUEID and UNIQUEIDTYPE, which lets the buy find its security name
    // and ticker.
    return rtl::SplitLines(
        QStringLiteral("OFXHEADER:100\n<OFX>\n<BANKMSGSRSV1><STMTTRNRS><STMTRS><CURDEF>%1\n"
                       "<BANKACCTFROM><BANKID>%1<BRANCHID>%1<ACCTID>%1<ACCTTYPE>%1</BANKACCTFROM>\n"
                       "<BANKTRANLIST><STMTTRN><TRNTYPE>%1<DTPOSTED>20240105<TRNAMT>-1.00<FITID>%1\n"
                       "<CHECKNUM>%1<NAME>%1\n<MEMO>%1\n</STMTTRN></BANKTRANLIST>\n"
                       "<LEDGERBAL><BALAMT>10<DTASOF>20240131</LEDGERBAL></STMTRS></STMTTRNRS></BANKMSGSRSV1>\n"
                       "<INVSTMTMSGSRSV1><INVSTMTTRNRS><INVSTMTRS><CURDEF>USD\n"
                       "<INVACCTFROM><BROKERID>b<ACCTID>Z9</INVACCTFROM><INVTRANLIST><BUYSTOCK><INVBUY>\n"
                       "<INVTRAN><FITID>F1<DTTRADE>20240108</INVTRAN>\n"
                       "<SECID><UNIQUEID>%1<UNIQUEIDTYPE>%1</SECID><UNITS>1<UNITPRICE>1<TOTAL>-1\n"
                       "</INVBUY></BUYSTOCK></INVTRANLIST></INVSTMTRS></INVSTMTTRNRS></INVSTMTMSGSRSV1>\n"
                       "<SECLISTMSGSRSV1><SECLIST><STOCKINFO><SECINFO>\n"
                       "<SECID><UNIQUEID>%1<UNIQUEIDTYPE>%1</SECID><SECNAME>%1\n<TICKER>%1\n"
                       "</SECINFO></STOCKINFO></SECLIST></SECLISTMSGSRSV1></OFX>\n")
            .arg(v));
}

// The payee and memo rules leave no run of blanks.
QString WithoutDoubleBlanks(QString s)
{
    while (s.contains(u"  ")) s.replace(u"  "_qs, u" "_qs);
    // The loop reruns because one replace pass only halves a run: four blanks become two, then
    // one. The results then match payee and memo, which hold no runs, while the security name and
    // ticker keep theirs.
    return s;
}

} // namespace

class TestOfxValues : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the locale's decimal separator, the date text and the expected decoded value
    // as yyyy-mm-dd hh:mm:ss.zzz.
    void ofxStrToDate_data()
    {
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // "-" for 0

        const QChar point('.'), comma(',');
        QTest::newRow("date only") << point << "20240105" << "2024-01-05 00:00:00.000";
        QTest::newRow("date, time, fraction and zone")
            << point << "20240105123045.250[-5:EST]" << "2024-01-05 12:30:45.250";
        // Under a comma locale the ".250" fraction is dropped, while the bracketed zone is still
        // skipped and the date still parses.
        QTest::newRow("fraction unread under a comma locale")
            << comma << "20240105123045.250[-5:EST]" << "2024-01-05 12:30:45.000";
        QTest::newRow("fraction written with three decimals stays exact")
            << point << "20240105000000.123" << "2024-01-05 00:00:00.123";
        QTest::newRow("one fraction digit is tenths") << point << "20240105000000.5" << "2024-01-05 00:00:00.500";
        // The fraction is cut, not rounded: .2509 s is 250.9 ms, which rounding would make 251.
        QTest::newRow("fraction beyond milliseconds is cut")
            << point << "20240105000000.2509" << "2024-01-05 00:00:00.250";
        QTest::newRow("zone without fraction") << point << "20240105120000[0:GMT]" << "2024-01-05 12:00:00.000";
        QTest::newRow("hours and minutes only") << point << "202401051230" << "2024-01-05 12:30:00.000";
        QTest::newRow("30 February") << point << "20240230" << "-";
        QTest::newRow("hyphenated date") << point << "2024-01-05" << "-";
        QTest::newRow("empty") << point << "" << "-";
        QTest::newRow("year only") << point << "2024" << "-";
        QTest::newRow("hour 24") << point << "20240105240000" << "-";
        QTest::newRow("letters") << point << "2024O1O5" << "-";
        // "5e3" as an exponent would be 500 seconds, and the row expects the whole text to be
        // rejected rather than read that way.
        QTest::newRow("fraction of a whole second or more") << point << "20240105000000.5e3" << "-";
        // A date before the zero day of 30 December 1899 is a negative TDateTime, and the row
        // checks that its time of day still decodes as 12:00.
        QTest::newRow("before 1899 keeps its time") << point << "18000101120000" << "1800-01-01 12:00:00.000";
    }
    void ofxStrToDate()
    {
        QFETCH(QChar, separator);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // The row's decimal separator is in force while the parse runs.
        LocaleScope locale(LocaleScope::Settings(separator));
        const rtl::TDateTime d = TOFXParser::OFXStrToDate(text);
        if (expected == "-") {
            // A rejected text yields exactly 0.0, so those rows compare the raw value and decode
            // nothing.
            QCOMPARE(d, 0.0);
            return;
        }
        // DecodeDate and DecodeTime split the value, and the %03d milliseconds make a difference
        // of one millisecond visible in the compare.
        int y, mo, da, h, mi, s, ms;
        rtl::DecodeDate(d, y, mo, da);
        rtl::DecodeTime(d, h, mi, s, ms);
        QCOMPARE(QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d.%03d", y, mo, da, h, mi, s, ms), expected);
    }

    // Rows cover the named entities amp, lt, gt, quot and apos in any letter case, and decimal and
    // hex references. They also cover single-pass decoding, malformed text that stays as written,
    // controls and separators that become blanks, and 128..159 read as Windows-1252.
    void convertSpecialCharacters_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("ampersand entity") << "Smith &amp; Co" << "Smith & Co";
        QTest::newRow("any letter case") << "A &AMP; B &Amp; C" << "A & B & C";
        // Decoding runs once, left to right, and never rescans its own output. "&amp;amp;" loses
        // one level and becomes "&amp;".
        QTest::newRow("one pass only") << "&amp;amp;" << "&amp;";
        QTest::newRow("markup entities") << "&lt;web&gt;" << "<web>";
        QTest::newRow("markup entities in any letter case") << "&LT;b&Gt; &gT;" << "<b> >";
        QTest::newRow("escaped markup entity decodes once") << "&amp;lt;x&amp;gt;" << "&lt;x&gt;";
        // The first "&" starts no entity, so the scan moves on and decodes the "&lt;" right after
        // it. The trailing "&amp" has no semicolon and stays.
        QTest::newRow("entity right after a bare ampersand") << "&&lt;&amp" << "&<&amp";
        QTest::newRow("entities at both ends") << "&gt;a&lt;" << ">a<";
        QTest::newRow("quotation marks") << "&quot;Best&quot; &QUOT;Deli&Quot;" << "\"Best\" \"Deli\"";
        QTest::newRow("apostrophe by name") << "O&apos;Brien &APOS;s" << "O'Brien 's";
        QTest::newRow("decimal reference") << "O&#39;Brien" << "O'Brien";
        QTest::newRow("decimal reference to an ampersand") << "AT&#38;T" << "AT&T";
        QTest::newRow("hex reference to an ampersand") << "AT&#x26;T" << "AT&T";
        QTest::newRow("hex reference with capital X and digits") << "Caf&#XE9; &#x00e9;" << u"Caf\u00E9 \u00E9"_qs;
        QTest::newRow("accented letter by decimal reference") << "Caf&#233;" << u"Caf\u00E9"_qs;
        QTest::newRow("leading zeros") << "&#0000060;&#x00003E;" << "<>";
        // 128512 is 0x1F600, past U+FFFF, so the QString holds two UTF-16 units for each emoji.
        QTest::newRow("code point past U+FFFF becomes a surrogate pair")
            << "&#128512;/&#x1F600;" << u"\U0001F600/\U0001F600"_qs;
        QTest::newRow("last code point") << "&#x10FFFF;" << u"\U0010FFFF"_qs;
        QTest::newRow("decoded reference is not decoded again") << "&#38;lt;&#x26;#39;&amp;#39;" << "&lt;&#39;&#39;";
        QTest::newRow("unknown name stays") << "A&nbsp;B &eacute; &copy" << "A&nbsp;B &eacute; &copy";
        QTest::newRow("entity without semicolon stays") << "&lt x &gt" << "&lt x &gt";
        QTest::newRow("reference without semicolon stays") << "&#39 &#x26 &#" << "&#39 &#x26 &#";
        QTest::newRow("reference without digits stays") << "&#; &#x; &#xg;" << "&#; &#x; &#xg;";
        QTest::newRow("non-digit inside a reference stays") << "&#3a9; &#x2G;" << "&#3a9; &#x2G;";
        // A reference to 0 stays as written, unlike the other control references below, which
        // become blanks.
        QTest::newRow("reference to 0 stays") << "a&#0;b&#x0;" << "a&#0;b&#x0;";
        QTest::newRow("reference to a surrogate stays") << "&#xD800;&#55296;&#xDFFF;" << "&#xD800;&#55296;&#xDFFF;";
        QTest::newRow("reference past U+10FFFF stays") << "&#x110000;&#1114112;" << "&#x110000;&#1114112;";
        // Digit runs too long for any integer stay as written rather than wrapping to some code
        // point.
        QTest::newRow("reference far past U+10FFFF stays")
            << "&#99999999999999999999999;&#xFFFFFFFFFFFFFFFF1;" << "&#99999999999999999999999;&#xFFFFFFFFFFFFFFFF1;";
        QTest::newRow("reference to a line feed gives a blank") << "Line1&#10;Line2" << "Line1 Line2";
        QTest::newRow("reference to a bell gives a blank") << "A&#7;B" << "A B";
        QTest::newRow("references to tab and carriage return give blanks") << "a&#9;b&#x9;c&#xD;d&#X0a;e"
                                                                            << "a b c d e";
        // The trailing blank from "&#x01;" is kept, because this function does no trimming.
        QTest::newRow("reference to the first control past 0") << "a&#1;b&#x01;" << "a b ";
        QTest::newRow("reference to the last C0 control") << "a&#31;b&#x1F;" << "a b ";
        QTest::newRow("reference to a space is a space") << "a&#32;b" << "a b";
        QTest::newRow("reference to DEL gives a blank") << "a&#127;b&#x7f;" << "a b ";
        QTest::newRow("reference to a tilde, just before DEL") << "a&#126;" << "a~";
        // References 128..159 are read as Windows-1252 codes, not C1 controls, so 146 becomes
        // U+2019.
        QTest::newRow("reference to 146 is the Windows-1252 apostrophe") << "MACY&#146;S" << u"MACY\u2019S"_qs;
        QTest::newRow("reference to 133 is the Windows-1252 ellipsis") << "Wait&#133;" << u"Wait\u2026"_qs;
        QTest::newRow("reference to 128 is the euro sign") << "&#128;5 off" << u"\u20AC5 off"_qs;
        QTest::newRow("hex references to 128..159 alike") << "&#x92;&#X85;&#x80;&#x0093;q&#x94;"
                                                          << u"\u2019\u2026\u20AC\u201Cq\u201D"_qs;
        QTest::newRow("ends of 128..159: euro sign and Y with diaeresis") << "&#128;&#159;&#x9F;"
                                                                         << u"\u20AC\u0178\u0178"_qs;
        QTest::newRow("en and em dash by number") << "1999&#150;2024 &#151; x" << u"1999\u20132024 \u2014 x"_qs;
        // 129, 141, 143, 144 and 157 have no Windows-1252 character, so each becomes one blank.
        QTest::newRow("five numbers Windows-1252 leaves empty give blanks")
            << "a&#129;b&#141;c&#143;d&#144;e&#157;f" << "a b c d e f";
        QTest::newRow("five empty numbers in hex give blanks") << "a&#x81;b&#x8D;c&#x8f;d&#x90;e&#x9d;f"
                                                               << "a b c d e f";
        QTest::newRow("reference to the line separator gives a blank") << "Ref&#x2028;123&#8232;x"
                                                                       << "Ref 123 x";
        QTest::newRow("reference to the paragraph separator gives a blank") << "Para&#x2029;graph&#8233;"
                                                                            << "Para graph ";
        QTest::newRow("references next to the separators are characters") << "&#x2027;&#x202F;"
                                                                           << u"\u2027\u202F"_qs;
        // 160 is just past the C1 range, so U+00A0 is kept as a character.
        QTest::newRow("reference just past the C1 controls is a character") << "a&#160;b&#xA0;"
                                                                             << u"a\u00A0b\u00A0"_qs;
        QTest::newRow("control reference with leading zeros") << "a&#0010;b&#x0000A;" << "a b ";
        QTest::newRow("escaped control reference decodes once") << "&amp;#10;" << "&#10;";
        // A rejected reference does not end the scan, and later references in the same text still
        // decode.
        QTest::newRow("good reference after a bad one") << "&#0;&#39;&#xD800;&amp;" << "&#0;'&#xD800;&";
        QTest::newRow("bare ampersand stays") << "R&D" << "R&D";
        QTest::newRow("empty") << "" << "";
    }
    void convertSpecialCharacters()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(ConvertSpecialCharacters(in), out);
    }

    void textValuesBlankUnprintableCharacters_data()
    {
        // value: as the file holds it; plain: every text field that takes
        // its value as written; decoded: payee, memo, security name and
        // ticker, which decode references.
        QTest::addColumn<QString>("value");
        // Plain fields blank raw controls but leave references untouched. Decoded fields do both.
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("decoded");
        QTest::newRow("tab inside a value") << "Corner\tBakery" << "Corner Bakery" << "Corner Bakery";
        QTest::newRow("escape and bell") << u"A\u001B[1mB\u0007C"_qs << "A [1mB C" << "A [1mB C";
        QTest::newRow("DEL") << u"A\u007FB"_qs << "A B" << "A B";
        QTest::newRow("raw C1 next line") << u"Next\u0085line"_qs << "Next line" << "Next line";
        QTest::newRow("raw C1 at both ends of the range") << u"a\u0080b\u009Fc"_qs << "a b c" << "a b c";
        // Four raw next-line characters give four blanks. Payee and memo are compared through
        // WithoutDoubleBlanks, while security name and ticker keep "Run    of" as it is.
        QTest::newRow("run of C1 next lines") << u"Run\u0085\u0085\u0085\u0085of"_qs << "Run    of" << "Run    of";
        QTest::newRow("raw line separator") << u"Ref\u2028123 Main St"_qs << "Ref 123 Main St"
                                            << "Ref 123 Main St";
        QTest::newRow("raw paragraph separator") << u"Para\u2029graph"_qs << "Para graph" << "Para graph";
        QTest::newRow("blanked characters at the ends are trimmed")
            << u"\u2028\u0085Both ends\u007F\u2029"_qs << "Both ends" << "Both ends";
        // U+009B is a C1 character too, so every character of the value is blanked and trimming
        // leaves nothing.
        QTest::newRow("value of unprintable characters only is empty")
            << u"\u0085\u2028\u009B"_qs << "" << "";
        QTest::newRow("reference to a Windows-1252 character")
            << "MACY&#146;S" << "MACY&#146;S" << u"MACY\u2019S"_qs;
        QTest::newRow("reference to the line separator") << "Ref&#x2028;123" << "Ref&#x2028;123" << "Ref 123";
        QTest::newRow("reference to an empty Windows-1252 number") << "A&#129;B" << "A&#129;B" << "A B";
        // The raw U+0085 blanks in both columns, but only the decoded fields turn &#133; into an
        // ellipsis.
        QTest::newRow("raw C1 beside a reference to 133") << u"Wait\u0085&#133;"_qs << "Wait &#133;"
                                                          << u"Wait \u2026"_qs;
        // Blanks that references give at a value's ends go, as raw ones do.
        QTest::newRow("reference to a tab at the end") << "Tail&#9;" << "Tail&#9;" << "Tail";
        QTest::newRow("reference to the line separator at the start") << "&#x2028;Lead" << "&#x2028;Lead" << "Lead";
        QTest::newRow("references to spaces and controls at both ends")
            << "&#32;&#x9;Both&#10;&#X20;" << "&#32;&#x9;Both&#10;&#X20;" << "Both";
        QTest::newRow("raw blank inside beside a reference at the end") << "A B&#13;" << "A B&#13;" << "A B";
        QTest::newRow("value of a reference to a blank only is empty") << "&#9;" << "&#9;" << "";
        // A no-break space is not blanked, so the end trim leaves it in place.
        QTest::newRow("reference to a no-break space at the end stays")
            << "Tail&#160;" << "Tail&#160;" << u"Tail\u00A0"_qs;
        QTest::newRow("characters beyond the separators stay") << u"a\u00A0b\u202Fc"_qs << u"a\u00A0b\u202Fc"_qs
                                                               << u"a\u00A0b\u202Fc"_qs;
    }
    void textValuesBlankUnprintableCharacters()
    {
        QFETCH(QString, value);
        QFETCH(QString, plain);
        QFETCH(QString, decoded);
        EngineTestScope scope;
        const ReadCapture c = ReadCapture::Run(EveryTextField(value), "t.ofx");
        // The read must report 2. Item 0 is the bank transaction and item 1 is the stock buy.
        QCOMPARE(c.Result, 2);
        const TParsedTransaction *bank = c.Item(0);
        // Payee and memo squeeze runs of blanks, so their expected value is squeezed too. Every
        // other field is compared exactly.
        QCOMPARE(bank->Payee(), WithoutDoubleBlanks(decoded));
        QCOMPARE(bank->Memo(), WithoutDoubleBlanks(decoded));
        QCOMPARE(bank->CheckNum(), plain);
        QCOMPARE(bank->Reference(), plain);
        QCOMPARE(bank->TransType(), plain);
        QCOMPARE(bank->AccountID(), plain);
        QCOMPARE(bank->BankID(), plain);
        QCOMPARE(bank->AccountName(), plain);
        QCOMPARE(bank->AccountRawType(), plain);
        QCOMPARE(bank->Currency(), plain);
        QCOMPARE(bank->BranchID(), plain);
        const TParsedTransaction *buy = c.Item(1);
        QCOMPARE(buy->SecurityID(), plain);
        if (!plain.isEmpty()) {
            // An empty identifier registers no security.
            QCOMPARE(buy->SecurityType(), plain);
            QCOMPARE(buy->SecurityName(), decoded);
            QCOMPARE(buy->Ticker(), decoded);
        }
    }

    // Seeded random values of letters, blanks, controls, separators, C1
    // characters and references to any number: no text field keeps a
    // character that would show as a box or break its cell, and none starts
    // or ends with a blank that the file's raw characters left.
    void randomValuesKeepNoUnprintableCharacter()
    {
        // A fixed seed draws the same 300 values on every run, so a failure repeats.
        QRandomGenerator random(20240229);
        // The units mix letters and a digit with tab, ESC, BEL, DEL, C1 characters, a no-break
        // space, the separators and an ellipsis. They also include the pieces "&", "#", ";" and
        // "x", so broken or partial references arise.
        const QList<char16_t> units{u'a', u'Z', u'7', u' ', u'\t', 0x1B, 0x07, 0x7F, 0x80, 0x85, 0x92, 0x9F,
                                    0xA0, 0x2028, 0x2029, 0x2026, u'&', u'#', u';', u'x'};
        EngineTestScope scope;
        for (int round = 0; round < 300; ++round) {
            // Each value starts with a letter, so no field is empty from blanking alone and the
            // buy's security identifier is never empty.
            QString value = QStringLiteral("v");
            // Between 1 and 23 pieces follow the leading letter.
            const int length = random.bounded(1, 24);
            for (int i = 0; i < length; ++i) {
                // About one piece in six is a reference. Decimal ones span 0..0x10FFFF, and hex
                // ones span 0..0x2FF, which covers the C0 and C1 ranges.
                if (random.bounded(6) == 0)
                    value += random.bounded(2) ? QStringLiteral("&#%1;").arg(random.bounded(0x110000))
                                               : QStringLiteral("&#x%1;").arg(random.bounded(0x300), 0, 16);
                else
                    value += QChar(units.at(random.bounded(int(units.size()))));
            }
            const ReadCapture c = ReadCapture::Run(EveryTextField(value), "t.ofx");
            QCOMPARE(c.Result, 2);
            const TParsedTransaction *bank = c.Item(0);
            const TParsedTransaction *buy = c.Item(1);
            // Each of these fourteen fields is checked for unprintable characters, with the value
            // and result printed on failure.
            for (const QString &text : {bank->Payee(), bank->Memo(), bank->CheckNum(), bank->Reference(),
                                        bank->TransType(), bank->AccountID(), bank->BankID(), bank->BranchID(),
                                        bank->AccountName(), bank->Currency(), buy->SecurityID(),
                                        buy->SecurityType(), buy->SecurityName(), buy->Ticker()})
                QVERIFY2(!rtl::HasUnprintableChar(text), qPrintable(value + u" -> "_qs + text));
            for (const QString &text : {bank->CheckNum(), bank->Reference(), bank->AccountID(), bank->Payee(),
                                        bank->Memo(), buy->SecurityName(), buy->Ticker()})
                QVERIFY2(text == rtl::Trim(text), qPrintable(value + u" -> "_qs + text));
            // The fixed TRNAMT of -1.00 must still read as 1.0 out, showing that no generated
            // value broke the record's structure.
            QCOMPARE(bank->AmountOut(), 1.0);
        }
    }
};

// The class sits in a .cpp with Q_OBJECT, so the moc output is included below the main that
// QTEST_GUILESS_MAIN builds.
QTEST_GUILESS_MAIN(TestOfxValues)
#include "test_ofx_values.moc"
