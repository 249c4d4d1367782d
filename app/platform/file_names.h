#pragma once
// File-name parts with "/" as the only delimiter.
#include <QString>

// The folder part including its trailing "/"; empty when there is none.
QString ExtractFilePath(const QString &fileName);
// The part after the last "/".
QString ExtractFileName(const QString &fileName);
// Replaces the extension (from the last "." after the last "/") with ext, or
// appends ext when there is none: "a.qfx" -> "a.PDF", "a" -> "a.PDF".
QString ChangeFileExt(const QString &fileName, const QString &ext);
// Appends ext (".pdf") to a name whose file-name part has no extension of
// its own: "a" -> "a.pdf", "a." -> "a.pdf", ".a" -> ".a.pdf"; "a.PDF" and
// "a.txt" stay. An empty name, or one that ends in "/", stays as it is.
QString WithDefaultExtension(const QString &fileName, const QString &ext);
