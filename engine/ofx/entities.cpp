#include "ofx/ofx_parser.h"

#include "rtl/text.h"

QString ConvertSpecialCharacters(const QString &s)
{
    if (!s.contains(u'&')) return s;
    return rtl::ReplaceAllText(s, u"&amp;"_qs, u"&"_qs);
}
