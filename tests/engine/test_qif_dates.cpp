// The dates of a QIF text: one order for every "D" date of a file, decided
// before any record is handed out, and the date texts of exporters that
// date conversion alone does not read.
#include "delivery_log.h"
#include "engine_scope.h"
#include "qif/qif_dates.h"
#include "qif/qif_parser.h"
#include "reader/parser_helper.h"
#include "rules/date_helper.h"

#include <QtTest>
#include <iterator>
#include <random>

namespace {
// Turns delivered transactions into ISO date texts in delivery order. A Date() of 0 means the
// transaction has no date and is shown as "none".
QStringList DatesOf(const std::vector<std::unique_ptr<TParsedTransaction>> &list)
{
    QStringList dates;
    for (const auto &t : list)
        dates << (t->Date() == 0 ? QStringLiteral("none") : rtl::ToQDate(t->Date()).toString(Qt::ISODate));
    return dates;
}
} // namespace

// Each test function gets its own engine scope and delivery log from init and cleanup, so nothing
// parsed in one row reaches the next.
class TestQifDates : public QObject {
    Q_OBJECT
    std::unique_ptr<EngineTestScope> FScope;
    // Collects everything ParseStrings hands out. The rows read its transactions list.
    std::unique_ptr<DeliveryLog> FLog;

    // Runs the QIF parser over lines with the given date order as first choice and returns what
    // ParseStrings returns. The callback counts how often the parser asks its caller to start
    // again, when a counter is given.
    int Read(const QStringList &lines, const QString &order, int *resets = nullptr)
    {
        return TQIFParser::ParseStrings(lines, QStringLiteral("test.qif"), FLog->Load(), FLog->Items(),
                                        FLog->Categories(), FLog->Memorized(),
                                        [resets] {
                                            if (resets) ++*resets;
                                        },
                                        order, QString());
    }

private slots:
    // Qt Test calls init before each test function (and each data row) and cleanup after it.
    void init()
    {
        FScope = std::make_unique<EngineTestScope>(u'.', 2024);
        FLog = std::make_unique<DeliveryLog>();
    }
    void cleanup()
    {
        // The log goes first, the reverse of the order in which init built them.
        FLog.reset();
        FScope.reset();
    }

