#pragma once
// Dates in the locale's own short date pattern, the form QLocale::dateFormat
// gives ("M/d/yy", "d. M. yyyy", "d.MM.yy 'г'.", "d MMM yyyy").
//
// Letters, in either case: d/dd the day (dd two digits; longer runs count as
// dd, weekday names are not supported); m/mm the month number, mmm the short
// and mmmm (or longer) the long month name of the locale snapshot; yy two-digit
// and yyyy (or yyy, or longer) four-digit year; a lone y counts as yy.
// Text between single quotes is literal, and two single quotes stand for one
// quote inside and outside quoted text. Every other character, blanks and
// "/" included, is literal text written as it stands: unlike the statement
// writers' patterns (rtl/format_datetime.h), "/" here is not the locale's
// date separator but the character itself.
#include "rtl/datetime.h"
#include "rtl/locale.h"

#include <QString>
#include <QStringView>

namespace rtl {

// False (text untouched) when the value is not a date between the years 1
// and 9999.
bool TryFormatShortDate(QStringView pattern, TDateTime value, const TFormatSettings &fs, QString &text);

// The numbers a short date text holds; the year as written (YearDigits of
// them), or none when the text leaves it out.
struct TShortDateFields {
    int Day = 0;
    int Month = 0;
    int Year = 0;
    int YearDigits = 0;
    bool HasYear = false;
};

// Reads a text laid out as the pattern lays it out: numbers of up to four
// digits in the pattern's order, a month name of the snapshot (either list,
// any letter case) or a number where the pattern names the month, and the
// pattern's literal text between them, where a blank of the pattern stands
// for any run of blanks, none included. The year may be left out together
// with the literal text that joins it to the day and month ("12/25" under
// "M/d/yyyy"); literal text after the last number may be left out. Blanks at
// both ends are allowed; anything else fails. The numbers are not checked
// against the calendar.
bool TryScanShortDate(QStringView pattern, QStringView text, const TFormatSettings &fs, TShortDateFields &fields);

// The first character of the pattern's unquoted literal text that is neither
// a blank nor an invisible format mark, or "/" when there is none ("d MMM
// yyyy").
QChar DateSeparatorOf(QStringView pattern);

} // namespace rtl
