/*
 * Tests ofx::TScanner by turning what it reads into "TAG=value" strings and comparing them with
 * expected lists. Pairs drives the scanner. PlainPairs restates the scanning rules line by line:
 * it skips to the marker, trims each line, finds tags with PlainTagStart and joins the value
 * pieces between tags. The table in pairs_data covers single rules. The random test checks Pairs
 * against PlainPairs. The remaining tests push values over thousands of lines and place brackets
 * at every offset up to 20.
 */
#include "ofx/scanner.h"
#include "rtl/lines.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {
// Every pair as "TAG=value", or "TAG=[value]" for the text of a CDATA section.
QStringList Pairs(const QStringList &lines)
{
    ofx::TScanner scanner(lines);
    QStringList out;
    // Runs until HasInput is false; a Step that returns false adds nothing, so only steps that
    // give a pair are listed.
    while (scanner.HasInput()) {
        if (!scanner.Step()) continue;
        const QString value = scanner.Value().toString();
        // The brackets keep an empty CDATA section ("<N>=[]") apart from an empty plain value
        // ("<N>=").
        out << scanner.Tag().toString() + u'=' + (scanner.ValueIsCData() ? u'[' + value + u']' : value);
    }
    return out;
}
// The scanning rules written plainly, line by line, to check the scanner's
// windowed reading against (CDATA sections left out).
QString TrimBlanks(const QString &s)
{
    // Cuts every code unit at or below 0x20 (blank, tab and other control units) from both ends,
    // so "\tsecond line " becomes "second line".
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= 0x20) ++b;
    while (e > b && s[e - 1].unicode() <= 0x20) --e;
    return s.mid(b, e - b);
}

// Only ASCII letters, '_' and ':' start a name, so "<5", "<=", "< " and "<>" open no tag and stay
// text.
bool IsNameStart(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u':'; }

// The first "<" from `from` on that opens a tag, and where the tag ends.
qsizetype PlainTagStart(const QString &line, qsizetype from, qsizetype &end)
{
    // Each '<' from `from` on is tried in turn; one that opens no tag moves the search to the next
    // '<' after it.
    for (qsizetype lt = line.indexOf(u'<', from); lt >= 0; lt = line.indexOf(u'<', lt + 1)) {
        const QString rest = line.mid(lt + 1);
        // "<!" or "<?" before a non-blank unit opens a declaration that ends at the first '>'
        // after it, or at the line end when there is none, so "<!-- note" takes the whole rest of
        // its line.
        if (rest.size() >= 2 && (rest[0] == u'!' || rest[0] == u'?') && rest[1].unicode() > 0x20) {
            const qsizetype gt = line.indexOf(u'>', lt + 2);
            end = gt < 0 ? line.size() : gt + 1;
            return lt;
        }
        // A leading '/' makes a closing tag, and the name must start just after it.
        const qsizetype name = rest.startsWith(u'/') ? 1 : 0;
        if (rest.size() <= name || !IsNameStart(rest[name])) continue;
        // The name start at lt + 1 + name is already checked, so the search for '>' begins one
        // unit later and never leaves the line.
        for (qsizetype i = lt + 2 + name; i < line.size(); ++i) {
            // Another '<' before any '>' means this one opens no tag: in "<Y<B>" the search goes
            // on and finds "<B>".
            if (line[i] == u'<') break;
            if (line[i] == u'>') {
                end = i + 1;
                return lt;
            }
        }
    }
    // No tag on the rest of the line; `end` is left unchanged.
    return -1;
}

