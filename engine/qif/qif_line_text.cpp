#include "qif/qif_line_text.h"

namespace {
bool IsShownAsBlank(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

bool IsBinarySign(char16_t c)
{
    return (c < 0x20 && c != u'\t') || (c >= 0x7F && c <= 0x9F && c != 0x96) || c == 0xFFFD;
}
} // namespace

TQIFLineMarks MarksOfLine(QStringView line)
{
    TQIFLineMarks marks;
    for (const QChar qc : line) {
        const char16_t c = qc.unicode();
        if (char16_t(c - 0x20) < 0x5F) continue; // printable ASCII, nearly every character
        marks.Junk = marks.Junk || IsBinarySign(c);
        marks.Blanks = marks.Blanks || IsShownAsBlank(c);
    }
    return marks;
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
