#pragma once
// Reading a statement file into lines, the way the window loads one: the
// file's bytes are read here, and what they are and their text is decided by
// rtl::DecodeStatementText (rtl/statement_text.h), as for every other reader
// of statement files. Content that is no text at all gives no lines.
//
// Lines end at CRLF, LF or CR; a final break gives no empty last line. The
// text is decoded once as a whole and the lines are views into it (see
// TStatementLines), so no line is allocated on its own.
//
// Only regular files are read (a symbolic link counts as its target): a
// folder, a device or a pipe cannot be read, since reading a pipe or a
// device may never end.
#include "rtl/encoding.h"
#include "rtl/statement_lines.h"

#include <QByteArray>
#include <QString>

// The file's bytes; false when it is not a regular file or cannot be read,
// with the reason as the system words it ("No such file or directory",
// "Permission denied", "Is a directory"; "Not a regular file" for a pipe or
// a device) when reason is given.
bool ReadStatementBytes(const QString &fileName, QByteArray &bytes, QString *reason = nullptr);

// The file's lines. False when the file cannot be read (lines then empty,
// reason as for ReadStatementBytes); encoding tells what the bytes were
// read as, NotText for a file that holds no text (true, no lines, no
// reason).
bool ReadStatementFile(const QString &fileName, TStatementLines &lines, rtl::TTextEncoding *encoding = nullptr,
                       QString *reason = nullptr);
