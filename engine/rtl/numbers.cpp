/*
 * Reads and writes decimal number text. TryStrToFloat trims blanks, reads a sign, digits and one
 * separator in a single pass, and divides exactly when there are at most 15 digits and nothing
 * follows; otherwise it rewrites the text in C notation for std::from_chars. The overloads without
 * a separator take it from FormatSettings at each call. FormatFixed rounds on the decimal text
 * from ShortestPositional, which lays out the digits and exponent from ShortestDigits, so ties are
 * decided on the digits a person would write.
 */
#include "rtl/numbers.h"

#include "rtl/locale.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace rtl {

bool TryStrToFloat(QStringView s, double &value, QChar decimalSeparator)
{
    // Only U+0020 is trimmed; text that is empty or all blanks fails.
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() == ' ') ++b;
    while (e > b && s[e - 1].unicode() == ' ') --e;
    if (b == e) return false;

    // Digits with at most one separator, the usual amount, read in one pass.
    qsizetype i = b;
    const bool negative = s[i] == u'-';
    if (s[i] == u'+' || negative) ++i;
    int digits = 0, fractionDigits = 0;
    uint64_t mantissa = 0;
    bool sep = false;
    for (; i < e; ++i) {
        const char16_t c = s[i].unicode();
        if (c >= '0' && c <= '9') {
            // Digits past the fifteenth are counted but not added, so the mantissa stays below
            // 10^15 and is exact in a double; such text takes the from_chars path.
            if (++digits <= 15) mantissa = mantissa * 10 + (c - '0');
            fractionDigits += sep;
        } else if (c == decimalSeparator.unicode() && !sep) {
            sep = true;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    // Example with ',': "-12,5" gives mantissa 125 and one fraction digit, so 125 / 10 = 12.5,
    // negated to -12.5.
    if (i == e && digits <= 15) {
        // The digits and the power of ten are both exact doubles, so one
        // division gives the correctly rounded value, as from_chars would.
        static constexpr double kPow10[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const double v = double(mantissa) / kPow10[fractionDigits];
        value = negative ? -v : v;
        return true;
    }

    // Longer texts and exponents: the same text in C notation for from_chars.
    std::string buf;
    buf.reserve(size_t(e - b));
    if (negative) buf.push_back('-');
    // The sign was already written, so copying starts after it and stops where the first pass
    // stopped.
    for (qsizetype k = s[b] == u'+' || negative ? b + 1 : b; k < i; ++k)
        buf.push_back(s[k] == decimalSeparator ? '.' : char(s[k].unicode()));
    if (i < e && (s[i] == u'e' || s[i] == u'E')) {
        buf.push_back('e');
        ++i;
        if (i < e && (s[i] == u'+' || s[i] == u'-')) { buf.push_back(char(s[i].unicode())); ++i; }
        int expDigits = 0;
        for (; i < e && s[i].unicode() >= '0' && s[i].unicode() <= '9'; ++i) { buf.push_back(char(s[i].unicode())); ++expDigits; }
        // "1e" and "1e+" fail: an exponent needs at least one digit.
        if (expDigits == 0) return false;
    }
    // Any other leftover fails, such as a second separator in "1,2,3".
    if (i != e) return false;
    double v = 0;
    const auto res = std::from_chars(buf.data(), buf.data() + buf.size(), v);
    // Out-of-range text gives an error code from from_chars; the finiteness check also rejects an
    // infinite result.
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
    // On any failure def is returned and v is never read.
    return TryStrToFloat(s, v) ? v : def;
}

double RoundHalfAway(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // std::round takes ties away from zero, but it works on the binary product, so a decimal tie
    // may not be an exact tie here.
    return std::round(value * scale) / scale;
}

TShortestDigits ShortestDigits(double magnitude)
{
    char buf[32];
    // Scientific notation without a precision gives the shortest digits that read back as the
    // value, for example "1.25e-01" for 0.125.
    const auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    if (r.ec != std::errc()) return {"0", 0};
    const std::string_view text(buf, size_t(r.ptr - buf)); // "d[.ddd]e[+-]xx"
    const size_t e = text.find('e');
    TShortestDigits d{std::string(1, text[0]), 0};
    if (e > 2) d.Digits.append(text.substr(2, e - 2));
    // int from_chars does not accept a leading '+', so it is skipped; "-01" reads as -1.
    const char *from = text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0);
    std::from_chars(from, text.data() + text.size(), d.Exponent);
    // The exponent moves to the last digit: "125" with -1 gives -1 - 2 = -3, since 125 × 10^-3 is
    // 0.125.
    d.Exponent -= int(d.Digits.size()) - 1;
    return d;
}

std::string ShortestPositional(double magnitude)
{
    const TShortestDigits d = ShortestDigits(magnitude);
    const std::string &digits = d.Digits;
    // 0.125 gives point 0 and "0.125"; 1E23 gives 24 and "1" followed by 23 zeros; 12.5 gives 2
    // and "12.5".
    const int point = d.Exponent + int(digits.size()); // digits before the decimal point
    if (point <= 0) return "0." + std::string(size_t(-point), '0') + digits;
    if (size_t(point) >= digits.size()) return digits + std::string(size_t(point) - digits.size(), '0');
    return digits.substr(0, size_t(point)) + '.' + digits.substr(size_t(point));
}

QString FormatFixed(double value, int decimals, QChar decimalSeparator)
{
    // NaN and infinities are written as zero.
    if (!std::isfinite(value)) value = 0;
    // Decide the rounding on the shortest text that reads back as the value,
    // so 0.125 rounds to 0.13 and 1.005 (really 1.00499...) stays "1.00"-free of
    // binary surprises only where the decimal text itself says so.
    const std::string digits = ShortestPositional(std::fabs(value));
    std::string intPart = digits, frac;
    const auto dot = digits.find('.');
    if (dot != std::string::npos) { intPart = digits.substr(0, dot); frac = digits.substr(dot + 1); }
    // Only the first dropped digit decides. 0.125 at 2 decimals: frac "125", digit '5', so "012"
    // becomes "013" and is written as "0.13".
    bool roundUp = frac.size() > size_t(decimals) && frac[size_t(decimals)] >= '5';
    // Also pads with zeros when there are fewer digits than decimals.
    frac.resize(size_t(decimals), '0');
    std::string all = intPart + frac;
    if (roundUp) {
        int k = int(all.size()) - 1;
        while (k >= 0) {
            if (all[size_t(k)] == '9') { all[size_t(k)] = '0'; --k; }
            else { ++all[size_t(k)]; break; }
        }
        // A carry past every digit adds a leading 1: 9.995 at 2 decimals turns "999" into "000"
        // and then "1000", written as "10.00".
        if (k < 0) all.insert(all.begin(), '1');
    }
    std::string ip = all.substr(0, all.size() - size_t(decimals));
    std::string fp = all.substr(all.size() - size_t(decimals));
    const size_t nz = ip.find_first_not_of('0');
    // Leading zeros go, but at least "0" remains.
    ip = nz == std::string::npos ? "0" : ip.substr(nz);
    const bool zero = ip == "0" && fp.find_first_not_of('0') == std::string::npos;
    QString out;
    // A negative value that rounds to all zeros (-0.001 at 2 decimals) is written without a sign.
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
