#include "qif/qif_parser.h"

// Placeholder until the reader is written: reports start and end, reads nothing.
int TQIFParser::ParseStrings(const QStringList &, const QString &, const TLoadCallback &LoadCallback,
                             const TImportItemCallback &, const TImportCategoryItemCallback &,
                             const TImportMemorizedItemCallback &, const TImportResetCallback &, const QString &,
                             const QString &)
{
    ReportProgress(LoadCallback, 0, 0);
    ReportProgress(LoadCallback, 2, 0);
    return 0;
}
