#pragma once
// Decoding statement bytes: a byte-order mark decides when there is one;
// otherwise UTF-16 when the bytes show its pattern of zero bytes (see
// text_kind.h); otherwise strict UTF-8; otherwise UTF-8 with stray bytes when
// the bytes are that (see stray_bytes.h); otherwise Windows-1252 by our own
// table (every byte maps to one character; the five undefined bytes map to
// the C1 code points). Text after a UTF-8 mark is UTF-8 whatever it holds:
// its stray bytes read as their Windows-1252 characters.
// DecodeStatementBytes drops NUL characters
// (DropNulCharacters) and decodes content that is not text like any other:
// telling the user about such a file is its caller's business.
#include <QByteArray>
#include <QString>

namespace rtl {

enum class TTextEncoding { Utf8Bom, Utf16LE, Utf16BE, Utf8, Utf8WithStrayBytes, Windows1252 };

// Text of a byte-order-marked buffer; false when there is no mark.
bool TryDecodeWithBom(const QByteArray &bytes, QString &text, TTextEncoding &encoding);
// Strict UTF-8: false on any malformed sequence, overlong form or surrogate.
bool TryDecodeUtf8Strict(const QByteArray &bytes, QString &text);
QString DecodeWindows1252(const QByteArray &bytes);
// The character Windows-1252 gives the byte; the five bytes it leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) give their C1 code point.
char16_t Windows1252Char(unsigned char byte);
// Every rule above in turn.
QString DecodeStatementBytes(const QByteArray &bytes, TTextEncoding *encoding = nullptr);

} // namespace rtl
