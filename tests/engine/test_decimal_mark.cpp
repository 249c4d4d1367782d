// Which decimal mark an amount text shows by its own form, as a QIF file's
// amounts are looked at to tell the file's mark.
#include "rules/decimal_mark.h"

#include <QtTest>

// Registers TDecimalMark with the meta-type system so it can be a test column and be read back by
// QFETCH.
Q_DECLARE_METATYPE(TDecimalMark)

class TestDecimalMark : public QObject {
    Q_OBJECT
private slots:
    // A point or comma followed by one or two digits, or grouping by the other mark or by blanks
    // and apostrophes before it, decides the mark. Three digits after a lone mark decide it only
    // when what comes before cannot lead a thousands group, as with "1234" or "0". Anything still
    // ambiguous, whole, empty or badly grouped is left to the locale.
    void shownBy_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TDecimalMark>("mark");
        using M = TDecimalMark;
        QTest::newRow("two decimals after a point") << "12.50" << M::Point;
        QTest::newRow("one decimal after a point") << "-12.5" << M::Point;
        QTest::newRow("commas grouping before a point") << "1,234.56" << M::Point;
        QTest::newRow("several commas grouping") << "1,234,567" << M::Point;
        QTest::newRow("four digits before point and three decimals") << "1234.567" << M::Point;
        QTest::newRow("zero before point and three decimals") << "0.500" << M::Point;
        QTest::newRow("point with currency and marker") << "$12.50 DR" << M::Point;
        QTest::newRow("apostrophes grouping before a point") << "1'234.50" << M::Point;

        QTest::newRow("two decimals after a comma") << "12,50" << M::Comma;
        QTest::newRow("one decimal after a comma") << "-12,5" << M::Comma;
        QTest::newRow("points grouping before a comma") << "1.234,56" << M::Comma;
        QTest::newRow("blanks grouping before a comma") << "1 234,56" << M::Comma;
        QTest::newRow("several points grouping") << "1.234.567" << M::Comma;
        QTest::newRow("four digits before comma and three decimals") << "1234,567" << M::Comma;
        QTest::newRow("comma with euro sign") << QStringLiteral(u"\u20AC 7,25") << M::Comma;
        // Every blank and apostrophe locales group with tells a comma after it.
        QTest::newRow("no-break space grouping before a comma") << u"1\u00A0234,567"_qs << M::Comma;
        QTest::newRow("narrow no-break space grouping before a comma") << u"-1\u202F234,567"_qs << M::Comma;
        QTest::newRow("thin space grouping before a comma") << u"1\u2009234,567"_qs << M::Comma;
        QTest::newRow("figure space grouping before a comma") << u"1\u2007234,567"_qs << M::Comma;
        QTest::newRow("apostrophe grouping before a comma") << "1'234,567" << M::Comma;
        QTest::newRow("right single quote grouping before a comma") << u"1\u2019234,567"_qs << M::Comma;
        QTest::newRow("narrow no-break space grouping before a point") << u"1\u202F234.50"_qs << M::Point;
        QTest::newRow("right single quote grouping before a point") << u"-1\u2019234.50"_qs << M::Point;

        // "-1,234" reads equally as a grouped whole number or three decimals, so no mark can be
        // told.
        QTest::newRow("comma and three digits may group") << "-1,234" << M::Locale;
        QTest::newRow("point and three digits may group") << "1.234" << M::Locale;
        QTest::newRow("comma and three digits with marker") << "1,234 DR" << M::Locale;
        QTest::newRow("whole number") << "-1234" << M::Locale;
        QTest::newRow("nothing after the comma") << "12," << M::Locale;
        // A blank between sign and digits is not grouping, so it tells nothing about the comma.
        QTest::newRow("blank not between digits") << "- 1,234" << M::Locale;
        QTest::newRow("narrow blank not between digits") << u"-\u202F1,234"_qs << M::Locale;
        // A blank after the comma groups nothing before it, so the comma stays ambiguous.
        QTest::newRow("narrow blank after the comma") << u"1,234\u202F567"_qs << M::Locale;
        QTest::newRow("narrow blanks grouping a whole number") << u"1\u202F234\u202F567"_qs << M::Locale;
        QTest::newRow("several commas not in groups of three") << "1,2,3" << M::Locale;
        QTest::newRow("several points not in groups of three") << "1.234.56" << M::Locale;
        QTest::newRow("empty") << "" << M::Locale;
        QTest::newRow("letters") << "Bank" << M::Locale;
    }
    void shownBy()
    {
        QFETCH(QString, text);
        QFETCH(TDecimalMark, mark);
        QCOMPARE(DecimalMarkShownBy(text), mark);
    }

    // True only when 1 to 3 digits, not a lone zero, stand before the first separator and every
    // separator is followed by exactly three digits. Text after the last group is allowed, but a
    // separator after that text ends the grouping, as "1.234 5.678" shows.
    void groupsThousands_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<bool>("groups");
        QTest::newRow("one group") << "1.234" << QChar(u'.') << true;
        QTest::newRow("two groups, signed") << "-12.345.678" << QChar(u'.') << true;
        QTest::newRow("groups before other text") << "1,234 DR" << QChar(u',') << true;
        QTest::newRow("four digits in front") << "1234.567" << QChar(u'.') << false;
        QTest::newRow("zero in front") << "0.500" << QChar(u'.') << false;
        QTest::newRow("two digits after") << "1.23" << QChar(u'.') << false;
        QTest::newRow("four digits after") << "1.2345" << QChar(u'.') << false;
        QTest::newRow("short last group") << "1.234.56" << QChar(u'.') << false;
        QTest::newRow("separator again after other text") << "1.234 5.678" << QChar(u'.') << false;
        QTest::newRow("nothing in front") << ".234" << QChar(u'.') << false;
    }
    void groupsThousands()
    {
        QFETCH(QString, text);
        QFETCH(QChar, separator);
        QFETCH(bool, groups);
        // The position passed is the first occurrence of the separator; for ".234" that is 0, with
        // nothing in front.
        QCOMPARE(GroupsThousands(text, text.indexOf(separator), separator), groups);
    }
};

// No application object is needed for these checks.
QTEST_APPLESS_MAIN(TestDecimalMark)
#include "test_decimal_mark.moc"
