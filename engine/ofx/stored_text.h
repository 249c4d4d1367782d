#pragma once
// Text values as the OFX-family reader keeps them (payees, memos, account
// and security fields, identifiers; not dates and numbers, which are only
// converted).
#include <QString>

namespace ofx {

// The value with every control character and line or paragraph separator a
// blank (rtl/shown_text.h), and the blanks that leaves at either end trimmed
// away, as the value's own were. A value without any such character is
// handed back as it is, shared.
QString StoredText(QString value);

} // namespace ofx
