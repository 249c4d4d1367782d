#include "engine_scope.h"
#include "ofx/ofx_parser.h"
#include "rtl/datetime.h"

#include <QtTest>

class TestOfxValues : public QObject {
    Q_OBJECT
private slots:
    void ofxStrToDate_data()
    {
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // "-" for 0

        const QChar point('.'), comma(',');
        QTest::newRow("date only") << point << "20240105" << "2024-01-05 00:00:00.000";
        QTest::newRow("date, time, fraction and zone")
            << point << "20240105123045.250[-5:EST]" << "2024-01-05 12:30:45.250";
        QTest::newRow("fraction unread under a comma locale")
            << comma << "20240105123045.250[-5:EST]" << "2024-01-05 12:30:45.000";
        QTest::newRow("fraction written with three decimals stays exact")
            << point << "20240105000000.123" << "2024-01-05 00:00:00.123";
        QTest::newRow("one fraction digit is tenths") << point << "20240105000000.5" << "2024-01-05 00:00:00.500";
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
        QTest::newRow("fraction of a whole second or more") << point << "20240105000000.5e3" << "-";
        QTest::newRow("before 1899 keeps its time") << point << "18000101120000" << "1800-01-01 12:00:00.000";
    }
    void ofxStrToDate()
    {
        QFETCH(QChar, separator);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        LocaleScope locale(LocaleScope::Settings(separator));
        const rtl::TDateTime d = TOFXParser::OFXStrToDate(text);
        if (expected == "-") {
            QCOMPARE(d, 0.0);
            return;
        }
        int y, mo, da, h, mi, s, ms;
        rtl::DecodeDate(d, y, mo, da);
        rtl::DecodeTime(d, h, mi, s, ms);
        QCOMPARE(QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d.%03d", y, mo, da, h, mi, s, ms), expected);
    }

    void convertSpecialCharacters_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("ampersand entity") << "Smith &amp; Co" << "Smith & Co";
        QTest::newRow("any letter case") << "A &AMP; B &Amp; C" << "A & B & C";
        QTest::newRow("one pass only") << "&amp;amp;" << "&amp;";
        QTest::newRow("markup entities") << "&lt;web&gt;" << "<web>";
        QTest::newRow("markup entities in any letter case") << "&LT;b&Gt; &gT;" << "<b> >";
        QTest::newRow("escaped markup entity decodes once") << "&amp;lt;x&amp;gt;" << "&lt;x&gt;";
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
        QTest::newRow("code point past U+FFFF becomes a surrogate pair")
            << "&#128512;/&#x1F600;" << u"\U0001F600/\U0001F600"_qs;
        QTest::newRow("last code point") << "&#x10FFFF;" << u"\U0010FFFF"_qs;
        QTest::newRow("decoded reference is not decoded again") << "&#38;lt;&#x26;#39;&amp;#39;" << "&lt;&#39;&#39;";
        QTest::newRow("unknown name stays") << "A&nbsp;B &eacute; &copy" << "A&nbsp;B &eacute; &copy";
        QTest::newRow("entity without semicolon stays") << "&lt x &gt" << "&lt x &gt";
        QTest::newRow("reference without semicolon stays") << "&#39 &#x26 &#" << "&#39 &#x26 &#";
        QTest::newRow("reference without digits stays") << "&#; &#x; &#xg;" << "&#; &#x; &#xg;";
        QTest::newRow("non-digit inside a reference stays") << "&#3a9; &#x2G;" << "&#3a9; &#x2G;";
        QTest::newRow("reference to 0 stays") << "a&#0;b&#x0;" << "a&#0;b&#x0;";
        QTest::newRow("reference to a surrogate stays") << "&#xD800;&#55296;&#xDFFF;" << "&#xD800;&#55296;&#xDFFF;";
        QTest::newRow("reference past U+10FFFF stays") << "&#x110000;&#1114112;" << "&#x110000;&#1114112;";
        QTest::newRow("reference far past U+10FFFF stays")
            << "&#99999999999999999999999;&#xFFFFFFFFFFFFFFFF1;" << "&#99999999999999999999999;&#xFFFFFFFFFFFFFFFF1;";
        QTest::newRow("reference to a line feed gives a blank") << "Line1&#10;Line2" << "Line1 Line2";
        QTest::newRow("reference to a bell gives a blank") << "A&#7;B" << "A B";
        QTest::newRow("references to tab and carriage return give blanks") << "a&#9;b&#x9;c&#xD;d&#X0a;e"
                                                                            << "a b c d e";
        QTest::newRow("reference to the first control past 0") << "a&#1;b&#x01;" << "a b ";
        QTest::newRow("reference to the last C0 control") << "a&#31;b&#x1F;" << "a b ";
        QTest::newRow("reference to a space is a space") << "a&#32;b" << "a b";
        QTest::newRow("reference to DEL gives a blank") << "a&#127;b&#x7f;" << "a b ";
        QTest::newRow("reference to a tilde, just before DEL") << "a&#126;" << "a~";
        QTest::newRow("references to C1 controls give blanks") << "a&#128;b&#x85;c&#159;d" << "a b c d";
        QTest::newRow("reference just past the C1 controls is a character") << "a&#160;b&#xA0;"
                                                                             << u"a\u00A0b\u00A0"_qs;
        QTest::newRow("control reference with leading zeros") << "a&#0010;b&#x0000A;" << "a b ";
        QTest::newRow("escaped control reference decodes once") << "&amp;#10;" << "&#10;";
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
};

QTEST_GUILESS_MAIN(TestOfxValues)
#include "test_ofx_values.moc"
