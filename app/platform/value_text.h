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

// The date in the short date format (d, dd, m, mm, mmm, mmmm, yy, yyyy;
// "/" stands for the date separator; quoted text is literal).
QString DateToStr(rtl::TDateTime value);
// Two or three numbers between date separators, in the order of the short
// date format (its first d, m or y decides); a missing year is the current
// year; a year of one or two digits lies within 50 years of the current year.
// Blanks around the text are allowed; anything else fails.
bool TryStrToDate(QStringView text, rtl::TDateTime &value);

} // namespace valuetext
