#include "ofx/ofx_parser.h"

#include "rtl/locale.h"
#include "rtl/numbers.h"
#include "rtl/text.h"

#include <cmath>

namespace {

// Characters index..index+count-1 (1-based) as an integer; 0 when missing or
// not a number.
int Piece(QStringView s, qsizetype index, qsizetype count)
{
    if (index > s.size()) return 0;
    const QStringView piece = s.mid(index - 1, qMin(count, s.size() - index + 1));
    // Plain digits, by far the usual case, without the general integer rules.
    int value = 0;
    for (QChar c : piece) {
        if (!rtl::IsAsciiDigit(c)) return rtl::StrToIntDef(piece, 0);
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

// The usual "YYYYMMDDHHMMSS" (or longer) in plain digits, read in one go;
// false leaves the pieces to Piece.
bool FullDigits(QStringView d, int &year, int &month, int &day, int &hour, int &minute, int &second)
{
    if (d.size() < 14) return false;
    const char16_t *p = d.utf16();
    int v[14];
    for (int i = 0; i < 14; ++i) {
        if (p[i] < u'0' || p[i] > u'9') return false;
        v[i] = p[i] - u'0';
    }
    year = ((v[0] * 10 + v[1]) * 10 + v[2]) * 10 + v[3];
    month = v[4] * 10 + v[5];
    day = v[6] * 10 + v[7];
    hour = v[8] * 10 + v[9];
    minute = v[10] * 10 + v[11];
    second = v[12] * 10 + v[13];
    return true;
}

// The fraction from its "." on, read as a decimal number with the locale's
// separator, in whole milliseconds (truncated); 0 when it does not read.
int Milliseconds(QStringView fraction)
{
    bool digits = fraction.size() > 1;
    for (qsizetype i = 1; digits && i < fraction.size(); ++i) digits = rtl::IsAsciiDigit(fraction[i]);
    if (digits) {
        // The usual ".000": the first three digits are the milliseconds.
        if (rtl::FormatSettings().DecimalSeparator != u'.') return 0;
        int ms = 0;
        for (qsizetype i = 1; i <= 3; ++i) ms = ms * 10 + (i < fraction.size() ? fraction[i].unicode() - '0' : 0);
        return ms;
    }
    double value;
    if (!rtl::TryStrToFloat(fraction, value)) return 0;
    // Written in decimal: keep 0.123 from becoming 122.99999 milliseconds.
    const double ms = std::trunc(value * 1000 + 1e-7);
    return (ms >= -1e9 && ms <= 1e9) ? int(ms) : -1;
}

} // namespace

rtl::TDateTime TOFXParser::OFXStrToDate(const QString &s)
{
    QStringView d(s);
    qsizetype zone = 0;
    while (zone < d.size() && d[zone] != u'[') ++zone;
    d = d.left(zone);

    int msec = 0;
    qsizetype dot = 0;
    while (dot < d.size() && d[dot] != u'.') ++dot;
    if (dot < d.size()) {
        msec = Milliseconds(d.mid(dot));
        d = d.left(dot);
    }

    int year, month, day, hour, minute, second;
    if (!FullDigits(d, year, month, day, hour, minute, second)) {
        year = Piece(d, 1, 4), month = Piece(d, 5, 2), day = Piece(d, 7, 2);
        hour = Piece(d, 9, 2), minute = Piece(d, 11, 2), second = Piece(d, 13, 2);
    }
    rtl::TDateTime date, time;
    if (!rtl::TryEncodeDate(year, month, day, date)) return 0;
    if (!rtl::TryEncodeTime(hour, minute, second, msec, time)) return 0;
    // Before day 0 the time of day counts away from zero, as everywhere else.
    return date >= 0 ? date + time : date - time;
}
