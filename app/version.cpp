/*
 * Builds the version text from the base number and an optional tag taken from the first line of a
 * file. The result is cached for the process until ClearVersionCache.
 */
#include "version.h"

#include "rtl/statement_text.h"
#include "rtl/lines.h"
#include "rtl/text.h"

#include <QCoreApplication>
#include <QFile>

namespace {
// Only the start of the file matters; a huge file is not read whole.
constexpr qint64 kMaxRead = 64 * 1024;

QString &Cache()
{
    static QString cache;
    return cache;
}
} // namespace

QString VersionFromFile(const QString &path)
{
    const QString base = QString::fromLatin1(kBaseVersion);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return base;
    const QByteArray bytes = file.read(kMaxRead);
    if (bytes.isEmpty()) return base;
    const QStringList lines = rtl::SplitLines(rtl::DecodeStatementText(bytes).Text);
    if (lines.isEmpty()) return base;
    const QString tag = rtl::Trim(lines.first().left(50));
    return tag.isEmpty() ? base : base + u'-' + tag;
}

QString CachedVersion()
{
    QString &cache = Cache();
    // An empty cache means nothing has been read yet. Every result begins with the non-empty base
    // version, so once read the cache is never empty again.
    if (cache.isEmpty())
        cache = VersionFromFile(QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources/origin.txt"));
    return cache;
}

void ClearVersionCache() { Cache().clear(); }
