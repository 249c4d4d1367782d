#pragma once
// Draws prepared pages. One renderer serves the printer, the PDF writer and
// the preview: it maps millimetres to the device's resolution and draws the
// lines the layout engine found, so every device shows the same page.
#include "report/prepared.h"

#include <QPageLayout>

class QPainter;
class QPagedPaintDevice;

// The page layout of a paper given as width and height as it lies: a paper
// wider than high is the standard size turned to landscape, so printers and
// PDF pages get the orientation the pages were laid out for.
QPageLayout PaperPageLayout(const TReportPageSetup &paper, const QMarginsF &margins);

// The page layout a device needs for the report: the report's paper, no
// device margins (the report keeps its own margins).
QPageLayout ReportPageLayout(const TPreparedReport &report);

// Draws one page (from 0) with a painter active on a device whose origin is
// the paper's top-left corner.
void RenderPage(QPainter &painter, const TPreparedReport &report, int page);

// Draws pages first..last (from 0, clamped) on a paged device whose painter is
// active, starting a new device page between pages. False when the device
// failed (for example a printer that was cancelled).
bool RenderPages(QPainter &painter, QPagedPaintDevice &device, const TPreparedReport &report, int first, int last);
