/*
 * Splits and rewrites file names using only "/" as the folder delimiter.
 */
#include "file_names.h"

QString ExtractFilePath(const QString &fileName) { return fileName.left(fileName.lastIndexOf(u'/') + 1); }

QString ExtractFileName(const QString &fileName) { return fileName.mid(fileName.lastIndexOf(u'/') + 1); }

QString ChangeFileExt(const QString &fileName, const QString &ext)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // A dot before the last slash belongs to a folder, so ext is appended: "d.x/a" gives
    // "d.x/a.PDF".
    if (dot < 0 || dot < fileName.lastIndexOf(u'/')) return fileName + ext;
    return fileName.left(dot) + ext;
}
