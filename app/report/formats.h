#pragma once
// Value texts of the report: the number and date display formats a template
// names, and the plain texts of values without a display format. All read the
// process-wide locale snapshot (decimal and thousands separators, date
// separator, short date format, month names).
#include "rtl/datetime.h"
#include "rtl/locale.h"

#include <QString>

namespace report {

// A "%W.Dn"-style format: D decimals (ties away from zero), the thousands
// separator between groups of three digits, the decimal separator, padded
// with blanks on the left to at least W characters. "%W.Df" is the same
// without grouping. An unknown pattern gives the plain text.
QString FormatNumber(const QString &pattern, double value, const rtl::TFormatSettings &fs);

// The plain text of a number: up to 15 significant digits, no grouping, no
// trailing zeros, the decimal separator ("1234.5", "-0.1", "1E20").
QString FormatPlainNumber(double value, const rtl::TFormatSettings &fs);

// A date with a date pattern: yyyy, yy, m, mm, mmm, mmmm, d, dd, h, hh, n, nn,
// s, ss (letters in any case; "m" after "h" is minutes), "/" for the date
// separator, ":" literal, text in quotes literal. An unset date (0) gives
// empty text.
QString FormatDate(const QString &pattern, rtl::TDateTime value, const rtl::TFormatSettings &fs);

} // namespace report
