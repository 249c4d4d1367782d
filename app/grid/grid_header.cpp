#include "grid/grid_header.h"

#include <QStyle>
#include <QStyleOptionHeader>

TGridHeader::TGridHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setTextElideMode(Qt::ElideRight);
}

void TGridHeader::initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    if (textElideMode() == Qt::ElideNone || option->text.isEmpty()) return;
    // The room the style gives the label: the section less its margins and
    // any sort indicator, measured the way the style lays it out.
    QStyleOptionHeader probe = *option;
    probe.rect = QRect(0, 0, sectionSize(logicalIndex), height());
    const int room = style()->subElementRect(QStyle::SE_HeaderLabel, &probe, this).width();
    if (room <= 0) return;
    option->text = option->fontMetrics.elidedText(option->text, textElideMode(), room);
}
