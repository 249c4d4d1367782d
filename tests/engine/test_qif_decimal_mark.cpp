// The decimal mark of a QIF file, told by its own amounts: which fields have
// a say, and the amounts the reader then gives under a "." and a ","
// decimal separator.
#include "delivery_log.h"
#include "engine_scope.h"
#include "qif/qif_amounts.h"
#include "qif/qif_parser.h"

#include <QtTest>

Q_DECLARE_METATYPE(TDecimalMark)

namespace {

// Formats with up to fifteen significant digits and no trailing zeros, so 12.5 gives "12.5",
// -1234.56 gives "-1234.56" and 1234 gives "1234"; every expected string below is written in this
// form.
QString Number(double v) { return QString::number(v, 'g', 15); }

// Each transaction's signed amount, then its price and quantity when set;
// memorized ones after the others, split parts after their parent.
QString AmountsRead(const QStringList &lines, const rtl::TFormatSettings &settings)
{
    // The locale scope is declared first, so it is set before the engine and the parse, and, being
    // destroyed last, is put back only after the log and the engine are gone.
    LocaleScope locale(settings);
    EngineScope engine;
    DeliveryLog log;
    // Only the delivered objects are compared, so the count the parser returns is ignored; dates
    // are read month first, which none of the amounts here depend on.
    TQIFParser::ParseStrings(lines, QStringLiteral("test.qif"), log.Load(), log.Items(), log.Categories(),
                             log.Memorized(), {}, QStringLiteral("m/d/y"), QString());
    QStringList out;
    const auto add = [&out](TParsedTransaction &t) {
        QString s = Number(t.Amount());
        if (t.StoredPrice() != 0 || t.Quantity() != 0) s += u'@' + Number(t.StoredPrice()) + u'x' + Number(t.Quantity());
        for (TParsedTransaction *part : t.Split()) s += u'|' + Number(part->SplitAmount());
        out << s;
    };
    // Bank and investment rows come before memorized ones whatever their order in the file, so a
    // memorized section written first still ends the string: "T-3,50" under "!Type:Memorized" and
    // then "T-1,234" under "!Type:Bank" give "-1.234 -3.5".
    for (const auto &t : log.transactions) add(*t);
    for (const auto &t : log.memorized) add(*t);
    // Categories with a zero budget add nothing, so only lists with a "B" line show up, each as
    // "B" and the amount, for example "B1250".
    for (const auto &c : log.categories)
        if (c->Budget() != 0) out << u'B' + Number(c->Budget());
    return out.join(u' ');
}

// The table rows name only a decimal character; this builds the full settings for it and reads the
// lines under them.
QString AmountsRead(const QStringList &lines, QChar decimal) { return AmountsRead(lines, LocaleScope::Settings(decimal, 2024)); }

} // namespace

