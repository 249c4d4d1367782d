#include "ofx/scanner.h"

namespace ofx {

namespace {
// Tags and values are short: a plain loop beats the general search's set-up.
qsizetype FindChar(QStringView s, qsizetype from, char16_t c)
{
    const char16_t *d = s.utf16();
    for (qsizetype i = from, n = s.size(); i < n; ++i)
        if (d[i] == c) return i;
    return -1;
}
} // namespace

uint32_t TagHash(QStringView tag)
{
    uint32_t h = TagHashSeed;
    for (QChar c : tag) h = TagHashStep(h, c.unicode());
    return h;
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
    for (;;) {
        const QStringView u = Unread();
        const qsizetype lt = FindChar(u, FLtFrom, u'<');
        if (lt >= 0) {
            FValue = TrimView(u.left(lt));
            Consume(lt);
            // The next tag starts right here.
            FLt = 0, FLtFrom = 0;
            break;
        }
        FLtFrom = u.size();
        if (NextLineStartsTag()) {
            // The usual SGML line end: the value is the rest of this line and
            // the next line is read where it stands, without joining the two.
            FValue = TrimView(u);
            Consume(u.size());
            TakeLine();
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

void TScanner::SetTag(QStringView raw)
{
    // Reuses FTag's storage: no allocation per tag once it is large enough.
    FTag.resize(size_t(raw.size()));
    char16_t *d = FTag.data();
    const char16_t *r = raw.utf16();
    uint32_t h = TagHashSeed;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char16_t c = r[i] >= u'a' && r[i] <= u'z' ? char16_t(r[i] - 32) : r[i];
        d[i] = c;
        h = TagHashStep(h, c);
    }
    FTagHash = h;
}

bool TScanner::NextLineStartsTag() const
{
    if (!FStarted || FNext >= FLines.size()) return false;
    const QString &next = FLines.at(FNext);
    const QChar *d = next.constData();
    qsizetype i = 0;
    while (i < next.size() && d[i].unicode() <= 0x20) ++i;
    return i < next.size() && d[i] == u'<';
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
