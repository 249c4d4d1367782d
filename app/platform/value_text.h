#pragma once
// The text forms of the settings store's typed values, with the process-wide
// locale snapshot (rtl::FormatSettings) supplying the decimal separator, the
// date separator, the short date format and the current year.
#include "rtl/datetime.h"

#include <QString>
#include <QStringView>

namespace valuetext {

// Shortest decimal text with up to 15 significant digits; fixed notation for
// 0.00001 <= |value| < 1E15, otherwise "1.5E-7" / "1E20". No grouping.
// "NAN", "INF" and "-INF" for values that are not finite.
QString FloatToStr(double value);
// Decimal text with the locale's separator, optional sign and exponent.
bool TryStrToFloat(QStringView text, double &value);

// The date in the short date format, as the locale writes it (see
// rtl/short_date.h); empty for a value outside the calendar.
QString DateToStr(rtl::TDateTime value);
// A date laid out as the short date format lays it out, as
// rtl::TryScanShortDate reads it; a missing year is the current year; a year
// of one or two digits lies within 50 years of the current year.
bool TryStrToDate(QStringView text, rtl::TDateTime &value);

} // namespace valuetext
