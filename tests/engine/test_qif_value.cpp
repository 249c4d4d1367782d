/*
 * Checks how getQIFValue splits one QIF text line into a tag, an optional sub-tag, a value and a
 * full value. It also checks how MarksOfLine and rtl::BlankUnprintable classify and blank a line's
 * characters. Each table-driven pair follows the QtTest pattern: the _data slot adds one row per
 * case, and the matching slot fetches the columns by name and compares them. The last slot has no
 * table; it builds every combination itself and derives the expected marks from a formula.
 */
#include "qif/qif_line_text.h"
#include "qif/tag_value.h"
#include "rtl/shown_text.h"

#include <QtTest>

class TestQifValue : public QObject {
    Q_OBJECT
private slots:
    // The rows fix these rules. The line is trimmed of blanks and control characters at both ends,
    // but not of a no-break space. A leading quote is dropped, with or without a closing one. A K
    // code takes two characters. Only "!" and upper-case "M" split at the first colon.
    void split_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("subTag");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("fullValue");
        QTest::newRow("plain field") << "PShop" << "P" << "" << "Shop" << "Shop";
        QTest::newRow("blanks and controls trimmed at both ends") << " \t\x01PShop \r" << "P" << "" << "Shop" << "Shop";
        QTest::newRow("inner blanks kept after the code") << "D 1/ 5'20" << "D" << "" << " 1/ 5'20" << " 1/ 5'20";
        QTest::newRow("no-break space is not trimmed")
            << QStringLiteral(u"PShop\u00a0") << "P" << "" << QStringLiteral(u"Shop\u00a0") << QStringLiteral(u"Shop\u00a0");
        QTest::newRow("quoted line") << "\"PShop\"" << "P" << "" << "Shop" << "Shop";
        QTest::newRow("opening quote only") << "\"PShop" << "P" << "" << "Shop" << "Shop";
        // A single quote has nothing around it to strip and stays as the tag, while two quotes
        // strip down to an empty line.
        QTest::newRow("lone quote is kept") << "\"" << "\"" << "" << "" << "";
        QTest::newRow("two quotes leave nothing") << "\"\"" << "" << "" << "" << "";
        QTest::newRow("quotes around one character") << "\"^\"" << "^" << "" << "" << "";
        QTest::newRow("empty line") << "" << "" << "" << "" << "";
        QTest::newRow("blank line") << "   " << "" << "" << "" << "";
        QTest::newRow("record end") << "^" << "^" << "" << "" << "";
        QTest::newRow("K code takes two characters") << "KC" << "KC" << "" << "" << "";
        QTest::newRow("K code with text") << "KDxyz" << "KD" << "" << "xyz" << "xyz";
        QTest::newRow("lone K") << "K" << "K" << "" << "" << "";
        QTest::newRow("quoted lone K") << "\"K\"" << "K" << "" << "" << "";
        QTest::newRow("header with key") << "!Type:Bank" << "!" << "Type" << "Bank" << "Type:Bank";
        // Worked case: the trimmed line "! Type : Oth A" gives FullValue " Type : Oth A" with its
        // leading blank. Both sides of the first colon are trimmed, giving "Type" and "Oth A".
        QTest::newRow("header key and value trimmed") << "! Type : Oth A " << "!" << "Type" << "Oth A" << " Type : Oth A";
        QTest::newRow("header without key") << "!Account" << "!" << "" << "Account" << "Account";
        QTest::newRow("header splits at the first colon") << "!Option:Auto:Switch" << "!" << "Option" << "Auto:Switch"
                                                         << "Option:Auto:Switch";
        QTest::newRow("memo splits, full value keeps the colon") << "MRef: 12" << "M" << "Ref" << "12" << "Ref: 12";
        QTest::newRow("memo ending in a colon") << "MRef:" << "M" << "Ref" << "" << "Ref:";
        QTest::newRow("other codes never split") << "LFood:Lunch" << "L" << "" << "Food:Lunch" << "Food:Lunch";
        QTest::newRow("lower-case m does not split") << "mA:B" << "m" << "" << "A:B" << "A:B";
        // A bare colon leaves SubTag and Value empty, yet FullValue keeps the colon.
        QTest::newRow("only a colon after the bang") << "!:" << "!" << "" << "" << ":";
    }
    void split()
    {
        // QFETCH looks columns up by the names and types given to addColumn in split_data, so both
        // must change together.
        QFETCH(QString, line);
        QFETCH(QString, tag);
        QFETCH(QString, subTag);
        QFETCH(QString, value);
        QFETCH(QString, fullValue);
        const TagValue tv = getQIFValue(line);
        QCOMPARE(tv.Tag, tag);
        QCOMPARE(tv.SubTag, subTag);
        QCOMPARE(tv.Value, value);
        QCOMPARE(tv.FullValue, fullValue);
    }

    // What a line's characters tell: junk that no statement writes, and
    // characters that show as blanks in a value.
    void lineMarks_data()
    {
        // Junk marks control characters other than tab, the 0x7F-0x9F range except 0x96, and
        // U+FFFD. Blanks marks every character below 0x20, the whole 0x7F-0x9F range and the two
        // Unicode separators. The shown column is the line with each Blanks character replaced by
        // one space.
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("junk");
        QTest::addColumn<bool>("blanks");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain text") << "PCorner Bakery" << false << false << "PCorner Bakery";
        QTest::newRow("accents and euro sign") << u"PCaf\u00E9 \u20AC5"_qs << false << false << u"PCaf\u00E9 \u20AC5"_qs;
        QTest::newRow("tab is text, shown as a blank") << "PA\tB" << false << true << "PA B";
        QTest::newRow("escape") << "P\x1B" "A" << true << true << "P A";
        QTest::newRow("DEL") << "PA\x7F" << true << true << "PA ";
        QTest::newRow("next-line control") << u"PA\u0085B"_qs << true << true << "PA B";
        QTest::newRow("undefined Windows-1252 byte") << u"PA\u0081B"_qs << true << true << "PA B";
        QTest::newRow("en dash taken over as a code point")
            << u"T\u009612.50"_qs << false << true << "T 12.50";
        // U+FFFD counts as junk but is not blanked, so the shown text keeps it.
        QTest::newRow("replacement character") << u"PA\uFFFDB"_qs << true << false << u"PA\uFFFDB"_qs;
        QTest::newRow("line separator") << u"PA\u2028B"_qs << false << true << "PA B";
        QTest::newRow("paragraph separator") << u"PA\u2029B"_qs << false << true << "PA B";
        QTest::newRow("no-break space") << u"PA\u00A0B"_qs << false << false << u"PA\u00A0B"_qs;
        QTest::newRow("empty") << "" << false << false << "";
    }
    void lineMarks()
    {
        QFETCH(QString, line);
        QFETCH(bool, junk);
        QFETCH(bool, blanks);
        QFETCH(QString, shown);
        const TQIFLineMarks marks = MarksOfLine(line);
        QCOMPARE(marks.Junk, junk);
        QCOMPARE(marks.Blanks, blanks);
        QCOMPARE(rtl::BlankUnprintable(line), shown);
    }

    // Lines are looked at eight characters at a time: each marked character
    // is found at every place in lines of every length around that size.
    void lineMarksAtEveryPlace()
    {
        // Tab, 0x96, U+FFFD and the separators test the exceptions. 0x01, 0x7F and 0x9F sit on
        // range edges. 0x7E, 0x20 and 0xE9 lie outside every marked range and must mark nothing.
        const char16_t marked[] = {0x01, 0x09, 0x1B, 0x7F, 0x85, 0x96, 0x9F, 0x2028, 0x2029, 0xFFFD, 0x7E, 0x20, 0xE9};
        // Lengths 1 to 24 give 300 line-and-place pairs, each tried with all 13 characters. Marks
        // therefore land both inside whole eight-character blocks and in the shorter tails left by
        // lengths not divisible by eight.
        for (qsizetype length = 1; length <= 24; ++length)
            for (qsizetype at = 0; at < length; ++at)
                for (const char16_t c : marked) {
                    QString line(length, u'x');
                    line[at] = QChar(c);
                    // These restate the rules of the lineMarks_data rows: tab and 0x96 are blank
                    // without being junk, and U+FFFD is junk without being blank.
                    const bool junk = (c < 0x20 && c != 0x09) || (c >= 0x7F && c <= 0x9F && c != 0x96) || c == 0xFFFD;
                    const bool blanks = c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
                    const TQIFLineMarks marks = MarksOfLine(line);
                    // A loop-driven check has no row name, so the message names the code point in
                    // hex, its place and the length, e.g. "U+  1b at 3 of 10".
                    QVERIFY2(marks.Junk == junk && marks.Blanks == blanks,
                             qPrintable(QStringLiteral("U+%1 at %2 of %3").arg(int(c), 4, 16).arg(at).arg(length)));
                }
    }
};

// QTEST_GUILESS_MAIN supplies main() with only a QCoreApplication. The moc include is needed
// because the Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(TestQifValue)
#include "test_qif_value.moc"
