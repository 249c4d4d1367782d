#include "ofx/scanner.h"

#include <bit>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace ofx {

namespace {
// Tags and values are short: eight units at a time where the text allows,
// without the general search's set-up.
qsizetype FindChar(QStringView s, qsizetype from, char16_t c)
{
    const char16_t *d = s.utf16();
    const qsizetype n = s.size();
    qsizetype i = from;
#ifdef __SSE2__
    const __m128i needle = _mm_set1_epi16(short(c));
    for (; i + 8 <= n; i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + i));
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(units, needle));
        if (mask) return i + std::countr_zero(unsigned(mask)) / 2;
    }
#endif
    for (; i < n; ++i)
        if (d[i] == c) return i;
    return -1;
}

// The first of two characters from `from` on, or -1.
qsizetype FindEither(QStringView s, qsizetype from, char16_t a, char16_t b)
{
    const char16_t *d = s.utf16();
    const qsizetype n = s.size();
    qsizetype i = from;
#ifdef __SSE2__
    const __m128i na = _mm_set1_epi16(short(a)), nb = _mm_set1_epi16(short(b));
    for (; i + 8 <= n; i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + i));
        const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(units, na), _mm_cmpeq_epi16(units, nb)));
        if (mask) return i + std::countr_zero(unsigned(mask)) / 2;
    }
#endif
    for (; i < n; ++i)
        if (d[i] == a || d[i] == b) return i;
    return -1;
}

bool IsNameStart(char16_t c)
{
    return char16_t((c | 0x20) - u'a') < 26 || c == u'_' || c == u':';
}

// Whether the "<" at lt of line (whose end is the end of its line) opens a
// tag; if so, end is where the tag ends (just past its ">"). A tag is a name
// (after "/" for a closing tag) and whatever follows it up to a ">", with no
// other "<" before that ">"; or "<!" or "<?" and a non-blank, up to the first
// ">" or, for a comment that goes on to the next line, the line's end. Any
// other "<" ("A < B", "X<Y" at a line end, "<5") is text.
// Inlined: it runs once for every tag of the file.
[[gnu::always_inline]] inline bool OpensTag(QStringView line, qsizetype lt, qsizetype &end)
{
    const char16_t *d = line.utf16();
    const qsizetype n = line.size();
    qsizetype i = lt + 1;
    if (i >= n) return false;
    if (d[i] == u'!' || d[i] == u'?') {
        if (i + 1 >= n || d[i + 1] <= 0x20) return false;
        const qsizetype gt = FindChar(line, i + 1, u'>');
        end = gt < 0 ? n : gt + 1;
        return true;
    }
    if (d[i] == u'/' && ++i >= n) return false;
    if (!IsNameStart(d[i])) return false;
    const qsizetype gt = FindEither(line, i + 1, u'>', u'<');
    if (gt < 0 || d[gt] != u'>') return false;
    end = gt + 1;
    return true;
}

// The first "<" from `from` on that opens a tag (and where that tag ends), or -1.
qsizetype FindTagStart(QStringView line, qsizetype from, qsizetype &end)
{
    for (qsizetype lt = FindChar(line, from, u'<'); lt >= 0; lt = FindChar(line, lt + 1, u'<'))
        if (OpensTag(line, lt, end)) return lt;
    return -1;
}
} // namespace

uint32_t TagHash(QStringView tag)
{
    const char16_t *d = tag.utf16();
    const size_t n = size_t(tag.size());
    // Bit 5 of every code unit is left out, so a tag hashes alike in any
    // case: the scanner hashes the text as found, not its upper-cased copy
    // (reading back what was just written a unit at a time stalls).
    constexpr uint64_t Fold = ~uint64_t(0x0020002000200020u);
    uint64_t head = 0, tail = 0;
    if (n >= 4) {
        std::memcpy(&head, d, sizeof head);
        std::memcpy(&tail, d + n - 4, sizeof tail);
        head &= Fold;
        tail &= Fold;
    } else {
        for (size_t i = 0; i < n; ++i) head = head << 16 | (d[i] & 0xFFDFu);
    }
    uint64_t h = (head * 0x9E3779B97F4A7C15u) ^ (tail * 0xC2B2AE3D27D4EB4Fu) ^ n;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9u;
    return uint32_t(h ^ (h >> 32));
}

