/*
 * Splits text into lines in one linear scan shared by two forms. SplitLines copies each line.
 * SplitLineViews points into the text and scans twice, counting first so the list is reserved
 * once.
 */
#include "rtl/lines.h"

namespace rtl {

namespace {

// Calls take(start, length) for every line of the text, in one linear pass.
template <typename Take>
void ForEachLine(QStringView text, Take take)
{
    const char16_t *const d = text.utf16();
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = d[i];
        if (c != u'\n' && c != u'\r') continue;
        take(start, i - start);
        // CRLF ends one line, not two: "a\r\nb" gives "a" and "b", while "\n\r" is two breaks.
        if (c == u'\r' && i + 1 < n && d[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    // Empty text gives no lines, while "\n" alone gives one empty line.
    if (start < n) take(start, n - start);
}

} // namespace

QStringList SplitLines(QStringView text)
{
    QStringList lines;
    ForEachLine(text, [&](qsizetype start, qsizetype length) { lines.append(text.mid(start, length).toString()); });
    return lines;
}

QStringList SplitLineViews(const QString &text)
{
    qsizetype count = 0;
    ForEachLine(text, [&count](qsizetype, qsizetype) { ++count; });
    QStringList lines;
    lines.reserve(count);
    const QChar *const chars = text.constData();
    ForEachLine(text, [&](qsizetype start, qsizetype length) {
        lines.append(QString::fromRawData(chars + start, length));
    });
    return lines;
}

} // namespace rtl
