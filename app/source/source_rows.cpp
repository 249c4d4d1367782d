/*
 * Builds the screen-row map that TSourceRows keeps and answers row and line lookups from it. Build
 * clears everything first, then either gives each line one row or wraps at a width. Lines that
 * wrap into several rows get a TWrapped entry in line order, and their break columns go into the
 * shared FBreaks. Locate, FirstRowOf and RowOf binary-search those entries and count every line
 * between two entries as one row.
 */
#include "source/source_rows.h"

#include <algorithm>
#include <cmath>

void TSourceRows::Build(const QStringList &lines)
{
    Clear();
    FLines = lines;
    FRowCount = lines.size();
    for (const QString &line : lines) FLongestLine = std::max(FLongestLine, line.size());
}

void TSourceRows::Build(const QStringList &lines, const TTextAdvances &advances, qreal width)
{
    Clear();
    FLines = lines;
    FWraps = true;
    // The number of characters that fit even at the widest ASCII advance. For example, a width of
    // 100 and an advance of 8 give 12.
    const qsizetype sure = qsizetype(std::floor(std::max<qreal>(0, width) / advances.MaxAsciiAdvance()));
    qsizetype longestSure = 0;
    qsizetype row = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        FLongestLine = std::max(FLongestLine, line.size());
        // Such a line cannot overflow, so it is one row and is never measured.
        if (line.size() <= sure && TTextAdvances::IsPlainAscii(line)) {
            longestSure = std::max(longestSure, line.size());
            ++row;
            continue;
        }
        const qsizetype firstBreak = qsizetype(FBreaks.size());
        WrapLine(line, advances, width, FBreaks, FBounds);
        // A line's rows are the breaks WrapLine added for it, plus one.
        const qsizetype rows = 1 + qsizetype(FBreaks.size()) - firstBreak;
        if (rows > 1) FWrapped.push_back({i, row, firstBreak, rows});
        row += rows;
    }
    // Lines that were not measured count in the bounds at their widest possible width, since their
    // real width is unknown.
    FBounds.Fitted = std::max(FBounds.Fitted, qreal(longestSure) * advances.MaxAsciiAdvance());
    FRowCount = row;
}

TSourceRows::TPlace TSourceRows::Locate(qsizetype row) const
{
    // With no lines, FRowCount - 1 would be -1, so a default place is returned instead.
    if (FLines.isEmpty()) return {};
    row = std::clamp<qsizetype>(row, 0, FRowCount - 1);
    // The last wrapped line that starts at or before the row.
    auto it = std::upper_bound(FWrapped.begin(), FWrapped.end(), row,
                               [](qsizetype r, const TWrapped &w) { return r < w.FirstRow; });
    qsizetype line = row;
    if (it != FWrapped.begin()) {
        const TWrapped &w = *std::prev(it);
        if (row < w.FirstRow + w.Rows) {
            const qsizetype part = row - w.FirstRow;
            const qsizetype start = part == 0 ? 0 : FBreaks[size_t(w.FirstBreak + part - 1)];
            const qsizetype end = part + 1 < w.Rows ? FBreaks[size_t(w.FirstBreak + part)] : FLines[w.Line].size();
            return {w.Line, part, start, end};
        }
        line = w.Line + 1 + (row - w.FirstRow - w.Rows);
    }
    return {line, 0, 0, FLines[line].size()};
}

qsizetype TSourceRows::FirstRowOf(qsizetype line) const
{
    line = std::clamp<qsizetype>(line, 0, qMax<qsizetype>(0, LineCount() - 1));
    // The first wrapped line at or after the line.
    auto it = std::lower_bound(FWrapped.begin(), FWrapped.end(), line,
                               [](const TWrapped &w, qsizetype l) { return w.Line < l; });
    if (it != FWrapped.end() && it->Line == line) return it->FirstRow;
    if (it == FWrapped.begin()) return line;
    const TWrapped &w = *std::prev(it);
    // Each unwrapped line after the last wrapped one before it takes exactly one row.
    return w.FirstRow + w.Rows + (line - w.Line - 1);
}

qsizetype TSourceRows::RowOf(qsizetype line, qsizetype column) const
{
    const qsizetype first = FirstRowOf(line);
    line = std::clamp<qsizetype>(line, 0, qMax<qsizetype>(0, LineCount() - 1));
    auto it = std::lower_bound(FWrapped.begin(), FWrapped.end(), line,
                               [](const TWrapped &w, qsizetype l) { return w.Line < l; });
    if (it == FWrapped.end() || it->Line != line) return first;
    // The rows after the first start at ascending breaks: the row is the
    // number of breaks at or before the column.
    const auto begin = FBreaks.begin() + it->FirstBreak;
    const auto end = begin + (it->Rows - 1);
    // For example, breaks at 40 and 80 give three rows. Column 40 counts one break, so it falls in
    // the second row; a column past the end falls in the last row.
    return first + (std::upper_bound(begin, end, column) - begin);
}
