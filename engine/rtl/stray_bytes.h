#pragma once
// UTF-8 text that carries stray bytes: a byte or a run of bytes that is not
// valid UTF-8 (an end-of-file mark of another program, junk after the last
// record, a line pasted from an 8-bit file) inside text that is UTF-8. Such
// text stays UTF-8 and only the stray bytes are read another way; text that
// is 8-bit throughout must not be read as UTF-8 for the few byte pairs in it
// that happen to form valid sequences.
//
// Bytes are taken as UTF-8 with stray bytes when, counting over lines (split
// at CRLF, LF or CR), there is at least one UTF-8 character and at least as
// many UTF-8 characters as 8-bit letters, where
//   - UTF-8 characters are the valid multi-byte sequences of the lines that
//     hold no invalid byte (strictly valid: no overlong form, no encoded
//     surrogate, nothing above U+10FFFF, no cut sequence);
//   - 8-bit letters are the invalid bytes of the lines where every invalid
//     byte reads in Windows-1252 as a letter (À to ÿ but × and ÷, Š, Œ, Ž,
//     š, œ, ž, Ÿ) and has an ASCII letter right before or right after it (an
//     accented letter in a word, as in "Caf\xE9" or "M\xFCller"), and where
//     neither the line nor the line before or after it holds a control byte
//     (C0 other than tab, or DEL). Junk is full of control bytes, so a
//     random tail or block gives next to no 8-bit letters, and cannot
//     outweigh the UTF-8 characters of the statement before it.
// Other bytes count for neither side (ASCII, junk, a lone stray byte, the
// valid sequences of a line that also holds an invalid byte), nor does a
// sequence cut short by the end of the bytes (a file cut inside its last
// character). So one stray byte, a junk tail or a line pasted from an 8-bit
// file (with fewer accented letters than the file's UTF-8 characters) keeps
// a UTF-8 file UTF-8, and a Windows-1252 or Latin-1 file whose accented
// letters in words outnumber its byte pairs that happen to be valid UTF-8
// (an accented capital before a dash or a quote, "\xC9\x96") stays 8-bit.
// The count is a judgement on evidence, not a proof: a few random bytes
// that look like an 8-bit word ("a\xE9b") can outweigh a single accented
// UTF-8 character.
//
// Work is one pass over the bytes, with no look back beyond one line.
#include <QByteArrayView>
#include <QString>

namespace rtl {

// For bytes that are not valid UTF-8 as a whole (valid UTF-8 is UTF-8, the
// caller knows that already).
bool IsUtf8WithStrayBytes(QByteArrayView bytes);

// Every valid UTF-8 sequence as its character, every other byte as its
// Windows-1252 character (as the 8-bit reading reads it). A sequence cut by
// the end or by another byte is stray bytes, one character each.
QString DecodeUtf8WithStrayBytes(QByteArrayView bytes);

} // namespace rtl
