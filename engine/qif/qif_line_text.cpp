#include "qif/qif_line_text.h"

namespace {
// U+0096 is left out: it is how an en dash, a minus in some files' amounts,
// comes out when its Windows-1252 byte is taken over as a code point.
bool IsBinarySign(char16_t c)
{
    return (c < 0x20 && c != u'\t') || (c >= 0x7F && c <= 0x9F && c != 0x96) || c == 0xFFFD;
}

bool IsShownAsBlank(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}
} // namespace

bool HoldsBinaryJunk(QStringView line)
{
    for (const QChar c : line)
        if (IsBinarySign(c.unicode())) return true;
    return false;
}

bool HoldsShownAsBlank(QStringView text)
{
    for (const QChar c : text)
        if (IsShownAsBlank(c.unicode())) return true;
    return false;
}

QString BlankControls(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    const QChar *data = text.constData();
    while (i < n && !IsShownAsBlank(data[i].unicode())) ++i;
    if (i == n) return text;
    QString out = text;
    for (; i < n; ++i)
        if (IsShownAsBlank(out.at(i).unicode())) out[i] = u' ';
    return out;
}
