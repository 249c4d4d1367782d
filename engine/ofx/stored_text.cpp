/*
 * Implements the cold path that blanks and trims unprintable values, and the decoding of entity
 * and character references in stored text.
 */
#include "ofx/stored_text.h"

#include "ofx/ofx_parser.h"
#include "rtl/text.h"

namespace ofx {

QString BlankedAndTrimmed(QStringView value)
{
    return rtl::Trim(rtl::BlankUnprintable(value.toString()));
}

QString DecodedText(const QString &value)
{
    const QString stored = StoredText(value);
    // Entity decoding and its extra trim run only when an ampersand is present.
    if (!stored.contains(u'&')) [[likely]]
        return stored;
    return rtl::Trim(ConvertSpecialCharacters(stored));
}

} // namespace ofx
