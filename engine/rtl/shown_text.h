#pragma once
// Characters that show as nothing where a value is drawn, or break it: the
// control characters (C0 with tab, line feed and carriage return, DEL, C1)
// draw as boxes or as wide tab stops, and the line and paragraph separators
// (U+2028, U+2029) start a new line, so a one-line cell shows only what
// comes before them. A value read from a statement holds a blank in their
// place; the file's own text (the Source tab) keeps them.
#include "rtl/safe_text.h"

#include <QString>
#include <QStringView>

namespace rtl {

constexpr bool IsUnprintableChar(char32_t c) { return IsControlChar(c) || c == 0x2028 || c == 0x2029; }

// Whether s holds a character IsUnprintableChar accepts: eight code units
// at a time where the processor allows, as most values hold none.
bool HasUnprintableChar(QStringView s);

// Whether s holds printable ASCII only (U+0020..U+007E), as nearly every
// line of a statement does; checked the same way.
bool IsPrintableAscii(QStringView s);

// s with every such character a blank; the length is unchanged, and s is
// shared, not copied, when it holds none.
QString BlankUnprintable(const QString &s);

} // namespace rtl
