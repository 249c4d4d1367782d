/*
 * Decodes statement bytes that start with a byte-order mark, and maps Windows-1252 bytes to
 * characters with a local table covering only 0x80..0x9F. The mark is sliced off before decoding.
 * UTF-8 is tried strictly first; UTF-16 goes to DecodeUtf16Text with the byte order the mark
 * names.
 */
#include "rtl/encoding.h"

#include "rtl/stray_bytes.h"
#include "rtl/text_kind.h"

#include <QStringDecoder>

namespace rtl {

namespace {
// Windows-1252 0x80..0x9F; undefined bytes keep their C1 code point.
constexpr char16_t kHigh1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
} // namespace

bool TryDecodeWithBom(const QByteArray &bytes, QString &text, TTextEncoding &encoding)
{
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        encoding = TTextEncoding::Utf8Bom;
        const QByteArrayView rest = QByteArrayView(bytes).sliced(3);
        QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = dec(rest);
        // On any decoding error, DecodeUtf8WithStrayBytes decodes the whole text again instead of
        // keeping the strict result.
        if (dec.hasError()) text = DecodeUtf8WithStrayBytes(rest);
        return true;
    }
    if (n >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) {
        const bool le = b[0] == 0xFF;
        encoding = le ? TTextEncoding::Utf16LE : TTextEncoding::Utf16BE;
        text = DecodeUtf16Text(QByteArrayView(bytes).sliced(2), le ? TTextKind::Utf16LE : TTextKind::Utf16BE);
        return true;
    }
    // Without a mark, text and encoding are left as they were.
    return false;
}

char16_t Windows1252Char(unsigned char byte) { return byte >= 0x80 && byte <= 0x9F ? kHigh1252[byte - 0x80] : byte; }

QString DecodeWindows1252(const QByteArray &bytes)
{
    QString r(bytes.size(), Qt::Uninitialized);
    QChar *out = r.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        // Each byte gives one character, so the result is as long as the byte count. Bytes outside
        // 0x80..0x9F keep their own value as code point.
        out[i] = (c >= 0x80 && c <= 0x9F) ? QChar(kHigh1252[c - 0x80]) : QChar(char16_t(c));
    }
    return r;
}

} // namespace rtl
