#pragma once
// Where a cluster of characters ends: a character with everything that stays
// with it on screen (marks, characters joined by a zero width joiner, emoji
// modifiers and tags, a pair of regional indicators, the jamo of one Hangul
// syllable). The clusters are Qt's own text boundaries over the whole text
// (extended grapheme clusters, with the rules of their own that some scripts
// have), since Qt draws the text; they are asked for only where the
// character after the first may belong to it, so plain text costs a look at
// two characters, and then over a piece of the text from the nearest letter
// before that starts a cluster in any context, so a long line costs no more
// per cluster than a short one. A surrogate pair is never split, though Qt
// splits some in the runs of some scripts.
//
// Not supported: more than 128 characters with neither such a letter nor a
// character of a script of its own (digits and signs with marks on them)
// before a cluster: its text goes by the rules for most scripts, not by the
// rules of the script of the letters before, if that script has rules of
// its own.
#include <QStringView>

// The end of the cluster that starts at `pos` (< text.size()), which must be
// the start of one (the start of the text or the end of the one before).
qsizetype ClusterEndAt(QStringView text, qsizetype pos);
