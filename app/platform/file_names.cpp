/*
 * Splits file names at the last "/" and handles extensions using only string searches, without
 * touching the file system.
 */
#include "platform/file_names.h"

// Without a "/", lastIndexOf gives -1, so the folder part is left(0), which is empty, and the name
// is mid(0), the whole text.
QString ExtractFilePath(const QString &fileName) { return fileName.left(fileName.lastIndexOf(u'/') + 1); }

QString ExtractFileName(const QString &fileName) { return fileName.mid(fileName.lastIndexOf(u'/') + 1); }

QString ChangeFileExt(const QString &fileName, const QString &ext)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // A dot before the last "/" belongs to a folder: "x.d/a" becomes "x.d/a.PDF".
    if (dot < 0 || dot < fileName.lastIndexOf(u'/')) return fileName + ext;
    return fileName.left(dot) + ext;
}

QString WithDefaultExtension(const QString &fileName, const QString &ext)
{
    const QString name = ExtractFileName(fileName);
    if (name.isEmpty()) return fileName;
    // A leading dot marks a hidden file, not an extension.
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot <= 0) return fileName + ext;
    // A trailing dot already supplies ext's own dot, so only the rest of ext is appended.
    if (dot == name.size() - 1) return fileName + ext.mid(1);
    return fileName;
}
