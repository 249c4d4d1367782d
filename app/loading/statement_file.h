#pragma once
// Reading a statement file into lines, the way the window loads one.
//
// First the bytes are looked at (rtl::SniffTextKind, on a sample of the
// start): a file that begins like a statement is read as one whatever odd
// bytes it carries; content that is no text at all (a picture, an archive,
// random bytes) gets no reading and gives no lines; UTF-16 without a
// byte-order mark is told by the statement's start or by its pattern of
// zero bytes. A file with a UTF-16 mark is taken at its mark's word.
//
// Three readings, each one only when the one before leaves no lines:
//  1. Unicode: a byte-order mark (UTF-8, UTF-16 LE or BE) decides the
//     encoding, otherwise the pattern of UTF-16 without a mark, otherwise
//     UTF-8. UTF-8 that carries stray bytes (strictly invalid: overlong
//     forms, encoded surrogates, cut sequences, bytes that start nothing)
//     stays UTF-8 when the file is UTF-8 text with stray bytes by the rule of
//     rtl/stray_bytes.h, or when it starts with a UTF-8 mark: its valid
//     sequences read as UTF-8 and each stray byte as its Windows-1252
//     character. Otherwise invalid UTF-8 fails the reading. UTF-16, with a
//     mark or without, never fails: a cut last code unit is completed with a
//     zero byte and a lone surrogate is kept as it stands.
//  2. Only when the first failed (8-bit text, maybe with a few byte pairs
//     that happen to be valid UTF-8): the file as 8-bit text, Windows-1252 by
//     our own table (every byte is one character, so this cannot fail on
//     content).
//  3. Whenever there are still no lines (also for an empty file): the whole
//     file as 8-bit text again.
// A reading that cannot read the file's bytes fails; the bytes are read once
// and reused by the later readings, and read afresh only when an earlier
// attempt failed.
//
// NUL characters are dropped from the text of every reading (a stray NUL, or
// NUL padding at the end of a file): they mean nothing in a statement.
//
// Lines end at CRLF, LF or CR; a final break gives no empty last line. The
// text is decoded once as a whole and the lines are views into it (see
// TStatementLines), so no line is allocated on its own.
//
// Only regular files are read (a symbolic link counts as its target): a
// folder, a device or a pipe fails every reading, since reading a pipe or a
// device may never end.
#include "loading/statement_lines.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// NotText: the file was read but holds no text; it gives no lines.
enum class TStatementReading { None, Unicode, EightBit, WholeEightBit, NotText };

// The file's bytes; false when it is not a regular file or cannot be read,
// with the reason as the system words it ("No such file or directory",
// "Permission denied", "Is a directory"; "Not a regular file" for a pipe or
// a device) when reason is given.
bool ReadStatementBytes(const QString &fileName, QByteArray &bytes, QString *reason = nullptr);

// The first reading on bytes already read: false when the bytes are not valid
// in the encoding the byte-order mark (or its absence) gives, and are not
// UTF-8 with stray bytes either. It decodes
// whatever it is given, text or not.
bool DecodeUnicodeLines(QByteArrayView bytes, TStatementLines &lines);
// The 8-bit readings on bytes already read.
TStatementLines DecodeEightBitLines(QByteArrayView bytes);

// Every reading in turn. False when the last reading could not read the file
// (lines then empty, reason as for ReadStatementBytes); reading tells which
// reading gave the lines, or NotText (true, no lines, no reason).
bool ReadStatementFile(const QString &fileName, TStatementLines &lines, TStatementReading *reading = nullptr,
                       QString *reason = nullptr);
