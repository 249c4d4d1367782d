/*
 * Splits decoded statement text into lines without copying them. The text is moved into the
 * result, and each line is a raw-data view into it. One scanner finds the lines in two passes: the
 * first counts them to reserve room, and the second appends them.
 */
#include "loading/statement_lines.h"

namespace {

// Calls take(start, length) for every line of the text; the line rules of
// rtl::SplitLines, in one linear pass.
template <typename Take>
void ForEachLine(QStringView text, Take take)
{
    const char16_t *const begin = text.utf16();
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = begin[i];
        if (c != u'\n' && c != u'\r') continue;
        take(start, i - start);
        // CRLF counts as one break: the LF is skipped so it does not end an empty line. For
        // example, "a\r\nb" gives "a" and "b".
        if (c == u'\r' && i + 1 < n && begin[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < n) take(start, n - start);
}

} // namespace

TStatementLines TStatementLines::Split(QString text)
{
    TStatementLines out;
    out.FText = std::move(text);
    const QStringView all(out.FText);
    qsizetype count = 0;
    ForEachLine(all, [&count](qsizetype, qsizetype) { ++count; });
    out.FLines.reserve(count);
    const QChar *const chars = out.FText.constData();
    ForEachLine(all, [&](qsizetype start, qsizetype length) {
        // The views point into out.FText, so they stay valid only while that string is neither
        // changed nor freed.
        out.FLines.append(QString::fromRawData(chars + start, length));
    });
    return out;
}