class TestQifDecimalMark : public QObject {
    Q_OBJECT
private slots:
    void markOfTheFile_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<TDecimalMark>("mark");
        using M = TDecimalMark;
        // "T-1,234" alone could be a grouped thousand, but "12,50" has two digits after its comma
        // and can only be a decimal comma, so the file's mark is Comma.
        QTest::newRow("two decimals after a comma") << QStringList{"!Type:Bank", "T-1,234", "^", "T12,50", "^"} << M::Comma;
        QTest::newRow("points grouping before a comma") << QStringList{"T1.234,56", "^", "T1.234", "^"} << M::Comma;
        QTest::newRow("two decimals after a point") << QStringList{"T-1,234", "^", "T12.50", "^"} << M::Point;
        QTest::newRow("commas grouping before a point") << QStringList{"T1,234.56", "^"} << M::Point;
        // Every amount here fits both readings ("1,234" and "1.234" may group thousands, "5" has
        // no mark at all), so the file tells nothing and Locale leaves the choice to the locale.
        QTest::newRow("nothing but forms that may group") << QStringList{"T-1,234", "^", "T1.234", "^", "T5", "^"} << M::Locale;
        // One amount puts two decimals after a comma and another two after a point; with the file
        // contradicting itself the mark falls back to Locale instead of picking either.
        QTest::newRow("marks that disagree") << QStringList{"T12,50", "^", "T12.50", "^", "T1,234", "^"} << M::Locale;
        // The last line carries control bytes and a replacement character around an amount; it has
        // no say, so only "12.50" decides and the mark is Point.
        QTest::newRow("junk line after the statement has no say")
            << QStringList{"!Type:Bank", "T-1,234", "^", "T12.50", "^", QStringLiteral("T\x1B\x93""8,25\x01") + QChar(0xFFFD)}
            << M::Point;
        QTest::newRow("no amount at all") << QStringList{"!Type:Bank", "PShop", "^"} << M::Locale;
        // Split amounts after "$", repeated totals under "U", prices "I", quantities "Q",
        // commissions "O", memorized totals and category budgets "B" each have a say, shown by
        // these rows with a single decisive amount each.
        QTest::newRow("split amount") << QStringList{"T-1,234", "SFood", "$-0,25", "^"} << M::Comma;
        QTest::newRow("repeated total") << QStringList{"U-7,50", "^"} << M::Comma;
        QTest::newRow("price") << QStringList{"!Type:Invst", "I12,5", "Q10", "^"} << M::Comma;
        QTest::newRow("quantity") << QStringList{"!Type:Invst", "Q0.25", "^"} << M::Point;
        QTest::newRow("commission") << QStringList{"!Type:Invst", "O9,95", "^"} << M::Comma;
        QTest::newRow("memorized transaction") << QStringList{"!Type:Memorized", "T-3,50", "^"} << M::Comma;
        QTest::newRow("category budget") << QStringList{"!Type:Cat", "NFood", "B250,00", "^"} << M::Comma;
        QTest::newRow("record code between double quotes") << QStringList{"\"T12,50\"", "^"} << M::Comma;
        // Fields of the lists that are no amounts, and lists not read.
        QTest::newRow("account list balance line is not read")
            << QStringList{"!Account", "NChecking", "TBank", "$12,50", "^", "!Type:Bank", "T12.50", "^"} << M::Point;
        // In a security list "T" holds the security type, so "T1,5" has no say and only the
        // ambiguous "T-1,234" is left: Locale.
        QTest::newRow("security type is no amount")
            << QStringList{"!Type:Security", "NAcme", "T1,5", "^", "!Type:Bank", "T-1,234", "^"} << M::Locale;
        // The price line's "12.50" would point to Point; since the price list is not read, the
        // bank's "12,50" alone decides Comma.
        QTest::newRow("price list is not read")
            << QStringList{"!Type:Prices", "\"TSLA\",12.50,\" 1/ 2'24\"", "^", "!Type:Bank", "T12,50", "^"} << M::Comma;
        // A narrow no-break space may group thousands, which leaves the comma before "567" as the
        // decimal mark even though three digits follow it.
        QTest::newRow("narrow no-break space grouping before a comma")
            << QStringList{"!Type:Bank", u"T-1\u202F234,567"_qs, "^", "T-1,234", "^"} << M::Comma;
        QTest::newRow("thin space grouping before a comma") << QStringList{u"T1\u2009234,567"_qs, "^"} << M::Comma;
        QTest::newRow("right single quote grouping before a point") << QStringList{u"T-1\u2019234.50"_qs, "^"} << M::Point;
        QTest::newRow("minus sign before a decimal comma") << QStringList{u"T\u221212,50"_qs, "^"} << M::Comma;
        // A currency code after the number is set aside before the amount is judged, so "12.50"
        // still decides Point.
        QTest::newRow("currency code after a decimal point") << QStringList{"T-12.50 EUR", "^", "T-1,234", "^"} << M::Point;
        // The "D" line of a category list is a description; its "1,5" is text and has no say.
        QTest::newRow("category description is no amount")
            << QStringList{"!Type:Cat", "NFood", "D1,5 kg", "^", "!Type:Bank", "T-1,234", "^"} << M::Locale;
    }
    void markOfTheFile()
    {
        QFETCH(QStringList, lines);
        QFETCH(TDecimalMark, mark);
        // The mark is worked out straight from the lines, with no locale scope or parse around it.
        QCOMPARE(QIFDecimalMarkOf(lines), mark);
    }

    // Where the file's amounts tell its mark the values are the same under
    // either separator; where they do not, the locale decides as for any
    // single amount.
    void amountsReadByTheMarkOfTheFile_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("atPoint");
        QTest::addColumn<QString>("atComma");
        // Rows built through this helper expect the same amounts under a "." and a "," locale,
        // which is what a file that tells its own mark must give.
        const auto both = [](const char *name, const QStringList &lines, const QString &amounts) {
            QTest::newRow(name) << lines << amounts << amounts;
        };
        both("decimal comma: a comma and three digits is decimal",
             {"!Type:Bank", "T-1,234", "^", "T12,50", "^"}, "-1.234 12.5");
        // With the file's mark a comma, a point followed by three digits groups: "1.234" gives
        // 1234 and "-12.345.678" gives -12345678, while "-1,234" keeps its comma as decimal and
        // gives -1.234.
        both("decimal comma: a point and three digits groups",
             {"T1.234,56", "^", "T-1,234", "^", "T1.234", "^", "T-12.345.678", "^"}, "1234.56 -1.234 1234 -12345678");
        // Points that cannot group stay decimal even in a comma file: "0.500" has a lone zero
        // before it and "1234.567" four digits, so they read 0.5 and 1234.567.
        both("decimal comma: other points stay decimal", {"T12,50", "^", "T0.500", "^", "T1234.567", "^"},
             "12.5 0.5 1234.567");
        // In a point file "1.234" stays 1.234, while commas before three digits group: "-1,234"
        // gives -1234 and "1,234,567" gives 1234567.
        both("decimal point: a comma and three digits groups",
             {"T-1,234", "^", "T12.50", "^", "T1.234", "^", "T1,234,567", "^"}, "-1234 12.5 1.234 1234567");
        both("decimal point by commas grouping before it", {"T1,234.56", "^", "T-1,234", "^"}, "1234.56 -1234");
        both("decimal comma: prices, quantities, commissions and splits",
             {"!Type:Invst", "NBuy", "I12,345", "Q1.000", "O9,95", "T-1.234,56", "^", "!Type:Bank", "T-1,234", "SFood",
              "$-1,234", "^"},
             "-1234.56@12.345x1000 -1.234|-1.234");
        both("decimal comma told by a memorized transaction",
             {"!Type:Memorized", "T-3,50", "^", "!Type:Bank", "T-1,234", "^"}, "-1.234 -3.5");
        both("decimal comma told by a category budget",
             {"!Type:Cat", "NFood", "B1.250,00", "^", "!Type:Bank", "T-1,234", "^"}, "-1.234 B1250");
        // Here the two columns differ: "-1,234" reads -1234 under a "." locale and -1.234 under a
        // "," locale, while "1.234" reads 1.234 under both.
        QTest::newRow("nothing tells the mark: the locale decides")
            << QStringList{"T-1,234", "^", "T1.234", "^", "T100", "^"} << "-1234 1.234 100" << "-1.234 1.234 100";
        QTest::newRow("marks disagree: the locale decides")
            << QStringList{"T12,50", "^", "T12.50", "^", "T-1,234", "^"} << "12.5 12.5 -1234" << "12.5 12.5 -1.234";
    }
    void amountsReadByTheMarkOfTheFile()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, atPoint);
        QFETCH(QString, atComma);
        // The same lines are read twice, each under its own locale scope, so nothing carries over
        // between the two reads.
        QCOMPARE(AmountsRead(lines, u'.'), atPoint);
        QCOMPARE(AmountsRead(lines, u','), atComma);
    }

    // Minus signs, group marks and currency codes as locales and programs
    // write them, and a file whose amounts disagree on the mark: the same
    // amounts under every locale.
    void signsGroupMarksAndCodesUnderEveryLocale_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("amounts");
        const auto file = [](const QStringList &amounts) {
            QStringList lines{"!Type:Bank"};
            // Each amount becomes its own dated bank record with a payee, so every one is
            // delivered as a transaction and the output lists the amounts in order.
            for (const QString &a : amounts) lines << "D01/15/2024" << u'T' + a << "PShop" << "^";
            return lines;
        };
        QTest::newRow("minus sign") << file({u"\u221212.50"_qs}) << "-12.5";
        QTest::newRow("full-width hyphen-minus") << file({u"\uFF0D12.50"_qs}) << "-12.5";
        QTest::newRow("hyphen") << file({u"\u201012.50"_qs}) << "-12.5";
        QTest::newRow("small hyphen-minus, figure dash, non-breaking hyphen")
            << file({u"\uFE6312.50"_qs, u"\u201212.50"_qs, u"\u201112.50"_qs}) << "-12.5 -12.5 -12.5";
        QTest::newRow("hyphen-minus, trailing minus, parentheses, plain")
            << file({"-12.50", "12.50-", "(12.50)", "12.50"}) << "-12.5 -12.5 -12.5 12.5";
        QTest::newRow("narrow no-break space groups") << file({u"-1\u202F234,50"_qs}) << "-1234.5";
        QTest::newRow("thin space groups") << file({u"-1\u2009234,50"_qs}) << "-1234.5";
        QTest::newRow("right single quote groups") << file({u"-1\u2019234.50"_qs}) << "-1234.5";
        QTest::newRow("narrow blank groups before a comma and three digits")
            << file({u"1\u202F234,567"_qs, "12.50"}) << "1234.567 12.5";
        QTest::newRow("euro code after a decimal point") << file({"-12.50 EUR"}) << "-12.5";
        QTest::newRow("euro code after a grouped decimal comma") << file({"-1.234,50 EUR"}) << "-1234.5";
        QTest::newRow("other codes and signs") << file({"-12.50 USD", "-12,50 kr", u"-12,50 \u20AC"_qs, "EUR -12,50"})
                                              << "-12.5 -12.5 -12.5 -12.5";
        // Exponent forms are not read as numbers: the dated records for "1E5" and "1.5E-3" are
        // still delivered, with amount 0.
        QTest::newRow("exponent stays refused") << file({"1E5", "1.5E-3", "12.50"}) << "0 0 12.5";
        // The file disagrees on its mark ("12,50" against "1,234.56"), yet a run of several commas
        // or several points can only group, so "1,234,567" and "1.234.567" both read 1234567 under
        // every locale.
        QTest::newRow("marks disagree: several commas only group")
            << file({"12,50", "1,234.56", "1,234,567"}) << "12.5 1234.56 1234567";
        QTest::newRow("marks disagree: several points only group")
            << file({"12,50", "1,234.56", "1.234.567"}) << "12.5 1234.56 1234567";
        // Forms that cannot group are decimal under every locale: "1234,567" has four digits
        // before the comma and "0,500" a lone zero, so they read 1234.567 and 0.5.
        QTest::newRow("marks disagree: forms that cannot group")
            << file({"12,50", "1,234.56", "1234,567", "0,500", "1234.567"}) << "12.5 1234.56 1234.567 0.5 1234.567";
    }
    void signsGroupMarksAndCodesUnderEveryLocale()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, amounts);
        for (const char *name : {"C", "de_DE", "fr_FR", "de_CH", "sv_SE", "ar_EG"})
            QCOMPARE(AmountsRead(lines, LocaleScope::SettingsOf(QLatin1String(name))), amounts);
    }

    void fixtureFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("amounts");
        QTest::newRow("decimal comma") << "qif/decimal-comma-amounts.qif" << "-1.234 12.5 -1234.56 1234";
        QTest::newRow("decimal point") << "qif/decimal-point-amounts.qif" << "-1234 12.5 1234.56 1.234";
    }
    void fixtureFiles()
    {
        QFETCH(QString, file);
        QFETCH(QString, amounts);
        bool ok = false;
        const QStringList lines = ReadStatementLines(FixturePath(file), &ok);
        // The reader sets ok; the fixture's name goes into the failure message when it cannot be
        // read.
        QVERIFY2(ok, qPrintable(file));
        QCOMPARE(AmountsRead(lines, u'.'), amounts);
        QCOMPARE(AmountsRead(lines, u','), amounts);
    }
};

QTEST_APPLESS_MAIN(TestQifDecimalMark)
#include "test_qif_decimal_mark.moc"
