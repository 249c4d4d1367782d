#pragma once
// The engine's single entry point: reads a statement given as lines of text,
// choosing the reader by the file name's extension.
#include "model/callbacks.h"

#include <QString>
#include <QStringList>

class TParserHelper {
public:
    TParserHelper() = delete;

    // Returns the number of transactions the reader read; 0 when the extension
    // chooses no reader (then no callback is called).
    static int GetImportTransactions(const QStringList &list, const QString &filename,
                                     const QString &aDateFormat, const TLoadCallback &LoadCallback,
                                     const TImportItemCallback &ViewCallback,
                                     const TImportCategoryItemCallback &ViewCategoryCallback,
                                     const TImportMemorizedItemCallback &ViewMemorizedCallback,
                                     const TImportResetCallback &ResetCallback, const QString &aCurrency);

    enum class TReaderKind { None, OFX, QIF };
    // The reader the file name's extension chooses.
    static TReaderKind ReaderFor(const QString &filename);
};
