/*
 * Shrinks and moves window rectangles into a screen's available area, and measures a shown
 * window's frame. FitBoundsToArea builds on FitSizeToArea, AvailableAreaFor picks the area, and
 * WindowFrame supplies the margins both fitting functions subtract.
 */
#include "ui/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

QSize FitSizeToArea(const QSize &wanted, const QRect &area, const QMargins &frame)
{
    const int width = area.width() - frame.left() - frame.right();
    const int height = area.height() - frame.top() - frame.bottom();
    // Each side is kept at least 1: an area 100 wide with frame sides of 60 and 60 gives width 1.
    return QSize(std::max(1, std::min(wanted.width(), width)), std::max(1, std::min(wanted.height(), height)));
}

QRect FitBoundsToArea(const QRect &bounds, const QRect &area, const QMargins &frame)
{
    const QSize size = FitSizeToArea(bounds.size(), area, frame);
    const int outerWidth = size.width() + frame.left() + frame.right();
    const int outerHeight = size.height() + frame.top() + frame.bottom();
    // The position is the frame's top-left corner.
    const int left = std::max(area.left(), std::min(bounds.left(), area.left() + area.width() - outerWidth));
    // The upper bound applies before the lower, so a window with its frame taller than the area is
    // pinned to the area's top.
    const int top = std::max(area.top(), std::min(bounds.top(), area.top() + area.height() - outerHeight));
    return QRect(QPoint(left, top), size);
}

QRect AvailableAreaFor(const QRect &r)
{
    QRect best;
    if (r.isEmpty()) return best;
    qint64 bestShare = 0;
    for (const QScreen *s : QGuiApplication::screens()) {
        const QRect common = s->geometry().intersected(r);
        const qint64 share = qint64(common.width()) * common.height();
        // Ties keep the screen found first; rectangles touching only at an edge share nothing.
        if (!common.isEmpty() && share > bestShare) {
            bestShare = share;
            best = s->availableGeometry();
        }
    }
    return best;
}

QMargins WindowFrame(const QWidget &window)
{
    if (!window.isVisible()) return QMargins();
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}