QStringList PlainPairs(const QStringList &input)
{
    QStringList lines;
    bool started = false;
    // Taken by value so the marker line can be cut.
    for (QString line : input) {
        if (!started) {
            // "<OFX>" is looked for first, then "<OFC>", both in any case; "<OFXHEADER>" holds
            // neither, so it starts nothing.
            qsizetype m = line.indexOf(u"<OFX>", 0, Qt::CaseInsensitive);
            if (m < 0) m = line.indexOf(u"<OFC>", 0, Qt::CaseInsensitive);
            if (m < 0) continue;
            started = true;
            // The marker is five units long, so reading goes on just after its '>'; text before
            // it, such as "<?xml?>", is dropped.
            line = line.mid(m + 5);
        }
        lines << TrimBlanks(line);
    }
    QStringList out;
    // li and pos walk through the trimmed lines; end receives where each found tag stops.
    qsizetype li = 0, pos = 0, end = 0;
    while (li < lines.size()) {
        // Text before the first tag, such as "a>b>c" in "a>b>c<T>v", belongs to no pair and is
        // skipped.
        const qsizetype lt = PlainTagStart(lines[li], pos, end);
        if (lt < 0) {
            ++li, pos = 0;
            continue;
        }
        QString tag = lines[li].mid(lt, end - lt);
        // Only a to z are raised, so a non-ASCII letter such as U+00E9 keeps its case.
        for (QChar &c : tag)
            if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
        pos = end;
        // A tag that nothing at all follows is never handed out.
        if (pos >= lines[li].size() && li + 1 >= lines.size()) break;
        // The value runs from the tag to the next tag, possibly many lines later; each line
        // crossed adds one piece.
        QStringList parts;
        for (;;) {
            const qsizetype next = PlainTagStart(lines[li], pos, end);
            if (next >= 0) {
                parts << lines[li].mid(pos, next - pos);
                pos = next;
                break;
            }
            // No tag remains on this line, so its rest is a piece and the search goes on at the
            // start of the next line.
            parts << lines[li].mid(pos);
            pos = 0;
            if (++li >= lines.size()) break;
        }
        // Dropping empty pieces keeps blank lines and empty line ends from adding blanks: "a",
        // "b", "", "c" joins to "a b c".
        parts.removeAll(QString());
        // The join puts one blank for each line break; the whole value is then trimmed once more.
        out << tag + u'=' + TrimBlanks(parts.join(u' '));
    }
    return out;
}
} // namespace

