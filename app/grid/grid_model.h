#pragma once
// The transaction grid's model: a virtual table that stores no cell text.
// Its row count is set by the window; its columns are the window's column
// captions, each with its text alignment; each cell's text is asked of the
// window's cell reader when the view paints it. Setting the row count is O(1)
// for the model; the view lays out only what it shows.
#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <functional>

class TTransactionGridModel : public QAbstractTableModel {
public:
    using TCellReader = std::function<QString(int column, int row)>;

    TTransactionGridModel(const QStringList &columnNames, TCellReader reader, QObject *parent);

    int RowCount() const { return FRowCount; }
    void SetRowCount(int count);
    // The captions changed: the columns are rebuilt.
    void ColumnsChanged();
    // The captions changed, with the alignment of each column's text.
    void SetColumnAlignments(const QList<Qt::Alignment> &alignments);
    // Every cell may show something new: the view asks again.
    void ContentChanged();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const QStringList &FColumnNames;
    TCellReader FReader;
    QList<Qt::Alignment> FAlignments;
    int FRowCount = 0;
};
