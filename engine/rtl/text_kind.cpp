#include "rtl/text_kind.h"

#include "rtl/statement_markers.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cstring>

namespace rtl {

namespace {
// Even, so a sample of UTF-16 ends between code units.
constexpr qsizetype kSampleBytes = 64 * 1024;
// This many odd bytes are stray, however short the file.
constexpr qsizetype kStrayControls = 3;
// More than one in this many odd bytes or code units is not text.
constexpr qsizetype kControlShare = 32;
// With at least this many code units below U+0100, one in this many is
// enough to tell UTF-16.
constexpr qsizetype kUtf16Evidence = 32;
constexpr qsizetype kUtf16LowShare = 8;

// NUL and the C0 controls that text does not use, and DEL.
constexpr std::array<bool, 256> ControlTable()
{
    std::array<bool, 256> t{};
    for (int c = 0; c < 0x20; ++c) t[size_t(c)] = true;
    for (int c : {'\t', '\n', '\v', '\f', '\r'}) t[size_t(c)] = false;
    t[0x7F] = true;
    return t;
}
constexpr std::array<bool, 256> kControl = ControlTable();

struct SampleCounts {
    qsizetype bytes = 0, units = 0;
    qsizetype controlBytes = 0;
    // Code units read little-endian (low byte first) and big-endian.
    qsizetype leZeroHigh = 0, beZeroHigh = 0; // units below U+0100, NUL units included
    qsizetype nulUnits = 0;
    qsizetype leControls = 0, beControls = 0; // units below U+0100 that are controls
};

SampleCounts Count(const unsigned char *b, qsizetype n)
{
    SampleCounts c;
    c.bytes = n;
    c.units = (n + 1) / 2;
    for (qsizetype i = 0; i < n; i += 2) {
        const unsigned char b0 = b[i];
        const unsigned char b1 = i + 1 < n ? b[i + 1] : 0; // a cut unit ends in a zero byte
        c.controlBytes += kControl[b0] + (i + 1 < n ? kControl[b1] : 0);
        c.leZeroHigh += b1 == 0;
        c.beZeroHigh += b0 == 0;
        c.nulUnits += (b0 | b1) == 0;
        c.leControls += b1 == 0 && kControl[b0];
        c.beControls += b0 == 0 && kControl[b1];
    }
    return c;
}

bool MostlyControls(qsizetype controls, qsizetype total)
{
    return controls > kStrayControls && controls * kControlShare > total;
}

// Characters below U+0100 (NUL aside) make up a third of the code units or
// more, or an eighth when there are enough of them to tell (a statement whose
// payees and memos are Chinese or Korean keeps its ASCII tags, dates and
// amounts in a quarter of its characters or less); and units whose low byte
// alone is zero are at most a quarter as many. Such units are rare in text
// (the commonest are U+4E00 in Chinese and U+AC00 in Korean), while in a
// binary file zero bytes fall on both sides alike. NUL units are no
// evidence either way: a run of them is zero on both sides.
bool LooksUtf16(qsizetype zeroHigh, qsizetype zeroLowOnly, qsizetype units)
{
    const bool share = (zeroHigh >= 2 && zeroHigh * 3 >= units)
                       || (zeroHigh >= kUtf16Evidence && zeroHigh * kUtf16LowShare >= units);
    return share && zeroLowOnly * 4 <= zeroHigh;
}
} // namespace

TTextKind SniffTextKind(QByteArrayView bytes)
{
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.data());
    qsizetype end = bytes.size();
    while (end > 0 && b[end - 1] == 0) --end;
    if (end == 0) return bytes.isEmpty() ? TTextKind::Text : TTextKind::NotText;
    // One NUL of a final run may be the high byte of a UTF-16LE character.
    end = std::min(bytes.size(), end + 1);

    // A statement is text whatever odd bytes it carries.
    if (const auto kind = StatementMarkersKind(bytes.first(std::min(end, kSampleBytes)))) return *kind;

    const SampleCounts c = Count(b, std::min(end, kSampleBytes));
    const qsizetype leZeroHigh = c.leZeroHigh - c.nulUnits, beZeroHigh = c.beZeroHigh - c.nulUnits;
    // At most one byte order looks like UTF-16: each asks the other to have
    // a quarter of its evidence at most.
    const bool le = LooksUtf16(leZeroHigh, beZeroHigh, c.units);
    const bool be = LooksUtf16(beZeroHigh, leZeroHigh, c.units);
    if (le || be) {
        const bool littleEndian = le;
        const qsizetype controls = (littleEndian ? c.leControls : c.beControls);
        if (MostlyControls(controls, c.units)) return TTextKind::NotText;
        return littleEndian ? TTextKind::Utf16LE : TTextKind::Utf16BE;
    }
    return MostlyControls(c.controlBytes, c.bytes) ? TTextKind::NotText : TTextKind::Text;
}

QString DecodeUtf16Text(QByteArrayView bytes, TTextKind kind)
{
    QStringDecoder decoder(kind == TTextKind::Utf16BE ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE,
                           QStringDecoder::Flag::Stateless);
    if (bytes.size() % 2 == 0) return decoder.decode(bytes);
    QByteArray whole(bytes.data(), bytes.size());
    whole.append('\0');
    return decoder.decode(whole);
}

void DropNulCharacters(QString &text, QByteArrayView bytes)
{
    if (!bytes.isEmpty() && std::memchr(bytes.data(), 0, size_t(bytes.size())) != nullptr)
        text.remove(QChar(u'\0'));
}

} // namespace rtl
