#include "rtl/lines.h"

namespace rtl {

QStringList SplitLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (u != '\r' && u != '\n') continue;
        lines.append(text.mid(start, i - start).toString());
        if (u == '\r' && i + 1 < n && text[i + 1].unicode() == '\n') ++i;
        start = i + 1;
    }
    if (start < n) lines.append(text.mid(start).toString());
    return lines;
}

} // namespace rtl
