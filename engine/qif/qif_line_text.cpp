/*
 * Marks a line by looking only at its characters outside printable ASCII: any binary sign sets
 * Junk, and any character that shows as a blank sets Blanks.
 */
#include "qif/qif_line_text.h"

#include "rtl/shown_text.h"

namespace {
bool IsBinarySign(char16_t c)
{
    return (c < 0x20 && c != u'\t') || (c >= 0x7F && c <= 0x9F && c != 0x96) || c == 0xFFFD;
}
} // namespace

TQIFLineMarks MarksOfLine(QStringView line)
{
    TQIFLineMarks marks;
    // A line of printable ASCII alone carries neither mark.
    if (rtl::IsPrintableAscii(line)) return marks;
    for (const QChar qc : line) {
        const char16_t c = qc.unicode();
        if (char16_t(c - 0x20) < 0x5F) continue; // printable ASCII, nearly every character
        marks.Junk = marks.Junk || IsBinarySign(c);
        marks.Blanks = marks.Blanks || rtl::IsUnprintableChar(c);
    }
    return marks;
}
