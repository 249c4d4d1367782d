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
        const QStringView u = Unread();
        if (FLt < 0) {
            FLt = FindChar(u, FLtFrom, u'<');
            FLtFrom = u.size();
        }
        if (FGt < 0) {
            FGt = FindChar(u, FGtFrom, u'>');
            FGtFrom = u.size();
        }
        if ((FLt < 0 || FGt < 0) && TakeLine()) continue;

        // With no lines left a missing bracket counts as just past the end.
        const qsizetype p = FLt < 0 ? u.size() : FLt;
        const qsizetype q = FGt < 0 ? u.size() : FGt;
        if (q > p) {
            SetTag(u.mid(p, (q < u.size() ? q + 1 : u.size()) - p));
            Consume(q < u.size() ? q + 1 : u.size());
            FLt = -1, FLtFrom = 0, FGt = -1, FGtFrom = 0;
            FTagFound = true;
            return false;
        }
        // A ">" before the first "<": drop the text up to and including it.
        const qsizetype drop = q < u.size() ? q + 1 : u.size();
        Consume(drop);
        if (FLt >= 0) FLt -= drop;
        FLtFrom = FLt >= 0 ? FLt : qMax<qsizetype>(0, FLtFrom - drop);
        FGt = -1, FGtFrom = 0;
        if (FOff >= Text().size() && !TakeLine()) return false;
    }
}

bool TScanner::FindValue()
{
    FValueIsCData = false;
    for (;;) {
        const QStringView u = Unread();
        const qsizetype lt = FindChar(u, FLtFrom, u'<');
        if (lt >= 0) {
            // A CDATA section counts only at the start of the value: most
            // values start with a letter or digit and are never looked at.
            const char16_t *d = u.utf16();
            if ((lt == 0 || d[0] <= 0x20) && (lt + 1 == u.size() || d[lt + 1] == u'!')) [[unlikely]] {
                const TCDataStart start = CDataStart(lt);
                if (start == TCDataStart::Read) return true;
                if (start == TCDataStart::NeedsMore) continue;
            }
            FValue = TrimView(u.left(lt));
            Consume(lt);
            // The next tag starts right here.
            FLt = 0, FLtFrom = 0;
            break;
        }
        FLtFrom = u.size();
        QStringView nextLine;
        if (NextLineStartsTag(nextLine)) {
            // The usual SGML line end: the value is the rest of this line and
            // the next line is read where it stands, without joining the two.
            FValue = TrimView(u);
            Consume(u.size());
            TakeTrimmedLine(nextLine);
            FLt = 0, FLtFrom = 0;
            break;
        }
        if (TakeLine()) continue;
        FValue = TrimView(u);
        Consume(u.size());
        FLt = -1, FLtFrom = 0;
        break;
    }
    FTagFound = false;
    return true;
}

TScanner::TCDataStart TScanner::CDataStart(qsizetype lt)
{
    const QStringView u = Unread();
    if (!TrimView(u.left(lt)).isEmpty()) return TCDataStart::No;
    const QStringView rest = u.mid(lt);
    if (rest.size() >= CDataOpen.size()) {
        if (!rest.startsWith(CDataOpen)) return TCDataStart::No;
        ReadCData(lt);
        return TCDataStart::Read;
    }
    // The text ends inside what may be the marker: look again with the next line.
    if (!CDataOpen.startsWith(rest) || !TakeLine()) return TCDataStart::No;
    FLtFrom = lt;
    return TCDataStart::NeedsMore;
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

bool TScanner::NextLineStartsTag(QStringView &trimmed) const
{
    if (!FStarted || FNext >= FLines.size()) return false;
    const QStringView next = FLines.at(FNext);
    const char16_t *d = next.utf16();
    qsizetype i = 0;
    while (i < next.size() && d[i] <= 0x20) ++i;
    if (i >= next.size() || d[i] != u'<') return false;
    // "<!" (or a "<" alone) may open a CDATA section that is the value: that
    // line is joined like any other, for FindValue to look at.
    if (i + 1 == next.size() || d[i + 1] == u'!') return false;
    trimmed = TrimView(next.mid(i));
    return true;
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
            qsizetype m = line.indexOf(u"<OFX>");
            if (m < 0) m = line.indexOf(u"<OFC>");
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
    FOwned.append(line);
}

} // namespace ofx
