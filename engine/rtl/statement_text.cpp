#include "rtl/statement_text.h"

#include "rtl/stray_bytes.h"
#include "rtl/text_kind.h"

#include <QStringDecoder>
#include <cstring>

namespace rtl {

namespace {

bool HasPrefix(QByteArrayView bytes, const char *prefix, qsizetype n)
{
    return bytes.size() >= n && std::memcmp(bytes.data(), prefix, size_t(n)) == 0;
}

bool HasUtf8Mark(QByteArrayView bytes) { return HasPrefix(bytes, "\xEF\xBB\xBF", 3); }

bool HasUtf16Mark(QByteArrayView bytes) { return HasPrefix(bytes, "\xFF\xFE", 2) || HasPrefix(bytes, "\xFE\xFF", 2); }

// Eight bytes at a time: the compiler does not always vectorise a loop over
// single bytes, and this runs over every byte of most files.
bool IsAscii(QByteArrayView bytes)
{
    const char *p = bytes.data();
    const qsizetype n = bytes.size();
    quint64 any = 0;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, sizeof word);
        any |= word;
    }
    for (; i < n; ++i) any |= static_cast<unsigned char>(p[i]);
    return (any & 0x8080808080808080ULL) == 0;
}

bool HasNul(QByteArrayView bytes)
{
    return !bytes.isEmpty() && std::memchr(bytes.data(), 0, size_t(bytes.size())) != nullptr;
}

QByteArray WithoutNuls(QByteArrayView bytes)
{
    QByteArray kept(bytes.data(), bytes.size());
    kept.removeIf([](char c) { return c == '\0'; });
    return kept;
}

QString Windows1252Text(QByteArrayView bytes)
{
    // A view of the bytes, not a copy: the table decoder takes a QByteArray.
    return DecodeWindows1252(QByteArray::fromRawData(bytes.data(), bytes.size()));
}

// Bytes without NULs, in an 8-bit form: UTF-8, UTF-8 with stray bytes, or
// Windows-1252. After a mark (marked) UTF-8 whatever they hold.
TStatementText EightBitFormText(QByteArrayView bytes, bool marked)
{
    // Most statements are ASCII, which needs no decoder.
    if (IsAscii(bytes)) return {QString::fromLatin1(bytes), marked ? TTextEncoding::Utf8Bom : TTextEncoding::Utf8};
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    const bool valid = !decoder.hasError();
    if (marked) return {valid ? std::move(text) : DecodeUtf8WithStrayBytes(bytes), TTextEncoding::Utf8Bom};
    if (!ReadsAsUtf8(bytes, valid)) return {Windows1252Text(bytes), TTextEncoding::Windows1252};
    if (valid) return {std::move(text), TTextEncoding::Utf8};
    return {DecodeUtf8WithStrayBytes(bytes), TTextEncoding::Utf8WithStrayBytes};
}

TStatementText Utf16Text(QByteArrayView bytes, TTextKind order)
{
    QString text = DecodeUtf16Text(bytes, order);
    DropNulCharacters(text, bytes);
    return {std::move(text), order == TTextKind::Utf16LE ? TTextEncoding::Utf16LE : TTextEncoding::Utf16BE};
}

TStatementText TextOf(QByteArrayView bytes)
{
    if (HasUtf16Mark(bytes)) {
        // A file cut short is read as far as it goes, as one without a mark.
        return Utf16Text(bytes.sliced(2), bytes.front() == '\xFF' ? TTextKind::Utf16LE : TTextKind::Utf16BE);
    }
    const bool marked = HasUtf8Mark(bytes);
    const QByteArrayView content = marked ? bytes.sliced(3) : bytes;
    const TTextKind kind = SniffTextKind(content);
    if (kind == TTextKind::NotText) return {QString(), TTextEncoding::NotText};
    if (!marked && (kind == TTextKind::Utf16LE || kind == TTextKind::Utf16BE)) return Utf16Text(bytes, kind);
    if (HasNul(content)) return EightBitFormText(WithoutNuls(content), marked);
    return EightBitFormText(content, marked);
}

} // namespace

TStatementText DecodeStatementText(QByteArrayView bytes)
{
    TStatementText read = TextOf(bytes);
    if (read.Text.isEmpty() && !bytes.isEmpty() && read.Encoding != TTextEncoding::NotText)
        read = {HasNul(bytes) ? Windows1252Text(WithoutNuls(bytes)) : Windows1252Text(bytes),
                TTextEncoding::Windows1252};
    return read;
}

} // namespace rtl
