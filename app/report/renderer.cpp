/*
 * Draws prepared pages on any paint device. PaperPageLayout turns a paper given as it lies into an
 * upright page size plus an orientation; ReportPageLayout uses it with zero margins. RenderPage
 * scales millimetres by the device's logical resolution and resolves each report font for the
 * device once per page. It then draws each text's frame rules and its lines at baselines found
 * from the prepared line height and ascent, clipping a text only when it would leave its box.
 * RenderPages calls RenderPage over a clamped range, starting a device page between pages.
 */
#include "report/renderer.h"

#include "report/measure.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

QPageLayout PaperPageLayout(const TReportPageSetup &paper, const QMarginsF &margins)
{
    // A page size is always named upright; the orientation turns it.
    const bool landscape = paper.PaperWidth > paper.PaperHeight;
    // For example, 297×210 becomes an upright 210×297 turned to landscape; a square paper stays
    // portrait.
    const QSizeF upright(std::min(paper.PaperWidth, paper.PaperHeight), std::max(paper.PaperWidth, paper.PaperHeight));
    // FuzzyMatch lets a size close to a standard one take that standard size.
    const QPageSize size(upright, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, margins,
                       QPageLayout::Millimeter);
}

QPageLayout ReportPageLayout(const TPreparedReport &report)
{
    return PaperPageLayout(report.Page, QMarginsF(0, 0, 0, 0));
}

void RenderPage(QPainter &painter, const TPreparedReport &report, int page)
{
    if (page < 0 || page >= report.PageCount()) return;
    QPaintDevice *device = painter.device();
    // Device pixels per millimetre: 1200 dpi gives about 47.24.
    const double sx = device->logicalDpiX() / 25.4;
    const double sy = device->logicalDpiY() / 25.4;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    QPen rule(Qt::black);
    // A rule is never thinner than one device pixel.
    rule.setWidthF(std::max(1.0, report.FrameWidth * sy));
    painter.setPen(Qt::black);

    // Fonts resolved for this device once per page.
    std::vector<QFont> fonts;
    std::vector<QFontMetricsF> metrics;
    fonts.reserve(report.Fonts.size());
    for (const TPreparedFont &f : report.Fonts) {
        fonts.emplace_back(ReportQFont(f.Font), device);
        metrics.emplace_back(fonts.back(), device);
    }

    struct PlacedLine {
        QPointF At; // the baseline's start
        QString Text;
    };
    std::vector<PlacedLine> placed;
    // -1 matches no index, so the first text always sets its font; later texts set it only when it
    // changes.
    int currentFont = -1;
    for (const TPreparedText &t : report.Pages[size_t(page)].Items) {
        const QRectF r(t.Rect.left() * sx, t.Rect.top() * sy, t.Rect.width() * sx, t.Rect.height() * sy);
        if (t.FrameTop || t.FrameBottom) {
            painter.setPen(rule);
            if (t.FrameTop) painter.drawLine(r.topLeft(), r.topRight());
            if (t.FrameBottom) painter.drawLine(r.bottomLeft(), r.bottomRight());
            painter.setPen(Qt::black);
        }
        // Frames are drawn even for a text that is empty or has a font index out of range; only
        // its lines are skipped.
        if (t.Text.isEmpty() || t.FontIndex < 0 || size_t(t.FontIndex) >= fonts.size()) continue;
        if (t.FontIndex != currentFont) {
            painter.setFont(fonts[size_t(t.FontIndex)]);
            currentFont = t.FontIndex;
        }
        const TPreparedFont &pf = report.Fonts[size_t(t.FontIndex)];
        const QFontMetricsF &fm = metrics[size_t(t.FontIndex)];
        const double left = r.left() + report.GapX * sx;
        const double right = r.right() - report.GapX * sx;
        // Kept in millimetres until placement. LineShift moves a smaller font's lines down so they
        // keep the object's baseline.
        const double lineTop = t.Rect.top() + report.GapY + t.LineShift;
        // The layout made the lines fit the box within its padding; this
        // device's fonts may measure a little differently (the padding takes
        // that up) and a box lower than one line keeps its first line.
        // Whatever would still leave the box is clipped to it.
        placed.clear();
        bool outside = false;
        int lines = 0;
        // Lines are counted at each "\n" and at the end. A trailing "\n" counts one more, empty
        // line, and empty lines advance the count but draw nothing.
        for (qsizetype start = 0; start <= t.Text.size(); ++lines) {
            qsizetype stop = t.Text.indexOf(u'\n', start);
            if (stop < 0) stop = t.Text.size();
            QString text = t.Text.mid(start, stop - start);
            if (!text.isEmpty()) {
                double x = left;
                if (t.Align != THAlign::Left) {
                    const double w = fm.horizontalAdvance(text);
                    // Centring example: left 10, right 90 and width 40 give x = 30.
                    x = t.Align == THAlign::Right ? right - w : (left + right - w) / 2;
                    // Only right and centred lines are checked sideways; left lines start inside
                    // the padding.
                    outside = outside || x < r.left() || x + w > r.right();
                }
                placed.push_back({QPointF(x, (lineTop + lines * pf.LineHeight + pf.Ascent) * sy), std::move(text)});
            }
            start = stop + 1;
        }
        // Example: a box ending at 20 mm with lines from 12 mm, two of 5 mm each, reaches 22 mm
        // and is clipped. The 0.01 mm allows for rounding.
        outside = outside || lineTop + lines * pf.LineHeight > t.Rect.bottom() + 0.01;
        if (outside) {
            // Saved and restored around this text alone, so the clip does not reach the texts
            // after it.
            painter.save();
            painter.setClipRect(r, Qt::IntersectClip);
        }
        for (const PlacedLine &p : placed) painter.drawText(p.At, p.Text);
        if (outside) painter.restore();
    }
    painter.restore();
}

bool RenderPages(QPainter &painter, QPagedPaintDevice &device, const TPreparedReport &report, int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, report.PageCount() - 1);
    for (int p = first; p <= last; ++p) {
        // A new device page starts only between pages; the first page is drawn on the device's
        // current page. A failing newPage stops drawing with false.
        if (p > first && !device.newPage()) return false;
        RenderPage(painter, report, p);
    }
    return painter.isActive();
}
