// The transaction grid: its columns, row count and cell texts.
#include "window/mainwindow.h"

#include "columns/column_attributes.h"
#include "columns/column_index.h"
#include "grid/cell_values.h"
#include "grid/grid_columns.h"
#include "grid/grid_model.h"
#include "rtl/shown_text.h"

#include <QHeaderView>
#include <QTableView>

namespace {
constexpr int kPixelsPerWidthUnit = 13;
} // namespace

void TfmMain::PopulateColumnsAndMappings()
{
    for (QStringView caption : GridColumnCaptions()) {
        ColumnNames.append(caption.toString());
        const qsizetype column = ColumnNames.size() - 1;
        uint8_t *position = TransactionColumnIndex::Of(caption);
        if (position && column < TransactionColumnIndex::NoColumn) *position = uint8_t(column);
    }
}

void TfmMain::PopulateGridColumns()
{
    // A caption the attribute table does not list keeps the attributes of
    // the column before it ("Deposit" those of "Amount").
    TParsedColumnAttributes attributes;
    QList<Qt::Alignment> alignments;
    QList<int> widths;
    for (const QString &caption : ColumnNames) {
        GetParsedColumnAttributes(caption, attributes);
        alignments.append((attributes.RightAligned ? Qt::AlignTrailing : Qt::AlignLeading) | Qt::AlignVCenter);
        widths.append(attributes.WidthInChars * kPixelsPerWidthUnit);
    }
    FGridModel->SetColumnAlignments(alignments);
    for (int column = 0; column < widths.size(); ++column) grTransactions->setColumnWidth(column, widths[column]);
}

QString TfmMain::grTransactionsGetValue(int ACol, int ARow)
{
    // The view may ask for a row the list no longer holds (for instance
    // while rows are being removed); such a row has no text.
    if (ARow < 0 || size_t(ARow) >= transactions.size()) return QString();
    // A cell is one line: a control character or a line or paragraph
    // separator would be drawn as a box or a wide tab stop, or end the text
    // there ("Ref…"). The readers keep none in a value; should one come
    // some other way, it is drawn as a blank.
    return rtl::BlankUnprintable(GetTransactionValue(ACol, *transactions[size_t(ARow)]));
}

QString TfmMain::GetTransactionValue(int N, TParsedTransaction &T) { return TransactionColumnValue(N, T); }

int TfmMain::GridRowCount() const { return FGridModel->RowCount(); }

void TfmMain::SetGridRowCount(int count) { FGridModel->SetRowCount(count); }

void TfmMain::RepaintGrid() { grTransactions->viewport()->update(); }
