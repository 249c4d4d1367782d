#pragma once
// The screen rows of a list of lines shown in a fixed number of character
// columns: a line of n characters takes max(1, ceil(n / columns)) rows; with
// no wrapping (columns 0) every line takes one. Only lines that take more
// than one row are recorded, so a file whose lines fit costs nothing beyond
// one pass over the line lengths, and finding a row is a binary search.
#include <QStringList>
#include <vector>

class TSourceRows {
public:
    // One row of the text: which line, and which part of it (0 = its start).
    struct TPlace {
        qsizetype Line = 0;
        qsizetype Part = 0;
    };

    void Build(const QStringList &lines, int columns);

    int Columns() const { return FColumns; }
    qsizetype LineCount() const { return FLineCount; }
    qsizetype RowCount() const { return FRowCount; }
    // The place of a row from 0 to RowCount() - 1 (rows outside are clamped).
    TPlace Locate(qsizetype row) const;
    // The first row of a line from 0 to LineCount() - 1.
    qsizetype FirstRowOf(qsizetype line) const;

private:
    struct TWrapped {
        qsizetype Line;
        qsizetype FirstRow;
        qsizetype Rows;
    };
    std::vector<TWrapped> FWrapped; // in line order
    qsizetype FLineCount = 0;
    qsizetype FRowCount = 0;
    int FColumns = 0;
};
