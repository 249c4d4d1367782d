/*
 * Builds the dialog request object and turns its pipe-separated filter string into Qt's
 * name-filter list.
 */
#include "ui/file_dialog.h"

TFileDialog::TFileDialog(TKind kind, const QString &objectName, QObject *parent) : QObject(parent), Kind(kind)
{
    setObjectName(objectName);
}

QStringList QtNameFilters(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList result;
    // Entries are read in pairs; a trailing description with no patterns is dropped, so
    // "Text|*.txt|All" gives one filter.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString &p : patterns) {
            p = p.trimmed();
            if (p == QStringLiteral("*.*")) p = QStringLiteral("*");
        }
        result.append(parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')');
    }
    return result;
}
