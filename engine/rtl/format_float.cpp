#include "rtl/format_float.h"

#include "rtl/numbers.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace rtl {

namespace {
struct TSection {
    QString prefix, suffix;
    int intZeros = 0;     // integer digits always written
    int minDecimals = 0;  // decimals always written
    int maxDecimals = 0;  // decimals written at most
    bool grouping = false;
    bool hasDigits = false;
    bool exponent = false; // asks for scientific notation, which is not supported
};

// Splits at ";" outside quotes.
std::vector<QStringView> Sections(QStringView pattern)
{
    std::vector<QStringView> parts;
    qsizetype start = 0;
    QChar quote;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (!quote.isNull()) { if (c == quote) quote = QChar(); continue; }
        if (c == u'"' || c == u'\'') quote = c;
        else if (c == u';') { parts.push_back(pattern.mid(start, i - start)); start = i + 1; }
    }
    parts.push_back(pattern.mid(start));
    return parts;
}

// An exponent mark: "E+", "E-", "e+" or "e-" right after a digit mark or the
// decimal point, followed by a digit mark ("0.00E+00", "#.#e-0"). Elsewhere
// these letters are text: "Fee-0.00", "0.00 e-mail".
bool AsksForExponent(QStringView s, qsizetype i)
{
    const auto isDigitMark = [](QChar c) { return c == u'0' || c == u'#'; };
    if (s[i] != u'E' && s[i] != u'e') return false;
    if (i == 0 || i + 2 >= s.size()) return false;
    if (!isDigitMark(s[i - 1]) && s[i - 1] != u'.') return false;
    return (s[i + 1] == u'+' || s[i + 1] == u'-') && isDigitMark(s[i + 2]);
}

TSection Parse(QStringView s)
{
    TSection r;
    bool inDecimals = false;
    int decimalMarks = 0;
    QString pending; // literal text seen since the last digit mark
    QChar quote;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            else pending += c;
            continue;
        }
        if (c == u'"' || c == u'\'') { quote = c; continue; }
        if (AsksForExponent(s, i)) r.exponent = true;
        const bool digit = c == u'0' || c == u'#';
        if (digit || (r.hasDigits && (c == u'.' || c == u','))) {
            if (!r.hasDigits) { r.prefix = pending; r.hasDigits = true; }
            pending.clear();
            if (c == u'.') { inDecimals = true; continue; }
            if (c == u',') { if (!inDecimals) r.grouping = true; continue; }
            if (inDecimals) {
                ++decimalMarks;
                if (c == u'0') r.minDecimals = decimalMarks;
            } else if (c == u'0') {
                ++r.intZeros;
            }
            continue;
        }
        if (c == u'.' && !r.hasDigits) { // ".00": decimals without integer digits
            r.prefix = pending; pending.clear(); r.hasDigits = true; inDecimals = true;
            continue;
        }
        pending += c;
    }
    // More decimals than a double carries are not written.
    r.maxDecimals = qMin(decimalMarks, 18);
    r.minDecimals = qMin(r.minDecimals, 18);
    if (r.hasDigits) r.suffix = pending;
    else r.prefix = pending;
    return r;
}

QString Digits(const TSection &sec, double absValue, QChar decimalSeparator, QChar thousandSeparator)
{
    const QString fixed = FormatFixed(absValue, sec.maxDecimals, u'.');
    const qsizetype dot = fixed.indexOf(u'.');
    QString ip = dot < 0 ? fixed : fixed.left(dot);
    QString fp = dot < 0 ? QString() : fixed.mid(dot + 1);
    while (fp.size() > sec.minDecimals && fp.endsWith(u'0')) fp.chop(1);
    if (ip == u"0" && sec.intZeros == 0) ip.clear();
    if (ip.size() < sec.intZeros) ip = QString(sec.intZeros - ip.size(), u'0') + ip;
    if (sec.grouping && ip.size() > 3) {
        QString g;
        const qsizetype lead = ip.size() % 3;
        for (qsizetype k = 0; k < ip.size(); ++k) {
            if (k > 0 && (k - lead) % 3 == 0) g += thousandSeparator;
            g += ip[k];
        }
        ip = g;
    }
    if (!fp.isEmpty()) ip += decimalSeparator + fp;
    return ip;
}

// The shortest text that reads back as the value: fixed-point from 0.00001
// up to 15 integer digits, scientific ("1.5E20") outside that range.
QString GeneralForm(double value, QChar decimalSeparator)
{
    if (!std::isfinite(value) || value == 0) return QStringLiteral("0");
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string_view sci(buf, size_t(r.ptr - buf));
    const size_t e = sci.find('e');
    int exponent = 0;
    const char *x = sci.data() + e + 1;
    if (*x == '+') ++x; // from_chars takes a minus sign only
    std::from_chars(x, sci.data() + sci.size(), exponent);
    QString text;
    if (exponent >= -5 && exponent <= 14) {
        r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
        text = QString::fromLatin1(buf, r.ptr - buf);
    } else {
        text = QString::fromLatin1(sci.data(), qsizetype(e)) + u'E' + QString::number(exponent);
    }
    text.replace(u'.', decimalSeparator);
    return text;
}
} // namespace

QString FormatFloat(QStringView pattern, double value, QChar decimalSeparator, QChar thousandSeparator)
{
    if (!std::isfinite(value)) value = 0;
    const std::vector<QStringView> parts = Sections(pattern);
    const TSection positive = Parse(parts[0]);
    // Zero is judged at the positive section's decimals. An empty section or
    // an exponent one writes the general form, which rounds nothing away.
    const bool general = parts[0].isEmpty() || positive.exponent;
    const bool zero = general ? value == 0 : RoundHalfAway(value, positive.maxDecimals) == 0;

    // The section first; an empty negative or zero section stands for the
    // positive one.
    if (zero && parts.size() >= 3 && !parts[2].isEmpty()) {
        const TSection z = Parse(parts[2]);
        if (z.exponent) return GeneralForm(value, decimalSeparator);
        return z.prefix + (z.hasDigits ? Digits(z, 0, decimalSeparator, thousandSeparator) : QString()) + z.suffix;
    }
    if (value < 0 && !zero && parts.size() >= 2 && !parts[1].isEmpty()) {
        const TSection neg = Parse(parts[1]);
        if (neg.exponent) return GeneralForm(value, decimalSeparator);
        return neg.prefix + (neg.hasDigits ? Digits(neg, std::fabs(value), decimalSeparator, thousandSeparator) : QString())
               + neg.suffix;
    }
    if (general) return GeneralForm(value, decimalSeparator);
    const QString sign = (value < 0 && !zero) ? QStringLiteral("-") : QString();
    if (!positive.hasDigits) return sign + positive.prefix;
    return sign + positive.prefix + Digits(positive, std::fabs(value), decimalSeparator, thousandSeparator)
           + positive.suffix;
}

} // namespace rtl
