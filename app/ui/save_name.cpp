#include "ui/save_name.h"

#include "platform/file_names.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
// Whether writing to fileName would replace something a user may want kept.
// A broken link counts: the write would replace the link.
bool WouldReplace(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (info.isDir()) return false;
    return info.exists() || info.isSymLink();
}
} // namespace

std::optional<QString> NameToWrite(const QString &confirmed, const QString &ext, const TReplaceQuestion &askReplace)
{
    const QString completed = WithDefaultExtension(confirmed, ext);
    if (completed == confirmed || !WouldReplace(completed)) return completed;
    // Without a way to ask, an existing file is kept.
    if (!askReplace || !askReplace(completed)) return std::nullopt;
    return completed;
}

QString ReplaceQuestionText(const QString &fileName)
{
    // The dialog's own wording and translation, so both questions read alike.
    return QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
        .arg(ExtractFileName(fileName));
}