// Each slot checks the scanner only through Pairs, so every test compares plain lists of strings.
class TestOfxScanner : public QObject {
    Q_OBJECT
private slots:
    void pairs_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("pairs");
        QTest::newRow("header lines are skipped")
            << QStringList{"OFXHEADER:100", "<X>no", "<OFX><A>1"} << QStringList{"<A>=1"};
        QTest::newRow("marker line used from after the marker")
            << QStringList{"<?xml?><OFX><A>1</A> x"} << QStringList{"<A>=1", "</A>=x"};
        QTest::newRow("aggregate and leaf in SGML")
            << QStringList{"<OFX>", "<STMTRS>", "<ACCTID>12 34 ", "</STMTRS>", "x"}
            << QStringList{"<STMTRS>=", "<ACCTID>=12 34", "</STMTRS>=x"};
        QTest::newRow("value over many lines: a blank for each line break")
            << QStringList{"<OFX><M>a", "b", "", "c", "<N>"} << QStringList{"<M>=a b c"};
        QTest::newRow("value starting on the line after its tag")
            << QStringList{"<OFX><M>", "  first line  ", "\tsecond line", "<N>"} << QStringList{"<M>=first line second line"};
        QTest::newRow("cheque number on the next line")
            << QStringList{"<OFX>", "<NAME>CHEQUE", u"N\u00B00541025"_qs, "<MEMO>m", "<E>"}
            << QStringList{u"<NAME>=CHEQUE N\u00B00541025"_qs, "<MEMO>=m"};
        QTest::newRow("value over two lines before a closing tag")
            << QStringList{"<OFX><M>first line", "second line</M><E>"} << QStringList{"<M>=first line second line", "</M>="};
        QTest::newRow("tag cut at a line end is text: the next line is no part of it")
            << QStringList{"<OFX><A>a<ST", "MT", "TRN>v<E>"} << QStringList{"<A>=a<ST MT TRN>v"};
        QTest::newRow("tag cut at a line end before the first tag is dropped")
            << QStringList{"<OFX><ST", "MT", "TRN>v<E>1<F>"} << QStringList{"<E>=1"};
        QTest::newRow("stray brackets")
            << QStringList{"<OFX>a>b>c<T>v>w<U>"} << QStringList{"<T>=v>w"};
        QTest::newRow("stray bracket in a later line")
            << QStringList{"<OFX>a", "b>c<T>1<U>"} << QStringList{"<T>=1"};
        QTest::newRow("unclosed tag at the end is text")
            << QStringList{"<OFX><A>1<B"} << QStringList{"<A>=1<B"};
        QTest::newRow("tag at the very end is never handled")
            << QStringList{"<OFX><A>1<B>"} << QStringList{"<A>=1"};
        // A "<" opens a tag only where a name follows it and a ">" closes it
        // on the same line; any other "<" is text of the value.
        QTest::newRow("less-than and a blank in a value")
            << QStringList{"<OFX>", "<NAME>A < B", "<MEMO>memo one", "<E>"} << QStringList{"<NAME>=A < B", "<MEMO>=memo one"};
        QTest::newRow("less-than before a letter at a line end")
            << QStringList{"<OFX>", "<NAME>X<Y", "<MEMO>memo one", "<E>"} << QStringList{"<NAME>=X<Y", "<MEMO>=memo one"};
        QTest::newRow("less-than alone at a line end")
            << QStringList{"<OFX>", "<NAME>X <", "<MEMO>m", "<E>"} << QStringList{"<NAME>=X <", "<MEMO>=m"};
        QTest::newRow("less-than on the line after a value")
            << QStringList{"<OFX>", "<MEMO>one", "< two", "<E>"} << QStringList{"<MEMO>=one < two"};
        QTest::newRow("note line holding a less-than between records")
            << QStringList{"<OFX>", "</STMTTRN>", "* balance < minimum *", "<STMTTRN>", "<FITID>2", "<E>"}
            << QStringList{"</STMTTRN>=* balance < minimum *", "<STMTTRN>=", "<FITID>=2"};
        QTest::newRow("less-than before a digit or a sign")
            << QStringList{"<OFX><A>qty <5 items> <=x <>y<B>1<E>"} << QStringList{"<A>=qty <5 items> <=x <>y", "<B>=1"};
        QTest::newRow("less-than before another tag on its line")
            << QStringList{"<OFX><A>X<Y<B>1<E>"} << QStringList{"<A>=X<Y", "<B>=1"};
        QTest::newRow("closing tag ends a value holding a less-than")
            << QStringList{"<OFX><NAME>A < B</NAME><MEMO>X<Y</MEMO><E>"}
            << QStringList{"<NAME>=A < B", "</NAME>=", "<MEMO>=X<Y", "</MEMO>="};
        QTest::newRow("markup tag in a value still ends it")
            << QStringList{"<OFX><MEMO>a <b>bold</b> c<E>"} << QStringList{"<MEMO>=a", "<B>=bold", "</B>=c"};
        QTest::newRow("tag name with a blank before its bracket")
            << QStringList{"<OFX><A>1<STMTTRN >2<E>"} << QStringList{"<A>=1", "<STMTTRN >=2"};
        QTest::newRow("comment on one line")
            << QStringList{"<OFX><A>1<!-- a < b -->", "<B>2<E>"} << QStringList{"<A>=1", "<!-- A < B -->=", "<B>=2"};
        QTest::newRow("comment over two lines takes no tag after it")
            << QStringList{"<OFX><A>1", "<!-- note", "more -->", "<B>2", "<E>"}
            << QStringList{"<A>=1", "<!-- NOTE=more -->", "<B>=2"};
        QTest::newRow("tag never takes in the next line")
            << QStringList{"<OFX><A>x <B", "<C>1", "<E>"} << QStringList{"<A>=x <B", "<C>=1"};
        QTest::newRow("lower-case tag is upper-cased") << QStringList{"<OFX><MeMo>x<z>"} << QStringList{"<MEMO>=x"};
        QTest::newRow("no marker") << QStringList{"<OFXHEADER><A>1<B>", "<OF X>"} << QStringList();
        QTest::newRow("marker in lower case") << QStringList{"<ofx><A>1<B>"} << QStringList{"<A>=1"};
        QTest::newRow("marker in mixed case") << QStringList{"OFXHEADER:100", "<Ofx>", "<a>1", "</oFx>", "x"}
                                              << QStringList{"<A>=1", "</OFX>=x"};
        QTest::newRow("OFC marker in lower case") << QStringList{"<ofc><A>1<B>"} << QStringList{"<A>=1"};
        QTest::newRow("nothing after the marker") << QStringList{"<OFX>"} << QStringList();
        QTest::newRow("CDATA value keeps markup and entities")
            << QStringList{"<OFX><N><![CDATA[ a<b>&amp;]] ]]></N><E>"} << QStringList{"<N>=[a<b>&amp;]]]", "</N>="};
        QTest::newRow("empty CDATA section") << QStringList{"<OFX><N><![CDATA[]]><M>1<E>"}
                                             << QStringList{"<N>=[]", "<M>=1"};
        QTest::newRow("CDATA on the line after its tag")
            << QStringList{"<OFX>", "<N>", "  <![CDATA[x]]>", "</N>", "<E>"} << QStringList{"<N>=[x]", "</N>="};
        QTest::newRow("CDATA over several lines")
            << QStringList{"<OFX><N><![CDATA[a<", "b>", "c]]>", "<M>1<E>"} << QStringList{"<N>=[a< b> c]", "<M>=1"};
        QTest::newRow("CDATA marker cut by a line break is no section")
            << QStringList{"<OFX><N><![CDA", "TA[x]]><E>"} << QStringList{"<N>=", "<![CDA=TA[x]]>"};
        QTest::newRow("start of a marker only") << QStringList{"<OFX><N>x", "<![CD<M>1<E>"}
                                                << QStringList{"<N>=x", "<![CD<M>=1"};
        QTest::newRow("text after the section is dropped")
            << QStringList{"<OFX><N><![CDATA[a]]>tail<M>1<E>"} << QStringList{"<N>=[a]", "<M>=1"};
        QTest::newRow("CDATA after text is no section")
            << QStringList{"<OFX><N>a<![CDATA[b]]><E>"} << QStringList{"<N>=a", "<![CDATA[B]]>="};
        QTest::newRow("unterminated CDATA ends with its line")
            << QStringList{"<OFX><N><![CDATA[ab<c>", "<M>1", "<E>"} << QStringList{"<N>=[ab<c>]", "<M>=1"};
        QTest::newRow("every unterminated CDATA ends with its line")
            << QStringList{"<OFX><N><![CDATA[a", "<N><![CDATA[b", "x", "<M>1<E>"}
            << QStringList{"<N>=[a]", "<N>=[b]", "<M>=1"};
        QTest::newRow("tag after a value over two lines, before an unterminated CDATA")
            << QStringList{"<OFX><Z>z", "y<N><![CDATA[x", "<M>1<E>"} << QStringList{"<Z>=z y", "<N>=[x]", "<M>=1"};
        QTest::newRow("CDATA runs to the first end marker")
            << QStringList{"<OFX><N><![CDATA[a", "<N><![CDATA[b]]><M>1<E>"}
            << QStringList{"<N>=[a <N><![CDATA[b]", "<M>=1"};
        QTest::newRow("unterminated CDATA at the end of the text")
            << QStringList{"<OFX><N><![CDATA[abc"} << QStringList{"<N>=[abc]"};
    }
    void pairs()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, pairs);
        // Both sides are whole lists, so order, duplicates and count all matter.
        QCOMPARE(Pairs(lines), pairs);
    }

    void longValueOverManyLinesIsWholeAndBuffered()
    {
        // 20000 pieces of one value: joined in order, with the owned buffer
        // compacted as the read offset moves on.
        QStringList lines{"<OFX><M>"};
        QStringList expected;
        // Each piece is one digit on its own line; the value is those digits joined by blanks.
        for (int i = 0; i < 20000; ++i) {
            lines << QString::number(i % 10);
            expected << lines.last();
        }
        // "<END>" must end the long value there, and "<M>tail" on the last line still gives a pair
        // because text follows the tag.
        lines << "<END>x" << "<M>tail";
        QCOMPARE(Pairs(lines), QStringList({"<M>=" + expected.join(u' '), "<END>=x", "<M>=tail"}));
    }

    // Seeded random lines of brackets, names, blanks and "!": the scanner
    // gives the pairs the plain reading of the rules gives.
    void randomLinesReadByTheRules()
    {
        // A fixed seed makes every run see the same inputs, so a failure repeats.
        QRandomGenerator random(20240311);
        // No '[' is among the units, so no CDATA marker can form, and PlainPairs, which leaves
        // CDATA out, stays a full reference.
        const QList<char16_t> units{u'<', u'<', u'>', u'>', u'/', u'!', u'?', u' ', u'\t', u'a', u'B', u'z', u'Q',
                                    u'_', u'1', u'-', u'&', 0xE9};
        for (int round = 0; round < 3000; ++round) {
            QStringList lines;
            if (random.bounded(4) == 0) lines << QStringLiteral("OFXHEADER:100");
            // The lower-case marker, sometimes after a blank, checks that finding the marker
            // ignores case and position.
            lines << (random.bounded(2) ? QStringLiteral("<OFX>") : QStringLiteral(" <ofx>"));
            // From 1 to 11 lines after the marker.
            const int count = random.bounded(1, 12);
            for (int i = 0; i < count; ++i) {
                QString line;
                // One line in three may run up to 39 units; the others stay under 12.
                const int length = random.bounded(0, random.bounded(3) == 0 ? 40 : 12);
                for (int k = 0; k < length; ++k) line += QChar(units.at(random.bounded(int(units.size()))));
                lines << line;
            }
            QCOMPARE(Pairs(lines), PlainPairs(lines));
        }
    }

    void bracketsFoundAtEveryOffset()
    {
        // The search takes several units at a time: a bracket at any offset
        // from the start of a value or tag, near the end of the text or not.
        for (int k = 0; k <= 20; ++k) {
            // For k = 2, value is "vv" and name is "<TNN>"; the name and the value grow by one
            // unit each round.
            const QString value(k, u'v'), name = "<T" + QString(k, u'N') + u'>';
            const QStringList pairs{name + "=" + value, name + "=" + value};
            // With k = 0 the value is empty, and the closing tag would end the text with nothing
            // after it, so that case is never handed out and is skipped.
            if (k > 0) QCOMPARE(Pairs({"<OFX>" + name + value + name + value}), pairs);
            QCOMPARE(Pairs({"<OFX>" + name + value + name + value + "<E>"}), pairs);
            // A "<" that opens no tag, followed by a name that runs into the next "<".
            QCOMPARE(Pairs({"<OFX>" + name + value + u'<' + value + name + value + "<E>"}),
                     QStringList({name + "=" + value + u'<' + value, name + "=" + value}));
            // The last "<" of a line, with no ">" after it.
            QCOMPARE(Pairs({"<OFX>" + name + value + "<T" + value, name + value + "<E>"}),
                     QStringList({name + "=" + value + "<T" + value, name + "=" + value}));
        }
    }

    void tagInBufferSurvivesLongValue_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::newRow("upper case") << "<NAME>";
        QTest::newRow("mixed case") << "<NaMe>";
    }
    void tagInBufferSurvivesLongValue()
    {
        // A tag after a value over two lines is found in the scanner's own
        // buffer, which then grows and is compacted many times while the
        // tag's own value goes on.
        QFETCH(QString, tag);
        // "<Z>" reads "z", then "y" from the next line; the tag after it opens the value that runs
        // through all 5000 lines.
        QStringList lines{"<OFX><Z>z", "y" + tag};
        QStringList expected;
        for (int i = 0; i < 5000; ++i) {
            // Each 40-unit line repeats one letter, a to z in turn, so pieces out of order would
            // show in the joined value.
            lines << QString(40, QChar(u'a' + i % 26));
            expected << lines.last();
        }
        lines << "<END>x";
        // Both rows expect "<NAME>", so the mixed-case tag must come back upper-cased after its
        // long value.
        QCOMPARE(Pairs(lines), QStringList({"<Z>=z y", "<NAME>=" + expected.join(u' '), "<END>=x"}));
    }
};

QTEST_GUILESS_MAIN(TestOfxScanner)
#include "test_ofx_scanner.moc"
