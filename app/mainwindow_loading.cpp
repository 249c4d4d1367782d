// Choosing statement files and collecting their transactions in the window.
#include "mainwindow.h"

#include "model/transaction.h"
#include "ui/file_dialog.h"
#include "ui/services.h"

#include <QComboBox>
#include <QLineEdit>

void TfmMain::btBrowseClick(QObject *)
{
    // Cancelling keeps the loaded transactions. Otherwise the grid is emptied once, before all
    // chosen files are loaded, so their transactions add up.
    if (!FServices.Execute(*OpenDialog1)) return;
    ClearListView();
    for (const QString &file : OpenDialog1->Files) {
        // The name field ends up showing the last file chosen, and that file is what an encoding
        // change reloads.
        edFileName->setText(file);
        LoadFile(file);
    }
}

void TfmMain::LoadFile(const QString &)
{
    // Reading the file and handing its lines to the engine is not written yet.
}

void TfmMain::LoadSelectedFile(const QString &aFileName) { LoadFile(aFileName); }

void TfmMain::cbEncodingChange(QObject *)
{
    const QString name = edFileName->text();
    if (name.isEmpty()) return;
    ClearListView();
    LoadSelectedFile(name);
}

void TfmMain::ClearListView()
{
    // The row count drops to zero before the transactions are cleared, so the view never asks for
    // a row whose transaction is gone.
    SetGridRowCount(0);
    transactions.clear();
    SetGridRowCount(int(transactions.size()));
    mappedAccounts.clear();
    accountMappingLayouts.clear();
}

void TfmMain::AddTransactionCallback(TParsedTransaction *T)
{
    if (T) transactions.emplace_back(T);
}

bool TfmMain::LoadingProgress(int, int) { return true; }

void TfmMain::ChangeDateFormat()
{
    const int next = cbQIFDateFormat->currentIndex() + 1;
    // Cycles through the first three formats: index 2 wraps to 0, and no selection (-1) also gives
    // 0.
    cbQIFDateFormat->setCurrentIndex(next > 2 || next < 0 ? 0 : next);
    ClearListView();
}

void TfmMain::PopulateMoreTransactionDetails()
{
    for (const auto &t : transactions)
        if ((!t->SecurityName().isEmpty() || !t->SecurityID().isEmpty()) && t->Ticker().isEmpty())
            t->PopulateSecurityByName();
}
