// The transaction grid: its columns, row count and cell texts.
#include "mainwindow.h"

#include "grid_model.h"

#include <QTableView>

void TfmMain::PopulateColumnsAndMappings()
{
    // The column captions come from the engine's column list; not written yet.
}

void TfmMain::PopulateGridColumns() { FGridModel->ColumnsChanged(); }

QString TfmMain::grTransactionsGetValue(int, int) { return QString(); }

int TfmMain::GridRowCount() const { return FGridModel->RowCount(); }

void TfmMain::SetGridRowCount(int count) { FGridModel->SetRowCount(count); }

void TfmMain::RepaintGrid() { grTransactions->viewport()->update(); }
