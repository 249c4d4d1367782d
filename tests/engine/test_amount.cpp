// Amount texts in the notations statement files use, read under a "." and a
// "," decimal separator.
#include "engine_scope.h"
#include "rules/amount.h"

#include <QLocale>
#include <QtTest>
#include <cmath>
#include <random>
#include <set>

// Tests the amount readers TryConvertAmount and ConvertAmount with data-driven Qt Test rows.
// AddRow puts each case in twice, once per decimal separator, and convert and convertWithKnownMark
// install that separator with LocaleScope before reading. They then check the returned flag, the
// value written out and, where it applies, that ConvertAmount agrees. The random test writes
// amounts as each distinct Qt locale number format does, through LocaleText, and reads them back
// under several settings. A last test checks that very long texts still give a clear result. The
// metatype declaration lets TDecimalMark serve as a QTest column type.
Q_DECLARE_METATYPE(TDecimalMark)

namespace {

// The expected outcome of one reading: the value TryConvertAmount must leave in its output
// argument and whether it must return true.
struct Expect {
    double value;
    bool ok;
};
// A failed reading must return false and also write 0; the tests start the output at -1, so
// comparing with 0 shows the reader overwrote it.
constexpr Expect Fails{0, false};
Expect Is(double v) { return {v, true}; }

// One row per decimal separator; most notations read the same under both.
void AddRow(const QByteArray &name, const QString &text, Expect dot, Expect comma, bool strict = false)
{
    // The " [.]" and " [,]" suffixes keep row names unique. The values are streamed in the column
    // order set in convert_data (text, strict, decimal, value, ok), and QFETCH fails if that order
    // or a type differs.
    QTest::addRow("%s [.]", name.constData()) << text << strict << QChar(u'.') << dot.value << dot.ok;
    QTest::addRow("%s [,]", name.constData()) << text << strict << QChar(u',') << comma.value << comma.ok;
}
// Same expectation under both separators, not strict.
void AddRow(const QByteArray &name, const QString &text, Expect both) { AddRow(name, text, both, both); }
// Strict rows expect the same under both separators; convert skips its ConvertAmount check for
// them because that call takes no strict flag.
void AddStrictRow(const char *name, const QString &text, Expect both) { AddRow(name, text, both, both, true); }

// Number text as a locale writes it, with ASCII digits: the locale's minus
// sign (U+2212 and direction marks among them), group mark and decimal mark.
QString LocaleText(const QLocale &locale, double value, int decimals, bool grouped)
{
    // The digits come from QString::number in 'f' form on the absolute value, so they are ASCII
    // with a "." point; for -1234.5 and 2 decimals this gives "1234.50", and the sign is added
    // last.
    const QString fixed = QString::number(std::fabs(value), 'f', decimals);
    const qsizetype dot = fixed.indexOf(u'.');
    const QString whole = dot < 0 ? fixed : fixed.left(dot);
    QString text;
    for (qsizetype k = 0; k < whole.size(); ++k) {
        // A group mark goes before each digit that starts a group of three counted from the right:
        // for "1234", k = 1 gives (4 - 1) % 3 == 0, so the mark lands before "2"; k > 0 keeps a
        // mark from leading the number.
        if (grouped && k > 0 && (whole.size() - k) % 3 == 0) text += locale.groupSeparator();
        text += whole[k];
    }
    // With 0 decimals there is no point, and no decimal part is written.
    if (dot >= 0) text += locale.decimalPoint() + fixed.mid(dot + 1);
    // The locale's minus sign is prepended as a whole string, so direction marks in it stay in
    // front; -1234.5 grouped under an English locale becomes "-1,234.50".
    return value < 0 ? locale.negativeSign() + text : text;
}

} // namespace

