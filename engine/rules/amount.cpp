#include "rules/amount.h"

#include "rules/amount_paths.h"

#include "rtl/locale.h"
#include "rtl/numbers.h"
#include "rtl/text.h"
#include "rules/text_edits.h"

namespace {

// Characters a number may begin with once the noise in front is dropped.
bool InLeadingSet(QChar c)
{
    const char16_t u = c.unicode();
    return u == '+' || u == ',' || u == '-' || u == '.' || (u >= '0' && u <= '9');
}

// Characters a number may end with once the noise behind it is dropped.
bool InTrailingSet(QChar c, QChar decimal)
{
    const char16_t u = c.unicode();
    return u == '-' || (u >= '0' && u <= '9') || u == 'E' || u == 'e' || c == decimal;
}

// Currency signs and markers that never belong to the number. The order is
// part of the rules: "--" goes first, and "US$" before "$".
const QStringView kNoise[] = {
    u"--", u"+", u"(", u")", u"US$",
    u"\u00E2\u201A\u00AC", // a euro sign whose UTF-8 bytes were read as Windows-1252
    u"$", u"\u20AC", u"\u00A3", u"\u00A5", u"\u00C2", u"\u00A8", u"\u00A4", u"POS",
};

// A decimal comma or thousands commas: decides which of "." and "," is the
// decimal mark and leaves the text with at most a "." as that mark, except
// for a comma the form leaves open under the mark Locale, which the locale's
// separator settles in the next step.
void SettleDecimalMark(QString &s, TDecimalMark mark)
{
    const qsizetype p = s.indexOf(u'.');
    const qsizetype c = s.indexOf(u',');
    const qsizetype sp = s.indexOf(u' ');
    if (p >= 0 && c >= 0 && c < p) {          // 1,234.56
        RemoveEvery(s, u',');
    } else if (p >= 0 && c >= 0 && p < c) {   // 1.234,56
        RemoveEvery(s, u'.');
        ReplaceEvery(s, u',', u'.');
    } else if (sp >= 0 && c >= 0 && sp < c) { // 1 234,56
        RemoveEvery(s, u' ');
        ReplaceEvery(s, u',', u'.');
    } else if (c >= 0) {
        // 12,5 / 12,50 / 1,2345 are decimals; 1,234 is settled by the mark.
        const qsizetype after = s.size() - c - 1;
        if (after == 1 || after == 2 || after == 4) ReplaceEvery(s, u',', u'.');
        else if (mark == TDecimalMark::Locale) return;
        // Several commas only ever group thousands.
        else if (mark == TDecimalMark::Point || s.indexOf(u',', c + 1) >= 0) RemoveEvery(s, u',');
        else s[c] = u'.';
    } else if (p >= 0 && mark == TDecimalMark::Comma && GroupsThousands(s, p, u'.')) {
        RemoveEvery(s, u'.'); // 1.234 or 1.234.567 in a file that writes a decimal comma
    }
}

// The text brought to the locale's notation for the final parse.
void ToLocaleNotation(QString &s, QChar decimal)
{
    if (decimal != u' ') RemoveEvery(s, u' ');
    if (decimal != u',') RemoveEvery(s, u',');
    if (decimal != u'.') {
        const qsizetype p = s.indexOf(u'.');
        if (p >= 0) s[p] = decimal;
    }
}

} // namespace

bool TryConvertAmountSteps(const QString &text, double &value, bool aStrict, TDecimalMark mark)
{
    value = 0;
    // With a known mark the text leaves the settling step in "." notation,
    // so nothing after it depends on the locale.
    const QChar decimal = mark == TDecimalMark::Locale ? rtl::FormatSettings().DecimalSeparator : QChar(u'.');

    QString s = rtl::UpperAscii(rtl::Trim(text));
    const bool parentheses = s.contains(u'(') && s.contains(u')');
    // An en dash as a minus: U+0096 is its Windows-1252 byte taken over as a
    // code point, U+2013 the same byte decoded (8-bit files are read as
    // Windows-1252, so without it their amounts would lose the sign).
    ReplaceEvery(s, QChar(0x0096), u'-');
    ReplaceEvery(s, QChar(0x2013), u'-');
    for (QStringView noise : kNoise) RemoveEvery(s, noise);

    // Debit and overdraft markers count only at the end; the credit marker
    // anywhere. Both make the amount negative.
    if (s.endsWith(u" DR")) ReplaceEvery(s, u" DR", u"-");
    if (s.endsWith(u"OD")) ReplaceEvery(s, u"OD", u"-");
    if (s.endsWith(u" D")) ReplaceEvery(s, u" D", u"-");
    ReplaceFirst(s, u" CR", u"-");
    RemoveEvery(s, u"KT");
    RemoveEvery(s, QChar(0x00A0));
    RemoveEvery(s, u'\'');

    if (s.endsWith(u'-')) {
        s.chop(1);
        s.prepend(u'-');
    }
    if (!aStrict) {
        qsizetype b = 0;
        while (b < s.size() && !InLeadingSet(s.at(b))) ++b;
        s.remove(0, b);
    }
    s = rtl::Trim(s);
    SettleDecimalMark(s, mark);
    ToLocaleNotation(s, decimal);
    if (!aStrict) {
        qsizetype e = s.size();
        while (e > 0 && !InTrailingSet(s.at(e - 1), decimal)) --e;
        s.truncate(e);
    }

    if (s.isEmpty() || (s.size() == 1 && s.at(0) == decimal)) return false;
    // Exponent notation is refused.
    if (s.contains(u'E') || s.contains(u'e')) return false;
    double v = 0;
    if (!rtl::TryStrToFloat(s, v, decimal)) return false;
    if (parentheses && v > 0) v = -v;
    value = v;
    return true;
}

bool TryConvertAmount(const QString &text, double &value, bool aStrict, TDecimalMark mark)
{
    // Nearly every amount in a statement is plain digits; the chain of edits
    // would leave such a text as it is.
    bool converted = false;
    if (ReadPlainAmount(text, rtl::FormatSettings().DecimalSeparator, mark, value, converted)) return converted;
    return TryConvertAmountSteps(text, value, aStrict, mark);
}

double ConvertAmount(const QString &text, TDecimalMark mark)
{
    double value = 0;
    TryConvertAmount(text, value, false, mark);
    return value;
}
