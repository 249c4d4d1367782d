#pragma once
// The QIF reader.
#include "model/callbacks.h"

#include <QString>
#include <QStringList>

class TQIFParser {
public:
    TQIFParser() = delete;
    static int ParseStrings(const QStringList &list, const QString &filename, const TLoadCallback &LoadCallback,
                            const TImportItemCallback &ViewCallback,
                            const TImportCategoryItemCallback &ViewCategoryCallback,
                            const TImportMemorizedItemCallback &ViewMemorizedCallback,
                            const TImportResetCallback &ResetCallback, const QString &aDateFormat,
                            const QString &aCurrency);
};
