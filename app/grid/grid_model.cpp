/*
 * Presents the window's transactions as a flat table sized by a stored row count and the length of
 * the caption list. Cell text comes from the reader callback on each display request. Alignment
 * comes from a per-column list, and header text and tooltips come from the captions. Every change
 * reaches the view through Qt's insert, remove, reset and dataChanged notifications.
 */
#include "grid/grid_model.h"

// FColumnNames is held by reference, so the caller's caption list must outlive the model. Edits to
// that list show through once ColumnsChanged is called.
TTransactionGridModel::TTransactionGridModel(const QStringList &columnNames, TCellReader reader, QObject *parent)
    : QAbstractTableModel(parent), FColumnNames(columnNames), FReader(std::move(reader))
{
}

void TTransactionGridModel::SetRowCount(int count)
{
    // A negative count becomes 0. Growing from 3 to 5 announces rows 3 to 4 as inserted; shrinking
    // from 5 to 2 announces rows 2 to 4 as removed.
    count = qMax(0, count);
    if (count == FRowCount) return;
    if (count > FRowCount) {
        beginInsertRows(QModelIndex(), FRowCount, count - 1);
        FRowCount = count;
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), count, FRowCount - 1);
        FRowCount = count;
        endRemoveRows();
    }
}

void TTransactionGridModel::ColumnsChanged()
{
    // An empty reset is enough, because the column count is read live from the referenced
    // captions. The views then ask for everything again.
    beginResetModel();
    endResetModel();
}

void TTransactionGridModel::SetColumnAlignments(const QList<Qt::Alignment> &alignments)
{
    beginResetModel();
    FAlignments = alignments;
    endResetModel();
}

void TTransactionGridModel::ContentChanged()
{
    if (FRowCount == 0 || FColumnNames.isEmpty()) return;
    // Sends one range, from cell (0,0) to the last row and column, limited to the display role.
    emit dataChanged(index(0, 0), index(FRowCount - 1, int(FColumnNames.size()) - 1), {Qt::DisplayRole});
}

int TTransactionGridModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : FRowCount; }

int TTransactionGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(FColumnNames.size());
}

QVariant TTransactionGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()) return QVariant();
    if (role == Qt::TextAlignmentRole) {
        // Columns beyond the end of the alignment list fall back to the view's default alignment.
        if (index.column() >= FAlignments.size()) return QVariant();
        return int(FAlignments[index.column()]);
    }
    if (role != Qt::DisplayRole || !FReader) return QVariant();
    return FReader(index.column(), index.row());
}

QVariant TTransactionGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The tooltip carries the whole caption for the narrow columns, whose
    // header shows it cut short.
    if ((role != Qt::DisplayRole && role != Qt::ToolTipRole) || orientation != Qt::Horizontal) return QVariant();
    if (section < 0 || section >= FColumnNames.size()) return QVariant();
    return FColumnNames[section];
}
