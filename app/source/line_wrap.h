#pragma once
// Word wrap of one line of plain text at a width: each row takes as many
// clusters as fit; a row that has a blank (space or tab) ends after its last
// blank, so words move whole to the next row; a word alone wider than the row
// is broken where the row is full. Blanks that do not fit hang at the end of
// the row they follow (they are part of it, but take no room), so no row
// after the first starts with a blank and no row holds only the blanks of a
// break. A blank with marks on it is a blank, and hangs with its marks.
// An indented line whose first word does not fit after the indentation keeps
// the indentation on its first row, filled with the word as far as it goes;
// only an indentation that leaves no room for a character is a row of blanks.
// Rows break between clusters, never inside one. A row takes at least one
// cluster, even one wider than the width.
#include "source/text_advances.h"

#include <limits>
#include <vector>

// The widths between which wrapping gives the same rows: a width of at least
// Fitted and below Overflow breaks every line where it broke before.
struct TWrapBounds {
    qreal Fitted = 0;
    qreal Overflow = std::numeric_limits<qreal>::infinity();
    bool Hold(qreal width) const { return width >= Fitted && width < Overflow; }
};

// Appends to `starts` where each row of the line after its first begins, and
// narrows `bounds` to the widths that give the same rows. Linear in the
// length of the line.
void WrapLine(QStringView line, const TTextAdvances &advances, qreal width, std::vector<qsizetype> &starts,
              TWrapBounds &bounds);
