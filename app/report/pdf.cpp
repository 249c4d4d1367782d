/*
 * Writes prepared pages as PDF. WriteReportPdf points a QPdfWriter at 1200 dpi on the report's
 * paper with no device margins and hands every page to RenderPages. SaveReportPdf wraps it in a
 * QSaveFile, so the named file appears only after a successful commit, and turns each failure into
 * an EReportError carrying the file name and the device's reason.
 */
#include "report/pdf.h"

#include "report/error.h"
#include "report/renderer.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

bool WriteReportPdf(const TPreparedReport &report, QIODevice &device, const QString &title)
{
    QPdfWriter writer(&device);
    writer.setResolution(1200);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Corvanet"));
    writer.setPageLayout(ReportPageLayout(report));
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    // An empty report gives a last page of -1, so RenderPages draws nothing.
    const bool drawn = RenderPages(painter, writer, report, 0, report.PageCount() - 1);
    // The painter is ended even when drawing failed; either failure makes the result false.
    return painter.end() && drawn;
}

void SaveReportPdf(const TPreparedReport &report, const QString &fileName, const QString &title)
{
    const auto fail = [&](const QString &reason) {
        throw EReportError(QStringLiteral("Could not save file ") + fileName + QStringLiteral(": ") + reason);
    };
    if (fileName.isEmpty()) fail(QStringLiteral("No file name"));
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) fail(file.errorString());
    if (!WriteReportPdf(report, file, title) || file.error() != QFileDevice::NoError) {
        // The reason is read before cancelWriting discards the temporary file.
        const QString reason = file.errorString();
        file.cancelWriting();
        fail(reason);
    }
    if (!file.commit()) fail(file.errorString());
}
