#pragma once
// The OFX-family reader (OFX 1.x SGML and OFX 2.x XML).
#include "model/callbacks.h"

#include <QString>
#include <QStringList>

class TOFXParser {
public:
    TOFXParser() = delete;
    static int ParseStrings(const QStringList &list, const QString &filename,
                            const TLoadCallback &LoadCallback, const TImportItemCallback &ViewCallback);
};