bool TScanner::Step()
{
    if (FOff >= Text().size() && !TakeLine()) return false;
    return FTagFound ? FindValue() : FindTag();
}

bool TScanner::FindTag()
{
    for (;;) {
        // The unread text is (the rest of) one line: a tag never goes on to
        // the next, and text before it is dropped.
        const QStringView u = Unread();
        qsizetype lt = FLt, end = FTagEnd;
        if (lt < 0) lt = FindTagStart(u, 0, end);
        if (lt >= 0) {
            SetTag(u.mid(lt, end - lt));
            Consume(end);
            FLt = -1;
            FTagFound = true;
            return false;
        }
        Consume(u.size());
        if (!TakeLine()) return false;
    }
}

bool TScanner::FindValue()
{
    FValueIsCData = false;
    for (;;) {
        const QStringView u = Unread();
        qsizetype end = 0;
        qsizetype lt = FindChar(u, FLtFrom, u'<');
        // A CDATA section counts only at the start of the value: most
        // values start with a letter or digit and are never looked at.
        if (lt >= 0) {
            const char16_t *d = u.utf16();
            if ((lt == 0 || d[0] <= 0x20) && lt + 1 < u.size() && d[lt + 1] == u'!') [[unlikely]] {
                if (CDataStart(lt)) return true;
            }
            // A "<" that opens no tag is part of the value.
            if (!OpensTag(u, lt, end)) [[unlikely]]
                lt = FindTagStart(u, lt + 1, end);
        }
        if (lt >= 0) {
            FValue = TrimView(u.left(lt));
            Consume(lt);
            // The next tag starts right here.
            FLt = 0, FTagEnd = end - lt;
            break;
        }
        FLtFrom = u.size();
        QStringView nextLine;
        if (NextLineStartsTag(nextLine, end)) {
            // The usual SGML line end: the value is the rest of this line and
            // the next line is read where it stands, without joining the two.
            FValue = TrimView(u);
            Consume(u.size());
            TakeTrimmedLine(nextLine);
            FLt = 0, FTagEnd = end;
            break;
        }
        if (TakeLine()) continue;
        FValue = TrimView(u);
        Consume(u.size());
        FLt = -1;
        break;
    }
    FLtFrom = 0;
    FTagFound = false;
    return true;
}

bool TScanner::CDataStart(qsizetype lt)
{
    const QStringView u = Unread();
    if (!TrimView(u.left(lt)).isEmpty() || !u.mid(lt).startsWith(CDataOpen)) return false;
    ReadCData(lt);
    return true;
}

void TScanner::ReadCData(qsizetype at)
{
    const qsizetype start = at + CDataOpen.size();
    // The text taken so far ends with the line the section starts on; should
    // the section never end, reading goes on from the line after that one.
    const qsizetype lineEnd = Unread().size();
    const qsizetype nextLine = FNext;
    const bool linesRemained = FLinesRemain;

    qsizetype end = -1;
    if (!FNoCDataEnd) {
        qsizetype from = start;
        for (;;) {
            const QStringView u = Unread();
            end = u.indexOf(CDataClose, from);
            if (end >= 0) break;
            // The end marker may straddle the joint with the next line.
            from = qMax(start, u.size() - (CDataClose.size() - 1));
            if (!TakeLine()) break;
        }
    }
    if (end >= 0) {
        FValue = TrimView(Unread().mid(start, end - start));
        Consume(end + CDataClose.size());
    } else {
        // No end marker in all the rest of the text: the section is its
        // first line. Since the rest was searched once, no later section is
        // searched again, which keeps a file of unterminated sections linear.
        FNoCDataEnd = true;
        // The search may have copied all the rest of the text: keep the
        // value and the tag, let go of the rest and read its lines again.
        FCDataText = TrimView(Unread().mid(start, lineEnd - start)).toString();
        FValue = FCDataText;
        KeepTag();
        FBorrowed = true;
        FLine = QStringView();
        FOwned = QString();
        FOff = 0;
        FNext = nextLine;
        FLinesRemain = linesRemained;
    }
    FValueIsCData = true;
    FLt = -1, FLtFrom = 0;
    FTagFound = false;
}

