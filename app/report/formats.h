#pragma once
// Value texts of the report: the number and date display formats a template
// names, and the plain texts of values without a display format. All follow
// the process-wide locale snapshot (decimal and thousands separators, date
// separator, short date format, month names).
#include "rtl/datetime.h"
#include "rtl/locale.h"

#include <QString>
#include <string>

namespace report {

// A "%W.Dn"-style format: D decimals (ties away from zero, never "-0.00"),
// the thousands separator between groups of three digits, the decimal
// separator, padded with blanks on the left to at least W characters.
// "%W.Df" is the same without grouping. An unknown pattern gives the plain text.
QString FormatNumber(const QString &pattern, double value, const rtl::TFormatSettings &fs);

// The plain text of a number: the fewest digits that read back as the same
// double, written out in full without an exponent, no grouping, the decimal
// separator ("1234.5", "-0.1", "100000000000000000000" for 1E20,
// "0.30000000000000004" for 0.1 + 0.2). Not a finite number: "INF", "-INF",
// "NAN".
QString FormatPlainNumber(double value, const rtl::TFormatSettings &fs);

// The plain text of an exact decimal number written as TAmountSum::Text
// writes it ("-1234.5", "3.003"), in the same style: the decimal separator
// in place of the ".".
QString FormatPlainDecimal(const std::string &text, const rtl::TFormatSettings &fs);

// A date by a run-time date pattern ("YYYY-MM-DD", "d/m/yyyy"; see
// rtl/format_datetime.h). An unset date (0) or one outside the calendar gives
// empty text.
QString FormatDate(const QString &pattern, rtl::TDateTime value);

// A date as the locale writes it, by the short date format of the settings
// ("12 Dec 2026" under "d MMM yyyy", "12. 12. 2026" under "d. M. yyyy"); an
// unset date or one outside the calendar gives empty text.
QString FormatShortDate(rtl::TDateTime value, const rtl::TFormatSettings &fs);

} // namespace report
