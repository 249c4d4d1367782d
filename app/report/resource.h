#pragma once
// The program's own raw-data resources (the report templates), found by name
// without regard to ASCII letter case.
#include <QByteArray>
#include <QString>

// The bytes of the raw-data resource of that name. Raises EReportError
// "Resource NAME not found" when there is none.
QByteArray LoadRawResource(const QString &name);
