// Date orders, separators and month names, with the locale snapshot pinned.
#include "engine_scope.h"
#include "rules/date_helper.h"

#include <QtTest>

namespace {

// The date rules started under a pinned locale: the current year, the date
// order and separator and the month names never come from the machine.
struct DateRulesScope {
    // Declared before engine, so the pinned locale is in place when the engine starts and is
    // restored only after the engine has shut down, because members are built in declaration order
    // and destroyed in reverse.
    LocaleScope locale;
    EngineScope engine;
    // Only the locale takes the settings; the engine is default-built afterwards and reads them
    // during its own start.
    explicit DateRulesScope(const rtl::TFormatSettings &s) : locale(s) {}
};

// Builds the settings from LocaleScope::Settings with the given decimal mark and the year 2026,
// then overrides the short date format and date separator; the defaults give a month-first format
// with '/'. The 2026 is what startup expects in DefaultYear.
rtl::TFormatSettings Pinned(QChar decimal, const QString &shortDate = QStringLiteral("M/d/yyyy"), QChar dateSep = u'/')
{
    rtl::TFormatSettings s = LocaleScope::Settings(decimal, 2026);
    s.ShortDateFormat = shortDate;
    s.DateSeparator = dateSep;
    return s;
}

// Shared by startup_data and locateMonth_data so that every row there is run once under each
// decimal mark.
void AddDecimalColumn() { QTest::addColumn<QChar>("decimal"); }

} // namespace

class TestDateSettings : public QObject {
    Q_OBJECT
private slots:
    // Index 0 is month-first, 1 day-first and 2 year-first, as dateFormatByIndex shows; -1 means
    // no order was recognised. System formats such as "dd.MM.yyyy" are read by the order of their
    // letters, an empty format falls back to the preferred one, and with both empty the result is
    // -1.
    void dateFormatIndex_data()
    {
        QTest::addColumn<QString>("preferred");
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("index");
        QTest::newRow("D/M/Y") << "M/D/Y" << "D/M/Y" << 1;
        QTest::newRow("system day-first format") << "M/D/Y" << "dd.MM.yyyy" << 1;
        QTest::newRow("system year-first format") << "M/D/Y" << "yyyy-MM-dd" << 2;
        QTest::newRow("M/D/Y") << "D/M/Y" << "M/D/Y" << 0;
        QTest::newRow("unknown letter") << "M/D/Y" << "X" << -1;
        QTest::newRow("empty stands for the preferred format") << "Y/M/D" << "" << 2;
        // Trimmed to "d/M/yyyy", which is day-first, so the index is 1.
        QTest::newRow("preferred format is trimmed") << "  d/M/yyyy " << "" << 1;
        QTest::newRow("no preferred format") << "" << "" << -1;
    }
    void dateFormatIndex()
    {
        QFETCH(QString, preferred);
        QFETCH(QString, format);
        QFETCH(int, index);
        // The preferred format is set after the scope exists, so it replaces whatever the engine
        // chose at start.
        DateRulesScope scope(Pinned(u'.'));
        TDateHelper::SetPreferredDateFormat(preferred);
        QCOMPARE(TDateHelper::GetDateFormatIndex(format), index);
    }

    // An index below zero yields the first entry and one past the end an empty string; a list
    // passed by pointer replaces the default list.
    void dateFormatByIndex()
    {
        DateRulesScope scope(Pinned(u'.'));
        QCOMPARE(TDateHelper::GetDateFormatByIndex(-5), QString("m/d/y"));
        QCOMPARE(TDateHelper::GetDateFormatByIndex(2), QString("y/m/d"));
        QCOMPARE(TDateHelper::GetDateFormatByIndex(3), QString());
        const QStringList other{"a", "b"};
        QCOMPARE(TDateHelper::GetDateFormatByIndex(1, &other), QString("b"));
        QCOMPARE(TDateHelper::GetDefaultDateFormats(), (QStringList{"m/d/y", "d/m/y", "y/m/d"}));
        // The shared list is built once and handed out again.
        QCOMPARE(&TDateHelper::GetDefaultDateFormats(), &TDateHelper::GetDefaultDateFormats());
    }

