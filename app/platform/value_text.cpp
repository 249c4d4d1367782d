/*
 * Converts floats and dates to and from the text the settings store keeps, reading the separators,
 * the short date format and the current year from rtl::FormatSettings at each call.
 */
#include "platform/value_text.h"

#include "rtl/locale.h"
#include "rtl/numbers.h"
#include "rtl/short_date.h"

#include <cmath>

namespace valuetext {

QString FloatToStr(double value)
{
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0) return QStringLiteral("0");

    // 15 significant digits as "d.dddddddddddddde±x", then laid out by hand:
    // the exponent threshold differs from printf's %g.
    const QString e = QString::number(std::fabs(value), 'e', 14);
    const qsizetype ePos = e.indexOf(u'e');
    // 1234.5 gives "1.23450000000000e+03": digits "123450000000000", trimmed below to "12345", and
    // exponent 3.
    QString digits = e.left(1) + e.mid(2, ePos - 2);
    const int exponent = e.mid(ePos + 1).toInt();
    while (digits.size() > 1 && digits.back() == u'0') digits.chop(1);

    const QChar sep = rtl::FormatSettings().DecimalSeparator;
    QString r = value < 0 ? QStringLiteral("-") : QString();
    // Fixed form: for 1234.5 the whole part has 4 digits, giving "1234", the separator and "5";
    // 0.00123 (exponent -3) gives "0", the separator and "00123".
    if (std::fabs(value) >= 0.00001 && exponent < 15) {
        if (exponent >= 0) {
            const qsizetype whole = exponent + 1;
            if (digits.size() <= whole) {
                r += digits + QString(whole - digits.size(), u'0');
            } else {
                r += digits.left(whole) + sep + digits.mid(whole);
            }
        } else {
            r += QStringLiteral("0") + sep + QString(-exponent - 1, u'0') + digits;
        }
    } else {
        // Scientific form puts one digit before the separator: "1E20", "1.5E-7".
        r += digits.left(1);
        if (digits.size() > 1) r += sep + digits.mid(1);
        r += u'E' + QString::number(exponent);
    }
    return r;
}

bool TryStrToFloat(QStringView text, double &value) { return rtl::TryStrToFloat(text, value); }

QString DateToStr(rtl::TDateTime value)
{
    const rtl::TFormatSettings &fs = rtl::FormatSettings();
    QString text;
    rtl::TryFormatShortDate(fs.ShortDateFormat, value, fs, text);
    return text;
}

bool TryStrToDate(QStringView text, rtl::TDateTime &value)
{
    const rtl::TFormatSettings &fs = rtl::FormatSettings();
    rtl::TShortDateFields f;
    if (!rtl::TryScanShortDate(fs.ShortDateFormat, text, fs, f)) return false;
    int year = f.HasYear ? f.Year : fs.CurrentYear;
    // With current year 2024 the base is 1974: "30" becomes 1930, which lies below the base, so it
    // becomes 2030; "80" stays 1980.
    if (f.HasYear && f.YearDigits <= 2) {
        constexpr int kWindow = 50;
        const int base = fs.CurrentYear - kWindow;
        year += base / 100 * 100;
        if (year < base) year += 100;
    }
    rtl::TDateTime result;
    // An impossible day such as 31 February fails and leaves value untouched.
    if (!rtl::TryEncodeDate(year, f.Month, f.Day, result)) return false;
    value = result;
    return true;
}

} // namespace valuetext