    // The "D" values of each row go into records of their own; the dates come
    // back in file order, "none" for a transaction left without a date.
    void oneOrderPerFile_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("dates");
        QTest::newRow("dates that read either way follow the chosen order")
            << QStringList{"D03/04/2024", "D05/06/2024"} << "d/m/y" << "2024-04-03 2024-06-05";
        QTest::newRow("the same dates month first") << QStringList{"D03/04/2024", "D05/06/2024"} << "m/d/y"
                                                    << "2024-03-04 2024-05-06";
        QTest::newRow("a later day past 12 makes the whole file month first")
            << QStringList{"D01/03/95", "D01/05/95", "D01/17/95"} << "d/m/y" << "1995-01-03 1995-01-05 1995-01-17";
        QTest::newRow("a later month past 12 makes the whole file day first")
            << QStringList{"D03/04/2024", "D25/12/2024"} << "m/d/y" << "2024-04-03 2024-12-25";
        QTest::newRow("year first files under a month-first choice")
            << QStringList{"D2023-01-02", "D2023-02-03"} << "m/d/y" << "2023-01-02 2023-02-03";
        QTest::newRow("going round from year first: month first comes next")
            << QStringList{"D03/04/2024", "D05/06/2024"} << "y/m/d" << "2024-03-04 2024-05-06";
        QTest::newRow("no order reads them all: the chosen one, each date falling back")
            << QStringList{"D13/01/2024", "D01/25/2024", "D01/02/2024"} << "m/d/y"
            << "2024-01-13 2024-01-25 2024-01-02";
        QTest::newRow("a date no order reads leaves the choice to the others")
            << QStringList{"D03/04/2024", "D03/15/2024", "D13/13/2024"} << "d/m/y"
            << "2024-03-04 2024-03-15 none";
        QTest::newRow("a year-first date leaves the short dates month first")
            << QStringList{"D1/5/24", "D2024-01-15"} << "m/d/y" << "2024-01-05 2024-01-15";
        QTest::newRow("a year-first date leaves the short dates day first")
            << QStringList{"D1/5/24", "D2024/01/15"} << "d/m/y" << "2024-05-01 2024-01-15";
        QTest::newRow("eight digits with a year first are year first too")
            << QStringList{"D1/5/24", "D20240115"} << "m/d/y" << "2024-01-05 2024-01-15";
        QTest::newRow("a year-first date with a month name")
            << QStringList{"D1/5/24", "D2024Jan15"} << "m/d/y" << "2024-01-05 2024-01-15";
        QTest::newRow("year-first dates alone under a day-first choice")
            << QStringList{"D2024-01-02", "D2024.02.03"} << "d/m/y" << "2024-01-02 2024-02-03";
        QTest::newRow("a year-first date is read year first when no order reads the rest")
            << QStringList{"D13/01/2024", "D01/25/2024", "D2024-02-03"} << "m/d/y"
            << "2024-01-13 2024-01-25 2024-02-03";
        QTest::newRow("a later day past 12 still decides beside a year-first date")
            << QStringList{"D2024-01-15", "D01/03/95", "D01/17/95"} << "d/m/y" << "2024-01-15 1995-01-03 1995-01-17";
        QTest::newRow("eight digits without a year first are no year-first date")
            << QStringList{"D01022020", "D13/01/2024"} << "m/d/y" << "2020-02-01 2024-01-13";
        QTest::newRow("eight digits day first with a day past 19 decide the order")
            << QStringList{"D31122024", "D05122024"} << "m/d/y" << "2024-12-31 2024-12-05";
        QTest::newRow("eight digits day first under a day-first choice")
            << QStringList{"D31122024", "D05122024"} << "d/m/y" << "2024-12-31 2024-12-05";
        QTest::newRow("eight digits month first with a day past 12 decide the order")
            << QStringList{"D12312024", "D05122024"} << "d/m/y" << "2024-12-31 2024-05-12";
        QTest::newRow("eight digits day first beside a year-first date")
            << QStringList{"D20240115", "D25122024", "D05122024"} << "m/d/y" << "2024-01-15 2024-12-25 2024-12-05";
        QTest::newRow("eight digits day first beside eight digits year first")
            << QStringList{"D20241205", "D05122024", "D19122024"} << "m/d/y" << "2024-12-05 2024-12-05 2024-12-19";
        QTest::newRow("eight digits with the year 0028 last are no date")
            << QStringList{"D19010028", "D03/04/2024"} << "d/m/y" << "none 2024-04-03";
        QTest::newRow("eight digits with the year 0101 last are no date")
            << QStringList{"D19010101", "D03/04/2024"} << "m/d/y" << "none 2024-03-04";
        QTest::newRow("eight digits with the year 0028 after a small day are no date")
            << QStringList{"D01020028", "D03/04/2024"} << "d/m/y" << "none 2024-04-03";
        QTest::newRow("eight digits with the year 1901 last are no date")
            << QStringList{"D31121901", "D03/04/2024"} << "d/m/y" << "none 2024-04-03";
        QTest::newRow("eight digits with a year they do not say take no part in choosing the order")
            << QStringList{"D19010028", "D03/04/2024", "D03/15/2024"} << "d/m/y" << "none 2024-03-04 2024-03-15";
        QTest::newRow("eight digits with the year 1902 last make the file day first")
            << QStringList{"D31121902", "D03/04/2024"} << "m/d/y" << "1902-12-31 2024-04-03";
        QTest::newRow("eight digits with the year 1902 after a small day")
            << QStringList{"D01021902", "D03/04/2024"} << "d/m/y" << "1902-02-01 2024-04-03";
        QTest::newRow("eight digits with the year 9999 last month first")
            << QStringList{"D12319999", "D03/04/2024"} << "d/m/y" << "9999-12-31 2024-03-04";
        QTest::newRow("eight digits of 29 February day first")
            << QStringList{"D29022024"} << "m/d/y" << "2024-02-29";
        QTest::newRow("eight digits of 29 February year first in a leap year")
            << QStringList{"D20240229", "D03/04/2024"} << "d/m/y" << "2024-02-29 2024-04-03";
        QTest::newRow("eight digits with month 13 year first are no date in any order")
            << QStringList{"D20241301", "D03/04/2024"} << "m/d/y" << "none 2024-03-04";
        QTest::newRow("eight digits of 29 February year first outside a leap year are no date")
            << QStringList{"D20230229", "D03/04/2024"} << "m/d/y" << "none 2024-03-04";
        QTest::newRow("eight digits of 30 February year first are no date")
            << QStringList{"D20240230", "D03/04/2024"} << "d/m/y" << "none 2024-04-03";
        QTest::newRow("a year-first date with month 13 has no date")
            << QStringList{"D2024/13/01", "D03/04/2024"} << "m/d/y" << "none 2024-03-04";
        QTest::newRow("a two-digit year in the refused window has no date")
            << QStringList{"D1/2/69", "D03/04/2024"} << "d/m/y" << "none 2024-04-03";
        QTest::newRow("a three-digit year of nought has no date")
            << QStringList{"D1/1/000", "D03/04/2024"} << "m/d/y" << "none 2024-03-04";
        QTest::newRow("an empty date has no date") << QStringList{"D", "D03/04/2024"} << "m/d/y" << "none 2024-03-04";
        QTest::newRow("memorized dates count too")
            << QStringList{"!Type:Bank", "D03/04/2024", "!Type:Memorized", "D03/15/2024"} << "d/m/y"
            << "2024-03-04";
        QTest::newRow("a category description is no date")
            << QStringList{"!Type:Cat", "NFood", "D31/12/2024", "^", "!Type:Bank", "D03/04/2024"} << "m/d/y"
            << "2024-03-04";
        QTest::newRow("an account list description is no date")
            << QStringList{"!Account", "NChecking", "D31/12/2024", "TBank", "^", "!Type:Bank", "D03/04/2024"}
            << "m/d/y" << "2024-03-04";
        QTest::newRow("price lists are read over")
            << QStringList{"!Type:Bank", "D02/03/2024", "^", "!Type:Prices", "D2024/13/01", "^"} << "m/d/y"
            << "2024-02-03";
        QTest::newRow("date between double quotes")
            << QStringList{"\"D03/04/2024\"", "\"D03/15/2024\""} << "d/m/y" << "2024-03-04 2024-03-15";
    }
    void oneOrderPerFile()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, order);
        QFETCH(QString, dates);
        // Each date line opens a record of its own, with an amount so that
        // a date no order reads still leaves a transaction.
        QStringList records;
        // QIF records end at a "^" line, so each D line gets a record of its own. The "T1" amount
        // keeps a record whose date reads in no order as a transaction.
        for (const QString &line : lines) {
            records << line;
            if (line.startsWith(u'D') || line.startsWith(QStringLiteral("\"D")))
                records << QStringLiteral("T1") << QStringLiteral("^");
        }
        int resets = 0;
        // The choice of order is made before any record is handed out, so the parser never needs
        // to call back for a restart.
        Read(records, order, &resets);
        QCOMPARE(DatesOf(FLog->transactions).join(u' '), dates);
        // Nothing is read twice: the caller is never asked to start again.
        QCOMPARE(resets, 0);
    }

    void gnucashFrenchExampleReadsMonthFirstUnderADayFirstLocale()
    {
        // A day-first machine offers D/M/Y first; the file writes 01/17/95.
        LocaleScope locale(LocaleScope::SettingsOf(QStringLiteral("fr_FR"), 2024));
        EngineScope engine;
        DeliveryLog log;
        // An empty format text makes GetDateFormatIndex fall back to the locale's order. Under
        // fr_FR that is d/m/y, as the next check requires.
        const QString order = TDateHelper::GetDateFormatByIndex(TDateHelper::GetDateFormatIndex(QString()));
        QCOMPARE(order, QString("d/m/y"));
        bool ok = false;
        const QString path = CorpusPath(QStringLiteral("gnucash/doc/examples/Money95bank_fr.qif"));
        const QStringList lines = ReadStatementLines(path, &ok);
        QVERIFY2(ok, qPrintable(path));
        // Empty lists are passed for categories and memorized items, so only the count and the
        // transactions log are checked.
        QCOMPARE(TParserHelper::GetImportTransactions(lines, path, order, log.Load(), log.Items(), {}, {}, {}, ""),
                 143);
        const QStringList dates = DatesOf(log.transactions);
        QCOMPARE(dates.size(), 143);
        QCOMPARE(dates.first(), QString("1995-01-01"));
        // Under the d/m/y choice this text would be 1 March. Reading it as 3 January shows the
        // file was read month first.
        QCOMPARE(dates.at(2), QString("1995-01-03")); // D01/03/95
        QCOMPARE(dates.last(), QString("1995-12-31"));
        // The file is in date order, so the grid never jumps back in time.
        for (qsizetype i = 1; i < dates.size(); ++i)
            QVERIFY2(dates.at(i - 1) <= dates.at(i), qPrintable(dates.at(i - 1) + " > " + dates.at(i)));
    }

    void dateTexts_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");
        // Blanks are removed everywhere, but a single apostrophe is not turned into a separator.
        QTest::newRow("blanks removed") << " 1/ 5'20" << "1/5'20";
        // Apostrophes become slashes only when they separate all the numeric parts, as here with
        // two.
        QTest::newRow("apostrophes as every separator") << "2024'01'02" << "2024/01/02";
        QTest::newRow("apostrophes with blanks") << "2024' 01' 02" << "2024/01/02";
        QTest::newRow("one apostrophe is left to date conversion") << "6/ 1' 0" << "6/1'0";
        QTest::newRow("apostrophes around text are left alone") << "Jan'02'2024" << "Jan'02'2024";
        // A three-digit year is counted from 1900: 099 becomes 1999 and 124 becomes 2024. Any text
        // run on after it is dropped.
        QTest::newRow("three-digit year counted from 1900") << "03/25/099" << "03/25/1999";
        QTest::newRow("three-digit year past 1999") << "1/2/124" << "1/2/2024";
        QTest::newRow("three-digit year with apostrophes") << "12'31'100" << "12/31/2000";
        QTest::newRow("text run on after a three-digit year") << "03/24/099Point of Sale Transaction"
                                                              << "03/24/1999";
        QTest::newRow("four-digit year untouched") << "03/25/1999" << "03/25/1999";
        // After a four-digit year the text is not touched, run-on text included.
        QTest::newRow("text after a four-digit year untouched") << "03/25/1999Shop" << "03/25/1999Shop";
        QTest::newRow("year-first with a three-digit day untouched") << "2024/01/123" << "2024/01/123";
        // Eight digits that are not year first, with a last four of at least 1902 and a first pair
        // over 12, are cut as dd/mm/yyyy.
        QTest::newRow("eight digits day first cut before the year") << "31122024" << "31/12/2024";
        QTest::newRow("eight digits day first with blanks") << "3112 2024" << "31/12/2024";
        // 2024 with month 13 fails as year first, and 1301 last is under 1902, so the text becomes
        // empty.
        QTest::newRow("eight digits of no date year first and a year 1301 last give no text") << "20241301" << "";
        QTest::newRow("eight digits with a year 0028 last give no text") << "19010028" << "";
        QTest::newRow("eight digits with a year 0101 last give no text") << "19010101" << "";
        QTest::newRow("eight digits with a year 0028 after a small day give no text") << "01020028" << "";
        QTest::newRow("eight digits with the year 1901 last give no text") << "31121901" << "";
        QTest::newRow("eight digits with the year 1902 last cut before the year") << "31121902" << "31/12/1902";
        // The first pair, 01, could also be a month, so the digits are left for date conversion to
        // read in its chosen order. 12312024 is left for the same reason.
        QTest::newRow("eight digits with the year 1902 after a small day left to date conversion")
            << "01021902" << "01021902";
        // 20242024 fails as year first because of month 20, and 20 is over 12, so it is cut as
        // 20/24/2024 even though no date follows.
        QTest::newRow("eight digits of no date year first and a year 2024 last cut before it")
            << "20242024" << "20/24/2024";
        QTest::newRow("eight digits year first untouched") << "20240115" << "20240115";
        QTest::newRow("eight digits month first left to date conversion") << "12312024" << "12312024";
        QTest::newRow("nine digits untouched") << "311220241" << "311220241";
        QTest::newRow("unreadable text untouched") << "soon" << "soon";
    }
    void dateTexts()
    {
        QFETCH(QString, value);
        QFETCH(QString, text);
        QCOMPARE(QIFDateText(value), text);
    }

    // Random eight-digit dates against a reading of their digits made here:
    // year first when the first four digits are a year from 1902 and make
    // a date; otherwise day and month (in the order tried first that makes
    // a date) before a four-digit year from 1902; otherwise no date. A file
    // of such a date and one that only reads day first is read day first
    // unless the eight digits make a date month first only.
    void randomEightDigitDates()
    {
        // The index into this list is the chosen order. Trying the next index round the list gives
        // the fallbacks, so y/m/d falls to m/d/y and then d/m/y.
        const QStringList orders{"m/d/y", "d/m/y", "y/m/d"};
        // The date the digits make year first, month first and day first.
        struct TReadings {
            QDate YearFirst, MonthFirst, DayFirst;
        };
        // Reads the eight digits independently of the code under test. The year-first reading
        // needs its first four digits to be at least 1902, and the other two readings are looked
        // at only when it fails.
        const auto readingsOf = [](const QString &digits) {
            const auto part = [&](qsizetype from, qsizetype n) { return digits.mid(from, n).toInt(); };
            const auto date = [](int y, int m, int d) { return QDate::isValid(y, m, d) ? QDate(y, m, d) : QDate(); };
            TReadings r;
            if (part(0, 4) >= 1902) r.YearFirst = date(part(0, 4), part(4, 2), part(6, 2));
            // Example: 31122024 fails year first because 3112 is over 1902 but month 20 is not
            // valid. The last four digits give no month-first date but the day-first date 31
            // December.
            if (!r.YearFirst.isValid() && part(4, 4) >= 1902) {
                r.MonthFirst = date(part(4, 4), part(0, 2), part(2, 2));
                r.DayFirst = date(part(4, 4), part(2, 2), part(0, 2));
            }
            return r;
        };
        // The single-date reading: a year-first date wins in any order. Otherwise the orders are
        // tried from the chosen one round the list, and y/m/d only ever passes the turn on.
        const auto expected = [&](const QString &digits, qsizetype order) {
            const TReadings r = readingsOf(digits);
            if (r.YearFirst.isValid()) return r.YearFirst;
            for (qsizetype k = 0; k < orders.size(); ++k) {
                const QString &tried = orders.at((order + k) % orders.size());
                if (tried == u"m/d/y" && r.MonthFirst.isValid()) return r.MonthFirst;
                if (tried == u"d/m/y" && r.DayFirst.isValid()) return r.DayFirst;
            }
            return QDate();
        };
        // A TDateTime of 0 stands for no date and maps to an invalid QDate, so it compares equal
        // to an expected "no date".
        const auto dateOf = [](rtl::TDateTime date) { return date == 0 ? QDate() : rtl::ToQDate(date); };

        // A fixed seed makes every run draw the same 200,000 cases, so a failure repeats.
        std::mt19937 random(20241231);
        // Uniform enough for a test: the modulo bias of mt19937's 32-bit output over such small n
        // is negligible.
        const auto below = [&](int n) { return int(random() % unsigned(n)); };
        const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
        const auto four = [](int v) { return QStringLiteral("%1").arg(v, 4, 10, QLatin1Char('0')); };
        // Years drawn a third of the time, clustered around the cut-offs the rows above test, such
        // as 1901 against 1902 and 99 against 100.
        const int years[] = {0, 28, 99, 100, 101, 1899, 1900, 1901, 1902, 1903, 1999, 2024, 2054, 2055, 9999};
        // 13 can only be a day, so this companion date reads day first only and pushes the file
        // toward day first.
        const QString dayFirstOnly = QStringLiteral("D13/01/2024");
        for (int round = 0; round < 200'000; ++round) {
            QString digits;
            // Even rounds are fully random digits. Odd rounds pair a year with two pairs from 00
            // to 39, year first a third of the time, to hit the edges more often.
            if (round % 2 == 0) {
                for (int k = 0; k < 8; ++k) digits += QChar(u'0' + below(10));
            } else {
                const int year = below(3) == 0 ? years[below(std::size(years))] : below(10'000);
                const QString a = two(below(40)), b = two(below(40));
                digits = below(3) == 0 ? four(year) + a + b : a + b + four(year);
            }
            for (qsizetype order = 0; order < orders.size(); ++order) {
                const QDate want = expected(digits, order);
                // Starts at -1 rather than 0, so a conversion that leaves the date untouched does
                // not pass for a correct "no date".
                rtl::TDateTime date = -1;
                ConvertQIFDate(QIFDateText(digits), date, orders.at(order));
                if (dateOf(date) != want)
                    QFAIL(qPrintable(digits + u' ' + orders.at(order) + u' ' + dateOf(date).toString(Qt::ISODate) +
                                     QStringLiteral(" instead of ") + want.toString(Qt::ISODate)));

                // The file-wide choice costs several conversions: one round in
                // four, as many made one way as the other.
                if (round % 8 > 1) continue;
                // Two D lines: the digits under test and the day-first-only date. Order is the
                // order chosen for the file, and Dates holds the per-line results when one order
                // reads them all.
                const TQIFDates dates = QIFDatesOf({"D" + digits, dayFirstOnly}, orders.at(order));
                const TReadings r = readingsOf(digits);
                // The file stays day first unless the digits make a date only month first. A
                // year-first date, a day-first date, or no date at all does not stand against it.
                const bool readsDayFirst = r.YearFirst.isValid() || r.DayFirst.isValid() || !r.MonthFirst.isValid();
                if (readsDayFirst) {
                    QCOMPARE(dates.Order, QString("d/m/y"));
                    QCOMPARE(dates.Dates.size(), size_t(2));
                    if (dateOf(dates.Dates[0].Date) != (r.YearFirst.isValid() ? r.YearFirst : r.DayFirst))
                        QFAIL(qPrintable(digits));
                } else {
                    // Month first only: no order reads both, each date is
                    // read on its own.
                    QCOMPARE(dates.Order, orders.at(order));
                    // Month-first digits cannot share an order with D13/01, so no file-wide dates
                    // are given and the chosen order stands unchanged.
                    QVERIFY(dates.Dates.empty());
                }
            }
        }
    }

    // Texts as QIFDateText gives them.
    void yearFirstByItsForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("yearFirst");
        QTest::newRow("dashes") << "2024-01-15" << true;
        QTest::newRow("slashes") << "2024/01/15" << true;
        QTest::newRow("short day and month") << "2024/1/5" << true;
        QTest::newRow("month name") << "2024Jan15" << true;
        QTest::newRow("month past 12 still year first") << "2024/13/01" << true;
        // Eight digits count as year first only when the first four are at least 1902 and the rest
        // make a valid month and day in that year.
        QTest::newRow("eight digits, a year after 1900 first") << "20240115" << true;
        QTest::newRow("eight digits, day and month first") << "01022020" << false;
        QTest::newRow("eight digits, year 1900 first") << "19000115" << false;
        QTest::newRow("eight digits, year 1901 first, a year the program refuses") << "19011231" << false;
        // 1902 is the first year accepted at the front. 1900 and 1901 do not make year-first
        // digits.
        QTest::newRow("eight digits, year 1902 first") << "19020101" << true;
        QTest::newRow("eight digits, year 9999 first") << "99991231" << true;
        QTest::newRow("eight digits, day and month first with a day past 19") << "31122024" << false;
        QTest::newRow("eight digits, month and day first") << "12312024" << false;
        QTest::newRow("eight digits, year first with month 13") << "20241301" << false;
        QTest::newRow("eight digits, year first with month 0") << "20240015" << false;
        QTest::newRow("eight digits, year first with day 0") << "20240100" << false;
        QTest::newRow("eight digits, year first with day 31 in a 30-day month") << "20240431" << false;
        QTest::newRow("eight digits, 29 February of a leap year") << "20240229" << true;
        QTest::newRow("eight digits, 29 February of another year") << "20230229" << false;
        QTest::newRow("year last") << "01/15/2024" << false;
        QTest::newRow("two-digit first part") << "24/01/15" << false;
        // Separated forms need exactly four digits before the first separator. Two or five digits
        // do not count.
        QTest::newRow("five-digit first part") << "20240/1/15" << false;
        QTest::newRow("four digits alone") << "2024" << false;
        QTest::newRow("month name first") << "Jan152024" << false;
        QTest::newRow("empty") << "" << false;
    }
    void yearFirstByItsForm()
    {
        QFETCH(QString, text);
        QFETCH(bool, yearFirst);
        QCOMPARE(QIFDateIsYearFirst(text), yearFirst);
    }
};

QTEST_GUILESS_MAIN(TestQifDates)
#include "test_qif_dates.moc"
