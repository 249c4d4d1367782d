#include "ofx/ofx_parser.h"

// Placeholder until the reader is written: reports start, one progress step
// and the end, and reads nothing.
int TOFXParser::ParseStrings(const QStringList &, const QString &, const TLoadCallback &LoadCallback,
                             const TImportItemCallback &)
{
    ReportProgress(LoadCallback, 0, 0);
    ReportProgress(LoadCallback, 1, 0);
    ReportProgress(LoadCallback, 2, 0);
    return 0;
}