    // Maps the preferred format to one of the three lower-case orders; empty or unrecognised
    // letters such as "Q/R/S" fall back to "m/d/y".
    void currentDateFormat_data()
    {
        QTest::addColumn<QString>("preferred");
        QTest::addColumn<QString>("current");
        QTest::newRow("D/M/Y") << "D/M/Y" << "d/m/y";
        QTest::newRow("system day-first format") << "dd/MM/yyyy" << "d/m/y";
        QTest::newRow("Y/M/D") << "Y/M/D" << "y/m/d";
        QTest::newRow("empty") << "" << "m/d/y";
        QTest::newRow("other letter") << "Q/R/S" << "m/d/y";
    }
    void currentDateFormat()
    {
        QFETCH(QString, preferred);
        QFETCH(QString, current);
        DateRulesScope scope(Pinned(u'.'));
        TDateHelper::SetPreferredDateFormat(preferred);
        // The preferred format is stored exactly as given, so "dd/MM/yyyy" comes back unchanged
        // even though the current format is "d/m/y".
        QCOMPARE(myShortDateFormat(), preferred);
        QCOMPARE(TDateHelper::GetCurrentDateFormat(), current);
    }

    // Each case is added for both decimal marks. A year-first system format is replaced by
    // "M/D/Y", while day-first and month-first formats are kept verbatim. The separator list
    // starts with the system separator and follows with "/", "-", ".", "'" without repeating it,
    // so an unusual separator such as a blank makes five entries.
    void startup_data()
    {
        AddDecimalColumn();
        QTest::addColumn<QString>("shortDate");
        QTest::addColumn<QChar>("dateSep");
        QTest::addColumn<QString>("preferred");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("separators");
        for (const QChar dec : {QChar(u'.'), QChar(u',')}) {
            // The suffix " [.]" or " [,]" keeps the row names of the two passes distinct; char()
            // suffices because both marks are ASCII.
            const QByteArray d = QByteArray(" [") + char(dec.unicode()) + "]";
            QTest::newRow("year first becomes M/D/Y" + d) << dec << "yyyy-MM-dd" << QChar(u'-') << "M/D/Y" << "m/d/y"
                                                          << QStringList{"-", "/", ".", "'"};
            QTest::newRow("day first kept as the system writes it" + d)
                << dec << "d/M/yyyy" << QChar(u'/') << "d/M/yyyy" << "d/m/y" << QStringList{"/", "-", ".", "'"};
            QTest::newRow("dotted day first" + d) << dec << "dd.MM.yyyy" << QChar(u'.') << "dd.MM.yyyy" << "d/m/y"
                                                  << QStringList{".", "/", "-", "'"};
            QTest::newRow("month first" + d) << dec << "M/d/yy" << QChar(u'/') << "M/d/yy" << "m/d/y"
                                             << QStringList{"/", "-", ".", "'"};
            // Blanks and a quoted literal inside the system format survive in the preferred
            // format, which is still read as day-first.
            QTest::newRow("blanks and quoted text kept" + d)
                << dec << QStringLiteral(u"d. M. yy '\u0433'.") << QChar(u'.') << QStringLiteral(u"d. M. yy '\u0433'.")
                << "d/m/y" << QStringList{".", "/", "-", "'"};
            QTest::newRow("unusual separator is listed first" + d)
                << dec << "dd MM yyyy" << QChar(u' ') << "dd MM yyyy" << "d/m/y" << QStringList{" ", "/", "-", ".", "'"};
        }
    }
    void startup()
    {
        QFETCH(QChar, decimal);
        QFETCH(QString, shortDate);
        QFETCH(QChar, dateSep);
        QFETCH(QString, preferred);
        QFETCH(QString, current);
        QFETCH(QStringList, separators);
        // All checks below read what the engine derived at start from these pinned settings.
        DateRulesScope scope(Pinned(decimal, shortDate, dateSep));
        QCOMPARE(myShortDateFormat(), preferred);
        QCOMPARE(TDateHelper::GetCurrentDateFormat(), current);
        QCOMPARE(TDateHelper::GetDateSeparators(), separators);
        // Comes from the year 2026 that Pinned puts into the settings, not from the machine clock.
        QCOMPARE(TDateHelper::DefaultYear, 2026);
    }

    // The short date text uses '/' but the separator is '.', and the list follows the separator.
    // Later changes to the format settings leave the list built at engine start untouched.
    void separatorsAreNotRebuilt()
    {
        DateRulesScope scope(Pinned(u'.', "dd/mm/yyyy", u'.'));
        QCOMPARE(TDateHelper::GetDateSeparators().first(), QString("."));
        // Copies the active settings and changes only the separator, so nothing else could explain
        // a difference.
        rtl::TFormatSettings changed = rtl::FormatSettings();
        changed.DateSeparator = u'-';
        rtl::SetFormatSettings(changed);
        QCOMPARE(TDateHelper::GetDateSeparators().first(), QString("."));
    }

