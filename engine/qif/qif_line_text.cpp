#include "qif/qif_line_text.h"

#include "rtl/shown_text.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {
#ifdef __SSE2__
// Whether the eight units at d are all printable ASCII (U+0020..U+007E):
// each less 0x20 is at most 0x5E, compared unsigned by saturation.
inline bool PrintableAscii8(const char16_t *d)
{
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d));
    const __m128i over = _mm_subs_epu16(_mm_sub_epi16(units, _mm_set1_epi16(0x20)), _mm_set1_epi16(0x5E));
    return _mm_movemask_epi8(_mm_cmpeq_epi16(over, _mm_setzero_si128())) == 0xFFFF;
}
#endif

// Nearly every line of a statement: nothing to mark. Lines are short, so
// whole blocks of eight, the last overlapping the one before it.
bool AllPrintableAscii(QStringView line)
{
    const char16_t *d = line.utf16();
    const qsizetype n = line.size();
#ifdef __SSE2__
    if (n >= 8) {
        for (qsizetype i = 0; i + 8 < n; i += 8)
            if (!PrintableAscii8(d + i)) return false;
        return PrintableAscii8(d + n - 8);
    }
#endif
    for (qsizetype i = 0; i < n; ++i)
        if (char16_t(d[i] - 0x20) >= 0x5F) return false;
    return true;
}

bool IsBinarySign(char16_t c)
{
    return (c < 0x20 && c != u'\t') || (c >= 0x7F && c <= 0x9F && c != 0x96) || c == 0xFFFD;
}
} // namespace

TQIFLineMarks MarksOfLine(QStringView line)
{
    TQIFLineMarks marks;
    if (AllPrintableAscii(line)) return marks;
    for (const QChar qc : line) {
        const char16_t c = qc.unicode();
        if (char16_t(c - 0x20) < 0x5F) continue; // printable ASCII, nearly every character
        marks.Junk = marks.Junk || IsBinarySign(c);
        marks.Blanks = marks.Blanks || rtl::IsUnprintableChar(c);
    }
    return marks;
}
