/*
 * Writes the report's value texts: numbers by a "%W.Dn" or "%W.Df" pattern or plainly, exact sum
 * digits, and dates by a run-time pattern or the locale's short date format. FormatNumber turns a
 * parsed pattern into a FormatFloat picture and falls back to FormatPlainNumber for infinities,
 * NaN or an unknown pattern. Both plain texts end by swapping "." for the locale's decimal
 * separator.
 */
#include "report/formats.h"

#include "rtl/format_datetime.h"
#include "rtl/format_float.h"
#include "rtl/numbers.h"
#include "rtl/short_date.h"

#include <cmath>

namespace report {

namespace {
// "%W.Dn" → width W, decimals D, kind 'n'.
bool ParseNumberPattern(const QString &p, int &width, int &decimals, QChar &kind)
{
    if (p.size() < 2 || p.front() != u'%') return false;
    qsizetype i = 1;
    width = 0;
    while (i < p.size() && p.at(i).isDigit()) width = width * 10 + p.at(i++).digitValue();
    // Without a "." the decimals stay 2: "%10n" shows two decimals, while "%10.n" shows none.
    decimals = 2;
    if (i < p.size() && p.at(i) == u'.') {
        ++i;
        decimals = 0;
        while (i < p.size() && p.at(i).isDigit()) decimals = decimals * 10 + p.at(i++).digitValue();
    }
    // The kind letter must be the last character, so "%8.2nx" is unknown.
    if (i + 1 != p.size()) return false;
    kind = p.at(i).toLower();
    return (kind == u'n' || kind == u'f') && width <= 64 && decimals <= 18;
}
} // namespace

QString FormatNumber(const QString &pattern, double value, const rtl::TFormatSettings &fs)
{
    int width = 0, decimals = 2;
    QChar kind;
    if (!std::isfinite(value) || !ParseNumberPattern(pattern, width, decimals, kind))
        return FormatPlainNumber(value, fs);
    // "%12.2n" with 1234.5 gives the picture "#,##0.00", then "1,234.50", padded with four blanks
    // to 12.
    const bool grouped = kind == u'n' && !fs.ThousandSeparator.isNull();
    QString number = grouped ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0) number += u'.' + QString(decimals, u'0');
    QString text = rtl::FormatFloat(number, value, fs.DecimalSeparator, fs.ThousandSeparator);
    // A text already wider than W is kept whole, not cut.
    if (text.size() < width) text = QString(width - text.size(), u' ') + text;
    return text;
}

QString FormatPlainNumber(double value, const rtl::TFormatSettings &fs)
{
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // -0.0 compares equal to 0, so it also lands here.
    if (value == 0) return QStringLiteral("0"); // and no "-0"
    // Every digit the value needs, never an exponent.
    return FormatPlainDecimal((value < 0 ? "-" : "") + rtl::ShortestPositional(std::fabs(value)), fs);
}

QString FormatPlainDecimal(const std::string &text, const rtl::TFormatSettings &fs)
{
    QString out = QString::fromLatin1(text.data(), qsizetype(text.size()));
    out.replace(u'.', fs.DecimalSeparator);
    return out;
}

QString FormatDate(const QString &pattern, rtl::TDateTime value)
{
    QString text;
    // A date of 0 counts as unset, and a pattern that fails to format gives empty text too.
    if (value == 0 || !rtl::TryFormatDateTime(pattern, value, text)) return QString();
    return text;
}

QString FormatShortDate(rtl::TDateTime value, const rtl::TFormatSettings &fs)
{
    QString text;
    if (value == 0 || !rtl::TryFormatShortDate(fs.ShortDateFormat, value, fs, text)) return QString();
    return text;
}

} // namespace report
