#include "source/text_clusters.h"

#include <QTextBoundaryFinder>
#include <algorithm>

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

// Whether `next` may share a cluster with the `first` character of one; when
// not, the cluster is `first` alone.
bool MayJoin(char32_t first, char32_t next)
{
    return Extends(next) || IsHangulJamo(first) || IsHangulJamo(next) || Prepends(first) ||
           (IsRegionalIndicator(first) && IsRegionalIndicator(next));
}
} // namespace

qsizetype ClusterEndAt(QStringView text, qsizetype pos)
{
    const TCodePoint first = CodePointAt(text, pos);
    const qsizetype rest = text.size() - pos;
    if (first.Size == rest || !MayJoin(first.Value, CodePointAt(text, pos + first.Size).Value))
        return pos + first.Size;
    // Qt's boundaries in a piece of the text from `pos`, longer while the
    // first of them is the piece's end (the text may go on with the cluster).
    // Small pieces keep their boundaries in the buffer; Qt allocates for more.
    unsigned char buffer[256];
    for (qsizetype piece = 16;; piece *= 2) {
        const qsizetype size = std::min(piece, rest);
        QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text.sliced(pos, size), buffer, sizeof buffer);
        const qsizetype boundary = clusters.toNextBoundary();
        if (size == rest || (boundary > 0 && boundary < size)) return pos + std::max(boundary, first.Size);
    }
}
