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
