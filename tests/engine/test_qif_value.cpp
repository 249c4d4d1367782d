#include "qif/tag_value.h"

#include <QtTest>

class TestQifValue : public QObject {
    Q_OBJECT
private slots:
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
        QTest::newRow("header key and value trimmed") << "! Type : Oth A " << "!" << "Type" << "Oth A" << " Type : Oth A";
        QTest::newRow("header without key") << "!Account" << "!" << "" << "Account" << "Account";
        QTest::newRow("header splits at the first colon") << "!Option:Auto:Switch" << "!" << "Option" << "Auto:Switch"
                                                         << "Option:Auto:Switch";
        QTest::newRow("memo splits, full value keeps the colon") << "MRef: 12" << "M" << "Ref" << "12" << "Ref: 12";
        QTest::newRow("memo ending in a colon") << "MRef:" << "M" << "Ref" << "" << "Ref:";
        QTest::newRow("other codes never split") << "LFood:Lunch" << "L" << "" << "Food:Lunch" << "Food:Lunch";
        QTest::newRow("lower-case m does not split") << "mA:B" << "m" << "" << "A:B" << "A:B";
        QTest::newRow("only a colon after the bang") << "!:" << "!" << "" << "" << ":";
    }
    void split()
    {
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
};

QTEST_GUILESS_MAIN(TestQifValue)
#include "test_qif_value.moc"
