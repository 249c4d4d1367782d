#pragma once
// The "D" fields of a QIF text: the text that date conversion is given, and
// the one date order a whole text is read in.
#include "rtl/datetime.h"

#include <QString>
#include <QStringList>
#include <vector>

// The value of a "D" line as date conversion gets it: without blanks, with
// three quirks of exporters mended. Digits joined by apostrophes alone
// ("2024'01'02") are joined by "/" instead. A three-digit year after the day
// and month is a count of years since 1900, as some exporters write it
// ("03/25/099" is 1999, "1/2/124" 2024); it is written out in full, and text
// such an exporter runs on after the year is dropped. Eight digits that make
// no date year first are a day and a month (in either order) and a year
// ("31122024" becomes "31/12/2024"), where date conversion would take any
// first four digits above 1900 for a year. Such a year is four digits, so it
// must be one the program takes as written (1902 to 9999, as year first):
// eight digits that make a date neither way ("19010028", "01010101") give
// an empty text, which is no date in any order, rather than a two-digit or
// three-digit year (2028, the year 101) their digits do not say. Any other
// text is only stripped of its blanks.
QString QIFDateText(const QString &value);

// Whether a "D" text, as QIFDateText gives it, writes its year first by its
// own form: a first run of exactly four digits with more after it
// ("2024-01-15", "2024/1/5", "2024Jan15"), or eight digits alone that read
// as a valid date year first ("20240115": a year the program accepts, above
// 1900, a month 1 to 12 and a day of that month; not "31122024" nor
// "20241301"). Nobody writes the day or month with four digits, so such a
// date is read year first whatever order the file's other dates are in, and
// it tells nothing about that order. Any other eight digits are an ordinary
// date and take part in choosing the file's order.
bool QIFDateIsYearFirst(QStringView text);

// Converts a "D" text as QIFDateText gives it: a year-first one (above) year
// first only; any other in aDateFormat, going on to the other orders when
// that one does not read it. False, with the date 0, when none reads it.
bool ConvertQIFDate(const QString &text, rtl::TDateTime &date, const QString &aDateFormat);

// The date order the "D" dates of a QIF text are read in, so that one file
// never mixes orders: of aDateFormat and then the orders after it in the
// list of date formats, going round, the first that reads every date of the
// transaction and memorized sections by itself, without going on to another
// order. Year-first dates and dates that no order reads leave the choice to
// the others. When no order reads them all, aDateFormat.
//
// The dates the chosen order read come with it, so a reading converts each
// date once: for each "D" field, its line's index in the text and its date,
// 0 where it cannot be read (no date text converts to 0). They are left out
// when no order reads them all: each date is then converted as it is read,
// by ConvertQIFDate.
// Work: one pass over the lines, and one more over the "D" fields for each
// order ruled out.
struct TQIFDates {
    struct TDateLine {
        qsizetype Line;
        rtl::TDateTime Date;
    };
    QString Order;
    std::vector<TDateLine> Dates;
};

TQIFDates QIFDatesOf(const QStringList &lines, const QString &aDateFormat);
