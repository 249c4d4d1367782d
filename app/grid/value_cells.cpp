/*
 * Paints grid cells that hold numbers or dates so that a value is never cut short. Both paint and
 * helpEvent build the cell's style option. For a value column they then call FitValue, which
 * measures the text against the room the style leaves. If it does not fit, FitValue shrinks the
 * font in quarter-point steps and, as a last resort, swaps in a fill mark. helpEvent runs the same
 * fitting on a copy to learn whether the cell was altered, and shows the whole text as a tooltip
 * if it was.
 */
#include "grid/value_cells.h"

#include "grid/cell_values.h"
#include "report/measure.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>
#include <cmath>

namespace {

constexpr double kSizeStep = 0.25; // pt

const QStyle *StyleOf(const QStyleOptionViewItem &option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

// The width the style leaves for the text of the cell: its text rectangle
// less the margins it draws the text within.
double TextRoom(const QStyleOptionViewItem &option)
{
    const QStyle *style = StyleOf(option);
    // The style's focus-frame margin plus one pixel is taken off each side of the text rectangle.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    return style->subElementRect(QStyle::SE_ItemViewItemText, &option, option.widget).width() - 2 * margin;
}

bool Fits(const QFont &font, const QString &text, double room)
{
    return QFontMetricsF(font).horizontalAdvance(text) <= room;
}

bool IsValueCell(const QStyleOptionViewItem &option, const QModelIndex &index)
{
    return index.isValid() && IsGridValueColumn(index.column()) && !option.text.isEmpty();
}

} // namespace

bool TValueCellDelegate::FitValue(QStyleOptionViewItem &option)
{
    const double room = TextRoom(option);
    if (Fits(option.font, option.text, room)) return false;
    // Eliding is switched off so the style cannot add "…" to a value that still overflows.
    option.textElideMode = Qt::ElideNone;
    const double size = option.font.pointSizeF();
    // A font sized in pixels reports a point size of -1, so it skips shrinking and goes straight
    // to the fill mark.
    if (size > 0) {
        const double floor = TTextMeasurer::FloorSize(size);
        // Widths follow the size nearly in proportion: start from the size
        // that proportion gives and step down while rounding still says no.
        const double widest = QFontMetricsF(option.font).horizontalAdvance(option.text);
        // Example: size 10, room 60, text width 80 gives 10 * 60 / 80 = 7.5, so 7.5 pt is tried
        // first. The clamp keeps the first try between the floor size and 9.75 pt.
        double tried = std::floor(size * room / widest / kSizeStep) * kSizeStep;
        tried = std::max(floor, std::min(tried, size - kSizeStep));
        for (; tried >= floor; tried -= kSizeStep) {
            QFont smaller = option.font;
            smaller.setPointSizeF(tried);
            if (Fits(smaller, option.text, room)) {
                option.font = smaller;
                // The metrics are replaced along with the font, so anything that measures with the
                // option's metrics sees the smaller font.
                option.fontMetrics = QFontMetrics(smaller);
                return true;
            }
        }
    }
    QString mark = QStringLiteral("###");
    while (mark.size() > 1 && !Fits(option.font, mark, room)) mark.chop(1);
    option.text = mark;
    return true;
}

void TValueCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    if (IsValueCell(cell, index)) FitValue(cell);
    StyleOf(cell)->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
}

bool TValueCellDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    if (event && event->type() == QEvent::ToolTip) {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        if (IsValueCell(cell, index)) {
            const QString whole = cell.text;
            // FitValue changes only this copy. A true result means the drawn text differed from
            // the value, which is exactly when a tooltip adds something.
            if (FitValue(cell)) {
                QToolTip::showText(event->globalPos(), whole, view);
                return true;
            }
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}
