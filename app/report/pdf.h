#pragma once
// Writing prepared pages as a PDF file.
#include "report/prepared.h"

#include <QString>

class QIODevice;

// Writes every page as PDF to an open device. False when the device failed.
bool WriteReportPdf(const TPreparedReport &report, QIODevice &device, const QString &title);

// Writes every page to fileName. The file appears only complete: it is
// written under a temporary name and renamed at the end, so a failure leaves
// any earlier file of that name as it was and no partial file behind.
// Raises EReportError "Could not save file NAME: REASON" on failure, with
// the system's reason ("Permission denied", "No such file or directory").
void SaveReportPdf(const TPreparedReport &report, const QString &fileName, const QString &title);
