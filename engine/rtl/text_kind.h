#pragma once
// What kind of text a buffer without a byte-order mark holds, told from a
// sample of its start (the first 64 KiB), so telling costs the same for any
// size of file, in this order:
//  - a statement: the sample holds a statement's own markers (the OFX header
//    or element, or a QIF header line), read as 8-bit text or as UTF-16
//    without a mark, at its start or further on with a statement behind
//    them (see statement_markers.h). That is text in the form the markers
//    are in, whatever odd bytes it carries: a run of end-of-file marks
//    (0x1A), a block of NULs, escapes or other control bytes in a value,
//    junk before the header or after the last record;
//  - UTF-16 without a mark, little- or big-endian: at least a third of the
//    code units are characters below U+0100 other than NUL, or an eighth
//    when they are 32 or more (statements carry ASCII tags, codes, dates and
//    amounts even where their payees and memos are Chinese), and far fewer
//    (a quarter as many at most) have a zero low byte only;
//  - not text at all (a picture, an archive, random bytes, a program): more
//    than one in 32 of its bytes (or, for UTF-16, of its code units) are NUL
//    or control characters other than tab, line feed, vertical tab, form feed
//    and carriage return;
//  - otherwise text in an 8-bit form (UTF-8, Windows-1252, ...).
// Real text files carry a few odd bytes (a stray NUL, an end-of-file mark
// 0x1A, an escape): up to three are always taken as stray, whatever the size.
// A run of NUL bytes at the very end (a file written into zeroed space) is
// padding, not content, and is left out of the count.
//
// Not supported: UTF-32 (taken as not text), text in other 16-bit forms, and
// a statement with many odd bytes and no marker (a QIF without any header
// line): that is taken as not text.
#include <QByteArrayView>
#include <QString>

namespace rtl {

enum class TTextKind { Text, Utf16LE, Utf16BE, NotText };

// For bytes that carry no byte-order mark (the caller looks for one first).
// An empty buffer is Text; a buffer of NULs only is NotText.
TTextKind SniffTextKind(QByteArrayView bytes);

// UTF-16 text (kind Utf16LE or Utf16BE) of bytes without a mark or of those
// after one. A cut last code unit (an odd number of bytes) is completed with
// a zero byte, so a file cut after the low byte of an ASCII character keeps
// that character; a lone surrogate is kept as it stands.
QString DecodeUtf16Text(QByteArrayView bytes, TTextKind kind);

// NUL characters mean nothing in a statement and show as boxes: they are
// dropped from decoded text (a file's NUL padding included). `bytes` is
// what the text was decoded from, and is searched for a NUL first because
// that search is far cheaper than a pass over the text.
void DropNulCharacters(QString &text, QByteArrayView bytes);

} // namespace rtl
