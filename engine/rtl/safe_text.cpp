/*
 * Keeps text to one line: BlankControls turns control characters into blanks and copies only when
 * it finds one, and CutChars shortens text without splitting a surrogate pair.
 */
#include "rtl/safe_text.h"

namespace rtl {

QString BlankControls(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && !IsControlChar(s[i].unicode())) ++i;
    if (i == s.size()) return s;
    QString r = s;
    for (; i < r.size(); ++i)
        if (IsControlChar(r[i].unicode())) r[i] = u' ';
    return r;
}

QString CutChars(const QString &s, int count)
{
    if (count <= 0) return QString();
    if (count >= s.size()) return s;
    qsizetype n = count;
    if (s[n - 1].isHighSurrogate() && s[n].isLowSurrogate()) --n;
    return s.left(n);
}

} // namespace rtl
