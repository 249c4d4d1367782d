#include "source/source_rows.h"

#include <algorithm>

void TSourceRows::Build(const QStringList &lines, int columns)
{
    FColumns = qMax(0, columns);
    FLineCount = lines.size();
    FWrapped.clear();
    qsizetype row = 0;
    if (FColumns > 0) {
        for (qsizetype i = 0; i < FLineCount; ++i) {
            const qsizetype length = lines[i].size();
            if (length > FColumns) {
                const qsizetype rows = (length + FColumns - 1) / FColumns;
                FWrapped.push_back({i, row, rows});
                row += rows;
            } else {
                ++row;
            }
        }
    } else {
        row = FLineCount;
    }
    FRowCount = row;
}

TSourceRows::TPlace TSourceRows::Locate(qsizetype row) const
{
    if (FLineCount == 0) return {};
    row = std::clamp<qsizetype>(row, 0, FRowCount - 1);
    // The last wrapped line that starts at or before the row.
    auto it = std::upper_bound(FWrapped.begin(), FWrapped.end(), row,
                               [](qsizetype r, const TWrapped &w) { return r < w.FirstRow; });
    if (it == FWrapped.begin()) return {row, 0};
    const TWrapped &w = *std::prev(it);
    if (row < w.FirstRow + w.Rows) return {w.Line, row - w.FirstRow};
    return {w.Line + 1 + (row - w.FirstRow - w.Rows), 0};
}

qsizetype TSourceRows::FirstRowOf(qsizetype line) const
{
    line = std::clamp<qsizetype>(line, 0, qMax<qsizetype>(0, FLineCount - 1));
    // The first wrapped line at or after the line.
    auto it = std::lower_bound(FWrapped.begin(), FWrapped.end(), line,
                               [](const TWrapped &w, qsizetype l) { return w.Line < l; });
    if (it != FWrapped.end() && it->Line == line) return it->FirstRow;
    if (it == FWrapped.begin()) return line;
    const TWrapped &w = *std::prev(it);
    return w.FirstRow + w.Rows + (line - w.Line - 1);
}
