/*
 * Splits one QIF line into its record code, sub-tag and value, working on views of the trimmed
 * line and copying out only the fields.
 */
#include "qif/tag_value.h"

namespace {
inline bool IsBlank(QChar c) { return c.unicode() <= 0x20; }

QStringView Trimmed(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.sliced(b, e - b);
}
} // namespace

TagValue getQIFValue(const QString &line)
{
    TagValue result;
    QStringView text = Trimmed(line);
    // The size check keeps a lone quote as the code; "\"D1/2\"" gives Tag D and Value 1/2.
    if (text.size() > 1 && text.front() == u'"') {
        text = text.sliced(1);
        if (!text.isEmpty() && text.back() == u'"') text.chop(1);
    }
    if (text.isEmpty()) return result; // "" quoted away, or nothing at all

    // Only "K" codes take two characters, capped at the text length so that "K" alone still works.
    const qsizetype codeLength = (text.front() == u'K') ? qMin<qsizetype>(2, text.size()) : 1;
    result.Tag = text.first(codeLength).toString();
    const QStringView rest = text.sliced(codeLength);
    result.FullValue = rest.toString();
    result.Value = result.FullValue;

    // Only memo and header lines split at the first colon: "!Type:Bank" gives SubTag Type, Value
    // Bank and FullValue Type:Bank.
    if (result.Tag == u"M" || result.Tag == u"!") {
        const qsizetype colon = rest.indexOf(u':');
        if (colon >= 0) {
            result.SubTag = Trimmed(rest.first(colon)).toString();
            result.Value = Trimmed(rest.sliced(colon + 1)).toString();
        }
    }
    return result;
}
