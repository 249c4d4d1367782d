#pragma once
// The transaction grid's model: a virtual table that stores no cell text.
// Its row count is set by the window; its columns are the window's column
// captions; each cell's text is asked of the window's cell reader when the
// view paints it.
#include <QAbstractTableModel>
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
    // Every cell may show something new: the view asks again.
    void ContentChanged();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const QStringList &FColumnNames;
    TCellReader FReader;
    int FRowCount = 0;
};
