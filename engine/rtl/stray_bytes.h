#pragma once
// UTF-8 text that carries stray bytes: a byte or a run of bytes that is not
// valid UTF-8 (an end-of-file mark of another program, junk after the last
// record, a line pasted from an 8-bit file) inside text that is UTF-8. Such
// text stays UTF-8 and only the stray bytes are read another way; text that
// is 8-bit throughout must not be read as UTF-8 for the few byte pairs in it
// that happen to form valid sequences.
//
// The two readings of the same bytes are told apart by what they would
// show. Counting over lines (split at CRLF, LF or CR), the bytes are taken as
// UTF-8 with stray bytes when there is at least one UTF-8 character and at
// most twice as many 8-bit signs as UTF-8 characters, where
//   - UTF-8 characters are the valid multi-byte sequences (strictly valid:
//     no overlong form, no encoded surrogate, nothing above U+10FFFF, no cut
//     sequence) whose UTF-8 character is one statements write and whose two
//     8-bit characters are not: "é" against "Ã©", "ł" against "Å‚", any
//     character of three or four bytes (read as 8-bit, "â€™"). They count
//     whether or not the line also holds stray bytes;
//   - 8-bit signs are the valid two-byte sequences whose 8-bit reading is
//     ordinary text and whose UTF-8 reading is not: an accented capital or
//     "ß" closing a word before a quote, a dash, an ellipsis, a no-break
//     space, "°" or "®" ("CAFÉ’S", "CAFÉ–BAR", "L’ÉTÉ…"), where UTF-8 would
//     show a letter of Latin Extended-B or IPA, a C1 control, or a lone
//     letter of another script wedged in an ASCII word ("CAFɒS"); and the
//     invalid bytes that read in Windows-1252 as a letter (À to ÿ but × and
//     ÷, Š, Œ, Ž, š, œ, ž, Ÿ) with an ASCII letter right before or after it
//     (an accented letter in a word, "Caf\xE9", "M\xFCller"), on lines that
//     hold at least two ASCII letters more than invalid bytes and no byte
//     Windows-1252 leaves undefined;
//   - a line that holds a control byte (C0 other than tab, or DEL) counts for
//     neither side, and its neighbours count no 8-bit signs: junk is full of
//     control bytes, so a random tail or block cannot outweigh the
//     statement before it. NUL bytes are left out before (statement_text.h).
// Other bytes count for neither side (ASCII, punctuation, a lone stray
// byte), nor does a sequence cut short by the end of the bytes (a file cut
// inside its last character), nor a sequence both readings (or neither)
// show as ordinary text. So a stray byte, a junk tail or a few lines pasted
// from an 8-bit file keep a UTF-8 file UTF-8, even on the line of its only
// accented word, and a Windows-1252 or Latin-1 file stays 8-bit, even where
// its accented capitals stand before dashes and quotes.
// The scales lean towards UTF-8 because the two mistakes differ in cost:
// 8-bit text taken as UTF-8 with stray bytes still reads every stray byte as
// its Windows-1252 character and misreads only the pairs that look like
// UTF-8, while UTF-8 taken as 8-bit garbles every character. The count is a
// judgement on evidence, not a proof: random bytes that look like 8-bit
// words ("a\xE9b c\xE8d e\xE0f") can still outweigh a single accented UTF-8
// character, but it takes three of them on lines free of control bytes.
//
// Work is one pass over the bytes, with no look back beyond one line.
#include <QByteArrayView>
#include <QString>

namespace rtl {

// Whether the bytes read as UTF-8 rather than as 8-bit text. valid tells
// that they are valid UTF-8 as a whole: such bytes are UTF-8 unless every
// sign in them is of 8-bit text (at least one 8-bit sign and no UTF-8
// character: "CAF\xC9\x92S" alone is "CAFÉ’S"). Other bytes are UTF-8 with
// stray bytes by the weighing above.
bool ReadsAsUtf8(QByteArrayView bytes, bool valid);

// Every valid UTF-8 sequence as its character, every other byte as its
// Windows-1252 character (as the 8-bit reading reads it). A sequence cut by
// the end or by another byte is stray bytes, one character each.
QString DecodeUtf8WithStrayBytes(QByteArrayView bytes);

} // namespace rtl
