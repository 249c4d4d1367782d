#include "ofx/scanner.h"
#include "rtl/lines.h"

#include <QtTest>

namespace {
// Every pair as "TAG=value", or "TAG=[value]" for the text of a CDATA section.
QStringList Pairs(const QStringList &lines)
{
    ofx::TScanner scanner(lines);
    QStringList out;
    while (scanner.HasInput()) {
        if (!scanner.Step()) continue;
        const QString value = scanner.Value().toString();
        out << scanner.Tag().toString() + u'=' + (scanner.ValueIsCData() ? u'[' + value + u']' : value);
    }
    return out;
}
} // namespace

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
        QTest::newRow("value over many lines")
            << QStringList{"<OFX><M>a", "b", "", "c", "<N>"} << QStringList{"<M>=abc"};
        QTest::newRow("tag over many lines")
            << QStringList{"<OFX><ST", "MT", "TRN>v<E>"} << QStringList{"<STMTTRN>=v"};
        QTest::newRow("stray brackets")
            << QStringList{"<OFX>a>b>c<T>v>w<U>"} << QStringList{"<T>=v>w"};
        QTest::newRow("stray bracket in a later line")
            << QStringList{"<OFX>a", "b>c<T>1<U>"} << QStringList{"<T>=1"};
        QTest::newRow("unclosed tag at the end is never handled")
            << QStringList{"<OFX><A>1<B"} << QStringList{"<A>=1"};
        QTest::newRow("lower-case tag is upper-cased") << QStringList{"<OFX><MeMo>x<z>"} << QStringList{"<MEMO>=x"};
        QTest::newRow("no marker") << QStringList{"<ofx><A>1<B>"} << QStringList();
        QTest::newRow("nothing after the marker") << QStringList{"<OFX>"} << QStringList();
        QTest::newRow("CDATA value keeps markup and entities")
            << QStringList{"<OFX><N><![CDATA[ a<b>&amp;]] ]]></N><E>"} << QStringList{"<N>=[a<b>&amp;]]]", "</N>="};
        QTest::newRow("empty CDATA section") << QStringList{"<OFX><N><![CDATA[]]><M>1<E>"}
                                             << QStringList{"<N>=[]", "<M>=1"};
        QTest::newRow("CDATA on the line after its tag")
            << QStringList{"<OFX>", "<N>", "  <![CDATA[x]]>", "</N>", "<E>"} << QStringList{"<N>=[x]", "</N>="};
        QTest::newRow("CDATA over several lines")
            << QStringList{"<OFX><N><![CDATA[a<", "b>", "c]", "]>", "<M>1<E>"} << QStringList{"<N>=[a<b>c]", "<M>=1"};
        QTest::newRow("CDATA marker over two lines")
            << QStringList{"<OFX><N><", "![CDA", "TA[x]]><E>"} << QStringList{"<N>=[x]"};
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
        QTest::newRow("tag joined from two lines before an unterminated CDATA")
            << QStringList{"<OFX><N", "A><![CDATA[x", "<M>1<E>"} << QStringList{"<NA>=[x]", "<M>=1"};
        QTest::newRow("CDATA runs to the first end marker")
            << QStringList{"<OFX><N><![CDATA[a", "<N><![CDATA[b]]><M>1<E>"}
            << QStringList{"<N>=[a<N><![CDATA[b]", "<M>=1"};
        QTest::newRow("unterminated CDATA at the end of the text")
            << QStringList{"<OFX><N><![CDATA[abc"} << QStringList{"<N>=[abc]"};
    }
    void pairs()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, pairs);
        QCOMPARE(Pairs(lines), pairs);
    }

    void longValueOverManyLinesIsWholeAndBuffered()
    {
        // 20000 pieces of one value: joined in order, with the owned buffer
        // compacted as the read offset moves on.
        QStringList lines{"<OFX><M>"};
        QString expected;
        for (int i = 0; i < 20000; ++i) {
            lines << QString::number(i % 10);
            expected += QString::number(i % 10);
        }
        lines << "<END>x" << "<M>tail";
        QCOMPARE(Pairs(lines), QStringList({"<M>=" + expected, "<END>=x", "<M>=tail"}));
    }

    void bracketsFoundAtEveryOffset()
    {
        // The search takes several units at a time: a bracket at any offset
        // from the start of a value or tag, near the end of the text or not.
        for (int k = 0; k <= 20; ++k) {
            const QString value(k, u'v'), name = "<T" + QString(k, u'N') + u'>';
            const QStringList pairs{name + "=" + value, name + "=" + value};
            if (k > 0) QCOMPARE(Pairs({"<OFX>" + name + value + name + value}), pairs);
            QCOMPARE(Pairs({"<OFX>" + name + value + name + value + "<E"}), pairs);
        }
    }

    void tagJoinedFromLinesSurvivesLongValue_data()
    {
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("rest");
        QTest::newRow("upper case") << "<NA" << "ME>";
        QTest::newRow("mixed case") << "<Na" << "mE>";
    }
    void tagJoinedFromLinesSurvivesLongValue()
    {
        // The tag is put together in the scanner's own buffer, which then
        // grows and is compacted many times while the value goes on.
        QFETCH(QString, head);
        QFETCH(QString, rest);
        QStringList lines{"<OFX>" + head, rest};
        QString expected;
        for (int i = 0; i < 5000; ++i) {
            lines << QString(40, QChar(u'a' + i % 26));
            expected += lines.last();
        }
        lines << "<END>x";
        QCOMPARE(Pairs(lines), QStringList({"<NAME>=" + expected, "<END>=x"}));
    }
};

QTEST_GUILESS_MAIN(TestOfxScanner)
#include "test_ofx_scanner.moc"
