#include "platform/value_text.h"

#include "rtl/locale.h"
#include "rtl/numbers.h"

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
    QString digits = e.left(1) + e.mid(2, ePos - 2);
    const int exponent = e.mid(ePos + 1).toInt();
    while (digits.size() > 1 && digits.back() == u'0') digits.chop(1);

    const QChar sep = rtl::FormatSettings().DecimalSeparator;
    QString r = value < 0 ? QStringLiteral("-") : QString();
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
        r += digits.left(1);
        if (digits.size() > 1) r += sep + digits.mid(1);
        r += u'E' + QString::number(exponent);
    }
    return r;
}

bool TryStrToFloat(QStringView text, double &value) { return rtl::TryStrToFloat(text, value); }

namespace {

enum class DateOrder { MDY, DMY, YMD };

DateOrder OrderOf(const QString &format)
{
    for (QChar c : format) {
        switch (c.toLower().unicode()) {
        case 'y': return DateOrder::YMD;
        case 'd': return DateOrder::DMY;
        case 'm': return DateOrder::MDY;
        default: break;
        }
    }
    return DateOrder::MDY;
}

// Up to four digits; false when there is none.
bool ScanNumber(QStringView s, qsizetype &pos, int &number, int &length)
{
    number = 0;
    length = 0;
    while (pos < s.size() && length < 4 && s[pos].unicode() >= '0' && s[pos].unicode() <= '9') {
        number = number * 10 + (s[pos].unicode() - '0');
        ++pos;
        ++length;
    }
    return length > 0;
}

void ScanBlanks(QStringView s, qsizetype &pos)
{
    while (pos < s.size() && s[pos].unicode() == ' ') ++pos;
}

QString Padded(int n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); }

} // namespace

QString DateToStr(rtl::TDateTime value)
{
    const rtl::TFormatSettings &fs = rtl::FormatSettings();
    int year, month, day;
    rtl::DecodeDate(value, year, month, day);
    const QString &format = fs.ShortDateFormat;
    QString r;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        const char16_t lower = c.toLower().unicode();
        if (lower == 'd' || lower == 'm' || lower == 'y') {
            qsizetype n = 0;
            while (i + n < format.size() && format[i + n].toLower().unicode() == lower) ++n;
            i += n;
            if (lower == 'd') {
                r += n == 1 ? QString::number(day) : Padded(day, 2);
            } else if (lower == 'm') {
                if (n >= 4) r += fs.LongMonthNames[size_t(month - 1)];
                else if (n == 3) r += fs.ShortMonthNames[size_t(month - 1)];
                else r += n == 1 ? QString::number(month) : Padded(month, 2);
            } else {
                r += n <= 2 ? Padded(year % 100, 2) : Padded(year, 4);
            }
        } else if (c == u'/') {
            r += fs.DateSeparator;
            ++i;
        } else if (c == u'"' || c == u'\'') {
            const qsizetype end = format.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? format.size() : end;
            r += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
        } else {
            r += c;
            ++i;
        }
    }
    return r;
}

bool TryStrToDate(QStringView text, rtl::TDateTime &value)
{
    const rtl::TFormatSettings &fs = rtl::FormatSettings();
    qsizetype pos = 0;
    int n1, n2, n3 = 0, l1, l2, l3 = 0;
    ScanBlanks(text, pos);
    if (!ScanNumber(text, pos, n1, l1)) return false;
    if (pos >= text.size() || text[pos] != fs.DateSeparator) return false;
    ++pos;
    if (!ScanNumber(text, pos, n2, l2)) return false;
    const bool three = pos < text.size() && text[pos] == fs.DateSeparator;
    if (three) {
        ++pos;
        if (!ScanNumber(text, pos, n3, l3)) return false;
    }
    ScanBlanks(text, pos);
    if (pos != text.size()) return false;

    int year, month, day, yearLength;
    switch (OrderOf(fs.ShortDateFormat)) {
    case DateOrder::YMD:
        if (three) { year = n1; yearLength = l1; month = n2; day = n3; }
        else { year = fs.CurrentYear; yearLength = 4; month = n1; day = n2; }
        break;
    case DateOrder::DMY:
        day = n1; month = n2;
        if (three) { year = n3; yearLength = l3; } else { year = fs.CurrentYear; yearLength = 4; }
        break;
    case DateOrder::MDY:
    default:
        month = n1; day = n2;
        if (three) { year = n3; yearLength = l3; } else { year = fs.CurrentYear; yearLength = 4; }
        break;
    }
    if (yearLength <= 2) {
        constexpr int kWindow = 50;
        const int base = fs.CurrentYear - kWindow;
        year += base / 100 * 100;
        if (year < base) year += 100;
    }
    rtl::TDateTime result;
    if (!rtl::TryEncodeDate(year, month, day, result)) return false;
    value = result;
    return true;
}

} // namespace valuetext
