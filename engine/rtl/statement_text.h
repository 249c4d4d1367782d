#pragma once
// What a statement file's bytes are, and their text: the one place that
// decides it, for the window, the readers' own file entries and every tool
// that reads a statement file. Callers open the file and tell the user; this
// only looks at bytes.
//
// In this order:
//  1. A UTF-16 byte-order mark is taken at its word: the rest is UTF-16.
//  2. Content that is no text at all (a picture, an archive, random bytes;
//     rtl::SniffTextKind on a sample of the start, after a UTF-8 mark if
//     there is one) gets no text: NotText. A file that begins like a
//     statement is text whatever odd bytes it carries.
//  3. After a UTF-8 mark the rest is UTF-8 whatever it holds: its stray
//     bytes read as their Windows-1252 characters.
//  4. UTF-16 without a mark, told by the statement's start or by its pattern
//     of zero bytes.
//  5. Valid UTF-8 is UTF-8 (ASCII among it), but for bytes whose every
//     non-ASCII pair reads as 8-bit text and as nothing statements write in
//     UTF-8 ("CAF\xC9\x92S" is "CAFÉ’S", not "CAFɒS"; rtl/stray_bytes.h).
//  6. Bytes that are not valid UTF-8 are UTF-8 with stray bytes when the
//     UTF-8 reading shows what statements write and the 8-bit one does not
//     (rtl/stray_bytes.h): valid sequences read as UTF-8, every other byte
//     as its Windows-1252 character.
//  7. Otherwise Windows-1252, by our own table (every byte is one character).
// NUL bytes mean nothing in a statement (a stray NUL, a block or padding of
// NULs): they are left out before the text is decoded, so a NUL block that
// cuts a UTF-8 character leaves that character whole, and UTF-16 text loses
// its NUL characters. Text that comes out empty from bytes that are not
// (a byte-order mark alone) is the bytes read whole as Windows-1252.
// UTF-16, with a mark or without, never fails: a cut last code unit is
// completed with a zero byte and a lone surrogate is kept as it stands.
//
// Work is linear in the bytes: ASCII is passed eight bytes at a time, and
// the weighing of stray bytes is one pass.
#include "rtl/encoding.h"

#include <QByteArrayView>
#include <QString>

namespace rtl {

struct TStatementText {
    QString Text; // empty for NotText
    TTextEncoding Encoding = TTextEncoding::Utf8;
};

TStatementText DecodeStatementText(QByteArrayView bytes);

} // namespace rtl
