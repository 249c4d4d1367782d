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

// Characters a number may end with once the noise behind it is dropped. An
// "E" is not one of them: letters after the number are a currency code or a
// note ("12.50 EUR"), and only an "E" between digits makes an exponent.
bool InTrailingSet(QChar c, QChar decimal)
{
    const char16_t u = c.unicode();
    return u == '-' || (u >= '0' && u <= '9') || c == decimal;
}

// The dashes files and locales write for a minus: U+0096 is the en dash's
// Windows-1252 byte taken over as a code point (8-bit files are read as
// Windows-1252, so U+2013 is the same byte decoded), U+2212 the minus sign
// Qt's own number text writes for sv_SE, fi_FI and others.
bool IsMinusDash(char16_t u)
{
    switch (u) {
    case 0x0096: case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2212: case 0xFE63: case 0xFF0D:
        return true;
    default:
        return false;
    }
}

// A dash or minus-like sign that does not stand for a minus (an em dash, a
// superscript minus). The lenient trims stop at it, so the amount is refused
// rather than read with its sign dropped.
bool IsOtherDash(QChar c)
{
    const char16_t u = c.unicode();
    return u >= 0x80 && (c.category() == QChar::Punctuation_Dash || u == 0x02D7 || u == 0x207B || u == 0x208B || u == 0x2796);
}

// Invisible direction marks some locales write around the minus sign.
bool IsDirectionMark(char16_t u) { return u == 0x061C || u == 0x200E || u == 0x200F; }

// One pass over the text: every minus dash becomes "-" and the direction
// marks go. Only text with characters outside ASCII is rewritten.
void UnifyMinusSigns(QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i).unicode() < 0x80) ++i;
    if (i == s.size()) return;
    qsizetype out = i;
    for (; i < s.size(); ++i) {
        const char16_t u = s.at(i).unicode();
        if (IsDirectionMark(u)) continue;
        s[out++] = IsMinusDash(u) ? QChar(u'-') : s.at(i);
    }
    s.truncate(out);
}

// Every group mark but "." and "," becomes a blank, so that the rules for
// blanks apply to all of them (rules/decimal_mark.h). The Arabic decimal
// separator U+066B becomes "."; true when there was one, as it shows the
// text's decimal mark.
bool UnifyGroupMarks(QString &s)
{
    bool arabicDecimal = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c.unicode() == u' ') continue;
        if (IsBlankGroupMark(c)) {
            s[i] = u' ';
        } else if (c.unicode() == 0x066B) {
            s[i] = u'.';
            arabicDecimal = true;
        }
    }
    return arabicDecimal;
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
        // Several commas only ever group thousands, under every mark; 12,5 /
        // 12,50 / 1,2345 are decimals, whatever code or note follows the
        // digits; 1,234 is settled by the mark.
        qsizetype after = 0;
        while (c + 1 + after < s.size() && s.at(c + 1 + after).isDigit()) ++after;
        if (s.indexOf(u',', c + 1) >= 0) RemoveEvery(s, u',');
        else if (after == 1 || after == 2 || after == 4) s[c] = u'.';
        else if (mark == TDecimalMark::Point) s.remove(c, 1);
        else if (mark == TDecimalMark::Locale) return;
        else s[c] = u'.';
    } else if (p >= 0 && (mark == TDecimalMark::Comma || s.indexOf(u'.', p + 1) >= 0) && GroupsThousands(s, p, u'.')) {
        // 1.234 in a file that writes a decimal comma; 1.234.567 anywhere, as
        // several points only ever group thousands.
        RemoveEvery(s, u'.');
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
    QString s = rtl::UpperAscii(rtl::Trim(text));
    const bool parentheses = s.contains(u'(') && s.contains(u')');
    UnifyMinusSigns(s);
    for (QStringView noise : kNoise) RemoveEvery(s, noise);

    // Debit and overdraft markers count only at the end; the credit marker
    // anywhere. Both make the amount negative.
    if (s.endsWith(u" DR")) ReplaceEvery(s, u" DR", u"-");
    if (s.endsWith(u"OD")) ReplaceEvery(s, u"OD", u"-");
    if (s.endsWith(u" D")) ReplaceEvery(s, u" D", u"-");
    ReplaceFirst(s, u" CR", u"-");
    RemoveEvery(s, u"KT");
    const bool arabicDecimal = UnifyGroupMarks(s);

    if (s.endsWith(u'-')) {
        s.chop(1);
        s.prepend(u'-');
    }
    if (!aStrict) {
        qsizetype b = 0;
        while (b < s.size() && !InLeadingSet(s.at(b)) && !IsOtherDash(s.at(b))) ++b;
        s.remove(0, b);
    }
    s = rtl::Trim(s);
    // A form that shows its own mark is read by it under every locale; only
    // a form that leaves the mark open follows the locale.
    if (arabicDecimal) mark = TDecimalMark::Point;
    else if (mark == TDecimalMark::Locale) mark = DecimalMarkShownBy(s);
    // With a known mark the text leaves the settling step in "." notation,
    // so nothing after it depends on the locale.
    const QChar decimal = mark == TDecimalMark::Locale ? rtl::FormatSettings().DecimalSeparator : QChar(u'.');
    SettleDecimalMark(s, mark);
    ToLocaleNotation(s, decimal);
    if (!aStrict) {
        qsizetype e = s.size();
        while (e > 0 && !InTrailingSet(s.at(e - 1), decimal) && !IsOtherDash(s.at(e - 1))) --e;
        s.truncate(e);
    }

    if (s.isEmpty() || (s.size() == 1 && s.at(0) == decimal)) return false;
    // Exponent notation is refused: an "E" left now stands between digits.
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
