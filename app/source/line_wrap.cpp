#include "source/line_wrap.h"

#include <algorithm>

namespace {
bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Blanks at a break hang at the end of the row they follow, however many:
// no row starts with a blank, and none holds only the blanks between words.
// A blank carrying a mark is one cluster: the mark hangs with it, so no row
// starts with a mark torn from its blank.
qsizetype AfterBlanks(QStringView line, qsizetype pos)
{
    while (pos < line.size() && IsBlank(line[pos])) pos = TTextAdvances::ClusterEnd(line, pos);
    return pos;
}

// How many characters of one advance fit in the width, when at least one does.
qsizetype CellsThatFit(qreal cell, qreal width)
{
    if (cell <= 0 || cell > width) return 0;
    // The count whose sum, added a cell at a time as the rows are measured, fits.
    auto cells = qsizetype(width / cell);
    while (qreal(cells + 1) * cell <= width) ++cells;
    while (cells > 0 && qreal(cells) * cell > width) --cells;
    return cells;
}
} // namespace

void WrapLine(QStringView line, const TTextAdvances &advances, qreal width, std::vector<qsizetype> &starts,
              TWrapBounds &bounds)
{
    const qsizetype n = line.size();
    const qsizetype cells = CellsThatFit(advances.AsciiCell(), width);
    qsizetype start = 0;
    for (;;) {
        // A row of printable ASCII in a monospaced font, with a character
        // after it that does not fit: the same row as measured one character
        // at a time below, found without measuring (the common one-line file).
        qsizetype blank = -1;
        // The first row of an indented line is left to the measuring below,
        // which knows what to do with a first word that does not fit.
        if (cells > 0 && n - start > cells && !(start == 0 && IsBlank(line[0])) &&
            TTextAdvances::IsPlainAscii(line.sliced(start, cells + 1), &blank) &&
            (n - start == cells + 1 || line[start + cells + 1].unicode() < 0x300)) {
            bounds.Fitted = std::max(bounds.Fitted, qreal(cells) * advances.AsciiCell());
            bounds.Overflow = std::min(bounds.Overflow, qreal(cells + 1) * advances.AsciiCell());
            // After the row's last blank, or after the blanks that do not fit.
            if (blank == cells) start = AfterBlanks(line, start + cells);
            else start += blank < 0 ? cells : blank + 1;
            if (start >= n) return;
            starts.push_back(start);
            continue;
        }
        qreal x = 0;
        qsizetype pos = start;
        qsizetype afterBlank = start;
        TTextAdvances::TCluster cluster{start, 0};
        bool forced = false;
        while (pos < n) {
            cluster = advances.Cluster(line, pos, x);
            if (x + cluster.Advance > width) {
                if (pos > start) break;
                forced = true;
            }
            x += cluster.Advance;
            if (IsBlank(line[pos])) afterBlank = cluster.End;
            pos = cluster.End;
        }
        // A cluster that only went in because a row cannot be empty fits no
        // width the rows could be redone at.
        if (!forced) bounds.Fitted = std::max(bounds.Fitted, x);
        if (pos >= n) return;
        bounds.Overflow = std::min(bounds.Overflow, x + cluster.Advance);
        if (IsBlank(line[pos])) {
            start = AfterBlanks(line, pos);
        } else if (afterBlank == start) {
            start = pos;
        } else if (start == 0 && pos > afterBlank && afterBlank == AfterBlanks(line, 0)) {
            // An indented line whose first word does not fit after the
            // indentation: moved down, the word would leave a row of blanks
            // that shows nothing and hides where the line is nested. The row
            // keeps its indentation and is filled with the word.
            start = pos;
        } else {
            start = afterBlank;
        }
        if (start >= n) return;
        starts.push_back(start);
    }
}
