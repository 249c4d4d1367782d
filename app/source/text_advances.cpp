#include "source/text_advances.h"

#include "source/text_clusters.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr int kTabBlanks = 8;

QFont WithoutKerning(QFont font)
{
    font.setKerning(false);
    return font;
}
} // namespace

TTextAdvances::TTextAdvances(const QFont &font, const QPaintDevice *device)
    : FFont(WithoutKerning(font)), FMetrics(FFont, device)
{
    const qreal blank = FMetrics.horizontalAdvance(QStringLiteral(" "));
    FAscii.fill(blank);
    FMaxAscii = blank;
    for (char16_t u = 0x21; u < 0x7F; ++u) {
        FAscii[u] = FMetrics.horizontalAdvance(QString(QChar(u)));
        FMaxAscii = std::max(FMaxAscii, FAscii[u]);
    }
    // Kept above 0: widths are divided by it.
    FMaxAscii = std::max<qreal>(FMaxAscii, 1.0 / 64);
    FTabStop = std::max<qreal>(kTabBlanks * blank, 1);
    const bool monospaced = std::all_of(FAscii.begin() + 0x20, FAscii.end(), [&](qreal a) { return a == blank; });
    FAsciiCell = monospaced && blank > 0 ? blank : 0;
}

qreal TTextAdvances::TabAdvance(qreal x) const
{
    // The next stop strictly after x, as Qt's own text layout places it.
    return (std::floor(x / FTabStop) + 1) * FTabStop - x;
}

bool TTextAdvances::IsPlainAscii(QStringView text, qsizetype *lastBlank)
{
    // Four characters at a time: none has a bit above 0x7F, and each has
    // 0x80 set once 0x60 is added (so it is at least 0x20); no sum carries
    // into the next character. A blank is a character that XOR 0x20 clears.
    constexpr quint64 kHigh = 0xFF80FF80FF80FF80ull;
    constexpr quint64 kAdd = 0x0060006000600060ull;
    constexpr quint64 kBit = 0x0080008000800080ull;
    constexpr quint64 kBlanks = 0x0020002000200020ull;
    constexpr quint64 kOnes = 0x0001000100010001ull;
    const char16_t *const begin = text.utf16();
    const qsizetype n = text.size();
    qsizetype blankWord = -1;
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        quint64 w;
        std::memcpy(&w, begin + i, sizeof w);
        if ((w & kHigh) != 0 || ((w + kAdd) & kBit) != kBit) return false;
        const quint64 x = w ^ kBlanks;
        if (((x - kOnes) & ~x & kBit) != 0) blankWord = i;
    }
    const qsizetype tail = i;
    for (; i < n; ++i)
        if (begin[i] < 0x20 || begin[i] > 0x7F) return false;
    if (lastBlank) {
        // In the characters after the last whole four, else in the last four that hold one.
        *lastBlank = -1;
        for (qsizetype k = n; k-- > tail && *lastBlank < 0;)
            if (begin[k] == u' ') *lastBlank = k;
        for (qsizetype k = blankWord + 4; blankWord >= 0 && k-- > blankWord && *lastBlank < 0;)
            if (begin[k] == u' ') *lastBlank = k;
    }
    return true;
}

qreal TTextAdvances::Measure(QStringView cluster) const
{
    return FMetrics.horizontalAdvance(cluster.toString());
}

qsizetype TTextAdvances::SlowClusterEnd(QStringView text, qsizetype pos)
{
    // Nothing combines with a control character (a tab among them).
    return IsControl(text[pos].unicode()) ? pos + 1 : ClusterEndAt(text, pos);
}

TTextAdvances::TCluster TTextAdvances::SlowCluster(QStringView text, qsizetype pos, qreal x) const
{
    const qsizetype end = SlowClusterEnd(text, pos);
    const char16_t first = text[pos].unicode();
    if (IsControl(first)) return {end, first == u'\t' ? TabAdvance(x) : FAscii[u' ']};

    if (end == pos + 1) {
        if (!FBmp) {
            FBmp = std::make_unique<qreal[]>(0x10000);
            std::fill_n(FBmp.get(), 0x10000, -1.0);
        }
        qreal &advance = FBmp[first];
        if (advance < 0) advance = Measure(text.sliced(pos, 1));
        return {end, advance};
    }
    const QString key = text.sliced(pos, end - pos).toString();
    auto it = FOthers.constFind(key);
    if (it == FOthers.constEnd()) it = FOthers.insert(key, Measure(key));
    return {end, it.value()};
}
