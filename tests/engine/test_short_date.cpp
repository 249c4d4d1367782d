// Dates in the locale's short date pattern: written with its literal text
// (blanks, quoted text, several separators), read back, and the date
// separator found in it.
#include "engine_scope.h"
#include "rtl/short_date.h"

#include <QtTest>
#include <cmath>

namespace {
// "day.month.year/digits", or "day.month.-" when the text leaves out the year.
QString FieldsText(const rtl::TShortDateFields &f)
{
    // YearDigits is the number of digits read for the year. For example, "24" read under "yy"
    // gives "5.3.24/2", and "2024" read under "yyyy" gives "5.3.2024/4".
    const QString year = f.HasYear ? QStringLiteral("%1/%2").arg(f.Year).arg(f.YearDigits) : QStringLiteral("-");
    return QStringLiteral("%1.%2.%3").arg(f.Day).arg(f.Month).arg(year);
}
} // namespace

class TestShortDate : public QObject {
    Q_OBJECT
private slots:
    void written_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        // 5 March 2024, English month names, "-" as the date separator.
        QTest::newRow("month first, two-digit year") << "M/d/yy" << "3/5/24";
        QTest::newRow("slash is itself, not the date separator") << "dd/MM/yyyy" << "05/03/2024";
        QTest::newRow("padded with dots") << "dd.MM.yyyy" << "05.03.2024";
        QTest::newRow("blanks after the dots") << "d. M. yyyy" << "5. 3. 2024";
        // The quoted mark is copied as it is, and the final dot outside the quotes is copied as
        // literal text.
        QTest::newRow("quoted year mark") << QStringLiteral(u"d.MM.yy '\u0433'.") << QStringLiteral(u"5.03.24 \u0433.");
        QTest::newRow("short month name between blanks") << "d MMM yyyy" << "5 Mar 2024";
        QTest::newRow("long month name and a comma") << "MMMM d, yyyy" << "March 5, 2024";
        // Lower-case "mm" is still written as the two-digit month, not as minutes.
        QTest::newRow("lower-case letters") << "dd.mm.yyyy" << "05.03.2024";
        QTest::newRow("quoted letters are text") << "'Day' d" << "Day 5";
        QTest::newRow("two quotes are one quote") << "d''MM''yy" << "5'03'24";
        // With no closing quote, everything after the opening quote is literal, so the "M" is
        // written as a letter, not as a month.
        QTest::newRow("unclosed quote runs to the end") << "d 'of M" << "5 of M";
        QTest::newRow("bidi marks kept") << QStringLiteral(u"d\u200f/M\u200f/yyyy") << QStringLiteral(u"5\u200f/3\u200f/2024");
    }
    void written()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        rtl::TFormatSettings fs = LocaleScope::Settings(u'.');
        // Setting "-" as the separator means any pattern slash that was wrongly swapped for the
        // separator would show up in the output.
        fs.DateSeparator = u'-';
        QString out;
        // The half day added to the date value must not change the written date.
        QVERIFY(rtl::TryFormatShortDate(pattern, rtl::EncodeDate(2024, 3, 5) + 0.5, fs, out));
        QCOMPARE(out, text);
    }

    void outsideTheCalendarWritesNothing_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("after year 9999") << 3e6;
        QTest::newRow("before year 1") << -7e5;
        QTest::newRow("far beyond any year") << 1e300;
        QTest::newRow("not a number") << std::nan("");
    }
    void outsideTheCalendarWritesNothing()
    {
        QFETCH(double, value);
        QString out = QStringLiteral("kept");
        // The text that came in must be left unchanged when the value lies outside the calendar,
        // as the next check shows.
        QVERIFY(!rtl::TryFormatShortDate(u"d/M/yyyy", value, LocaleScope::Settings(u'.'), out));
        QCOMPARE(out, QStringLiteral("kept"));
    }

    void read_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        // An empty expected value means the text must be refused.
        QTest::addColumn<QString>("fields"); // empty: the text is refused
        const QString bg = QStringLiteral(u"d.MM.yy '\u0433'.");
        QTest::newRow("month first") << "M/d/yy" << "3/5/24" << "5.3.24/2";
        QTest::newRow("blanks after the dots") << "d. M. yyyy" << "5. 3. 2024" << "5.3.2024/4";
        // A blank in the pattern is optional in the text, and one blank in the pattern accepts a
        // run of several, as the next row shows.
        QTest::newRow("pattern blanks may be left out") << "d. M. yyyy" << "5.3.2024" << "5.3.2024/4";
        QTest::newRow("pattern blank matches a run") << "d. M. yyyy" << "5.  3.   2024" << "5.3.2024/4";
        // The reverse does not hold: a blank in the text where the pattern has none is refused.
        QTest::newRow("blank where the pattern has none") << "dd.MM.yyyy" << "05. 03.2024" << "";
        QTest::newRow("quoted year mark") << bg << QStringLiteral(u"5.03.24 \u0433.") << "5.3.24/2";
        // Trailing literal text of the pattern may be missing, but different trailing text is
        // refused.
        QTest::newRow("trailing text left out") << bg << "5.03.24" << "5.3.24/2";
        QTest::newRow("other trailing text") << bg << "5.03.24 x" << "";
        QTest::newRow("short month name") << "d MMM yyyy" << "5 Mar 2024" << "5.3.2024/4";
        QTest::newRow("month name in capitals") << "d MMM yyyy" << "5 MAR 2024" << "5.3.2024/4";
        QTest::newRow("long name where the short is written") << "d MMM yyyy" << "5 March 2024" << "5.3.2024/4";
        QTest::newRow("month number where a name is written") << "d MMM yyyy" << "5 3 2024" << "5.3.2024/4";
        QTest::newRow("unknown month name") << "d MMM yyyy" << "5 Mrz 2024" << "";
        QTest::newRow("name where a number is written") << "d/M/yyyy" << "5/Mar/2024" << "";
        // When the text stops before the year, HasYear is false and the fields read "25.12.-".
        QTest::newRow("year left out") << "M/d/yyyy" << "12/25" << "25.12.-";
        // A leading year may be left out together with the separator that follows it.
        QTest::newRow("leading year left out") << "yyyy-MM-dd" << "03-05" << "5.3.-";
        QTest::newRow("year and its mark left out") << bg << "5.03" << "5.3.-";
        QTest::newRow("month name without year") << "d MMM yyyy" << "5 Mar" << "5.3.-";
        // Blanks at both ends of the text are skipped.
        QTest::newRow("blanks at both ends") << "M/d/yyyy" << "  3/5/2024 " << "5.3.2024/4";
        QTest::newRow("other separator") << "M/d/yyyy" << "3-5-2024" << "";
        QTest::newRow("trailing letter") << "M/d/yyyy" << "3/5/2024x" << "";
        // A fifth year digit makes the text fail.
        QTest::newRow("five-digit year") << "M/d/yyyy" << "3/5/20245" << "";
        QTest::newRow("one number") << "M/d/yyyy" << "3" << "";
        QTest::newRow("empty text") << "M/d/yyyy" << "" << "";
        QTest::newRow("bidi marks may be left out") << QStringLiteral(u"d\u200f/M\u200f/yyyy") << "5/3/2024" << "5.3.2024/4";
        // A pattern with no date field is refused even when the text matches it exactly.
        QTest::newRow("pattern without fields") << "'date'" << "date" << "";
    }
    void read()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(QString, fields);
        rtl::TShortDateFields got;
        const bool ok = rtl::TryScanShortDate(pattern, text, LocaleScope::Settings(u'.'), got);
        // Folding a failed read into an empty string lets a single comparison catch both a wrongly
        // accepted text and a wrongly refused one.
        QCOMPARE(ok ? FieldsText(got) : QString(), fields);
    }

    void localeMonthNames()
    {
        // Month names come from the de_DE settings, for both writing and reading.
        const rtl::TFormatSettings fs = LocaleScope::SettingsOf("de_DE");
        QString out;
        QVERIFY(rtl::TryFormatShortDate(u"d. MMMM yyyy", rtl::EncodeDate(2024, 3, 5), fs, out));
        QCOMPARE(out, QStringLiteral(u"5. M\u00e4rz 2024"));
        rtl::TShortDateFields got;
        // The lower-case "m" shows that reading ignores case in locale month names too.
        QVERIFY(rtl::TryScanShortDate(u"d. MMMM yyyy", QStringLiteral(u"5. m\u00e4rz 2024"), fs, got));
        QCOMPARE(FieldsText(got), QString("5.3.2024/4"));
    }

    void dateSeparator_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QChar>("separator");
        QTest::newRow("slash") << "M/d/yy" << QChar('/');
        QTest::newRow("dot") << "dd.MM.yy" << QChar('.');
        QTest::newRow("dash, year first") << "yyyy-MM-dd" << QChar('-');
        QTest::newRow("blank after the dot") << "d. M. yyyy" << QChar('.');
        // When the pattern holds no separator at all, "/" is answered.
        QTest::newRow("blanks only") << "d MMM yyyy" << QChar('/');
        // Quoted text is skipped while searching, so the "-" after it is the separator.
        QTest::newRow("quoted text is no separator") << QStringLiteral(u"'\u0433' d-M-yy") << QChar('-');
        QTest::newRow("bidi mark is no separator") << QStringLiteral(u"d\u200f/M\u200f/yyyy") << QChar('/');
    }
    void dateSeparator()
    {
        QFETCH(QString, pattern);
        QFETCH(QChar, separator);
        QCOMPARE(rtl::DateSeparatorOf(pattern), separator);
    }
};

// Builds a main that creates no application object, since these tests do not need one.
QTEST_APPLESS_MAIN(TestShortDate)
#include "test_short_date.moc"
