#include "report/formats.h"

#include "rtl/format_datetime.h"
#include "rtl/format_float.h"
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
    if (value == 0) return QStringLiteral("0");
    QString t = QString::number(value, 'g', 15);
    // Qt writes "1e+20"; the plain form is "1E20".
    const qsizetype e = t.indexOf(u'e');
    QString mantissa = e < 0 ? t : t.left(e);
    QString exponent;
    if (e >= 0) {
        QString ex = t.mid(e + 1);
        const bool neg = ex.startsWith(u'-');
        if (ex.startsWith(u'-') || ex.startsWith(u'+')) ex.remove(0, 1);
        while (ex.size() > 1 && ex.front() == u'0') ex.remove(0, 1);
        exponent = QStringLiteral("E") + (neg ? QStringLiteral("-") : QString()) + ex;
    }
    mantissa.replace(u'.', fs.DecimalSeparator);
    return mantissa + exponent;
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
