#pragma once
// Text values as the OFX-family reader keeps them (payees, memos, account
// and security fields, identifiers; not dates and numbers, which are only
// converted).
#include "rtl/shown_text.h"

#include <QString>
#include <QStringView>

namespace ofx {

// The value with every control character and line or paragraph separator a
// blank (rtl/shown_text.h), and the blanks that leaves at either end trimmed
// away, as the value's own were.
QString StoredText(QStringView value);
// The same for a text of its own, handed back shared when it holds no such
// character.
QString StoredText(const QString &value);

namespace detail {
Q_DECL_COLD_FUNCTION QString BlankedAndTrimmed(QStringView value);
}

inline QString StoredText(QStringView value)
{
    if (!rtl::HasUnprintableChar(value)) [[likely]]
        return value.toString();
    return detail::BlankedAndTrimmed(value);
}

inline QString StoredText(const QString &value)
{
    if (!rtl::HasUnprintableChar(value)) [[likely]]
        return value;
    return detail::BlankedAndTrimmed(value);
}

} // namespace ofx