void TScanner::SetTag(QStringView raw)
{
    FTagHash = ofx::TagHash(raw);
    // Branch-free loops, so the compiler can do several characters at a time.
    const size_t n = size_t(raw.size());
    const char16_t *r = raw.utf16();
    bool lower = false;
    for (size_t i = 0; i < n; ++i) lower |= char16_t(r[i] - u'a') < 26;
    if (!lower) {
        FTagView = raw; // valid until the next step, like the value
        return;
    }
    // Reuses FTag's storage: no allocation per tag once it is large enough.
    FTag.resize(n);
    char16_t *d = FTag.data();
    for (size_t i = 0; i < n; ++i) d[i] = char16_t(r[i] - (char16_t(r[i] - u'a') < 26 ? 32 : 0));
    FTagView = QStringView(FTag.data(), qsizetype(n));
}

void TScanner::KeepTag()
{
    if (FTagView.isEmpty() || FTagView.utf16() == FTag.data()) return;
    FTag.assign(FTagView.utf16(), size_t(FTagView.size()));
    FTagView = QStringView(FTag.data(), qsizetype(FTag.size()));
}

bool TScanner::NextLineStartsTag(QStringView &trimmed, qsizetype &tagEnd) const
{
    if (!FStarted || FNext >= FLines.size()) return false;
    const QStringView next = FLines.at(FNext);
    const char16_t *d = next.utf16();
    qsizetype i = 0;
    while (i < next.size() && d[i] <= 0x20) ++i;
    if (i >= next.size() || d[i] != u'<') return false;
    // "<!" may open a CDATA section that is the value: that line is joined
    // like any other, for FindValue to look at.
    if (i + 1 < next.size() && d[i + 1] == u'!') return false;
    trimmed = TrimView(next.mid(i));
    return OpensTag(trimmed, 0, tagEnd);
}

void TScanner::TakeTrimmedLine(QStringView trimmed)
{
    if (++FNext >= FLines.size()) FLinesRemain = false;
    Append(trimmed);
}

bool TScanner::TakeLine()
{
    const qsizetype count = FLines.size();
    while (FNext < count) {
        QStringView line = FLines.at(FNext++);
        if (FNext >= count) FLinesRemain = false;
        if (!FStarted) {
            // SGML names are not case-sensitive: "<ofx>" is the root too.
            qsizetype m = line.indexOf(u"<OFX>", 0, Qt::CaseInsensitive);
            if (m < 0) m = line.indexOf(u"<OFC>", 0, Qt::CaseInsensitive);
            if (m < 0) continue;
            FStarted = true;
            line = line.mid(m + 5);
        }
        Append(TrimView(line));
        return true;
    }
    FLinesRemain = false;
    return false;
}

void TScanner::Append(QStringView line)
{
    if (FOff >= Text().size()) {
        // Nothing unread: read the line where it stands.
        FBorrowed = true;
        FLine = line;
        FOff = 0;
        return;
    }
    // A line break inside a value reads as one blank (an empty line adds
    // none): "CHEQUE" and "N°0541025" on two lines are two words.
    if (line.isEmpty()) return;
    // The pending tag may be a view into FOwned: give it its own copy first.
    KeepTag();
    if (FBorrowed) {
        FOwned.resize(0);
        FOwned.append(Unread());
        FBorrowed = false;
        FOff = 0;
    } else if (FOff > FOwned.size() / 2) {
        FOwned.remove(0, FOff);
        FOff = 0;
    }
    FOwned.append(u' ');
    FOwned.append(line);
}

} // namespace ofx