class TestAmount : public QObject {
    Q_OBJECT
private slots:
    void convert_data()
    {
        // The column order here must match the order AddRow streams values in.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("strict");
        QTest::addColumn<QChar>("decimal");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("ok");

        AddRow("parentheses make it negative", "(12.50)", Is(-12.5));
        AddRow("trailing minus moves to the front", "12.50-", Is(-12.5));
        AddRow("debit marker", "12.50 DR", Is(-12.5));
        AddRow("credit marker is negative as well", "12.50 CR", Is(-12.5));
        AddRow("overdraft marker", "12.50OD", Is(-12.5));
        AddRow("lower-case debit marker", "12.50 dr", Is(-12.5));
        AddRow("single D marker", "12.50 D", Is(-12.5));
        AddRow("US dollar sign before the dollar", "US$ 1,000.00", Is(1000));
        AddRow("points as thousands, comma as decimal", "1.234,56", Is(1234.56));
        AddRow("space as thousands, comma as decimal", "1 234,56", Is(1234.56));
        AddRow("apostrophe as thousands", "1'234.50", Is(1234.5));
        AddRow("decimal comma with one digit", "12,5", Is(12.5));
        AddRow("decimal comma with four digits", "1,2345", Is(1.2345));
        // The one row in this block whose result depends on the separator: under "." the comma
        // groups (1234), under "," it is decimal (1.234).
        AddRow("one thousands comma", "1,234", Is(1234), Is(1.234));
        AddRow("two thousands commas", "1,234,567", Is(1234567));
        AddRow("commas before the point", "1,234.56", Is(1234.56));
        // Unlike row 75, both separators give -1.234 here.
        AddRow("space before the comma makes it decimal", "- 1,234", Is(-1.234));
        AddRow("letters", "abc", Fails);

        // Texts with no digits, and exponent forms, must fail rather than read as 0.
        AddRow("empty", "", Fails);
        AddRow("blank", "  \t ", Fails);
        AddRow("only a point", ".", Fails);
        AddRow("only a comma", ",", Fails);
        AddRow("only a minus", "-", Fails);
        AddRow("exponent", "1E5", Fails);
        AddRow("lower-case exponent", "2.5e3", Fails);
        AddRow("euro code after", "12.50 EUR", Is(12.5));
        AddRow("twelve integer digits", "999999999999.99", Is(999999999999.99));
        AddRow("thirteen integer digits", "1000000000000.00", Is(1000000000000.0));
        AddRow("thirteen integer digits, negative", "-1000000000000.00", Is(-1000000000000.0));
        AddRow("thirteen digits with thousands commas", "1,000,000,000,000.00", Is(1e12));
        AddRow("thirteen digits with thousands points", "1.000.000.000.000,00", Is(1e12));
        AddRow("large amount in parentheses", "(1,000,000,000,000.00)", Is(-1e12));
        AddRow("large amount with currency and debit marker", "$5,000,000,000,000.25 DR", Is(-5000000000000.25));
        AddRow("eighteen integer digits", "123456789012345678", Is(123456789012345678.0));
        // 18 significant digits plus 291 zeros make a 309-digit integer, the largest finite
        // double, 1.7976931348623157e308; one step past it (row 98, 2 followed by 308 zeros) must
        // fail instead of giving infinity.
        AddRow("largest a double holds", "179769313486231570" + QString(291, u'0'), Is(1.7976931348623157e308));
        AddRow("past what a double holds", "2" + QString(308, u'0'), Fails);
        AddRow("past what a double holds, negative", "-2" + QString(308, u'0') + ".00", Fails);
        // The 450 padding zeros take the text past 400 characters; the expected value shows the
        // length alone must not make the reading fail.
        AddRow("leading zeros past 400 characters", QString(450, u'0') + "12.50", Is(12.5));
        AddRow("fraction digits past 400 characters", "-7.5" + QString(450, u'0'), Is(-7.5));
        AddRow("exponent of a size no double holds", "1E400", Fails);
        AddRow("infinity spelled out", "INF", Fails);
        AddRow("not a number spelled out", "-nan", Fails);
        AddRow("minus inside parentheses", "(-5)", Is(-5));
        // Minus signs cancel in pairs: two give a positive amount and three leave one minus, in
        // front or behind.
        AddRow("double minus pair dropped", "--5", Is(5));
        AddRow("triple trailing minus", "5---", Is(-5));
        AddRow("triple leading minus", "---5", Is(-5));
        // DR counts only as a separate word at the very end; anywhere else it is dropped as noise
        // and the amount stays positive.
        AddRow("debit marker only at the end", "12.50 DR X", Is(12.5));
        AddRow("debit marker without space is noise", "12.50DR", Is(12.5));
        AddRow("a single point is decimal", "1.234", Is(1.234));
        AddRow("points as thousands without comma", "1.234.567", Is(1234567));
        AddRow("one parenthesis only", "12.50)", Is(12.5));
        AddRow("letters before a trailing minus", "USD 12.50-", Fails);
        AddRow("currency code after", "12.50USD", Is(12.5));
        AddRow("euro sign", QStringLiteral(u"\u20AC 7,25"), Is(7.25));
        AddRow("pound and yen signs", QStringLiteral(u"\u00A38.5\u00A5"), Is(8.5));
        // Three characters that the row names as a euro sign read as Windows-1252; they are
        // expected to be dropped like any currency sign.
        AddRow("euro sign read as Windows-1252", QStringLiteral(u"\u00E2\u201A\u00AC3.10"), Is(3.1));
        AddRow("en dash read as a code point", QStringLiteral(u"\u0096" "4.20"), Is(-4.2));
        AddRow("en dash decoded from Windows-1252", QStringLiteral(u"\u2013" "4.20"), Is(-4.2));
        AddRow("trailing en dash", QStringLiteral(u"4.20\u2013"), Is(-4.2));
        AddRow("no-break space in thousands", QStringLiteral(u"1\u00A0234.5"), Is(1234.5));
        AddRow("point of sale prefix", "POS 19.99", Is(19.99));
        AddRow("plus sign", "+3.5", Is(3.5));
        AddRow("KT marker is dropped", "250,00 KT", Is(250));
        AddRow("tab and line end around", "\t42.00\r\n", Is(42));
        AddRow("negative zero in parentheses", "(0.00)", Is(0));

        // Every dash that stands for a minus, in front and behind.
        for (const char16_t dash : {u'\u2212', u'\u2010', u'\u2011', u'\u2012', u'\u2013', u'\uFE63', u'\uFF0D', u'\u0096'}) {
            const QString d(QChar{dash});
            // The row name is the code in upper-case hex, so U+2212 gives "U+2212" and U+0096
            // gives "U+96".
            const QByteArray name = QByteArray("U+") + QByteArray::number(int(dash), 16).toUpper();
            AddRow(name + " in front", d + "12.50", Is(-12.5));
            AddRow(name + " behind", "12.50" + d, Is(-12.5));
            AddRow(name + " after a currency code", "USD " + d + "1,234.50", Is(-1234.5));
            AddRow(name + " before grouped decimal comma", d + "1.234,50 EUR", Is(-1234.5));
            // Two of the same dash cancel just as "--" does, leaving 5.
            AddRow(name + " pair is dropped as \"--\" is", d + d + "5", Is(5));
        }
        AddRow("minus sign inside parentheses", u"(\u22125)"_qs, Is(-5));
        // As with "-": a minus and a debit marker make two minus signs.
        AddRow("minus sign with a debit marker", u"\u221212.50 DR"_qs, Fails);
        // The plain hyphen-minus behaves the same: with DR the text fails instead of cancelling to
        // a positive amount.
        AddRow("hyphen-minus with a debit marker", "-12.50 DR", Fails);
        // Left-to-right and Arabic letter marks, which locales put around the sign, are skipped,
        // whether they stand before the minus or between it and the digits.
        AddRow("direction mark before the minus", u"\u200E-12.50"_qs, Is(-12.5));
        AddRow("Arabic letter mark before the minus", u"\u061C-1\u066C234\u066B50"_qs, Is(-1234.5));
        AddRow("direction marks around the minus", u"\u200E-\u200E12.50"_qs, Is(-12.5));
        AddRow("direction mark before a minus sign", u"\u200E\u221212.50"_qs, Is(-12.5));
        // A dash that is no minus is never dropped to leave a positive amount.
        AddRow("em dash in front is refused", u"\u201412.50"_qs, Fails);
        AddRow("em dash behind is refused", u"12.50\u2014"_qs, Fails);
        AddRow("em dash after a currency code is refused", u"USD \u2014 12.50"_qs, Fails);
        // The superscript minus is refused as well, not taken as a sign.
        AddRow("superscript minus is refused", u"\u207B12.50"_qs, Fails);
        AddRow("plain positive amount", "12.50", Is(12.5));
        AddRow("hyphen-minus", "-12.50", Is(-12.5));

        // Thousands marks locales write.
        AddRow("narrow no-break space groups before a comma", u"-1\u202F234,50"_qs, Is(-1234.5));
        AddRow("thin space groups before a comma", u"-1\u2009234,50"_qs, Is(-1234.5));
        AddRow("figure space groups before a comma", u"-1\u2007234,50"_qs, Is(-1234.5));
        AddRow("no-break space groups before a comma", u"-1\u00A0234,50"_qs, Is(-1234.5));
        AddRow("right single quote groups before a point", u"-1\u2019234.50"_qs, Is(-1234.5));
        AddRow("apostrophe groups before a point", "-1'234.50", Is(-1234.5));
        AddRow("narrow no-break space groups millions", u"12\u202F345\u202F678,90"_qs, Is(12345678.9));
        AddRow("narrow no-break space groups a whole number", u"1\u202F234"_qs, Is(1234));
        AddRow("right single quote groups a whole number", u"1\u2019234\u2019567"_qs, Is(1234567));
        // Once a blank or quote has grouped the thousands, the comma can only be decimal, so three
        // digits after it read as 1.234 fractions under both separators.
        AddRow("narrow blank before a comma and three digits", u"1\u202F234,567"_qs, Is(1234.567));
        AddRow("no-break space before a comma and three digits", u"1\u00A0234,567"_qs, Is(1234.567));
        AddRow("apostrophe before a comma and three digits", u"1\u2019234,567"_qs, Is(1234.567));
        // U+066C is read as the group mark and U+066B as the decimal mark.
        AddRow("Arabic group and decimal marks", u"1\u066C234\u066B50"_qs, Is(1234.5));
        // Unlike a comma, the Arabic decimal mark before three digits is always decimal.
        AddRow("Arabic decimal mark and three digits", u"1\u066B234"_qs, Is(1.234));
        AddRow("Adlam group mark", u"1\u2E41234.50"_qs, Is(1234.5));
        AddRow("narrow blank groups before a point", u"1\u202F234.50"_qs, Is(1234.5));

        // Letters after the number are a currency code or a note.
        AddRow("euro code after a debit", "-12.50 EUR", Is(-12.5));
        AddRow("euro code after grouped decimal comma", "-1.234,50 EUR", Is(-1234.5));
        AddRow("euro code after a decimal comma", "-12,50 EUR", Is(-12.5));
        AddRow("lower-case euro code", "12.50 eur", Is(12.5));
        // The E in "FEE" is part of a word after a space, not an exponent.
        AddRow("note with E after the amount", "12.50 FEE", Is(12.5));
        AddRow("euro code then debit marker", "12.50 EUR DR", Is(-12.5));
        AddRow("euro code then credit marker", "12.50 EUR CR", Is(-12.5));
        AddRow("code in front", "EUR -12,50", Is(-12.5));
        // An exponent is refused even with a signed power or a currency code behind it.
        AddRow("exponent with a sign", "1.5E-3", Fails);
        AddRow("exponent then a currency code", "1E5 EUR", Fails);

        // Forms that show their own mark read alike under every locale.
        AddRow("several commas not in groups of three", "1,23,456", Is(123456));
        AddRow("four digits before a comma and three after", "1234,567", Is(1234.567));
        AddRow("zero before a comma and three digits", "-0,500", Is(-0.5));
        AddRow("five digits after a comma", "12,34567", Is(12.34567));
        AddRow("decimal comma before a currency code", "12,50 KR", Is(12.5));

        // Strict rows refuse letters glued after the number or text in front, yet a currency sign,
        // parentheses and DR still count.
        AddStrictRow("strict: currency code after is refused", "12.50USD", Fails);
        AddStrictRow("strict: text in front is refused", "AMT 5", Fails);
        AddStrictRow("strict: signs and markers still handled", "$(1,234.50) DR", Is(-1234.5));
    }
    void convert()
    {
        QFETCH(QString, text);
        QFETCH(bool, strict);
        QFETCH(QChar, decimal);
        QFETCH(double, value);
        QFETCH(bool, ok);
        // The row's decimal separator is installed here; forms such as "1,234" depend on it.
        LocaleScope locale(LocaleScope::Settings(decimal));

        // Starting at -1 makes the compare with 0 on failing rows prove the reader wrote its
        // output.
        double got = -1;
        QCOMPARE(TryConvertAmount(text, got, strict), ok);
        QCOMPARE(got, value);
        // Failing rows expect 0, so ConvertAmount must return 0 where TryConvertAmount fails.
        if (!strict) QCOMPARE(ConvertAmount(text), value);
    }

