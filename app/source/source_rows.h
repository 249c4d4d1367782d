#pragma once
// The screen rows of a list of lines: without wrapping every line is one row;
// with word wrap at a width a line takes as many rows as WrapLine gives it.
// Only lines that take more than one row are recorded (with where their rows
// start), so a file whose lines fit costs one pass over them, and finding a
// row is a binary search. A line of printable ASCII short enough to fit even
// in its widest characters is not measured at all.
#include "source/line_wrap.h"

#include <QStringList>
#include <vector>

class TSourceRows {
public:
    // One row of the text: which line, which part of it (0 = its start),
    // and the characters it shows, from Start up to End.
    struct TPlace {
        qsizetype Line = 0;
        qsizetype Part = 0;
        qsizetype Start = 0;
        qsizetype End = 0;
    };

    // Every line on one row.
    void Build(const QStringList &lines);
    // Rows no wider than `width` as measured by `advances`.
    void Build(const QStringList &lines, const TTextAdvances &advances, qreal width);
    // Forgets the lines.
    void Clear() { *this = TSourceRows(); }

    bool Wraps() const { return FWraps; }
    // Whether wrapping at this width would give the rows there are.
    bool SameRowsAt(qreal width) const { return FWraps && FBounds.Hold(width); }
    qsizetype LineCount() const { return FLines.size(); }
    qsizetype RowCount() const { return FRowCount; }
    // The number of characters of the longest line.
    qsizetype LongestLine() const { return FLongestLine; }
    // The place of a row from 0 to RowCount() - 1 (rows outside are clamped).
    TPlace Locate(qsizetype row) const;
    // The first row of a line from 0 to LineCount() - 1.
    qsizetype FirstRowOf(qsizetype line) const;
    // The row that shows a line's character at `column` (a column past the
    // line's end: its last row).
    qsizetype RowOf(qsizetype line, qsizetype column) const;

private:
    struct TWrapped {
        qsizetype Line;
        qsizetype FirstRow;
        qsizetype FirstBreak; // its rows after the first start at FBreaks[FirstBreak...]
        qsizetype Rows;
    };
    QStringList FLines; // shares the caller's list
    std::vector<TWrapped> FWrapped; // in line order
    std::vector<qsizetype> FBreaks;
    qsizetype FRowCount = 0;
    qsizetype FLongestLine = 0;
    bool FWraps = false;
    TWrapBounds FBounds;
};
