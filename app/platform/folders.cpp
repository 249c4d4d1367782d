/*
 * Asks QStandardPaths for writable locations and removes trailing slashes. The loop stops at
 * length 1, so a bare "/" is kept.
 */
#include "platform/folders.h"

#include <QStandardPaths>

namespace {
QString WithoutTrailingSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
    return path;
}
} // namespace

QString GetDownloadsFolder()
{
    return WithoutTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
}

QString GetApplicationSupportFolder()
{
    return WithoutTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}
