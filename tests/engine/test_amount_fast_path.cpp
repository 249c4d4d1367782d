// The shortcut for plain amount texts against the whole chain of amount
// rules: over many generated texts of many shapes, under both decimal
// separators and every decimal mark, the shortcut either declines or gives
// the chain's exact result.
#include "engine_scope.h"
#include "rules/amount.h"
#include "rules/amount_paths.h"

#include <QtTest>
#include <cmath>
#include <cstring>
#include <random>
#include <utility>

// Lets TDecimalMark values travel through the QTest data columns and come back out of QFETCH in
// agreesWithTheChain.
Q_DECLARE_METATYPE(TDecimalMark)

namespace {

// Builds a text of 0 to maxLength characters, each picked uniformly from alphabet, so empty texts
// come up too; alphabet must not be empty, or pick would have an upper bound of -1.
QString RandomText(std::mt19937 &rng, QStringView alphabet, int maxLength)
{
    std::uniform_int_distribution<int> length(0, maxLength);
    std::uniform_int_distribution<qsizetype> pick(0, alphabet.size() - 1);
    QString s;
    for (int n = length(rng); n > 0; --n) s += alphabet[pick(rng)];
    return s;
}

// Returns exactly count random decimal digits, and leading zeros can occur; a count of 0 gives an
// empty string, which is how the mark-free shapes get no fraction.
QString Digits(std::mt19937 &rng, int count)
{
    std::uniform_int_distribution<int> digit(0, 9);
    QString s;
    for (int k = 0; k < count; ++k) s += QChar(u'0' + digit(rng));
    return s;
}

// Texts of the plain form: sign, integer digits, mark, fraction digits.
QStringList PlainTexts(std::mt19937 &rng)
{
    QStringList out;
    // Crosses an empty or "-" sign with integer lengths, mark choices and fraction lengths, so
    // every combination of these appears.
    for (const char *sign : {"", "-"})
        for (int whole : {1, 2, 3, 4, 7, 12, 13, 20, 308, 309, 310, 396, 399, 400, 450})
            for (const char *mark : {"", ".", ","})
                for (int frac : {0, 1, 2, 3, 4, 5, 8}) {
                    // A mark always comes with at least one fraction digit and no mark means no
                    // fraction, so each shape is digits with an optional mark and digits after it.
                    if (*mark != 0 && frac == 0) continue;
                    if (*mark == 0 && frac != 0) continue;
                    // Four random texts per shape: sign "-", 3 integer digits, mark "," and 2
                    // fraction digits give texts like "-482,07".
                    for (int k = 0; k < 4; ++k)
                        out << QLatin1String(sign) + Digits(rng, whole) + QLatin1String(mark) + Digits(rng, frac);
                }
    // Around 12 integer digits and around what a double holds, zeros and
    // leading zeros.
    out << "999999999999.99" << "999999999999.994" << "999999999999.995" << "999999999999,99"
        << "1000000000000" << "-1000000000000" << "1000000000000,00" << "1,000" << "999999999999" << "0"
        << "-0" << "-0.00" << "0,0" << "000012.50" << "-0001,234" << "1,2345" << "1,23456" << "0,500" << "-0,123" << "12,34567"
        << "17976931348623157" + QString(292, u'0') << "17976931348623159" + QString(292, u'0')
        << QString(500, u'0') + "1,25" << "0." + QString(400, u'0') + "1" << "0.500" << "1.234" << "-1.234"
        << "-012.345" << "1234.567" << "999.999";
    return out;
}

// Texts near the plain form that the shortcut must decline or get right.
QStringList NearTexts(std::mt19937 &rng)
{
    // Hand-picked near misses: lone signs and marks, a mark with digits on one side only, doubled
    // or trailing signs, several marks, blanks, tabs and line ends, exponents, parentheses,
    // currency and debit/credit suffixes, and apostrophe or space grouping.
    const QStringList seeds = {"", "-", ".", ",", "-.", ".5", ",5", "5.", "5,", "--5", "5-", "+5", " 5", "5 ",
                               "1.2.3", "1,2,3", "1.2,3", "1,2.3", "1 234,5", "(5)", "1e5", "5E", "$5", "5 DR",
                               "5OD", "5 CR", "5KT", "1'234", "POS 5", "12.50USD", "\t5", "5\r\n"};
    QStringList out = seeds;
    // 20000 texts of up to 9 characters made only of digits, '-', '.' and ','; most are malformed,
    // so the shortcut's declining is exercised heavily.
    for (int k = 0; k < 20000; ++k) out << RandomText(rng, u"0123456789-.,", 9);
    // A wider alphabet that adds plus, parentheses, space, an exponent letter, suffix letters,
    // apostrophe, no-break space, en dash and tab.
    for (int k = 0; k < 20000; ++k) out << RandomText(rng, u"0159-.,+() E$DRCOKT'\u00A0\u2013\t", 10);
    // Minus signs, group marks and letters of the other notations.
    for (int k = 0; k < 20000; ++k)
        out << RandomText(rng, u"01459-.,E U\u2212\uFF0D\u2014\u202F\u2019\u066B\u066C\u200E", 10);
    return out;
}

// Compares the bytes, not the values: -0 and +0 differ and NaNs with equal bits match, which ==
// would not do, so every check demands bit-identical results.
bool SameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

// Holds ReadPlainAmount against TryConvertAmountSteps, and TryConvertAmount against both, in
// verdict and in bits.
class TestAmountFastPath : public QObject {
    Q_OBJECT
private slots:
    // Four marks times two separators, each pair in two rows: plain texts, where the shortcut must
    // take every text, and near or random texts, where it may decline; 16 rows in all.
    void agreesWithTheChain_data()
    {
        QTest::addColumn<QChar>("decimal");
        QTest::addColumn<TDecimalMark>("mark");
        QTest::addColumn<bool>("plainOnly");
        const std::pair<TDecimalMark, const char *> marks[] = {{TDecimalMark::Locale, "locale"},
                                                               {TDecimalMark::Point, "point file"},
                                                               {TDecimalMark::Comma, "comma file"},
                                                               {TDecimalMark::Ungrouped, "ungrouped"}};
        for (const auto &[mark, name] : marks)
            for (const QChar decimal : {QChar(u'.'), QChar(u',')}) {
                const char *sep = decimal == u'.' ? "[.]" : "[,]";
                QTest::addRow("plain shapes, taken by the shortcut, %s %s", name, sep) << decimal << mark << true;
                QTest::addRow("near and random shapes, %s %s", name, sep) << decimal << mark << false;
            }
    }
    void agreesWithTheChain()
    {
        QFETCH(QChar, decimal);
        QFETCH(TDecimalMark, mark);
        QFETCH(bool, plainOnly);
        // Pins the locale's decimal separator for the whole row, for the chain and the shortcut
        // alike.
        LocaleScope locale(LocaleScope::Settings(decimal));
        // Fixed seeds make each row generate the same texts on every run, so a failing text can be
        // reproduced.
        std::mt19937 rng(plainOnly ? 20240131u : 7u);
        const QStringList texts = plainOnly ? PlainTexts(rng) : NearTexts(rng);

        for (const QString &text : texts) {
            // Every output starts at -1, so an output one path leaves unset while another sets it
            // shows up as a bit mismatch.
            double fast = -1;
            bool fastOk = false;
            const bool taken = ReadPlainAmount(text, decimal, mark, fast, fastOk);
            if (plainOnly) QVERIFY2(taken, qPrintable(text));
            // The shortcut has no strict flag, so its single result must match the chain under
            // lenient and strict reading alike.
            for (const bool strict : {false, true}) {
                double full = -1;
                const bool fullOk = TryConvertAmountSteps(text, full, strict, mark);
                double entry = -1;
                const bool entryOk = TryConvertAmount(text, entry, strict, mark);
                // The entry point must give the same verdict and bits as the step chain it stands
                // for.
                QCOMPARE(entryOk, fullOk);
                QVERIFY2(SameDouble(entry, full), qPrintable(text));
                // For a declined text only the entry point and the chain are compared; fastOk and
                // fast are not looked at.
                if (!taken) continue;
                QCOMPARE(fastOk, fullOk);
                QVERIFY2(SameDouble(fast, full), qPrintable(QStringLiteral("%1: %2 vs %3").arg(text).arg(fast).arg(full)));
            }
        }
    }

