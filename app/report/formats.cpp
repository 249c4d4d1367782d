#include "report/formats.h"

#include "rtl/format_datetime.h"
#include "rtl/format_float.h"
#include "rtl/short_date.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace report {

namespace {
// "%W.Dn" → width W, decimals D, kind 'n'.
bool ParseNumberPattern(const QString &p, int &width, int &decimals, QChar &kind)
{
    if (p.size() < 2 || p.front() != u'%') return false;
    qsizetype i = 1;
    width = 0;
    while (i < p.size() && p.at(i).isDigit()) width = width * 10 + p.at(i++).digitValue();
    decimals = 2;
    if (i < p.size() && p.at(i) == u'.') {
        ++i;
        decimals = 0;
        while (i < p.size() && p.at(i).isDigit()) decimals = decimals * 10 + p.at(i++).digitValue();
    }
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
    const bool grouped = kind == u'n' && !fs.ThousandSeparator.isNull();
    QString number = grouped ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0) number += u'.' + QString(decimals, u'0');
    QString text = rtl::FormatFloat(number, value, fs.DecimalSeparator, fs.ThousandSeparator);
    if (text.size() < width) text = QString(width - text.size(), u' ') + text;
    return text;
}

QString FormatPlainNumber(double value, const rtl::TFormatSettings &fs)
{
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0) return QStringLiteral("0"); // and no "-0"
    // The shortest digits that give the value back ("d.dddde±x"), then
    // written out around the decimal point: 1E23 is 1 and 23 zeros, not the
    // double's exact 99999999999999991611392.
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (ec != std::errc()) return QStringLiteral("NAN"); // cannot happen with this buffer
    const std::string_view text(buffer, size_t(end - buffer));
    const bool negative = text.front() == '-';
    const size_t e = text.find('e');
    QString digits; // d1 d2 ... dn of d1.d2...dn × 10^exponent
    for (char c : text.substr(negative ? 1 : 0, e - (negative ? 1 : 0)))
        if (c != '.') digits += QLatin1Char(c);
    int exponent = 0;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    const qsizetype point = exponent + 1; // digits before the decimal point
    QString out;
    if (negative) out += u'-';
    if (point <= 0) {
        out += u'0';
        out += fs.DecimalSeparator;
        out += QString(-point, u'0') + digits;
    } else if (point >= digits.size()) {
        out += digits + QString(point - digits.size(), u'0');
    } else {
        out += digits.left(point);
        out += fs.DecimalSeparator;
        out += digits.mid(point);
    }
    return out;
}

QString FormatPlainCents(std::int64_t cents, const rtl::TFormatSettings &fs)
{
    // The magnitude in unsigned arithmetic, so the most negative count has one too.
    const std::uint64_t magnitude = cents < 0 ? 0 - std::uint64_t(cents) : std::uint64_t(cents);
    QString text = QString::number(magnitude / 100);
    if (cents < 0) text.prepend(u'-');
    const int fraction = int(magnitude % 100);
    if (fraction != 0) {
        text += fs.DecimalSeparator;
        text += QChar(u'0' + fraction / 10);
        if (fraction % 10 != 0) text += QChar(u'0' + fraction % 10);
    }
    return text;
}

QString FormatDate(const QString &pattern, rtl::TDateTime value)
{
    QString text;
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
