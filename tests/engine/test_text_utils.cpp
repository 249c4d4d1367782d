// Hash, larger-of, choice and join helpers.
#include "rules/utils.h"

#include <QtTest>

namespace {
// Quoted wraps an item in square brackets, so items passed through the transform show up as "[x]"
// in the expected output and can be told apart from untouched ones.
QString Quoted(const QString &s) { return u'[' + s + u']'; }
}

class TestTextUtils : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs an input string with the expected hash written as decimal text, because
    // FNV1aHash returns a QString rather than a number.
    void fnv1a_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hash");
        QTest::newRow("empty text is the offset basis") << QString() << "2166136261";
        QTest::newRow("single letter") << "a" << "3826002220";   // 0xe40c292c
        QTest::newRow("published vector foobar") << "foobar" << "3214735720"; // 0xbf9cf968
        // U+00E9 hashes as its UTF-8 bytes C3 A9, not as one UTF-16 unit.
        QTest::newRow("accented letter hashes its UTF-8 bytes") << QStringLiteral(u"\u00e9") << "513665217";
    }
    void fnv1a()
    {
        QFETCH(QString, text);
        QFETCH(QString, hash);
        QCOMPARE(FNV1aHash(text), hash);
    }

    // maxint is checked with a larger second argument, two negatives and two equal values; iif is
    // checked on both branches with the same two literals.
    void maxintAndIif()
    {
        QCOMPARE(maxint(3, 7), 7);
        QCOMPARE(maxint(-2, -9), -2);
        QCOMPARE(maxint(5, 5), 5);
        QCOMPARE(iif(true, "a", "b"), QString("a"));
        QCOMPARE(iif(false, "a", "b"), QString("b"));
    }

    // The rows cover an empty list, a single item, an empty middle item, a separator with spaces
    // and a transformed list. The transformed column chooses between Quoted and an empty
    // TPrepareFunction.
    void join_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<bool>("transformed");
        QTest::addColumn<QString>("joined");
        QTest::newRow("empty list") << QStringList() << ", " << true << QString();
        QTest::newRow("one item has no separator") << QStringList{"x"} << ", " << true << "[x]";
        QTest::newRow("empty middle item keeps both separators")
            << QStringList{"a", "", "c"} << ";" << false << "a;;c";
        QTest::newRow("separator is not trimmed") << QStringList{"a", "b"} << " | " << false << "a | b";
        QTest::newRow("transform on every item") << QStringList{"a", "b"} << "," << true << "[a],[b]";
    }
    void join()
    {
        QFETCH(QStringList, items);
        QFETCH(QString, separator);
        QFETCH(bool, transformed);
        QFETCH(QString, joined);
        // The leading :: reaches the free join function, because inside this slot the bare name
        // join would find the slot itself.
        QCOMPARE(::join(separator, items, transformed ? TPrepareFunction(Quoted) : TPrepareFunction()), joined);
    }

    // An identity transform and a null one must give identical output, including the empty middle
    // item that keeps both separators.
    void identityTransformEqualsNone()
    {
        const QStringList items{"one", "", "three"};
        const TPrepareFunction same = [](const QString &s) { return s; };
        QCOMPARE(::join("/", items, same), ::join("/", items, nullptr));
    }
};

QTEST_APPLESS_MAIN(TestTextUtils)
#include "test_text_utils.moc"