    // A decimal mark known from the file settles the forms that leave it
    // open, and the value is then the same under either decimal separator;
    // forms that show their mark are read by it whatever the mark given.
    void convertWithKnownMark_data()
    {
        QTest::addColumn<QString>("text");
        // This column type needs the metatype declared at the top of the file.
        QTest::addColumn<TDecimalMark>("mark");
        QTest::addColumn<QChar>("decimal");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("ok");
        // Adds the row twice, once per separator, with the separator as the %c suffix; the
        // expected value does not change, because a known mark must override the locale.
        const auto row = [](const char *name, const QString &text, TDecimalMark mark, Expect e) {
            for (const QChar decimal : {QChar(u'.'), QChar(u',')})
                QTest::addRow("%s [%c]", name, char(decimal.unicode())) << text << mark << decimal << e.value << e.ok;
        };
        using M = TDecimalMark;
        // Ungrouped: a single comma before three digits is decimal; every other form is still read
        // by its shape.
        row("ungrouped: single comma and three digits is decimal", "-1,234", M::Ungrouped, Is(-1.234));
        row("ungrouped: three-decimal currency", "1234,567", M::Ungrouped, Is(1234.567));
        row("ungrouped: six decimals", "12,345678", M::Ungrouped, Is(12.345678));
        row("ungrouped: comma with nothing after", "12,", M::Ungrouped, Is(12));
        row("ungrouped: comma and three digits with a sign behind", "1,234-", M::Ungrouped, Is(-1.234));
        row("ungrouped: comma and three digits with currency and marker", "$1,234 DR", M::Ungrouped, Is(-1.234));
        row("ungrouped: decimal comma and two zeros", "-200,00", M::Ungrouped, Is(-200));
        row("ungrouped: commas before the point group", "1,234.56", M::Ungrouped, Is(1234.56));
        row("ungrouped: points before the comma group", "1.234,56", M::Ungrouped, Is(1234.56));
        row("ungrouped: blanks before the comma group", "1 234,56", M::Ungrouped, Is(1234.56));
        row("ungrouped: several commas group", "1,234,567", M::Ungrouped, Is(1234567));
        row("ungrouped: a single point is decimal", "1.234", M::Ungrouped, Is(1.234));
        row("ungrouped: one decimal", "12.5", M::Ungrouped, Is(12.5));
        row("ungrouped: several points group", "1.234.567", M::Ungrouped, Is(1234567));
        // Points in groups that are not all three digits cannot be read as grouping, so the text
        // fails.
        row("ungrouped: several points in other groups are unreadable", "1.234.56", M::Ungrouped, Fails);

        // Point file: a comma before three digits groups, while forms that show a decimal comma
        // keep it.
        row("point file: comma and three digits groups", "-1,234", M::Point, Is(-1234));
        row("point file: comma and three digits with a marker", "1,234 DR", M::Point, Is(-1234));
        row("point file: several commas group", "1,234,567", M::Point, Is(1234567));
        row("point file: a single point is decimal", "1.234", M::Point, Is(1.234));
        row("point file: decimal comma shown by its form", "12,50", M::Point, Is(12.5));
        row("point file: grouped decimal comma shown by its form", "1.234,56", M::Point, Is(1234.56));
        row("point file: several points group", "1.234.567", M::Point, Is(1234567));
        row("point file: several points in other groups are unreadable", "1.2.3", M::Point, Fails);

        // Comma file: a point before exactly three digits groups, but rows 259 to 262 read the
        // point as decimal where a group is impossible, such as fewer than three digits after it,
        // a leading 0 or four digits before it.
        row("comma file: comma and three digits is decimal", "-1,234", M::Comma, Is(-1.234));
        row("comma file: a point before three digits groups", "1.234", M::Comma, Is(1234));
        row("comma file: negative grouped thousands", "-1.234", M::Comma, Is(-1234));
        row("comma file: grouped thousands in parentheses", "(1.234)", M::Comma, Is(-1234));
        row("comma file: grouped thousands with a marker", "1.234 DR", M::Comma, Is(-1234));
        row("comma file: several points group", "1.234.567", M::Comma, Is(1234567));
        row("comma file: grouped with a decimal comma", "1.234,56", M::Comma, Is(1234.56));
        row("comma file: decimal comma", "12,50", M::Comma, Is(12.5));
        row("comma file: one decimal after a point is decimal", "12.5", M::Comma, Is(12.5));
        row("comma file: two decimals after a point are decimal", "1.23", M::Comma, Is(1.23));
        row("comma file: no group starts with 0", "0.500", M::Comma, Is(0.5));
        row("comma file: no group has four digits", "1234.567", M::Comma, Is(1234.567));
        row("comma file: groups of other sizes are unreadable", "1.234.56", M::Comma, Fails);
    }
    void convertWithKnownMark()
    {
        QFETCH(QString, text);
        QFETCH(TDecimalMark, mark);
        QFETCH(QChar, decimal);
        QFETCH(double, value);
        QFETCH(bool, ok);
        LocaleScope locale(LocaleScope::Settings(decimal));
        double got = -1;
        // Not strict; the mark is passed as the fourth argument, and ConvertAmount below must
        // agree with it.
        QCOMPARE(TryConvertAmount(text, got, false, mark), ok);
        QCOMPARE(got, value);
        QCOMPARE(ConvertAmount(text, mark), value);
    }

