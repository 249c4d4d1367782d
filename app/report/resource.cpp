#include "report/resource.h"

#include "report/error.h"
#include "rtl/text.h"

#include <QDir>
#include <QFile>

// The resources live in a static library: referencing their initialiser here
// keeps the linker from dropping them from programs that use this lookup.
static void InitReportResources() { Q_INIT_RESOURCE(reports); }

namespace {
const QString kRawDataFolder = QStringLiteral(":/rcdata");

void EnsureResources()
{
    static const bool done = (InitReportResources(), true);
    (void)done;
}
} // namespace

QByteArray LoadRawResource(const QString &name)
{
    EnsureResources();
    if (!name.isEmpty()) {
        const QStringList entries = QDir(kRawDataFolder).entryList(QDir::Files);
        for (const QString &entry : entries) {
            if (!rtl::SameText(entry, name)) continue;
            QFile f(kRawDataFolder + u'/' + entry);
            if (f.open(QIODevice::ReadOnly)) return f.readAll();
        }
    }
    throw EReportError(QStringLiteral("Resource %1 not found").arg(name));
}