    // With a known mark the locale's separator is not looked at: the
    // shortcut takes a plain text under any separator, with one result.
    void knownMarkIgnoresTheSeparator()
    {
        // Each known mark with texts holding a point or a comma; the separators '.' and U+066B, a
        // character that is neither '.' nor ',', must give the same verdict and value.
        for (const TDecimalMark mark : {TDecimalMark::Point, TDecimalMark::Comma, TDecimalMark::Ungrouped})
            for (const QString &text : {QStringLiteral("-1,234"), QStringLiteral("1.234"), QStringLiteral("12,50")}) {
                double atPoint = 0, atOther = 0;
                bool okPoint = false, okOther = false;
                QVERIFY(ReadPlainAmount(text, QChar(u'.'), mark, atPoint, okPoint));
                QVERIFY(ReadPlainAmount(text, QChar(0x066B), mark, atOther, okOther));
                QCOMPARE(okOther, okPoint);
                QCOMPARE(atOther, atPoint);
            }
    }

    // Under the Locale mark only '.' and ',' separators are handled: with a space or an apostrophe
    // the shortcut declines and leaves the value and ok flag as they were, 7 and true.
    void otherSeparatorsAreDeclined()
    {
        double v = 7;
        bool ok = true;
        QCOMPARE(ReadPlainAmount(u"12.50", QChar(u' '), TDecimalMark::Locale, v, ok), false);
        QCOMPARE(ReadPlainAmount(u"12.50", QChar(u'\''), TDecimalMark::Locale, v, ok), false);
        QCOMPARE(v, 7.0);
        QCOMPARE(ok, true);
    }
};

QTEST_APPLESS_MAIN(TestAmountFastPath)
#include "test_amount_fast_path.moc"
