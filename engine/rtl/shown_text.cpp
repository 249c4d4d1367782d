#include "rtl/shown_text.h"

namespace rtl {

bool HasUnprintableChar(QStringView s)
{
    const char16_t *d = s.utf16();
    const qsizetype n = s.size();
    bool found = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = d[i];
        found |= (c < 0x20) | (char16_t(c - 0x7F) <= 0x20) | ((c | 1) == 0x2029);
    }
    return found;
}

QString BlankUnprintable(const QString &s)
{
    if (!HasUnprintableChar(s)) return s;
    QString r = s;
    for (QChar &c : r)
        if (IsUnprintableChar(c.unicode())) c = u' ';
    return r;
}

} // namespace rtl
