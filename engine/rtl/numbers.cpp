#include "rtl/numbers.h"

#include "rtl/locale.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace rtl {

bool TryStrToFloat(QStringView s, double &value, QChar decimalSeparator)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() == ' ') ++b;
    while (e > b && s[e - 1].unicode() == ' ') --e;
    if (b == e || e - b > 400) return false;
    std::string buf;
    buf.reserve(size_t(e - b));
    qsizetype i = b;
    if (s[i] == u'+' || s[i] == u'-') { if (s[i] == u'-') buf.push_back('-'); ++i; }
    int digits = 0;
    bool sep = false;
    for (; i < e; ++i) {
        const QChar c = s[i];
        if (c.unicode() >= '0' && c.unicode() <= '9') { buf.push_back(char(c.unicode())); ++digits; }
        else if (c == decimalSeparator && !sep) { buf.push_back('.'); sep = true; }
        else break;
    }
    if (digits == 0) return false;
    if (i < e && (s[i] == u'e' || s[i] == u'E')) {
        buf.push_back('e');
        ++i;
        if (i < e && (s[i] == u'+' || s[i] == u'-')) { buf.push_back(char(s[i].unicode())); ++i; }
        int expDigits = 0;
        for (; i < e && s[i].unicode() >= '0' && s[i].unicode() <= '9'; ++i) { buf.push_back(char(s[i].unicode())); ++expDigits; }
        if (expDigits == 0) return false;
    }
    if (i != e) return false;
    double v = 0;
    const auto res = std::from_chars(buf.data(), buf.data() + buf.size(), v);
    if (res.ec != std::errc() || res.ptr != buf.data() + buf.size() || !std::isfinite(v)) return false;
    value = v;
    return true;
}

bool TryStrToFloat(QStringView s, double &value)
{
    return TryStrToFloat(s, value, FormatSettings().DecimalSeparator);
}

double StrToFloatDef(QStringView s, double def)
{
    double v;
    return TryStrToFloat(s, v) ? v : def;
}

double RoundHalfAway(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

QString FormatFixed(double value, int decimals, QChar decimalSeparator)
{
    if (!std::isfinite(value)) value = 0;
    // Decide the rounding on the shortest text that reads back as the value,
    // so 0.125 rounds to 0.13 and 1.005 (really 1.00499...) stays "1.00"-free of
    // binary surprises only where the decimal text itself says so.
    // The fixed form of the largest double has 309 integer digits.
    char shortest[400];
    const auto r = std::to_chars(shortest, shortest + sizeof shortest, std::fabs(value), std::chars_format::fixed);
    if (r.ec != std::errc()) return FormatFixed(0, decimals, decimalSeparator);
    std::string digits(shortest, r.ptr);
    std::string intPart = digits, frac;
    const auto dot = digits.find('.');
    if (dot != std::string::npos) { intPart = digits.substr(0, dot); frac = digits.substr(dot + 1); }
    bool roundUp = frac.size() > size_t(decimals) && frac[size_t(decimals)] >= '5';
    frac.resize(size_t(decimals), '0');
    std::string all = intPart + frac;
    if (roundUp) {
        int k = int(all.size()) - 1;
        while (k >= 0) {
            if (all[size_t(k)] == '9') { all[size_t(k)] = '0'; --k; }
            else { ++all[size_t(k)]; break; }
        }
        if (k < 0) all.insert(all.begin(), '1');
    }
    std::string ip = all.substr(0, all.size() - size_t(decimals));
    std::string fp = all.substr(all.size() - size_t(decimals));
    const size_t nz = ip.find_first_not_of('0');
    ip = nz == std::string::npos ? "0" : ip.substr(nz);
    const bool zero = ip == "0" && fp.find_first_not_of('0') == std::string::npos;
    QString out;
    if (value < 0 && !zero) out += u'-';
    out += QString::fromLatin1(ip.data(), qsizetype(ip.size()));
    if (decimals > 0) {
        out += decimalSeparator;
        out += QString::fromLatin1(fp.data(), qsizetype(fp.size()));
    }
    return out;
}

QString FormatFixed(double value, int decimals)
{
    return FormatFixed(value, decimals, FormatSettings().DecimalSeparator);
}

} // namespace rtl
