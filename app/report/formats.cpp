#include "report/formats.h"

#include "rtl/numbers.h"

#include <cmath>

namespace report {

namespace {
QString Group(const QString &digits, QChar separator)
{
    if (separator.isNull() || digits.size() <= 3) return digits;
    QString r;
    r.reserve(digits.size() + digits.size() / 3);
    const qsizetype lead = digits.size() % 3;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (i - lead) % 3 == 0) r += separator;
        r += digits.at(i);
    }
    return r;
}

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
    QString text = rtl::FormatFixed(value, decimals, fs.DecimalSeparator);
    if (kind == u'n') {
        const bool negative = text.startsWith(u'-');
        QString digits = negative ? text.mid(1) : text;
        const qsizetype dot = decimals > 0 ? digits.size() - decimals - 1 : digits.size();
        text = (negative ? QStringLiteral("-") : QString())
             + Group(digits.left(dot), fs.ThousandSeparator) + digits.mid(dot);
    }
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

QString FormatDate(const QString &pattern, rtl::TDateTime value, const rtl::TFormatSettings &fs)
{
    if (value == 0 || !std::isfinite(value) || std::fabs(value) > 3.0e6) return QString();
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    rtl::DecodeDate(value, year, month, day);
    rtl::DecodeTime(value, hour, minute, second, msec);
    if (year <= 0) return QString();

    QString r;
    bool lastWasHour = false;
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = pattern.at(i);
        const QChar lc = c.toLower();
        qsizetype run = 1;
        while (i + run < n && pattern.at(i + run).toLower() == lc) ++run;
        if (c == u'"' || c == u'\'') {
            qsizetype j = i + 1;
            while (j < n && pattern.at(j) != c) r += pattern.at(j++);
            i = j + 1;
            continue;
        }
        if (lc == u'y') {
            r += run <= 2 ? QString::number(year % 100).rightJustified(2, u'0')
                          : QString::number(year).rightJustified(4, u'0');
        } else if (lc == u'm' && lastWasHour) {
            r += run >= 2 ? QString::number(minute).rightJustified(2, u'0') : QString::number(minute);
        } else if (lc == u'm') {
            if (run >= 4) r += fs.LongMonthNames[size_t(month - 1)];
            else if (run == 3) r += fs.ShortMonthNames[size_t(month - 1)];
            else r += run == 2 ? QString::number(month).rightJustified(2, u'0') : QString::number(month);
        } else if (lc == u'd') {
            r += run >= 2 ? QString::number(day).rightJustified(2, u'0') : QString::number(day);
        } else if (lc == u'h') {
            r += run >= 2 ? QString::number(hour).rightJustified(2, u'0') : QString::number(hour);
        } else if (lc == u'n') {
            r += run >= 2 ? QString::number(minute).rightJustified(2, u'0') : QString::number(minute);
        } else if (lc == u's') {
            r += run >= 2 ? QString::number(second).rightJustified(2, u'0') : QString::number(second);
        } else if (c == u'/') {
            r += QString(run, fs.DateSeparator);
        } else {
            r += pattern.mid(i, run);
        }
        if (lc == u'h') lastWasHour = true;
        else if (lc.isLetter()) lastWasHour = false;
        i += run;
    }
    return r;
}

} // namespace report
