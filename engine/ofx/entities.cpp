#include "ofx/ofx_parser.h"

namespace {

char16_t LowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

// Whether s starts with name (given in lower case), in any letter case.
bool StartsWithEntity(QStringView s, QStringView name)
{
    if (s.size() < name.size()) return false;
    for (qsizetype k = 0; k < name.size(); ++k)
        if (LowerAscii(s[k].unicode()) != name[k].unicode()) return false;
    return true;
}

} // namespace

QString ConvertSpecialCharacters(const QString &s)
{
    qsizetype amp = s.indexOf(u'&');
    if (amp < 0) return s;
    // One pass from left to right: the text a replacement gives is never
    // looked at again, so "&amp;lt;" stays "&lt;".
    QString r;
    r.reserve(s.size());
    qsizetype from = 0;
    while (amp >= 0) {
        r.append(QStringView(s).mid(from, amp - from));
        const QStringView rest = QStringView(s).mid(amp + 1);
        if (StartsWithEntity(rest, u"amp;")) {
            r.append(u'&');
            from = amp + 5;
        } else if (StartsWithEntity(rest, u"lt;")) {
            r.append(u'<');
            from = amp + 4;
        } else if (StartsWithEntity(rest, u"gt;")) {
            r.append(u'>');
            from = amp + 4;
        } else {
            r.append(u'&');
            from = amp + 1;
        }
        amp = s.indexOf(u'&', from);
    }
    r.append(QStringView(s).mid(from));
    return r;
}
