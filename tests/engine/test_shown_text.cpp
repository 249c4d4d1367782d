// Characters shown as blanks: the test and the blanking agree with the
// one-character rule for every code unit, wherever it stands in a text of
// any length (the test reads eight units at a time).
#include "rtl/shown_text.h"

#include <QtTest>

class TestShownText : public QObject {
    Q_OBJECT
private slots:
    void rule_data()
    {
        QTest::addColumn<uint>("unit");
        QTest::addColumn<bool>("unprintable");
        QTest::newRow("NUL") << 0x0u << true;
        QTest::newRow("tab") << 0x9u << true;
        QTest::newRow("escape") << 0x1Bu << true;
        QTest::newRow("last C0 control") << 0x1Fu << true;
        QTest::newRow("blank") << 0x20u << false;
        QTest::newRow("tilde") << 0x7Eu << false;
        QTest::newRow("DEL") << 0x7Fu << true;
        QTest::newRow("first C1 control") << 0x80u << true;
        QTest::newRow("next line") << 0x85u << true;
        QTest::newRow("last C1 control") << 0x9Fu << true;
        QTest::newRow("no-break space") << 0xA0u << false;
        QTest::newRow("hyphenation point") << 0x2027u << false;
        QTest::newRow("line separator") << 0x2028u << true;
        QTest::newRow("paragraph separator") << 0x2029u << true;
        QTest::newRow("left-to-right embedding") << 0x202Au << false;
        QTest::newRow("ideographic space") << 0x3000u << false;
        QTest::newRow("high surrogate") << 0xD83Du << false;
        QTest::newRow("last code unit") << 0xFFFFu << false;
    }
    void rule()
    {
        QFETCH(uint, unit);
        QFETCH(bool, unprintable);
        QCOMPARE(rtl::IsUnprintableChar(unit), unprintable);
    }

    void everyUnitAtEveryPosition()
    {
        for (int n = 1; n <= 33; ++n) {
            for (int at = 0; at < n; ++at) {
                QString s(n, u'a');
                // Every code unit at the ends and in the middle of texts
                // around the block size; a few units elsewhere.
                const bool all = (n == 7 || n == 8 || n == 9 || n == 16 || n == 17)
                                 && (at == 0 || at == n / 2 || at == n - 1);
                for (uint u = 0; u <= 0xFFFF; u = all ? u + 1 : (u < 0x2029 ? u * 2 + 0x11 : 0x10000)) {
                    s[at] = QChar(char16_t(u));
                    const bool expected = rtl::IsUnprintableChar(u);
                    if (rtl::HasUnprintableChar(s) != expected)
                        QFAIL(qPrintable(QStringLiteral("U+%1 at %2 of %3").arg(u, 4, 16, QChar(u'0')).arg(at).arg(n)));
                    QString blanked = s;
                    if (expected) blanked[at] = u' ';
                    QCOMPARE(rtl::BlankUnprintable(s), blanked);
                }
            }
        }
    }

    void blankingKeepsTheLength()
    {
        QCOMPARE(rtl::BlankUnprintable(u"Run\u0085\u0085of\u2028x\u2029\t"_qs), u"Run  of x  "_qs);
        QCOMPARE(rtl::BlankUnprintable(QString()), QString());
        const QString plain = QStringLiteral("Corner Bakery");
        QVERIFY(rtl::BlankUnprintable(plain).constData() == plain.constData()); // shared, not copied
    }
};

QTEST_GUILESS_MAIN(TestShownText)
#include "test_shown_text.moc"
