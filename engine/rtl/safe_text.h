#pragma once
// Text made safe for a line-oriented file a writer produces.
#include <QString>

namespace rtl {

// Whether c is a control character: C0 (below U+0020), DEL (U+007F) or C1
// (U+0080..U+009F).
constexpr bool IsControlChar(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Every control character (below U+0020, U+007F, U+0080..U+009F) becomes a
// blank, so a value can never break its line; the length is unchanged.
QString BlankControls(const QString &s);
// The first count characters of s, one fewer when the cut would split a
// surrogate pair; empty for a count of 0 or less.
QString CutChars(const QString &s, int count);

} // namespace rtl
