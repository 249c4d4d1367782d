/*
 * Reads the decimal mark off an amount text from where its points, commas and blank group marks
 * stand. DecimalMarkShownBy counts each separator and keeps the first of each kind. With both
 * kinds present, the earlier one groups thousands; several of one kind go to GroupsThousands, and
 * a single one goes to MarkOfSingle.
 */
#include "rules/decimal_mark.h"

namespace {

bool IsDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

qsizetype DigitsBefore(QStringView s, qsizetype pos)
{
    qsizetype b = pos;
    while (b > 0 && IsDigit(s[b - 1])) --b;
    return pos - b;
}

qsizetype DigitsAfter(QStringView s, qsizetype pos)
{
    qsizetype e = pos + 1;
    while (e < s.size() && IsDigit(s[e])) ++e;
    return e - pos - 1;
}

// A single separator: the decimal mark unless it may group thousands.
TDecimalMark MarkOfSingle(QStringView s, qsizetype pos, TDecimalMark mark)
{
    const qsizetype after = DigitsAfter(s, pos);
    if (after == 0) return TDecimalMark::Locale;
    // Any count of digits other than three cannot be a group of thousands, so the caller's mark
    // stands: "12.50" gives Point.
    if (after != 3) return mark;
    const qsizetype before = DigitsBefore(s, pos);
    // No group of thousands has more than three digits or starts with 0.
    if (before == 0 || before > 3 || s[pos - before] == u'0') return mark;
    return TDecimalMark::Locale;
}

} // namespace

bool GroupsThousands(QStringView s, qsizetype first, QChar separator)
{
    const qsizetype lead = DigitsBefore(s, first);
    if (lead < 1 || lead > 3 || s[first - lead] == u'0') return false;
    qsizetype i = first;
    while (i < s.size() && s[i] == separator) {
        const qsizetype digits = DigitsAfter(s, i);
        if (digits != 3) return false;
        i += 1 + digits;
    }
    // The loop stops at the first character after a group that is not the separator; a separator
    // further on, as in "1,234 5,678", refuses the grouping.
    return s.indexOf(separator, i) < 0;
}

TDecimalMark DecimalMarkShownBy(QStringView s)
{
    qsizetype point = -1, comma = -1, points = 0, commas = 0;
    bool spaced = false; // a blank group mark between digits before the first comma: "1 234,56"
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'.') {
            if (points++ == 0) point = i;
        } else if (c == u',') {
            if (commas++ == 0) comma = i;
        } else if (comma < 0 && IsBlankGroupMark(c) && i > 0 && i + 1 < s.size() && IsDigit(s[i - 1]) && IsDigit(s[i + 1])) {
            spaced = true;
        }
    }
    // In "1.234,56" the point comes first and groups thousands, so the result is Comma.
    if (point >= 0 && comma >= 0) return comma < point ? TDecimalMark::Point : TDecimalMark::Comma;
    if (comma >= 0) {
        if (spaced) return TDecimalMark::Comma;
        // "1,234,567" groups thousands and gives Point; "1,2,3" does not and is left to Locale.
        if (commas > 1) return GroupsThousands(s, comma, u',') ? TDecimalMark::Point : TDecimalMark::Locale;
        return MarkOfSingle(s, comma, TDecimalMark::Comma);
    }
    if (point >= 0) {
        if (points > 1) return GroupsThousands(s, point, u'.') ? TDecimalMark::Comma : TDecimalMark::Locale;
        return MarkOfSingle(s, point, TDecimalMark::Point);
    }
    return TDecimalMark::Locale;
}
