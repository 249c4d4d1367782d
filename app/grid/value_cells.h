#pragma once
// Cells of the transaction grid that hold a value (a number or a date) are
// shown whole or not at all: a value wider than its cell is drawn smaller,
// down to three fifths of the font's size (not below 5 pt), and one that
// does not fit even then shows "###" (as many marks as have room, at least
// one), never some of its digits with "…", which would read as another
// number. Pointing at such a cell shows the whole value as a tooltip. Other
// cells are drawn as the view draws them.
#include <QStyledItemDelegate>

class TValueCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // The option a value cell is drawn with: its font made smaller or its
    // text replaced by the fill mark where the value does not fit.
    // Returns false when the value fits as it is.
    static bool FitValue(QStyleOptionViewItem &option);
};