    // Random amounts as every locale Qt knows writes them, grouped or not,
    // with two decimals and with a currency code behind: read as the value
    // under the locale's own separator, and where the form shows its mark
    // (two decimals, or grouped) under "." and "," as well, and in a file
    // of either mark.
    void randomAmountsAsEveryLocaleWritesThem()
    {
        // A fixed seed gives the same amounts on every run, so a failing case can be repeated.
        std::mt19937 rng(37u);
        // Cents up to plus or minus 99,999,999,999, that is amounts up to about 999 million with
        // two decimals.
        std::uniform_int_distribution<qint64> cents(-99999999999, 99999999999);
        // The key joins minus sign, group mark and decimal mark, so each distinct way of writing
        // numbers is tested only once.
        std::set<QString> seen; // one locale per way of writing numbers
        const auto locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        QVERIFY(locales.size() > 100);
        for (const QLocale &locale : locales) {
            if (!seen.insert(locale.negativeSign() + u'|' + locale.groupSeparator() + u'|' + locale.decimalPoint()).second)
                continue;
            for (int k = 0; k < 60; ++k) {
                // k == 0 always gives -1234.56, so every format gets a grouped negative case; the
                // rest divide by 2 to the power k % 30 to cover small amounts too, and with k = 29
                // the limit falls to about 186 cents.
                const qint64 c = k == 0 ? -123456 : cents(rng) / (qint64(1) << (k % 30));
                const double value = double(c) / 100;
                for (const bool grouped : {false, true}) {
                    const QString text = LocaleText(locale, value, 2, grouped);
                    for (const QString &written : {text, text + QStringLiteral(" EUR")}) {
                        const QString where = locale.name() + QStringLiteral(": ") + written;
                        {
                            // The locale's own format settings are active only inside this block.
                            LocaleScope own(rtl::FormatSettingsOf(locale));
                            QVERIFY2(ConvertAmount(written) == value, qPrintable(where));
                        }
                        // Two decimals or grouping show the mark, so each mark choice under either
                        // separator must give the same value.
                        for (const QChar decimal : {QChar(u'.'), QChar(u',')}) {
                            LocaleScope other(LocaleScope::Settings(decimal));
                            for (const TDecimalMark mark : {TDecimalMark::Locale, TDecimalMark::Point, TDecimalMark::Comma})
                                QVERIFY2(ConvertAmount(written, mark) == value, qPrintable(where));
                        }
                    }
                    // Three decimals: the locale's own separator settles "1,234".
                    const double milli = double(c) / 1000;
                    // This scope lasts until the end of the grouped loop body and covers the
                    // three-decimal check only.
                    LocaleScope own(rtl::FormatSettingsOf(locale));
                    // Ungrouped three-decimal text such as "1,234" is ambiguous, so it is checked
                    // only under the locale's own separator.
                    const QString three = LocaleText(locale, milli, 3, grouped);
                    QVERIFY2(ConvertAmount(three) == milli, qPrintable(locale.name() + QStringLiteral(": ") + three));
                }
            }
        }
        // Requires at least six distinct number formats among the locales.
        QVERIFY(seen.size() > 5);
    }

    void hostileTextStaysLinear()
    {
        // Long runs of noise and signs: a clear result, no blow-up. The odd
        // minus left after the pairs go stops the dropping of the letters.
        const QString noise = QString(200000, u'X') + QStringLiteral("12.50") + QString(200001, u'-');
        double v = -1;
        QCOMPARE(TryConvertAmount(noise, v, false), false);
        QCOMPARE(v, 0.0);
        // A hundred thousand digits: read once, and too big for any double.
        const QString digits = QString(100000, u'9');
        QCOMPARE(TryConvertAmount(digits, v, false), false);
        QCOMPARE(TryConvertAmount("1" + QString(100000, u'0') + ".00", v, false), false);
        // Leading zeros are ignored, however many, giving 1.
        QCOMPARE(ConvertAmount(QString(100000, u'0') + "1"), 1.0);
        // Nested parentheses do not cancel in pairs the way minus signs do: 100,000 pairs still
        // give -5.
        QCOMPARE(ConvertAmount(QString(100000, u'(') + "5" + QString(100000, u')')), -5.0);
    }
};

// Runs the test slots without creating an application object.
QTEST_APPLESS_MAIN(TestAmount)
#include "test_amount.moc"
