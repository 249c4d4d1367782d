#include "rtl/shown_text.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace rtl {

namespace {
constexpr bool IsUnprintableUnit(char16_t c)
{
    return c < 0x20 || char16_t(c - 0x7F) <= 0x20 || (c | 1) == 0x2029;
}

#ifdef __SSE2__
// Whether any of the eight units at d is unprintable: below U+0020, in
// U+007F..U+009F, or U+2028/U+2029 (unsigned comparisons by saturating
// subtraction).
inline bool AnyUnprintable8(const char16_t *d)
{
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d));
    const __m128i zero = _mm_setzero_si128();
    const __m128i c0 = _mm_cmpeq_epi16(_mm_subs_epu16(units, _mm_set1_epi16(0x1F)), zero);
    const __m128i c1 = _mm_cmpeq_epi16(
        _mm_subs_epu16(_mm_sub_epi16(units, _mm_set1_epi16(0x7F)), _mm_set1_epi16(0x20)), zero);
    const __m128i separators = _mm_cmpeq_epi16(_mm_or_si128(units, _mm_set1_epi16(1)), _mm_set1_epi16(0x2029));
    return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(c0, c1), separators)) != 0;
}

// Whether any of the eight units at d lies outside printable ASCII
// (U+0020..U+007E): each less 0x20 is above 0x5E, compared by saturation.
inline bool AnyOutsidePrintableAscii8(const char16_t *d)
{
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d));
    const __m128i over = _mm_subs_epu16(_mm_sub_epi16(units, _mm_set1_epi16(0x20)), _mm_set1_epi16(0x5E));
    return _mm_movemask_epi8(_mm_cmpeq_epi16(over, _mm_setzero_si128())) != 0xFFFF;
}
#endif

constexpr bool IsOutsidePrintableAscii(char16_t c) { return char16_t(c - 0x20) >= 0x5F; }

// Whether a unit of s passes the test, eight at a time where the processor
// allows. Texts are short (values, lines): whole blocks of eight units, the
// last one overlapping the one before it rather than ending in a loop of
// units.
template <bool (*Any8)(const char16_t *), bool (*Unit)(char16_t)>
bool AnyUnit(QStringView s)
{
    const char16_t *d = s.utf16();
    const qsizetype n = s.size();
#ifdef __SSE2__
    if (n >= 8) {
        for (qsizetype i = 0; i + 8 < n; i += 8)
            if (Any8(d + i)) return true;
        return Any8(d + n - 8);
    }
#endif
    for (qsizetype i = 0; i < n; ++i)
        if (Unit(d[i])) return true;
    return false;
}
} // namespace

#ifdef __SSE2__
bool HasUnprintableChar(QStringView s) { return AnyUnit<AnyUnprintable8, IsUnprintableUnit>(s); }
bool IsPrintableAscii(QStringView s) { return !AnyUnit<AnyOutsidePrintableAscii8, IsOutsidePrintableAscii>(s); }
#else
bool HasUnprintableChar(QStringView s) { return AnyUnit<nullptr, IsUnprintableUnit>(s); }
bool IsPrintableAscii(QStringView s) { return !AnyUnit<nullptr, IsOutsidePrintableAscii>(s); }
#endif

QString BlankUnprintable(const QString &s)
{
    if (!HasUnprintableChar(s)) return s;
    QString r = s;
    for (QChar &c : r)
        if (IsUnprintableChar(c.unicode())) c = u' ';
    return r;
}

} // namespace rtl
