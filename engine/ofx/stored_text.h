#pragma once
// Text values as the OFX-family reader keeps them (payees, memos, account
// and security fields, identifiers; not dates and numbers, which are only
// converted).
#include "rtl/shown_text.h"

#include <QString>
#include <QStringView>

namespace ofx {

// The value of one that holds a control character or a line or paragraph
// separator: each a blank, and the blanks that leaves at either end trimmed
// away, as the value's own were.
Q_DECL_COLD_FUNCTION QString BlankedAndTrimmed(QStringView value);

// The value as kept: BlankedAndTrimmed when it holds such a character, else
// the value itself. Most values hold none, and cost only the check.
inline QString StoredText(QStringView value)
{
    if (!rtl::HasUnprintableChar(value)) [[likely]]
        return value.toString();
    return BlankedAndTrimmed(value);
}

// The same for a text of its own, handed back shared when it holds none.
inline QString StoredText(const QString &value)
{
    if (!rtl::HasUnprintableChar(value)) [[likely]]
        return value;
    return BlankedAndTrimmed(value);
}

// A payee, memo, security name or ticker as kept: StoredText with its
// entities and character references read (ConvertSpecialCharacters). A
// blank that a reference gives at either end ("Tail&#9;", "&#x2028;Lead")
// is trimmed away like the value's own blanks.
QString DecodedText(const QString &value);

} // namespace ofx
