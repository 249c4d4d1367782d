#pragma once
// Where a cluster of characters ends: a character with everything that stays
// with it on screen (marks, characters joined by a zero width joiner, emoji
// modifiers and tags, a pair of regional indicators, the jamo of one Hangul
// syllable). The clusters are Qt's own text boundaries (extended grapheme
// clusters), since Qt draws the text; they are asked for only where the
// character after the first may belong to it, so plain text costs a look at
// two characters.
#include <QStringView>

// The end of the cluster that starts at `pos` (< text.size()), which must be
// the start of one (the start of the text or the end of the one before).
qsizetype ClusterEndAt(QStringView text, qsizetype pos);