    // The engine lives only in the inner block, so the same locale can be checked before and after
    // its shutdown.
    void shutdownClearsThePreferredFormat()
    {
        LocaleScope locale(Pinned(u'.'));
        {
            EngineScope engine;
            // The Pinned default "M/d/yyyy" is month-first and so kept as written.
            QCOMPARE(myShortDateFormat(), QString("M/d/yyyy"));
        }
        QCOMPARE(myShortDateFormat(), QString());
    }

    // localeMay replaces the fifth month in both name lists. Matching ignores case and surrounding
    // blanks, needs at least three characters, and accepts longer abbreviations, a trailing point
    // and digits run on. "MARS" gives 3 because it begins like March; "Mai" is found only when the
    // locale itself names May so.
    void locateMonth_data()
    {
        AddDecimalColumn();
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("localeMay");
        QTest::addColumn<int>("month");
        for (const QChar dec : {QChar(u'.'), QChar(u',')}) {
            const QByteArray d = QByteArray(" [") + char(dec.unicode()) + "]";
            QTest::newRow("longer abbreviation" + d) << dec << "SEPT" << "May" << 9;
            QTest::newRow("name run into a year" + d) << dec << "September2020" << "May" << 9;
            QTest::newRow("lower case" + d) << dec << "jan" << "May" << 1;
            QTest::newRow("fewer than three characters" + d) << dec << "JU" << "May" << 0;
            QTest::newRow("long name" + d) << dec << "JUNE" << "May" << 6;
            QTest::newRow("French March begins like March" + d) << dec << "MARS" << "May" << 3;
            QTest::newRow("abbreviation with a point" + d) << dec << "Dec." << "May" << 12;
            QTest::newRow("blanks around" + d) << dec << "  oct " << "May" << 10;
            QTest::newRow("foreign name unknown to the locale" + d) << dec << "Mai" << "May" << 0;
            QTest::newRow("foreign name the locale knows" + d) << dec << "Mai" << "mai" << 5;
            QTest::newRow("no month" + d) << dec << "XYZ" << "May" << 0;
        }
    }
    void locateMonth()
    {
        QFETCH(QChar, decimal);
        QFETCH(QString, text);
        QFETCH(QString, localeMay);
        QFETCH(int, month);
        rtl::TFormatSettings s = Pinned(decimal);
        // Slot 4 is May, since the returned month numbers start at 1 and the "mai" row expects 5.
        s.ShortMonthNames[4] = localeMay;
        s.LongMonthNames[4] = localeMay;
        DateRulesScope scope(s);
        QCOMPARE(TDateHelper::LocateMonth(text), month);
    }

    // Foreign and accented names become English ones, in any case, and English names are left
    // alone. Only the first occurrence is changed, so repeated words are both changed only where
    // the row names say the word is listed twice or a second entry maps juin to Jun.
    void monthToEnglish_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("english");
        QTest::newRow("Spanish") << "15 enero 2020" << "15 January 2020";
        QTest::newRow("German") << "3 Januar 2020" << "3 January 2020";
        QTest::newRow("English name not lengthened") << "January 2020" << "January 2020";
        QTest::newRow("first occurrence only") << "Januar 2020 Januar" << "January 2020 Januar";
        QTest::newRow("word listed twice") << "abril abril" << "April April";
        QTest::newRow("second juin becomes Jun") << "juin juin" << "June Jun";
        QTest::newRow("accented capitals") << QStringLiteral(u"15 D\u00c9CEMBRE 2020") << "15 December 2020";
        QTest::newRow("mixed case cedilla") << QStringLiteral(u"MAR\u00e7O") << "March";
        QTest::newRow("Afrikaans") << "1 MYE" << "1 May";
        QTest::newRow("umlaut") << QStringLiteral(u"1 M\u00c4RZ") << "1 March";
        QTest::newRow("no letters") << "01/02/2020" << "01/02/2020";
    }
    // Runs with no locale or engine scope.
    void monthToEnglish()
    {
        QFETCH(QString, text);
        QFETCH(QString, english);
        QCOMPARE(TDateHelper::MonthToEnglish(text), english);
    }
};

// No application object is created; the test slots run without one.
QTEST_APPLESS_MAIN(TestDateSettings)
#include "test_date_settings.moc"
