/*
 * Trims, changes case, searches, slices, deletes, replaces and parses integers in QStrings,
 * counting positions from 1 and returning 0 when nothing is found. Every case-insensitive routine
 * here folds ASCII letters only, while UpperLocale and LowerLocale use QString's full Unicode case
 * mapping. ReplaceAllText is built on PosText, and StrToIntDef on TryStrToInt, which is built on
 * TryStrToInt64. No state is shared, so calls may come in any order.
 */
#include "rtl/text.h"

#include <limits>

namespace rtl {

namespace {
// Blank is any code unit up to U+0020, so tabs, line breaks and NUL are trimmed along with spaces.
inline bool IsBlank(QChar c) { return c.unicode() <= 0x20; }
inline char16_t UpAscii(char16_t u) { return (u >= 'a' && u <= 'z') ? char16_t(u - 32) : u; }
inline char16_t LowAscii(char16_t u) { return (u >= 'A' && u <= 'Z') ? char16_t(u + 32) : u; }
} // namespace

QString Trim(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && IsBlank(s.at(b))) ++b;
    while (e > b && IsBlank(s.at(e - 1))) --e;
    // When nothing is trimmed, s itself is returned rather than a new copy made by mid.
    if (b == 0 && e == s.size()) return s;
    return s.mid(b, e - b);
}

QString TrimLeft(const QString &s)
{
    qsizetype b = 0;
    while (b < s.size() && IsBlank(s.at(b))) ++b;
    return b == 0 ? s : s.mid(b);
}

QString TrimRight(const QString &s)
{
    qsizetype e = s.size();
    while (e > 0 && IsBlank(s.at(e - 1))) --e;
    return e == s.size() ? s : s.left(e);
}

QString UpperAscii(const QString &s)
{
    QString r = s;
    for (QChar &c : r) c = QChar(UpAscii(c.unicode()));
    return r;
}

QString LowerAscii(const QString &s)
{
    QString r = s;
    for (QChar &c : r) c = QChar(LowAscii(c.unicode()));
    return r;
}

QString UpperLocale(const QString &s) { return s.toUpper(); }
QString LowerLocale(const QString &s) { return s.toLower(); }

int Pos(QStringView sub, QStringView s, int offset)
{
    // Offset 1 searches the whole string. An empty sub or an offset outside 1..size gives 0.
    // Pos("b", "abc", 1) finds index 1 and returns 2.
    if (sub.isEmpty() || offset < 1 || offset > s.size()) return 0;
    const qsizetype i = s.indexOf(sub, offset - 1, Qt::CaseSensitive);
    return i < 0 ? 0 : int(i + 1);
}

int PosText(QStringView sub, QStringView s, int offset)
{
    if (sub.isEmpty() || offset < 1 || offset > s.size()) return 0;
    const qsizetype n = sub.size();
    // Tries each start where sub still fits. Only ASCII letters fold, so "É" does not match "é".
    for (qsizetype i = offset - 1; i + n <= s.size(); ++i) {
        qsizetype k = 0;
        while (k < n && UpAscii(s[i + k].unicode()) == UpAscii(sub[k].unicode())) ++k;
        if (k == n) return int(i + 1);
    }
    return 0;
}

QString Copy(const QString &s, int index, int count)
{
    // An index below 1 is raised to 1, and count is cut to what remains: Copy("abcdef", 5, 10)
    // gives "ef".
    if (index < 1) index = 1;
    if (count <= 0 || index > s.size()) return QString();
    const qsizetype avail = s.size() - (index - 1);
    return s.mid(index - 1, qMin<qsizetype>(count, avail));
}

QString LeftStr(const QString &s, int count) { return count <= 0 ? QString() : s.left(count); }
QString RightStr(const QString &s, int count) { return count <= 0 ? QString() : s.right(count); }

void Delete(QString &s, int index, int count)
{
    // Unlike Copy, an index below 1 deletes nothing.
    if (index < 1 || index > s.size() || count <= 0) return;
    const qsizetype avail = s.size() - (index - 1);
    s.remove(index - 1, qMin<qsizetype>(count, avail));
}

bool SameText(QStringView a, QStringView b)
{
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (UpAscii(a[i].unicode()) != UpAscii(b[i].unicode())) return false;
    return true;
}

bool StartsText(QStringView prefix, QStringView s)
{
    return prefix.size() <= s.size() && SameText(prefix, s.left(prefix.size()));
}

bool EndsText(QStringView suffix, QStringView s)
{
    return suffix.size() <= s.size() && SameText(suffix, s.right(suffix.size()));
}

QString ReplaceAll(const QString &s, const QString &from, const QString &to)
{
    if (from.isEmpty()) return s;
    QString r = s;
    return r.replace(from, to, Qt::CaseSensitive);
}

QString ReplaceAllText(const QString &s, const QString &from, const QString &to)
{
    if (from.isEmpty()) return s;
    QString r;
    // start is the 1-based position just past the last match, so matches never overlap. With "aAa"
    // and "aa", the match at 1 sets start to 3, and the trailing "a" is appended after the loop.
    int start = 1;
    for (;;) {
        const int p = PosText(from, s, start);
        if (p == 0) break;
        r += QStringView(s).mid(start - 1, p - start);
        r += to;
        start = p + int(from.size());
    }
    // If start is still 1, there was no match, and s is returned unchanged.
    if (start == 1) return s;
    if (start <= s.size()) r += QStringView(s).mid(start - 1);
    return r;
}

bool TryStrToInt64(QStringView s, qint64 &value)
{
    qsizetype i = 0;
    bool neg = false;
    // At most one sign is read before any "$" or "0x" prefix. A sign or prefix with no digits
    // after it fails.
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) { neg = s[i] == u'-'; ++i; }
    int base = 10;
    if (i < s.size() && s[i] == u'$') { base = 16; ++i; }
    else if (i + 1 < s.size() && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) { base = 16; i += 2; }
    if (i >= s.size()) return false;
    quint64 acc = 0;
    for (; i < s.size(); ++i) {
        const char16_t u = s[i].unicode();
        int d;
        if (u >= '0' && u <= '9') d = u - '0';
        else if (base == 16 && u >= 'a' && u <= 'f') d = u - 'a' + 10;
        else if (base == 16 && u >= 'A' && u <= 'F') d = u - 'A' + 10;
        else return false;
        acc = acc * base + d;
        // The bound lets a magnitude of 2^63 through so that the most negative qint64 parses. The
        // check at 692 rejects that magnitude when there is no minus sign.
        if (acc > quint64(std::numeric_limits<qint64>::max()) + 1) return false;
    }
    if (!neg && acc > quint64(std::numeric_limits<qint64>::max())) return false;
    // 0 - acc wraps in unsigned arithmetic, so a magnitude of 2^63 becomes the qint64 minimum.
    value = neg ? qint64(0 - acc) : qint64(acc);
    return true;
}

bool TryStrToInt(QStringView s, int &value)
{
    qint64 v;
    if (!TryStrToInt64(s, v)) return false;
    // Hexadecimal text may spell a negative 32-bit value ("$FFFFFFFF" is -1).
    const bool hex = s.contains(u'$') || s.contains(u'x') || s.contains(u'X');
    // A hexadecimal value above 0xFFFFFFFF, or one with a minus sign, falls through to the int
    // range check below.
    if (hex && v >= 0 && v <= qint64(0xFFFFFFFFll)) { value = int(quint32(v)); return true; }
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    value = int(v);
    return true;
}

int StrToIntDef(QStringView s, int def)
{
    int v;
    return TryStrToInt(s, v) ? v : def;
}

} // namespace rtl
