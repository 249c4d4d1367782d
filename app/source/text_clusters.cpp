#include "source/text_clusters.h"

#include <QTextBoundaryFinder>
#include <QVarLengthArray>
#include <algorithm>
#include <iterator>

namespace {
struct TCodePoint {
    char32_t Value;
    qsizetype Size;
};

TCodePoint CodePointAt(QStringView text, qsizetype pos)
{
    const QChar c = text[pos];
    if (c.isHighSurrogate() && pos + 1 < text.size() && text[pos + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(c, text[pos + 1]), 2};
    return {c.unicode(), 1};
}

bool IsRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

bool IsHangulJamo(char32_t c)
{
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0xA960 && c <= 0xA97F) || (c >= 0xD7B0 && c <= 0xD7FF);
}

// Characters that stay with the character before them: marks, the joiners,
// the spacing vowels that are letters, halfwidth sound marks, emoji
// modifiers and tags.
bool Extends(char32_t c)
{
    return QChar::isMark(c) || c == 0x200C || c == 0x200D || c == 0x0E33 || c == 0x0EB3 || c == 0xFF9E ||
           c == 0xFF9F || (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F);
}

// Characters that stay with the character after them.
bool Prepends(char32_t c)
{
    return (c >= 0x0600 && c <= 0x0605) || c == 0x06DD || c == 0x070F || c == 0x0890 || c == 0x0891 ||
           c == 0x08E2 || c == 0x0D4E || c == 0x110BD || c == 0x110CD || c == 0x111C2 || c == 0x111C3 ||
           c == 0x1193F || c == 0x11941 || c == 0x11A3A || (c >= 0x11A84 && c <= 0x11A89) || c == 0x11D46 ||
           c == 0x11F02;
}

// A virama: the letter after it joins it in the scripts whose rules have
// their own clusters (a virama opening a cluster there has one of its own).
bool IsVirama(char32_t c) { return QChar::combiningClass(c) == 9; }

// Whether `next` may share a cluster with the `first` character of one; when
// not, the cluster is `first` alone.
bool MayJoin(char32_t first, char32_t next)
{
    return Extends(next) || IsHangulJamo(first) || IsHangulJamo(next) || Prepends(first) || IsVirama(first) ||
           (IsRegionalIndicator(first) && IsRegionalIndicator(next));
}

TCodePoint CodePointBefore(QStringView text, qsizetype pos)
{
    const QChar c = text[pos - 1];
    if (c.isLowSurrogate() && pos >= 2 && text[pos - 2].isHighSurrogate())
        return {QChar::surrogateToUcs4(text[pos - 2], c), 2};
    return {c.unicode(), 1};
}

// A character of a script of its own (not a blank, digit, sign or mark
// shared by all scripts): Qt's text boundaries in some scripts follow rules
// of their own, and blanks and marks go by the script of the text around
// them, or of the first such character of the line when none comes before.
bool HasScript(char32_t c) { return QChar::script(c) > QChar::Script_Common; }

// Whether Qt's boundaries from `pos` on are the same over the text from
// `pos` as over the whole text: a letter that sets the script of what
// follows, and starts a cluster whatever comes before it (it is not a mark,
// does not follow a virama, a joiner or a prepended sign, and is not a
// Hangul jamo that may join the syllable before).
bool StartsAfresh(QStringView text, qsizetype pos)
{
    const char32_t c = CodePointAt(text, pos).Value;
    if (!QChar::isLetter(c) || !HasScript(c) || QChar::script(c) == QChar::Script_Hangul || Extends(c)) return false;
    if (pos == 0) return true;
    const char32_t before = CodePointBefore(text, pos).Value;
    return !Prepends(before) && before != 0x200C && before != 0x200D && !IsVirama(before);
}

// How far back from a cluster a fresh start is looked for, and how far
// ahead the first character with a script at the start of a line: bounds the
// work per cluster on a long line with neither (digits and signs with marks).
constexpr qsizetype kLookAround = 128;
// Characters of the piece after a boundary, so that no rule that looks ahead
// (Thai cells) sees the piece end where the text goes on.
constexpr qsizetype kLookAhead = 2;
} // namespace

qsizetype ClusterEndAt(QStringView text, qsizetype pos)
{
    const TCodePoint first = CodePointAt(text, pos);
    const qsizetype n = text.size();
    if (first.Size == n - pos || !MayJoin(first.Value, CodePointAt(text, pos + first.Size).Value))
        return pos + first.Size;

    // Qt's boundaries depend on the text before the cluster: a blank or a
    // mark takes the script of the letters before it, and some scripts'
    // rules put their boundaries elsewhere. They are asked for over a piece
    // from a fresh start at or before the cluster, where they are the whole
    // text's.
    qsizetype from = pos;
    bool scripted = false; // a character with a script lies in [from, pos)
    const qsizetype farthest = std::max<qsizetype>(0, pos - kLookAround);
    while (from > farthest && !StartsAfresh(text, from)) {
        const TCodePoint before = CodePointBefore(text, from);
        from -= before.Size;
        scripted = scripted || HasScript(before.Value);
    }
    // Where the piece must reach: at the start of the line, blanks and marks
    // take the script of the first character that has one.
    qsizetype reach = pos + first.Size;
    bool known = StartsAfresh(text, from);
    if (!known && from == 0) {
        known = scripted;
        for (qsizetype q = pos; !known && q < n && q < pos + kLookAround;) {
            const TCodePoint c = CodePointAt(text, q);
            q += c.Size;
            known = HasScript(c.Value);
            reach = q;
        }
        known = known || reach == n;
    }
    // Otherwise (more than kLookAround characters of neither kind before
    // the cluster) its text goes by the rules that hold for most scripts:
    // a Latin letter and a control character before it stand for the text
    // before, setting the script and leaving nothing to join.
    static constexpr char16_t kLead[] = {u'a', u'\u0001'};
    const qsizetype lead = known ? 0 : qsizetype(std::size(kLead));
    if (!known) from = pos;

    // Small pieces keep their boundaries in the buffer; Qt allocates for more.
    unsigned char buffer[1024];
    QVarLengthArray<char16_t, 256> copy;
    const qsizetype rest = n - from;
    for (qsizetype piece = 16;; piece *= 2) {
        const qsizetype size = std::min(std::max(reach - from, pos - from + piece), rest);
        QStringView view = text.sliced(from, size);
        if (lead > 0) {
            copy.clear();
            copy.append(kLead, lead);
            copy.append(view.utf16(), size);
            view = QStringView(copy.constData(), copy.size());
        }
        const qsizetype offset = lead - from; // from a position of the text to one of the view
        QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, view, buffer, sizeof buffer);
        clusters.setPosition(pos + offset);
        qsizetype boundary = clusters.toNextBoundary();
        // In some scripts' runs Qt puts a boundary between the halves of a
        // surrogate pair; a character is never split here.
        while (boundary > 0 && boundary < view.size() && view[boundary].isLowSurrogate() &&
               view[boundary - 1].isHighSurrogate())
            boundary = clusters.toNextBoundary();
        if (size == rest || (boundary > 0 && boundary < view.size() - kLookAhead))
            return std::max(boundary - offset, pos + first.Size);
    }
}
