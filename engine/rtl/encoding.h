#pragma once
// The encodings a statement file's bytes can be in, and the pieces that read
// them: byte-order marks, strict UTF-8, and Windows-1252 by our own table
// (every byte maps to one character; the five undefined bytes map to the C1
// code points). Which one a file gets is decided in statement_text.h.
#include <QByteArray>
#include <QString>

namespace rtl {

// NotText: the bytes hold no text at all (a picture, an archive, random
// bytes).
enum class TTextEncoding { Utf8Bom, Utf16LE, Utf16BE, Utf8, Utf8WithStrayBytes, Windows1252, NotText };

// Text of a byte-order-marked buffer; false when there is no mark.
bool TryDecodeWithBom(const QByteArray &bytes, QString &text, TTextEncoding &encoding);
QString DecodeWindows1252(const QByteArray &bytes);
// The character Windows-1252 gives the byte; the five bytes it leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) give their C1 code point.
char16_t Windows1252Char(unsigned char byte);

} // namespace rtl
