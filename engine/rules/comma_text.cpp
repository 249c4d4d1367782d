/*
 * Splits delimited text from left to right. A quoted item is read by ReadQuoted, an unquoted one
 * runs to a delimiter or control character, and runs of control characters are skipped around each
 * delimiter.
 */
#include "rules/comma_text.h"

namespace {

bool IsControl(QChar c) { return c.unicode() < 0x20; }

void SkipControls(QStringView s, qsizetype &i)
{
    while (i < s.size() && IsControl(s[i])) ++i;
}

// s[i] is the opening quote; leaves i after the closing one (or at the end).
QString ReadQuoted(QStringView s, qsizetype &i)
{
    constexpr QChar kQuote = u'"';
    QString item;
    ++i;
    for (;;) {
        const qsizetype close = s.indexOf(kQuote, i);
        // With no closing quote, the rest of the text is the item.
        if (close < 0) {
            item += s.mid(i);
            i = s.size();
            return item;
        }
        item += s.mid(i, close - i);
        // A doubled quote adds one quote to the item, and the scan goes on after both quotes.
        if (close + 1 < s.size() && s[close + 1] == kQuote) {
            item += kQuote;
            i = close + 2;
            continue;
        }
        i = close + 1;
        return item;
    }
}

} // namespace

QStringList SplitCommaText(QStringView s, QChar delimiter)
{
    QStringList items;
    qsizetype i = 0;
    SkipControls(s, i);
    while (i < s.size()) {
        if (s[i] == u'"') {
            items.append(ReadQuoted(s, i));
        } else {
            const qsizetype start = i;
            while (i < s.size() && !IsControl(s[i]) && s[i] != delimiter) ++i;
            items.append(s.mid(start, i - start).toString());
        }
        SkipControls(s, i);
        if (i < s.size() && s[i] == delimiter) {
            // A delimiter as the last character would end the loop with no item after it, so the
            // empty last item is added here: "a," gives "a" and an empty item.
            if (i + 1 == s.size()) items.append(QString());
            ++i;
            SkipControls(s, i);
        }
    }
    return items;
}
